#include "app/DesktopRequests.h"

#include "mainwindow/TfrmMain.h"

#include <QAction>

namespace DesktopRequests {

void perform(TfrmMain &window, CommandLine::Request request)
{
    window.showFromTray();
    // The window's own commands do the work, exactly as from its menus.
    const auto trigger = [&window](const char *name) {
        if (QAction *a = window.action(QString::fromLatin1(name)); a && a->isEnabled())
            a->trigger();
    };
    switch (request) {
    case CommandLine::Request::Show:
        break;
    case CommandLine::Request::ShowToday:
        trigger("Today1");
        break;
    case CommandLine::Request::NewTask:
        trigger("dayAdd");
        break;
    }
}

} // namespace DesktopRequests
