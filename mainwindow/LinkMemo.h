#pragma once

#include "editing/TpopDBRichEdit.h"

// The notes memo under the day list: the abbreviation memo without a border or context menu,
// web addresses underlined as links that open on Ctrl+click.
class LinkMemo : public TpopDBRichEdit
{
    Q_OBJECT
public:
    explicit LinkMemo(const QString &dataFolder, QWidget *parent = nullptr);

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
};
