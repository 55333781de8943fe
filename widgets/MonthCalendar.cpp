/*
 * Draws one month as a grid of six weeks and reports clicks, mouse movement and drops. Cells are
 * numbered from 1, row by row, with m_firstShown in cell 1; cellAt, dateAt, cellOf and cellRect
 * convert between points, dates and cells by that numbering. The setters refresh or invalidate the
 * cached positions, texts and edge image that depend on them and then ask for a repaint. Painting
 * prepares the texts again if they are marked dirty and rebuilds the edge image if its size does
 * not match the widget's.
 */
#include "widgets/MonthCalendar.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <tuple>

namespace {

// Six rows are enough for any month: updateFirstShown puts 1 to 7 days before it, and 7 + 31 = 38
// of the 42 cells.
constexpr int kRows = 6;
constexpr int kColumns = 7;

// A 3-D edge of solid strips: filled rectangles cost far less than stroked lines.
void drawBevel(QPainter &painter, const QRect &r, const QPalette &palette, bool sunken, int width)
{
    // These are the colours of the top-left and the bottom-right sides; a sunken edge swaps them.
    const QColor light = palette.color(sunken ? QPalette::Dark : QPalette::Light);
    const QColor dark = palette.color(sunken ? QPalette::Light : QPalette::Dark);
    // Each pass draws a ring one pixel further in and stops when no area is left: a rectangle 5
    // pixels wide has room for rings 0, 1 and 2.
    for (int i = 0; i < width && r.width() > 2 * i && r.height() > 2 * i; ++i) {
        const QRect e = r.adjusted(i, i, -i, -i);
        painter.fillRect(e.left(), e.top(), e.width(), 1, light);
        // The strips are shortened so that they do not overlap at the corners: the top one has
        // both upper corners, this one the lower left and the bottom one the lower right.
        painter.fillRect(e.left(), e.top() + 1, 1, e.height() - 1, light);
        painter.fillRect(e.left() + 1, e.bottom(), e.width() - 1, 1, dark);
        painter.fillRect(e.right(), e.top() + 1, 1, e.height() - 2, dark);
    }
}

} // namespace

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent)
    , m_date(QDate::currentDate())
    , m_selectedCellColour(palette().color(QPalette::Light))
    , m_cellFont(font())
    , m_selectedFont(font())
    , m_monthFont(font())
    , m_yearFont(font())
{
    // The window's keys drive the calendars; they never take the focus themselves.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoved would not
    // follow a hovering pointer.
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole of it,
    // which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateFirstShown();
    prepareNumbers();
    updateGeometryCache();
}

void MonthCalendar::setDate(QDate date)
{
    // Setting the same date again emits nothing, so two calendars that pass their dates to each
    // other come to rest.
    if (!date.isValid() || date == m_date)
        return;
    const bool monthMoved = date.year() != m_date.year() || date.month() != m_date.month();
    m_date = date;
    if (monthMoved)
        updateFirstShown();
    update();
    // Both signals come after m_date and m_firstShown are updated, so a slot can already use the
    // cell functions for the new month.
    if (monthMoved)
        Q_EMIT monthChanged(date.year(), date.month());
    Q_EMIT dateChanged(m_date);
}

void MonthCalendar::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    if (day == m_firstDay)
        return;
    m_firstDay = day;
    updateFirstShown();
    prepareNumbers();
    update();
}

void MonthCalendar::setSelectedCellColour(const QColor &colour)
{
    if (colour == m_selectedCellColour)
        return;
    m_selectedCellColour = colour;
    update();
}

void MonthCalendar::setBevel(Bevel bevel, int width)
{
    if (bevel == m_bevel && width == m_bevelWidth)
        return;
    m_bevel = bevel;
    // A negative width would make the inner rectangle larger than the widget. The width is kept as
    // a margin even with Bevel::None, which only leaves out the drawing.
    m_bevelWidth = std::max(0, width);
    updateGeometryCache();
    update();
}

void MonthCalendar::setCellBevel(bool on)
{
    if (on == m_cellBevel)
        return;
    m_cellBevel = on;
    update();
}

void MonthCalendar::setHeaderVisible(bool on)
{
    if (on == m_headerVisible)
        return;
    m_headerVisible = on;
    updateGeometryCache();
    update();
}

