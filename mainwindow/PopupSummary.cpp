/*
 * Shows a finished PopupSummaryText in a raised frame: two labels above a list that paints its own
 * lines. setSummary passes the text on to these children, and the getters read it back from them,
 * so the frame keeps no second copy. An event filter on the frame and its children turns a mouse
 * move over them into hovered().
 */
#include "mainwindow/PopupSummary.h"

#include "mainwindow/PopupSummaryText.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// Lines of "first field TAB rest": the rest starts at one tab stop for all lines.
class PopupList : public QWidget
{
public:
    explicit PopupList(QWidget *parent)
        : QWidget(parent)
    {
        setMouseTracking(true);
        // paintEvent fills the whole rectangle itself, so Qt need not do it first.
        setAutoFillBackground(false);
    }

    void setLines(const QStringList &lines, const QColor &background, const QColor &text)
    {
        m_lines = lines;
        m_background = background;
        m_text = text;
        update();
    }
    const QStringList &lines() const { return m_lines; }
    QColor background() const { return m_background; }
    QColor text() const { return m_text; }

protected:
    // Works in two passes: the first measures the widest first field, the second draws each line
    // against that common tab stop. Lines without a tab are ignored in the first pass and use the
    // full row in the second.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        painter.setPen(m_text);
        const QFontMetrics metrics(font());
        int tab = 0;
        for (const QString &line : m_lines) {
            const qsizetype at = line.indexOf(u'\t');
            if (at >= 0)
                tab = std::max(tab, metrics.horizontalAdvance(line.left(at)));
        }
        // Two spaces keep the widest first field apart from the rest.
        tab += metrics.horizontalAdvance(QStringLiteral("  "));
        const int margin = 4;
        int y = margin;
        for (const QString &line : m_lines) {
            // Rows starting below the widget cannot be seen, so drawing stops there.
            if (y > height())
                break;
            const qsizetype at = line.indexOf(u'\t');
            const QRect row(margin, y, width() - 2 * margin, metrics.height());
            if (at < 0) {
                painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(line, Qt::ElideRight, row.width()));
            } else {
                painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, line.left(at));
                // With a width of 200 the row starts at 4 and is 192 wide. A widest field of 40
                // and spaces of 8 make the tab 48, so the rest starts at 52 with 144 pixels before
                // it is elided.
                const QRect rest = row.adjusted(tab, 0, 0, 0);
                painter.drawText(
                    rest, Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(line.mid(at + 1), Qt::ElideRight, rest.width()));
            }
            y += metrics.height();
        }
    }

private:
    QStringList m_lines;
    QColor m_background;
    QColor m_text;
};

PopupSummary::PopupSummary(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlPopup"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setMouseTracking(true);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblPopupDate"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_title->setFont(big);
    m_relative = new QLabel(this);
    m_relative->setObjectName(QStringLiteral("lblPopupDay"));
    m_list = new PopupList(this);
    m_list->setObjectName(QStringLiteral("lstPopup"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    layout->addWidget(m_relative);
    layout->addWidget(m_list, 1);

    // Mouse moves go to the child under the pointer, so a filter on the frame alone would miss
    // them. Tracking makes the moves arrive with no button pressed.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_title),
                       static_cast<QWidget *>(m_relative), static_cast<QWidget *>(m_list)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Hidden explicitly, so that showing the parent does not bring the panel up.
    hide();
}

void PopupSummary::setSummary(const PopupSummaryText &text, const QColor &background,
                              const QColor &textColour)
{
    m_title->setText(text.title);
    m_relative->setText(text.relative);
    m_list->setLines(text.lines, background, textColour);
}

QString PopupSummary::title() const
{
    return m_title->text();
}

QString PopupSummary::relative() const
{
    return m_relative->text();
}

QStringList PopupSummary::lines() const
{
    return m_list->lines();
}

QColor PopupSummary::listBackground() const
{
    return m_list->background();
}

QColor PopupSummary::listText() const
{
    return m_list->text();
}

bool PopupSummary::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        Q_EMIT hovered();
    // The move is only observed; the event goes on to its receiver as usual.
    return QFrame::eventFilter(watched, event);
}
