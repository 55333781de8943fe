#include "mainwindow/TfrmHelp.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// One page; each topic number is an anchor "topicNNN".
const char16_t kHelpPage[] = uR"(<html><body>
<h1>Oriel</h1>
<p>Contents: <a href="#topic100">The main window</a> &middot; <a href="#topic200">Task filters</a>
&middot; <a href="#topic300">Holidays</a> &middot; <a href="#topic400">Program options</a></p>

<h2><a name="topic100"></a>The main window</h2>
<p>The four month calendars on the left show the selected month and its neighbours. Dates with
tasks not done, dates with done tasks, holidays and today are coloured. Click a date to see its
tasks in the day list on the right; the to-do list at the bottom holds tasks without a date.</p>
<ul>
<li><b>Add, edit, delete</b>: the buttons above each list, the Edit menu, or Ctrl+Ins / Ctrl+Enter /
Ctrl+Del for dated tasks and Shift+Ins / Shift+Enter / Shift+Del for to-dos.</li>
<li><b>Notes</b>: the full text of the selected task shows under the day list. Edit it in place;
it is saved when you leave the notes. Ctrl+click a web address to open it.</li>
<li><b>Sorting</b>: click a column title; click it again to reverse the order.</li>
<li><b>Moving tasks</b>: drag a row onto another row of either list, or onto a calendar date.</li>
<li><b>Navigating</b>: Page Up / Page Down change the month, Ctrl+Page Up / Ctrl+Page Down the
year, Ctrl+Home goes to today, Ctrl+N / Ctrl+P to the next or prior highlighted date.</li>
<li><b>Layout</b>: drag the size bars between the areas. Resize &gt; Memorize screen
size/positions keeps the current layout; Ctrl+R restores it. Ctrl+D gives the day list the
room of the to-do list, Ctrl+T the other way round.</li>
<li><b>Hiding</b>: Alt+H (or the last button of the tool bar) hides Oriel to the notification
area; click its icon to bring it back. Alt+X exits.</li>
</ul>

<h2><a name="topic200"></a>Task filters</h2>
<p>Filters hide dated tasks by category and by done state. While a filter is on, the menu reads
FILTERS ON and the date title is drawn on pale yellow.</p>

<h2><a name="topic300"></a>Holidays</h2>
<p>Holiday rules give dates their names; a holiday shows in red in the date title.</p>

<h2><a name="topic400"></a>Program options</h2>
<p>File &gt; Options (Ctrl+O) sets the appearance, alarms and chimes, and what the close button
does: exit Oriel or hide it to the notification area.</p>
</body></html>)";

} // namespace

TfrmHelp::TfrmHelp(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TfrmHelp"));
    setWindowTitle(QStringLiteral("Oriel Help"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDocumentMargin(10);
    m_browser->setHtml(QString::fromUtf16(kHelpPage));
    layout->addWidget(m_browser);
    // Escape closes the help as it closes the program's other windows.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(620, 520);
}

void TfrmHelp::showTopic(int topic)
{
    m_anchor = QStringLiteral("topic%1").arg(topic);
    // The first time over the middle of the main window rather than in a screen corner.
    if (!m_placed && parentWidget()) {
        m_placed = true;
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_browser->scrollToAnchor(m_anchor);
}