void MonthCalendar::setLabelsVisible(bool on)
{
    if (on == m_labelsVisible)
        return;
    m_labelsVisible = on;
    updateGeometryCache();
    update();
}

void MonthCalendar::setLabelStyle(LabelStyle style)
{
    if (style == m_labelStyle)
        return;
    m_labelStyle = style;
    update();
}

void MonthCalendar::setNeighbourDaysShown(bool on)
{
    if (on == m_neighbourDays)
        return;
    m_neighbourDays = on;
    // Edges are drawn only for cells that take input, and this option decides whether the
    // neighbouring months' cells do.
    m_cellEdges = QImage();
    update();
}

void MonthCalendar::setNarrowDayNames(bool on)
{
    if (on == m_narrowDayNames)
        return;
    m_narrowDayNames = on;
    m_textsDirty = true;
    update();
}

void MonthCalendar::setCellFont(const QFont &font)
{
    m_cellFont = font;
    prepareNumbers();
    updateGeometryCache();
    update();
}

void MonthCalendar::setSelectedCellFont(const QFont &font)
{
    m_selectedFont = font;
    // The selected day is drawn without prepared text, so there is no cache to refresh.
    update();
}

void MonthCalendar::setMonthLabelFont(const QFont &font)
{
    m_monthFont = font;
    updateGeometryCache();
    update();
}

void MonthCalendar::setYearLabelFont(const QFont &font)
{
    m_yearFont = font;
    updateGeometryCache();
    update();
}

void MonthCalendar::setDropFormat(const QString &mimeType)
{
    m_dropFormat = mimeType;
    // An empty format turns drops off.
    setAcceptDrops(!mimeType.isEmpty());
}

void MonthCalendar::updateFirstShown()
{
    const QDate first(m_date.year(), m_date.month(), 1);
    // Counts the days from the start of the week to the 1st. With weeks from Sunday (7) and a 1st
    // on Wednesday (3) this is (3 - 7 + 7) % 7 = 3. Adding 7 keeps the remainder from going
    // negative.
    int lead = (first.dayOfWeek() - m_firstDay + 7) % 7;
    // A month that starts on the first day of the week still shows a week before it, so both
    // neighbouring months are always in view.
    if (lead == 0)
        lead = 7;
    m_firstShown = first.addDays(-lead);
    m_textsDirty = true;
    // With neighbouring days shown every cell has an edge and the image suits any month; otherwise
    // the edges follow the month's own cells.
    if (!m_neighbourDays)
        m_cellEdges = QImage();
}

void MonthCalendar::prepareNumbers()
{
    // The index is the day number itself, so entry 0 stays unused.
    for (int n = 1; n <= 31; ++n) {
        m_numbers[n].setText(QString::number(n));
        m_numbers[n].setTextFormat(Qt::PlainText);
        m_numbers[n].prepare(QTransform(), m_cellFont);
    }
    m_textsDirty = true;
}

void MonthCalendar::prepareTexts()
{
    m_textsDirty = false;
    const QLocale locale;
    const QFontMetrics metrics(m_cellFont);
    const int width = m_columnX[1] - m_columnX[0];
    // The seven names change together: if one short name, with 2 pixels to spare, is wider than
    // the first column, all of them become narrow.
    bool fits = !m_narrowDayNames;
    for (int i = 0; fits && i < kColumns; ++i) {
        // Maps a column to Qt's day numbers, 1 for Monday to 7 for Sunday. With Sunday first,
        // column 0 gives 6 % 7 + 1 = 7 and column 1 gives 7 % 7 + 1 = 1.
        const int day = (m_firstDay - 1 + i) % 7 + 1;
        fits = fits
            && metrics.horizontalAdvance(locale.dayName(day, QLocale::ShortFormat)) + 2 <= width;
    }
    for (int i = 0; i < kColumns; ++i) {
        const int day = (m_firstDay - 1 + i) % 7 + 1;
        QString name = locale.dayName(day, fits ? QLocale::ShortFormat : QLocale::NarrowFormat);
        // Some locales (the C locale among them) give digits as narrow names; a column of
        // 7 1 2 3 reads as dates, so the short name's first letter stands in.
        if (!fits && std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isDigit(); }))
            name = locale.dayName(day, QLocale::ShortFormat).left(1);
        m_dayNames[i].setText(name);
        m_dayNames[i].setTextFormat(Qt::PlainText);
        m_dayNames[i].prepare(QTransform(), m_cellFont);
    }
    // The texts and fonts are passed as pointers so that the loop fills the members and not
    // copies.
    for (auto [text, string, font] :
         {std::tuple {&m_monthText, locale.standaloneMonthName(m_date.month()), &m_monthFont},
          std::tuple {&m_yearText, QString::number(m_date.year()), &m_yearFont}}) {
        text->setText(string);
        text->setTextFormat(Qt::PlainText);
        text->prepare(QTransform(), *font);
    }
}

