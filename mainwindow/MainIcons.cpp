/*
 * Draws the tool bar pictures and a calendar-page icon in code, without image files. A glyph is
 * painted with fixed coordinates on a square canvas, and an icon engine calls that painter on
 * demand, adapts the result to the size and mode asked for and remembers it. The greyed look for
 * disabled commands is a separate pixel pass that the engine applies before scaling. The day icon
 * bypasses the engine: it is painted at once and wrapped as an ordinary pixmap icon.
 */
#include "mainwindow/MainIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <utility>
#include <vector>

namespace MainIcons {

namespace {

// The glyph coordinates are absolute positions on this canvas. Changing the size alone would crop
// the pictures or leave them off centre, not scale them.
constexpr int kSize = 64; // painted large, scaled down to the size shown

// The pen is centred on the edge, so the rim reaches 2.5 beyond r: a rectangle from 8 to 56 is
// painted from 5.5 to 58.5. The hands scale with r and show three o'clock.
void drawClock(QPainter &p, QRectF r, const QColor &rim)
{
    p.setPen(QPen(rim, 5));
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    const QPointF c = r.center();
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -r.height() * 0.32));
    p.drawLine(c, c + QPointF(r.width() * 0.24, 0));
}

// The coloured band covers the top 28 percent: for a page 60 high starting at 2, it ends at 18.8.
// Callers place their content below that.
void drawPage(QPainter &p, QRectF r, const QColor &header)
{
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.28), 6, 6);
}

void drawGlyphText(QPainter &p, const QString &text, const QColor &colour, int pixelSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points, so that the sign fills the same share of the canvas at any screen
    // resolution.
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// Paints afresh on each call; keeping pictures is the engine's task. A new Glyph needs a case
// here, or its picture stays fully transparent.
QPixmap paintGlyph(Glyph g)
{
    QPixmap pm(kSize, kSize);
    // A new pixmap has undefined contents, so it must be cleared before painting; the transparent
    // fill also gives it an alpha channel.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(40, 40, 40);
    switch (g) {
    case Glyph::DailyAlarms:
        drawClock(p, QRectF(8, 8, 48, 48), QColor(200, 40, 40));
        break;
    case Glyph::ToggleAlarm:
        drawClock(p, QRectF(10, 10, 44, 44), QColor(230, 140, 0));
        break;
    case Glyph::Countdown: {
        QPainterPath glass;
        // Two triangles that meet in a neck 4 wide, from 30 to 34 at height 32.
        glass.moveTo(14, 6);
        glass.lineTo(50, 6);
        glass.lineTo(34, 32);
        glass.lineTo(50, 58);
        glass.lineTo(14, 58);
        glass.lineTo(30, 32);
        glass.closeSubpath();
        p.setPen(QPen(dark, 4));
        p.setBrush(QColor(250, 220, 120));
        p.drawPath(glass);
        break;
    }
    case Glyph::Find:
        // The handle comes first so that the lens covers its end: it starts about 18.4 from the
        // lens centre, within the rim, which spans 14 to 20.
        p.setPen(QPen(dark, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 38), QPointF(56, 56));
        p.setPen(QPen(QColor(30, 90, 180), 6));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(8, 8, 34, 34));
        break;
    case Glyph::FilterOff:
    case Glyph::FilterOn: {
        QPainterPath funnel;
        funnel.moveTo(6, 8);
        funnel.lineTo(58, 8);
        funnel.lineTo(38, 32);
        funnel.lineTo(38, 56);
        funnel.lineTo(26, 48);
        funnel.lineTo(26, 32);
        funnel.closeSubpath();
        p.setPen(QPen(dark, 4));
        p.setBrush(g == Glyph::FilterOn ? QColor(240, 200, 0) : QColor(200, 200, 200));
        p.drawPath(funnel);
        break;
    }
    case Glyph::Print:
        p.setPen(QPen(dark, 3));
        p.setBrush(Qt::white);
        // Painted from back to front: the body hides the foot of the upper sheet, and the lower
        // sheet then lies over the body.
        p.drawRect(QRectF(18, 6, 28, 20));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(6, 24, 52, 22), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 38, 28, 20));
        break;
    case Glyph::Publish:
        p.setPen(QPen(QColor(20, 100, 60), 4));
        p.setBrush(QColor(200, 240, 220));
        p.drawEllipse(QRectF(6, 6, 52, 52));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(20, 6, 24, 52));
        p.drawLine(QPointF(6, 32), QPointF(58, 32));
        break;
    case Glyph::Completed:
    case Glyph::MarkDone:
        drawGlyphText(p, QStringLiteral("\u2713"), QColor(20, 140, 40), 54);
        break;
    case Glyph::Options:
        drawGlyphText(p, QStringLiteral("\u2699"), QColor(70, 70, 90), 56);
        break;
    case Glyph::Holidays:
        drawGlyphText(p, QStringLiteral("\u2605"), QColor(220, 60, 40), 56);
        break;
    case Glyph::Charts:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 200));
        // The three bars share the baseline 58, as in 34 + 24, 14 + 44 and 26 + 32; a changed
        // height needs a changed top.
        p.drawRect(QRectF(8, 34, 12, 24));
        p.setBrush(QColor(230, 120, 30));
        p.drawRect(QRectF(26, 14, 12, 44));
        p.setBrush(QColor(40, 160, 70));
        p.drawRect(QRectF(44, 26, 12, 32));
        break;
    case Glyph::YearView:
        drawPage(p, QRectF(4, 6, 56, 52), QColor(40, 90, 170));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 120));
        // Four columns by three rows, twelve months. The last cell ends at 54 across and 52 down,
        // inside the page.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(10 + c * 12, 26 + r * 10, 8, 6));
        break;
    case Glyph::Today:
        drawPage(p, QRectF(8, 8, 48, 48), QColor(200, 40, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 200, 0));
        p.drawEllipse(QRectF(22, 28, 20, 20));
        break;
    case Glyph::Hide:
        p.setPen(QPen(dark, 3));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(6, 8, 52, 40));
        p.setBrush(dark);
        p.drawRect(QRectF(16, 52, 32, 6));
        break;
    case Glyph::Add:
        drawGlyphText(p, QStringLiteral("+"), QColor(20, 140, 40), 64);
        break;
    case Glyph::Edit:
        drawGlyphText(p, QStringLiteral("\u270E"), QColor(30, 80, 170), 52);
        break;
    case Glyph::Delete:
        drawGlyphText(p, QStringLiteral("\u2715"), QColor(200, 30, 30), 48);
        break;
    case Glyph::Clone:
        p.setPen(QPen(dark, 3));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(6, 6, 34, 34));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(22, 22, 34, 34));
        break;
    }
    return pm;
}

