#pragma once

#include <QDialog>

class AlarmSound;
class Prompts;
class QLabel;
class ShadowLabel;
struct TitleLook;
class QLineEdit;
class QPushButton;

// The sound file chooser, "Get sound file": a wave or music file for the alarm or for one daily
// alarm. An empty field means the default alarm sound.
class TfrmGetMp3 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 120;
    TfrmGetMp3(AlarmSound &sound, Prompts &prompts, QWidget *parent = nullptr);

    void setNote(const QString &note);
    void setFile(const QString &file);
    QString file() const;
    void setTitleLook(const TitleLook &look);

    static QString missingFileMessage(const QString &name);
    static const QString &fileFilter();

    void btSearchClick();
    void btTestClick();
    void btClearClick();

public Q_SLOTS:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool fileMissing();

    AlarmSound &m_sound;
    Prompts &m_prompts;
    ShadowLabel *m_lblTitle;
    QLineEdit *m_edSound;
    QLabel *m_pnlNote;
};