void MonthCalendar::updateGeometryCache()
{
    // The column width decides whether the short day names fit, so the texts have to be prepared
    // again after a change of geometry.
    m_textsDirty = true;
    m_cellEdges = QImage();
    QRect inner = rect().adjusted(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    const int titleHeight = m_labelsVisible
        ? std::max(QFontMetrics(m_monthFont).height(), QFontMetrics(m_yearFont).height()) + 4
        : 0;
    // A hidden title has height 0, and the bottom() of such a QRect is top() - 1. The header,
    // starting at bottom() + 1, then begins exactly where the title would have; a hidden header
    // passes its place on to the grid in the same way.
    m_titleRect = QRect(inner.left(), inner.top(), inner.width(), titleHeight);
    const int headerHeight = m_headerVisible ? QFontMetrics(m_cellFont).height() + 2 : 0;
    m_headerRect = QRect(inner.left(), m_titleRect.bottom() + 1, inner.width(), headerHeight);
    // In a widget too low for its title and header the grid gets height 0 and not a negative one.
    m_gridRect = QRect(inner.left(), m_headerRect.bottom() + 1, inner.width(),
                       std::max(0, inner.bottom() - m_headerRect.bottom()));
    // Multiplying before dividing spreads the leftover pixels: a grid 100 wide from 0 has its
    // edges at 0, 14, 28, 42, 57, 71, 85 and 100. The eighth edge closes the last column.
    for (int c = 0; c <= kColumns; ++c)
        m_columnX[c] = m_gridRect.left() + c * m_gridRect.width() / kColumns;
    for (int r = 0; r < kRows; ++r)
        m_rowY[r] = m_gridRect.top() + r * m_gridRect.height() / kRows;
}

int MonthCalendar::cellAt(QPoint pos) const
{
    if (!m_gridRect.contains(pos))
        return -1;
    int column = 0, row = 0;
    // A point exactly on an edge belongs to the cell to its right, which agrees with cellRect; the
    // rows below work alike.
    while (column + 1 < kColumns && pos.x() >= m_columnX[column + 1])
        ++column;
    while (row + 1 < kRows && pos.y() >= m_rowY[row + 1])
        ++row;
    return row * kColumns + column + 1;
}

QDate MonthCalendar::dateAt(int cell) const
{
    if (cell < 1 || cell > kCells)
        return {};
    return m_firstShown.addDays(cell - 1);
}

int MonthCalendar::cellOf(QDate date) const
{
    const qint64 offset = m_firstShown.daysTo(date);
    return offset >= 0 && offset < kCells ? static_cast<int>(offset) + 1 : -1;
}

QRect MonthCalendar::cellRect(int cell) const
{
    if (cell < 1 || cell > kCells)
        return {};
    const int row = (cell - 1) / kColumns, column = (cell - 1) % kColumns;
    // m_rowY holds only the tops of the rows, so the last row ends with the grid.
    const int bottom = row + 1 < kRows ? m_rowY[row + 1] : m_gridRect.bottom() + 1;
    // This QRect constructor includes both corners, hence the - 1 that keeps neighbouring cells
    // from sharing a pixel.
    return QRect(QPoint(m_columnX[column], m_rowY[row]),
                 QPoint(m_columnX[column + 1] - 1, bottom - 1));
}

QSize MonthCalendar::sizeHint() const
{
    return {220, 180};
}

QSize MonthCalendar::minimumSizeHint() const
{
    return {14, 14};
}

void MonthCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGeometryCache();
}