// A button's picture is painted when a size of it is first shown, and only the sizes shown are
// kept: a large picture and its disabled twin held for every button cost a megabyte for what the
// tool bars show at a few dozen pixels. The pictures are those of an icon made of the large
// picture and its disabled twin: the same smooth scaling, the style's look for the other modes.
class GlyphIconEngine final : public QIconEngine
{
public:
    explicit GlyphIconEngine(Glyph glyph)
        : m_glyph(glyph)
    {
    }

    // QIcon asks for a copy when it detaches and owns the result. The pictures made so far come
    // along cheaply, as QPixmap shares its data.
    QIconEngine *clone() const override { return new GlyphIconEngine(*this); }

    // Shrinks to fit but never enlarges, and stays square: 24x24 gives 24x24, 100x30 gives 30x30,
    // 128x128 gives 64x64.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(kSize, kSize);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // Other modes and the On state are not announced, though pixmap() still delivers a picture
        // for them.
        if (state == QIcon::Off && (mode == QIcon::Normal || mode == QIcon::Disabled))
            return {QSize(kSize, kSize)};
        return {};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize actual = actualSize(size, mode, state);
        // A request with no area ends here, before anything is painted or remembered.
        if (actual.isEmpty())
            return {};
        // The key is the reduced size with the mode, so requests for 64 and 128 share one picture.
        // The state is left out because the picture does not depend on it.
        for (const auto &[made, picture] : m_made)
            if (made.first == actual && made.second == mode)
                return picture;
        QPixmap picture = paintGlyph(m_glyph);
        if (mode == QIcon::Disabled)
            picture = disabledLook(picture);
        if (picture.size() != actual)
            picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Active || mode == QIcon::Selected)
            if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
                // Widget styles need a QApplication; without one, the highlighted modes keep the
                // normal picture.
                QStyleOption option(0);
                option.palette = QGuiApplication::palette();
                const QPixmap generated
                    = QApplication::style()->generatedIconPixmap(mode, picture, &option);
                // A style may return nothing, and the unchanged picture then stands.
                if (!generated.isNull())
                    picture = generated;
            }
        m_made.emplace_back(std::pair(actual, mode), picture);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        // The rectangle is in logical units. At a ratio of 2, a 24-wide rectangle asks for 48
        // pixels and stays sharp; one of 40 asks for 80, gets 64 and is stretched by drawPixmap.
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    Glyph m_glyph;
    // One entry per size and mode, kept as long as the engine lives.
    std::vector<std::pair<std::pair<QSize, QIcon::Mode>, QPixmap>> m_made;
};

} // namespace

QIcon tool(Glyph glyph)
{
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(glyph));
}

QPixmap disabledLook(const QPixmap &normal)
{
    // Grey and faint: a command that cannot run must not look like one that can, whatever
    // the style would make of the colours.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Halves the contrast towards the light end: black becomes 128, white stays 255.
            // Opacity drops to two fifths, 255 to 102. ARGB32 is not premultiplied, so colour and
            // alpha can be set independently.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    return QPixmap::fromImage(image);
}

// A day of 0 or less gives a blue tick in place of the number. There is no upper limit: any
// positive value is printed as it is.
QIcon dayOfMonth(int day)
{
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawPage(p, QRectF(2, 2, 60, 60), QColor(30, 80, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14, 6, 7, 7));
    p.drawEllipse(QRectF(43, 6, 7, 7));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(day > 0 ? 34 : 30);
    p.setFont(f);
    p.setPen(day > 0 ? QColor(20, 20, 20) : QColor(30, 80, 170));
    // The text area starts at 20, just under the header band.
    p.drawText(QRect(2, 20, 60, 42), Qt::AlignCenter,
               day > 0 ? QString::number(day) : QStringLiteral("\u2713"));
    // Painting is finished before the icon takes the pixmap.
    p.end();
    return QIcon(pm);
}

} // namespace MainIcons
