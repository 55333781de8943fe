#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <array>
#include <optional>

class QMimeData;

// One month in a grid of 6 rows of 7 day cells, with the trailing and leading days of the
// neighbouring months. The owner colours the cells of the month at paint time, decides what a
// click means (a click does not move the date by itself) and accepts drops on day cells.
// Cells are numbered 1 to 42 row by row; -1 lies outside the cells.
class MonthCalendar : public QWidget
{
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };
    enum class LabelStyle { Flat, Raised };
    static constexpr int kCells = 42;

    struct CellColours
    {
        QColor background;
        QColor text;
    };

    // Asked on every repaint: first for the backgrounds of the whole calendar, then once for
    // each day cell of the calendar's own month. No colours means the cell is drawn plainly.
    class Colouring
    {
    public:
        virtual ~Colouring() = default;
        virtual void calendarColours(const MonthCalendar &calendar, QColor &background,
                                     QColor &headerBackground)
            = 0;
        virtual std::optional<CellColours> cellColours(const MonthCalendar &calendar, QDate date,
                                                       bool selected)
            = 0;
    };

    explicit MonthCalendar(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    // Reports monthChanged (when month or year differ) and then dateChanged.
    void setDate(QDate date);

    Qt::DayOfWeek firstDayOfWeek() const { return m_firstDay; }
    void setFirstDayOfWeek(Qt::DayOfWeek day);

    QColor selectedCellColour() const { return m_selectedCellColour; }
    void setSelectedCellColour(const QColor &colour);
    Bevel bevel() const { return m_bevel; }
    int bevelWidth() const { return m_bevelWidth; }
    void setBevel(Bevel bevel, int width);
    bool cellBevel() const { return m_cellBevel; }
    void setCellBevel(bool on);
    bool headerVisible() const { return m_headerVisible; }
    void setHeaderVisible(bool on);
    bool labelsVisible() const { return m_labelsVisible; }
    void setLabelsVisible(bool on);
    LabelStyle labelStyle() const { return m_labelStyle; }
    void setLabelStyle(LabelStyle style);
    // Without the neighbouring months' days their cells stay empty and take no clicks.
    bool neighbourDaysShown() const { return m_neighbourDays; }
    void setNeighbourDaysShown(bool on);
    // One-letter weekday names even where the short names would fit.
    void setNarrowDayNames(bool on);

    QFont cellFont() const { return m_cellFont; }
    QFont selectedCellFont() const { return m_selectedFont; }
    QFont monthLabelFont() const { return m_monthFont; }
    QFont yearLabelFont() const { return m_yearFont; }
    void setCellFont(const QFont &font);
    void setSelectedCellFont(const QFont &font);
    void setMonthLabelFont(const QFont &font);
    void setYearLabelFont(const QFont &font);

    void setColouring(Colouring *colouring) { m_colouring = colouring; }
    // Drags carrying this format may be dropped on a day cell.
    void setDropFormat(const QString &mimeType);

    int cellAt(QPoint pos) const;
    QDate dateAt(int cell) const;
    int cellOf(QDate date) const;
    QRect cellRect(int cell) const;
    QDate firstShownDate() const { return m_firstShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void cellClicked(int cell);
    void cellDoubleClicked(int cell);
    void dateChanged(QDate date);
    void monthChanged(int year, int month);
    void mouseMoved(QPoint pos);
    void mouseLeft();
    void dropped(int cell, const QMimeData *mime);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateFirstShown();
    void updateGeometryCache();
    void prepareNumbers();
    void prepareTexts();
    bool acceptsDrop(const QMimeData *mime, QPoint pos) const;
    bool takesInput(int cell) const;
    void paintTitle(QPainter &painter, const QRect &rect, const QColor &background);
    void paintHeader(QPainter &painter, const QRect &rect, const QColor &background);

    QDate m_date;
    QDate m_firstShown;
    Qt::DayOfWeek m_firstDay = Qt::Sunday;
    QColor m_selectedCellColour;
    Bevel m_bevel = Bevel::Lowered;
    int m_bevelWidth = 3;
    bool m_cellBevel = false;
    bool m_headerVisible = true;
    bool m_labelsVisible = true;
    LabelStyle m_labelStyle = LabelStyle::Raised;
    bool m_neighbourDays = true;
    bool m_narrowDayNames = false;
    QFont m_cellFont, m_selectedFont, m_monthFont, m_yearFont;
    Colouring *m_colouring = nullptr;
    QString m_dropFormat;

    // Laid out on resize and font changes, not on every paint.
    QRect m_titleRect, m_headerRect, m_gridRect;
    std::array<int, 8> m_columnX {};
    std::array<int, 7> m_rowY {};
    // Text is shaped once and drawn many times: day numbers, weekday names and the title.
    std::array<QStaticText, 32> m_numbers;
    std::array<QStaticText, 7> m_dayNames;
    QStaticText m_monthText, m_yearText;
    bool m_textsDirty = true;
    // The raised edges of all cells, drawn once per size.
    QImage m_cellEdges;
};