void MonthCalendar::changeEvent(QEvent *event)
{
    // prepareNumbers also marks the texts dirty, so the next paint looks up the day and month
    // names again.
    if (event->type() == QEvent::LocaleChange)
        prepareNumbers();
    // The palette's colours are fixed in the edge image, so it has to be drawn again.
    if (event->type() == QEvent::PaletteChange)
        m_cellEdges = QImage();
    QWidget::changeEvent(event);
}

void MonthCalendar::paintTitle(QPainter &painter, const QRect &rect, const QColor &background)
{
    painter.fillRect(rect, background);
    const QSizeF month = m_monthText.size(), year = m_yearText.size();
    const qreal space = QFontMetricsF(m_monthFont).horizontalAdvance(u' ');
    // Month, space and year are centred as one: widths of 60, 4 and 36 in 200 pixels start 50 from
    // the left. A title that is too wide starts at the left edge, so its beginning stays visible.
    const qreal x
        = rect.left() + std::max(0.0, (rect.width() - month.width() - space - year.width()) / 2);
    const qreal y = rect.top() + (rect.height() - std::max(month.height(), year.height())) / 2;
    const auto draw = [&](QPointF offset, const QColor &colour) {
        painter.setPen(colour);
        painter.setFont(m_monthFont);
        painter.drawStaticText(QPointF(x, y) + offset, m_monthText);
        painter.setFont(m_yearFont);
        painter.drawStaticText(QPointF(x + month.width() + space, y) + offset, m_yearText);
    };
    if (m_labelStyle == LabelStyle::Raised) {
        // The light copy goes down first, one pixel to the right and below, so that the text
        // proper lies over it.
        draw({1, 1}, palette().color(QPalette::Light));
        draw({0, 0}, palette().color(QPalette::ButtonText));
        painter.fillRect(rect.left() + 2, rect.bottom() - 1, rect.width() - 4, 1,
                         palette().color(QPalette::Dark));
        painter.fillRect(rect.left() + 2, rect.bottom(), rect.width() - 4, 1,
                         palette().color(QPalette::Light));
    } else {
        draw({0, 0}, palette().color(QPalette::ButtonText));
    }
}

