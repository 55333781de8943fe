#pragma once

#include "editing/TpopDBRichEdit.h"

// The notes memo under the day list: the abbreviation memo without a border or context menu,
// web addresses underlined as links that open on Ctrl+click. Tab and Shift+Tab leave it;
// Ctrl+Tab types a TAB.
class LinkMemo : public TpopDBRichEdit
{
    Q_OBJECT
public:
    // Notes longer than this come only from a hand-edited file; the memo shows their start,
    // read-only, so that laying them out cannot stall the window.
    static constexpr int kLongestShown = 32 * 1024;

    explicit LinkMemo(const QString &dataFolder, QWidget *parent = nullptr);

    // The note the memo shows, line breaks as LF, and the note back: the whole note as it was
    // given when only its start is shown, else what the user made of it.
    void setNote(const QString &text);
    QString note() const;
    bool showsWholeNote() const { return m_heldNote.isNull(); }

    // The address under a point of the viewport, empty when there is none.
    QString linkAt(const QPoint &viewportPos) const;
    // Only these schemes are ever handed to the desktop.
    static QString linkTarget(const QString &address);

Q_SIGNALS:
    void linkActivated(const QString &url);
    void focusLost();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The whole note while only its start is shown; null otherwise.
    QString m_heldNote;
};
