#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// A small window that holds one password until the user copies it; the clipboard forgets it
// again after a while, and the window goes when it is no longer needed.
class PasteWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PasteWindow(const QString &password, QWidget *parent = nullptr);
    ~PasteWindow() override;

    static constexpr int kClipboardSeconds = 30;
    static constexpr int kIdleSeconds = 120;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void copy();
    void forget();

    QString m_password;
    bool m_copied = false;
    QLabel *m_message = nullptr;
    QPushButton *m_copy = nullptr;
    QTimer *m_clear = nullptr;
};
