/*
 * Shows a small window that hands one password to the clipboard and then takes it back. Copying
 * starts a timer whose timeout closes the window, and closing runs the clean-up that empties the
 * clipboard and wipes the password. A window in which nothing is copied closes itself after the
 * idle time.
 */
#include "PasteWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

PasteWindow::PasteWindow(const QString &password, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_password(password)
{
    setWindowTitle(QStringLiteral("Oriel paste"));
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(QStringLiteral("The user ID is on the clipboard. Paste it into the "
                                          "login page, then copy the password here."),
                           this);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_copy = new QPushButton(QStringLiteral("&Copy password"), this);
    m_copy->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(m_copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_copy, &QPushButton::clicked, this, &PasteWindow::copy);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_clear = new QTimer(this);
    m_clear->setSingleShot(true);
    connect(m_clear, &QTimer::timeout, this, &QWidget::close);
    // Nobody came for it: the password does not wait around.
    QTimer::singleShot(kIdleSeconds * 1000, this, [this] {
        if (!m_copied)
            this->close();
    });
    setMinimumWidth(340);
}

PasteWindow::~PasteWindow()
{
    forget();
}

void PasteWindow::copy()
{
    QApplication::clipboard()->setText(m_password);
    m_copied = true;
    m_message->setText(QStringLiteral("The password is on the clipboard: paste it into the "
                                      "password field. It is cleared in %1 seconds.")
                           .arg(kClipboardSeconds));
    // Starting a running single-shot timer restarts it, so a second click gives the full 30
    // seconds again.
    m_clear->start(kClipboardSeconds * 1000);
}

void PasteWindow::forget()
{
    // The clipboard is cleared only while it still holds the password, so something the user
    // copied since is kept. This comparison has to come before the wipe below.
    if (m_copied && QApplication::clipboard()->text() == m_password)
        QApplication::clipboard()->clear();
    // The close event and the destructor both get here; with the flag down, the second call leaves
    // the clipboard alone.
    m_copied = false;
    m_password.fill(u' ');
    m_password.clear();
}

void PasteWindow::closeEvent(QCloseEvent *event)
{
    forget();
    event->accept();
}
