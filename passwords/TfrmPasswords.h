#pragma once

#include "passwords/PasswordList.h"
#include "platform/AppContext.h"

#include <QDialog>

#include <memory>

class MasterPassword;
class PasswordDelegate;
class PasswordListModel;
class QCheckBox;
class ShadowTitle;
struct FontChoice;
struct WindowPlacement;
class QTableView;
class QTimer;

// "Passwords": the long-lived window of the user's web logins. The list is read from
// gridPass.grd each time the window is shown and written back only by "Save".
class TfrmPasswords : public QDialog
{
    Q_OBJECT
public:
    // Without a master password object the window keeps one of its own.
    TfrmPasswords(const AppContext &context, MasterPassword *master = nullptr,
                  QWidget *parent = nullptr);
    ~TfrmPasswords() override;

    MasterPassword &master() const { return *m_master; }
    PasswordList &list() { return m_list; }
    QString listPath() const;
    bool changed() const { return m_changed; }

    QTableView *grid() const { return m_grid; }
    QCheckBox *cbMask() const { return m_cbMask; }
    PasswordDelegate *delegate() const { return m_delegate; }
    QTimer *clipboardTimer() const { return m_clipboardTimer; }

    // The buttons and pop-up items.
    void btAddClick();
    void btDeleteClick();
    // Writes the list; the window closes only when it was written.
    void btSaveClick();
    void btCancelClick();
    void btHtmlClick();
    void btPrintClick();
    // A click on the web address of a row.
    void gridAnchorClick(int row);
    // The clipboard forgets what the window put there, unless something else replaced it.
    void clearClipboard();

    // The main window's title style: its date-title font and the shadow rule.
    void applyTitleFont(const FontChoice &font, bool shadows);
    ShadowTitle *lblTitle() const { return m_lblTitle; }

    // The one place the list goes to the printer.
    void printList();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void FormShow();
    static const WindowPlacement &placement();
    // The mask choice, the placement and the column widths; a failure is told.
    void saveWindowMemory();
    void applyWidths();
    void takeWidths();
    int currentRow() const;
    void selectRow(int row);

    AppContext m_context;
    std::unique_ptr<MasterPassword> m_ownMaster;
    MasterPassword *m_master;
    PasswordList m_list;
    bool m_changed = false;
    // The file could not be read whole: it is copied aside before it is first written over.
    bool m_keepDamagedFile = false;
    bool m_skipRelease = false;
    QString m_clipText;

    ShadowTitle *m_lblTitle = nullptr;
    PasswordListModel *m_model = nullptr;
    PasswordDelegate *m_delegate = nullptr;
    QTableView *m_grid = nullptr;
    QCheckBox *m_cbMask = nullptr;
    QTimer *m_clipboardTimer = nullptr;
};
