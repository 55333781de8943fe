#include "mainwindow/TfrmHelp.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct Topic
{
    int number;
    const char *page;
};
const Topic kTopics[] = {
    {100, "main.html"},    {150, "task.html"},   {200, "filters.html"}, {300, "holidays.html"},
    {400, "options.html"}, {500, "alarms.html"}, {600, "find.html"},
};

} // namespace

// The pages live in the library's resources; a static library must ask for them by name
// (outside any namespace).
static void loadHelpPages()
{
    Q_INIT_RESOURCE(help);
}

TfrmHelp::TfrmHelp(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_owner(parent)
{
    loadHelpPages();
    setObjectName(QStringLiteral("TfrmHelp"));
    setWindowTitle(QStringLiteral("Oriel Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDocumentMargin(10);
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/contents.html")));
    layout->addWidget(m_browser);
    // Escape closes the help as it closes the program's other windows.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(620, 520);
}

QString TfrmHelp::pageFor(int topic)
{
    for (const Topic &t : kTopics)
        if (t.number == topic)
            return QStringLiteral("qrc:/help/") + QLatin1String(t.page);
    return QStringLiteral("qrc:/help/contents.html");
}

QString TfrmHelp::currentPage() const
{
    return m_browser->source().toString(QUrl::RemoveFragment);
}

void TfrmHelp::showTopic(int topic)
{
    m_anchor = QStringLiteral("topic%1").arg(topic);
    // A modal dialog blocks every window but its own: the help becomes one of the dialog's
    // windows while the dialog is open, so it is in front of it and takes the keys.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this && modal != parentWidget()) {
        if (m_modal)
            m_modal->removeEventFilter(this);
        const bool shown = isVisible();
        const QPoint at = pos();
        setParent(modal, windowFlags() | Qt::Window);
        move(at);
        m_modal = modal;
        modal->installEventFilter(this);
        if (shown)
            show();
    }
    // The first time over the middle of the window that asked rather than in a screen corner.
    if (!m_placed && parentWidget()) {
        m_placed = true;
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    const QUrl page(pageFor(topic));
    if (m_browser->source().adjusted(QUrl::RemoveFragment) != page)
        m_browser->setSource(page);
    show();
    raise();
    activateWindow();
    m_browser->scrollToAnchor(m_anchor);
}

bool TfrmHelp::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog goes: the help stays, with the window that owns it.
    if (watched == m_modal && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        comeBackToOwner();
    return QWidget::eventFilter(watched, event);
}

void TfrmHelp::comeBackToOwner()
{
    if (m_modal)
        m_modal->removeEventFilter(this);
    m_modal = nullptr;
    const bool shown = isVisible();
    const QPoint at = pos();
    setParent(m_owner, windowFlags() | Qt::Window);
    move(at);
    if (shown)
        show();
}
