// bare_window: the least a Qt program with a main window costs to show itself: a QMainWindow
// with a menu bar, a tool bar, a status bar and a table, from the start of the process to its
// first paint. bench_startup runs it beside the real program.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>

namespace {

class Window : public QMainWindow
{
public:
    explicit Window(QElapsedTimer &since)
        : m_since(since)
    {
        menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Add"));
        auto *table = new QTableWidget(20, 5, this);
        setCentralWidget(table);
        statusBar()->showMessage(QStringLiteral("Ready"));
        installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == this && event->type() == QEvent::UpdateRequest)
            QTimer::singleShot(0, [this] {
                std::printf("first_paint_ms=%.1f\n", m_since.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            });
        return QMainWindow::eventFilter(watched, event);
    }

private:
    QElapsedTimer &m_since;
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer since;
    since.start();
    QApplication app(argc, argv);
    Window window(since);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
