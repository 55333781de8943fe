/*
 * Puts the program's questions and messages into Qt's modal dialogs, so each call blocks until the
 * user has answered. Errors and warnings sound first through the shared sound output, and the
 * other dialogs ask it for nothing. A cancelled dialog comes back as an empty value: nullopt for
 * text, colour and font, an empty string for files and folders.
 */
#include "QtPrompts.h"

#include "DesktopColour.h"
#include "SoundOutput.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString programTitle()
{
    return QApplication::applicationDisplayName().isEmpty()
        ? QStringLiteral("Oriel")
        : QApplication::applicationDisplayName();
}

} // namespace

QtPrompts::QtPrompts(SoundOutput &sound)
    : m_sound(sound)
{
}

void QtPrompts::error(const QString &message)
{
    // The sound comes before the box, because the call that shows the box returns only when it is
    // closed.
    m_sound.systemSound(SoundOutput::SystemSound::Exclamation);
    QMessageBox::critical(m_parent, programTitle(), message);
}

void QtPrompts::warning(const QString &message)
{
    m_sound.systemSound(SoundOutput::SystemSound::CriticalStop);
    QMessageBox::warning(m_parent, programTitle(), message);
}

void QtPrompts::information(const QString &message)
{
    QMessageBox::information(m_parent, programTitle(), message);
}

bool QtPrompts::confirm(const QString &message, DefaultButton def)
{
    // Closing the box or pressing Escape gives No, since No is the one rejecting button; this
    // holds even when Yes is the default.
    return QMessageBox::question(m_parent, programTitle(), message,
                                 QMessageBox::Yes | QMessageBox::No,
                                 def == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No)
        == QMessageBox::Yes;
}

bool QtPrompts::confirmWarning(const QString &caption, const QString &message, DefaultButton def)
{
    return QMessageBox::warning(m_parent, caption, message, QMessageBox::Yes | QMessageBox::No,
                                def == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No)
        == QMessageBox::Yes;
}

bool QtPrompts::confirmQuestion(const QString &caption, const QString &message, DefaultButton def)
{
    return QMessageBox::question(m_parent, caption, message, QMessageBox::Yes | QMessageBox::No,
                                 def == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No)
        == QMessageBox::Yes;
}

int QtPrompts::choose(const QString &message, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Oriel"), message, QMessageBox::NoButton,
                    m_parent);
    // The buttons in the order of the caller's texts, so that a position here is the index to
    // return.
    QList<QAbstractButton *> made;
    for (const QString &text : buttons)
        made << box.addButton(text,
                              made.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    // With no texts there is no first or last button to take, and front() and back() need a filled
    // list.
    if (!made.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton *>(made.front()));
        box.setEscapeButton(made.back());
    }
    box.exec();
    // A clicked button that is not in the list gives -1, which the next line turns into the last
    // index: 2 for three buttons, and -1 when the caller passed none.
    const int chosen = int(made.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : int(buttons.size()) - 1;
}

std::optional<QString> QtPrompts::inputText(const QString &title, const QString &label,
                                            const QString &initial)
{
    // Tells a cancelled dialog from an empty text that was accepted, as both give an empty string.
    bool ok = false;
    const QString text
        = QInputDialog::getText(m_parent, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtPrompts::openFile(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtPrompts::saveFile(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, suggested, filter);
}

QString QtPrompts::chooseFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

std::optional<int> QtPrompts::chooseColour(int initial, const QString &caption)
{
    const QColor c = QColorDialog::getColor(fromDesktopColour(initial), m_parent, caption);
    // The colour dialog returns an invalid colour when it is cancelled.
    if (!c.isValid())
        return std::nullopt;
    return toDesktopColour(c);
}

std::optional<FontChoice> QtPrompts::chooseFont(const FontChoice &initial)
{
    bool ok = false;
    // The flag decides, not the font: a cancelled dialog still returns the initial one.
    const QFont font = QFontDialog::getFont(&ok, toQFont(initial), m_parent);
    if (!ok)
        return std::nullopt;
    return toFontChoice(font);
}
