#pragma once

#include "platform/AppContext.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QWidget;
class VersionDownload;

// "Version Check": asks the maker's site for the latest version and its news.
class TfrmVersionCheck : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVersionCheck(const AppContext &context, QWidget *parent = nullptr);

    // For tests: a shorter wait, another folder for the work file.
    void setTimeout(int ms);
    void setWorkFolder(const QString &folder) { m_workFolder = folder; }

    // The menu command: the window, shown modally, gone when closed.
    static void Versioncheck1Click(const AppContext &context, QWidget *parent);

protected:
    // Not while the site is being asked: the answer would come to a window no longer shown.
    void reject() override;

private:
    void btCheckClick();
    void btGotoClick();

    const AppContext &m_context;
    VersionDownload *m_download = nullptr;
    QString m_workFolder;
    bool m_busy = false;

    QLabel *lblHeading = nullptr;
    QWidget *pnlIntro = nullptr;
    QTextEdit *memNews = nullptr;
    QPushButton *btCheck = nullptr;
    QPushButton *btGoto = nullptr;
    QPushButton *btClose = nullptr;
    QStatusBar *statusBar = nullptr;
};