void MonthCalendar::paintHeader(QPainter &painter, const QRect &rect, const QColor &background)
{
    painter.fillRect(rect, background);
    painter.setFont(m_cellFont);
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int c = 0; c < kColumns; ++c) {
        const QSizeF size = m_dayNames[c].size();
        const qreal x = m_columnX[c] + (m_columnX[c + 1] - m_columnX[c] - size.width()) / 2;
        painter.drawStaticText(QPointF(x, rect.top() + (rect.height() - size.height()) / 2),
                               m_dayNames[c]);
    }
    painter.fillRect(rect.left() + 2, rect.bottom(), rect.width() - 4, 1,
                     palette().color(QPalette::Mid));
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    if (m_textsDirty)
        prepareTexts();
    QPainter painter(this);
    const QPalette &pal = palette();
    QColor background = pal.color(QPalette::Button);
    QColor headerBackground = background;
    if (m_colouring)
        m_colouring->calendarColours(*this, background, headerBackground);

    painter.fillRect(rect(), background);
    if (m_bevel != Bevel::None && m_bevelWidth > 0)
        drawBevel(painter, rect(), pal, m_bevel == Bevel::Lowered, m_bevelWidth);
    if (m_labelsVisible)
        paintTitle(painter, m_titleRect, background);
    if (m_headerVisible)
        paintHeader(painter, m_headerRect, headerBackground);

    const QColor plainText = pal.color(QPalette::WindowText);
    const QColor otherMonthText = pal.color(QPalette::Disabled, QPalette::WindowText);
    const QColor buttonFace = pal.color(QPalette::Button);
    const int selectedCell = cellOf(m_date);
    // Backgrounds first, then the cell edges in one stroke, then the numbers over them.
    std::array<QColor, kCells + 1> text;
    QDate date = m_firstShown;
    for (int cell = 1; cell <= kCells; ++cell, date = date.addDays(1)) {
        // Comparing the month alone is enough, as 42 days cannot reach the same month of another
        // year.
        const bool ownMonth = date.month() == m_date.month();
        const bool selected = cell == selectedCell;
        std::optional<CellColours> colours;
        // The colouring is asked only about days of the month itself; where it gives no colours
        // the defaults below apply.
        if (ownMonth && m_colouring)
            colours = m_colouring->cellColours(*this, date, selected);
        if (!colours) {
            // An invalid text colour marks a cell whose number is left out; the last loop skips
            // it.
            if (!ownMonth)
                colours = CellColours {background, m_neighbourDays ? otherMonthText : QColor()};
            else
                colours = CellColours {selected ? m_selectedCellColour : buttonFace, plainText};
        }
        // The whole widget already has this background, so only cells that differ are filled.
        if (colours->background != background)
            painter.fillRect(cellRect(cell), colours->background);
        text[cell] = colours->text;
    }
    if (m_cellBevel) {
        if (m_cellEdges.size() != size()) {
            m_cellEdges = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            m_cellEdges.fill(Qt::transparent);
            QPainter edges(&m_cellEdges);
            for (int cell = 1; cell <= kCells; ++cell) {
                const QRect r = cellRect(cell);
                // The edge lies one pixel inside the cell, which leaves a gap between neighbours;
                // cells of 4 pixels or less get none.
                if (r.width() > 4 && r.height() > 4 && takesInput(cell))
                    drawBevel(edges, r.adjusted(1, 1, -1, -1), pal, false, 1);
            }
        }
        // The image has the widget's coordinates, so the same rectangle serves as source and
        // target.
        painter.drawImage(m_gridRect.topLeft(), m_cellEdges, m_gridRect);
    }

    painter.setFont(m_cellFont);
    date = m_firstShown;
    for (int cell = 1; cell <= kCells; ++cell, date = date.addDays(1)) {
        if (!text[cell].isValid())
            continue;
        const QRect r = cellRect(cell);
        painter.setPen(text[cell]);
        if (cell == selectedCell) {
            painter.setFont(m_selectedFont);
            painter.drawText(r, Qt::AlignCenter, QString::number(date.day()));
            // The prepared numbers were laid out for the cell font, so it must be back in place
            // before the next one is drawn.
            painter.setFont(m_cellFont);
        } else {
            const QStaticText &number = m_numbers[date.day()];
            const QSizeF size = number.size();
            painter.drawStaticText(QPointF(r.left() + (r.width() - size.width()) / 2.0,
                                           r.top() + (r.height() - size.height()) / 2.0),
                                   number);
        }
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int cell = cellAt(event->position().toPoint());
        // cellAt gives -1 outside the grid, which takesInput turns down, so the signal carries
        // only valid cells.
        if (takesInput(cell))
            Q_EMIT cellClicked(cell);
    }
    QWidget::mousePressEvent(event);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int cell = cellAt(event->position().toPoint());
        if (takesInput(cell))
            Q_EMIT cellDoubleClicked(cell);
    }
    QWidget::mouseDoubleClickEvent(event);
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void MonthCalendar::leaveEvent(QEvent *event)
{
    Q_EMIT mouseLeft();
    QWidget::leaveEvent(event);
}

bool MonthCalendar::takesInput(int cell) const
{
    // Days of the neighbouring months respond only while they are shown. Testing the cell first
    // keeps -1 from counting as a hit when they are.
    return cell > 0 && (m_neighbourDays || dateAt(cell).month() == m_date.month());
}

bool MonthCalendar::acceptsDrop(const QMimeData *mime, QPoint pos) const
{
    return !m_dropFormat.isEmpty() && mime && mime->hasFormat(m_dropFormat)
        && takesInput(cellAt(pos));
}

void MonthCalendar::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering over the title still lets the drag go on to a cell.
    if (!m_dropFormat.isEmpty() && event->mimeData()->hasFormat(m_dropFormat))
        event->acceptProposedAction();
}

void MonthCalendar::dragMoveEvent(QDragMoveEvent *event)
{
    // Checked at every move, because the answer changes from cell to cell; ignoring one position
    // does not end the drag.
    if (acceptsDrop(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MonthCalendar::dropEvent(QDropEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!acceptsDrop(event->mimeData(), pos)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The check above guarantees a valid cell here. The data belongs to the drag, so a receiver
    // has to read it during the signal and not keep the pointer.
    Q_EMIT dropped(cellAt(pos), event->mimeData());
}
