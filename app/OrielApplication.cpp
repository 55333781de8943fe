/*
 * Delivers events inside a try block: a GridFileError or standard exception from a handler is
 * shown through m_prompts, if set, and the event is reported as unhandled.
 */
#include "app/OrielApplication.h"

#include "platform/Prompts.h"
#include "store/GridFile.h"

OrielApplication::OrielApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool OrielApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const GridFileError &e) {
        if (m_prompts)
            m_prompts->error(e.message());
    } catch (const std::exception &e) {
        if (m_prompts)
            m_prompts->error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
