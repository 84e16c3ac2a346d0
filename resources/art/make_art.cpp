// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Versanto's button strips and program icon.
//
//   versanto_make_art <resources folder>
//
// writes buttons/*.bmp (four frames each, top to bottom: normal, hover, disabled, pressed) and
// icons/versanto.svg, versanto-256.png, versanto-48.png. The panel buttons are 8-bit BMPs with a
// 256-colour palette drawn for the silver panel; the web logo is a 24-bit BMP for the black bar.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// The four states each strip holds, in the order its frames are stacked from the top.
enum class Look
{
    Normal,
    Hover,
    Disabled,
    Pressed
};
// Both strip painters index this, so frame i sits at y = i × height; reordering it reorders the
// frames in every strip.
constexpr std::array<Look, 4> kLooks = {Look::Normal, Look::Hover, Look::Disabled, Look::Pressed};

const QColor kPanel(0xC0, 0xC0, 0xC0); // the information panel's silver

// The two colours a symbol is drawn with; symbols that have no accent ignore it.
struct Ink
{
    QColor main;   // the symbol
    QColor accent; // plus and cross of the tag buttons
};

// main depends only on the look. remove picks the red accent over the green one for the tag
// buttons, except when Disabled, where both colours are the same grey.
Ink inkFor(Look look, bool remove)
{
    switch (look) {
    case Look::Normal:
        return {QColor(0x26, 0x26, 0x26),
                remove ? QColor(0xB8, 0x1E, 0x1E) : QColor(0x1F, 0x8A, 0x1F)};
    case Look::Hover:
        return {QColor(0x0B, 0x3D, 0x7A),
                remove ? QColor(0xDC, 0x22, 0x22) : QColor(0x1C, 0xA8, 0x1C)};
    case Look::Disabled:
        return {QColor(0x98, 0x98, 0x98), QColor(0x98, 0x98, 0x98)};
    case Look::Pressed:
        return {QColor(0x08, 0x2E, 0x5C),
                remove ? QColor(0xA0, 0x14, 0x14) : QColor(0x14, 0x78, 0x14)};
    }
    // Reached only for a value outside the four enumerators; it yields default, invalid colours.
    return {};
}

// The rounded face every panel button sits on.
void drawFace(QPainter &p, const QRectF &r, Look look)
{
    // top and bottom are the gradient's ends and border the outline; Disabled uses one colour for
    // both ends, so its face is flat.
    QColor top, bottom, border;
    switch (look) {
    case Look::Normal:
        top = QColor(0xF2, 0xF2, 0xF2), bottom = QColor(0xCC, 0xCC, 0xCC);
        border = QColor(0x78, 0x78, 0x78);
        break;
    case Look::Hover:
        top = QColor(0xFF, 0xFF, 0xFF), bottom = QColor(0xCF, 0xE0, 0xF5);
        border = QColor(0x2F, 0x66, 0xA8);
        break;
    case Look::Disabled:
        top = bottom = QColor(0xCA, 0xCA, 0xCA);
        border = QColor(0xA6, 0xA6, 0xA6);
        break;
    case Look::Pressed:
        top = QColor(0xA9, 0xBD, 0xD8), bottom = QColor(0xDA, 0xE5, 0xF3);
        border = QColor(0x23, 0x4E, 0x80);
        break;
    }
    // Inset by half a pixel so the 1-pixel border lands on pixel centres and stays inside the
    // frame's clip instead of being cut in half.
    const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(QPen(border, 1));
    p.setBrush(gradient);
    // Radius 3 leaves the frame's corners showing the kPanel fill beneath.
    p.drawRoundedRect(face, 3, 3);
    if (look == Look::Normal || look == Look::Hover) {
        // A light inner rim on the upper edge gives the raised look; pressed and disabled
        // faces are flat.
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        // Inset 3 pixels at each end so the rim stays inside the rounded corners.
        p.drawLine(QPointF(face.left() + 3, face.top() + 1),
                   QPointF(face.right() - 3, face.top() + 1));
    }
}

using Symbol = std::function<void(QPainter &, const Ink &)>;

// A horizontal arrowhead: the base is the upright edge at baseX from top to bottom, and the tip is
// at tipX halfway down, pointing right when tipX is greater. For example, triangle(16.5, 8, 5.5,
// 16.5) has its tip at (16.5, 11).
QPolygonF triangle(double tipX, double baseX, double top, double bottom)
{
    return QPolygonF(
        {QPointF(baseX, top), QPointF(tipX, (top + bottom) / 2), QPointF(baseX, bottom)});
}

// Sets solid, outline-free filling for the drawRect and drawPolygon calls that follow, until the
// painter is changed or restored.
void fill(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// ---- the symbols, each in its frame's coordinates ----------------------------------------

void drawPreviousTrack(QPainter &p, const Ink &ink)
{
    // A bar at the left, then two left-pointing triangles; the first one's tip touches the bar's
    // right edge at x 10.5.
    fill(p, ink.main);
    p.drawRect(QRectF(8, 5, 2.5, 10));
    p.drawPolygon(triangle(10.5, 17.5, 5, 15));
    p.drawPolygon(triangle(17.5, 24.5, 5, 15));
}

void drawNextTrack(QPainter &p, const Ink &ink)
{
    fill(p, ink.main);
    // Mirror of drawPreviousTrack: the second triangle's tip meets the bar at x 21.5.
    p.drawPolygon(triangle(14.5, 7.5, 5, 15));
    p.drawPolygon(triangle(21.5, 14.5, 5, 15));
    p.drawRect(QRectF(21.5, 5, 2.5, 10));
}

void drawPlay(QPainter &p, const Ink &ink)
{
    fill(p, ink.main);
    // The triangle spans x 8 to 16.5 and y 5.5 to 16.5 in its 22×22 frame.
    p.drawPolygon(triangle(16.5, 8, 5.5, 16.5));
}

void drawPause(QPainter &p, const Ink &ink)
{
    fill(p, ink.main);
    // Two 3-wide bars with a 2-pixel gap between x 10 and 12.
    p.drawRect(QRectF(7, 6, 3, 10));
    p.drawRect(QRectF(12, 6, 3, 10));
}

void drawStop(QPainter &p, const Ink &ink)
{
    fill(p, ink.main);
    // An 8×8 square at (7, 7), so its centre at 11 is the 22×22 frame's.
    p.drawRect(QRectF(7, 7, 8, 8));
}

void drawRewind(QPainter &p, const Ink &ink)
{
    fill(p, ink.main);
    // For the 24×16 strip: two left-pointing triangles sharing x 12, spanning y 3 to 13 around the
    // frame's middle at 8.
    p.drawPolygon(triangle(4.5, 12, 3, 13));
    p.drawPolygon(triangle(12, 19.5, 3, 13));
}

void drawFastForward(QPainter &p, const Ink &ink)
{
    fill(p, ink.main);
    // Mirror of drawRewind, pointing right.
    p.drawPolygon(triangle(12, 4.5, 3, 13));
    p.drawPolygon(triangle(19.5, 12, 3, 13));
}

// A time-tag's brackets, "[ ]", that the tag buttons share.
void brackets(QPainter &p, const QColor &c)
{
    // Each bracket is a 1.5-wide upright with two 4-long arms; together they span x 4 to 18 and y
    // 4 to 18, centred in the 22-pixel frame.
    fill(p, c);
    p.drawRect(QRectF(4, 4, 1.5, 14));
    p.drawRect(QRectF(4, 4, 4, 1.5));
    p.drawRect(QRectF(4, 16.5, 4, 1.5));
    p.drawRect(QRectF(16.5, 4, 1.5, 14));
    p.drawRect(QRectF(14, 4, 4, 1.5));
    p.drawRect(QRectF(14, 16.5, 4, 1.5));
}

void drawInsertTag(QPainter &p, const Ink &ink)
{
    brackets(p, ink.main);
    fill(p, ink.accent);
    // A plus whose arms cross at (11, 11), the centre between the brackets.
    p.drawRect(QRectF(10, 7, 2, 8));
    p.drawRect(QRectF(7, 10, 8, 2));
}

void drawRemoveTag(QPainter &p, const Ink &ink)
{
    brackets(p, ink.main);
    // A stroked cross rather than filled shapes, so a pen replaces fill's NoPen; FlatCap ends the
    // strokes at (8, 8) and (14, 14) instead of running past them.
    p.setPen(QPen(ink.accent, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 8), QPointF(14, 14));
    p.drawLine(QPointF(14, 8), QPointF(8, 14));
}

// ---- strips --------------------------------------------------------------------------------

QImage panelStrip(int width, int height, const Symbol &symbol, bool remove = false)
{
    // One frame per look, stacked vertically, so the image is height × 4 tall.
    QImage image(width, height * 4, QImage::Format_RGB32);
    image.fill(kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const Look look = kLooks[static_cast<std::size_t>(i)];
        // save and restore bracket each frame, so the translate, clip, pen and brush of one look
        // do not carry into the next.
        p.save();
        p.translate(0, i * height);
        // The clip keeps anti-aliased edges and the pressed offset from bleeding into the
        // neighbouring frame.
        p.setClipRect(0, 0, width, height);
        drawFace(p, QRectF(0, 0, width, height), look);
        const Ink ink = inkFor(look, remove);
        if (look == Look::Disabled) {
            // Etched: a white copy one pixel down and right beneath the grey symbol.
            p.save();
            p.translate(1, 1);
            // The white copy goes first, so the grey symbol drawn next covers all of it except the
            // offset edge.
            symbol(p, Ink{Qt::white, Qt::white});
            p.restore();
        }
        // Only the symbol shifts, not the face, so it looks pushed in.
        if (look == Look::Pressed)
            p.translate(1, 1);
        symbol(p, ink);
        p.restore();
    }
    return image;
}

// The maker's emblem for the black top bar: a lime globe, the colours of the side fields.
QImage webLogoStrip()
{
    // Four 30×22 frames on black, like the panel strips but without a face; apart from the pressed
    // offset, only the line colour changes between looks.
    const int width = 30, height = 22;
    QImage image(width, height * 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const Look look = kLooks[static_cast<std::size_t>(i)];
        QColor line;
        switch (look) {
        case Look::Normal:
            line = QColor(0x32, 0xCD, 0x32);
            break;
        case Look::Hover:
            line = QColor(0xA6, 0xFF, 0x4D);
            break;
        case Look::Disabled:
            line = QColor(0x5A, 0x5A, 0x5A);
            break;
        case Look::Pressed:
            line = QColor(0x1E, 0x8C, 0x1E);
            break;
        }
        p.save();
        p.translate(0, i * height);
        p.setClipRect(0, 0, width, height);
        if (look == Look::Pressed)
            p.translate(1, 1);
        // With centre (15, 11) and radius 8.5, the 1.6 pen reaches y 20.3 at most, inside the
        // 22-pixel frame.
        const QPointF c(15, 11);
        const double r = 8.5;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(line, 1.6));
        p.drawEllipse(c, r, r);
        p.setPen(QPen(line, 1.1));
        // A meridian: as tall as the globe, and 0.45 of its width.
        p.drawEllipse(c, r * 0.45, r);
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        // Two parallels, curved a little as they would be on a sphere seen from the side.
        for (const double dy : {-r * 0.55, r * 0.55}) {
            // half is the circle's half-width at height dy, so each parallel ends on the outline;
            // for dy = 4.675, half = √(72.25 − 21.86) ≈ 7.1.
            const double half = std::sqrt(r * r - dy * dy);
            QPainterPath parallel(QPointF(c.x() - half, c.y() + dy));
            // The control point lies 1.25 × dy from the centre, so the upper parallel bows up and
            // the lower one down.
            parallel.quadTo(QPointF(c.x(), c.y() + dy * 1.25), QPointF(c.x() + half, c.y() + dy));
            p.drawPath(parallel);
        }
        p.restore();
    }
    return image;
}

// ---- 8-bit palette by median cut ------------------------------------------------------------

struct Box
{
    // The colours of one median-cut box.
    std::vector<QRgb> colours;
    // Spread of one channel (0 red, 1 green, 2 blue) over the box. Boxes are never empty, since a
    // box is split only when its spread is positive, which needs two colours.
    int range(int channel) const
    {
        int lo = 255, hi = 0;
        for (QRgb c : colours) {
            const int v = channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    }
};

// Builds a palette of at most size colours. It is exact when the image has that few distinct
// colours; otherwise it repeatedly halves the box with the widest channel spread and averages each
// box.
QVector<QRgb> medianCut(const QImage &image, int size)
{
    std::vector<QRgb> all;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            all.push_back(image.pixel(x, y) | 0xFF000000u);
    std::sort(all.begin(), all.end());
    std::vector<QRgb> distinct(all.begin(), std::unique(all.begin(), all.end()));
    // Few enough colours: the palette is exactly the image's colours, in sorted order, and every
    // pixel maps to itself.
    if (static_cast<int>(distinct.size()) <= size)
        return QVector<QRgb>(distinct.begin(), distinct.end());

    std::vector<Box> boxes{Box{all}};
    while (static_cast<int>(boxes.size()) < size) {
        // The box to split is the one whose largest channel spread is greatest; ties go to the
        // first such box.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
            return std::max({a.range(0), a.range(1), a.range(2)}) <
                   std::max({b.range(0), b.range(1), b.range(2)});
        });
        // Split along that box's widest channel, preferring red, then green, on ties.
        const int channel =
            widest->range(0) >= widest->range(1) && widest->range(0) >= widest->range(2) ? 0
            : widest->range(1) >= widest->range(2)                                       ? 1
                                                                                         : 2;
        // A zero spread in the widest box means every box holds one colour, so the palette stops
        // short of size.
        if (widest->range(channel) == 0)
            break;
        std::vector<QRgb> &c = widest->colours;
        auto key = [channel](QRgb v) {
            return channel == 0 ? qRed(v) : channel == 1 ? qGreen(v) : qBlue(v);
        };
        // Sort by the chosen channel and move the upper half into a new box; of 5 colours, the old
        // box keeps 2 and the new one takes 3.
        std::sort(c.begin(), c.end(), [&](QRgb a, QRgb b) { return key(a) < key(b); });
        const auto middle = c.begin() + static_cast<std::ptrdiff_t>(c.size() / 2);
        Box upper{std::vector<QRgb>(middle, c.end())};
        c.erase(middle, c.end());
        boxes.push_back(std::move(upper));
    }
    QVector<QRgb> palette;
    for (const Box &box : boxes) {
        // Each palette entry is its box's mean colour, rounded down by integer division.
        long r = 0, g = 0, b = 0;
        for (QRgb c : box.colours)
            r += qRed(c), g += qGreen(c), b += qBlue(c);
        const long n = static_cast<long>(box.colours.size());
        palette.push_back(
            qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
    }
    return palette;
}

// Maps every pixel to its nearest palette entry by squared RGB distance; on a tie the lower index
// wins, since only a strictly smaller distance replaces it.
QImage toIndexed8(const QImage &image)
{
    const QVector<QRgb> palette = medianCut(image, 256);
    QImage out(image.size(), QImage::Format_Indexed8);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // 1 << 30 exceeds the largest possible distance, 3 × 255² = 195075, so the first entry
            // is always taken before any comparison can fail.
            int best = 0, bestDistance = 1 << 30;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                          db = qBlue(c) - qBlue(palette[i]);
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance)
                    best = i, bestDistance = d;
            }
            line[x] = static_cast<uchar>(best);
        }
    }
    // Every 8-bit strip carries a full 256-colour palette.
    QVector<QRgb> table = palette;
    // No pixel maps to the black padding, since only indices below palette.size() are written.
    while (table.size() < 256)
        table.push_back(qRgb(0, 0, 0));
    out.setColorTable(table);
    return out;
}

// ---- icon ----------------------------------------------------------------------------------

// The icon is a handful of shapes in a 256-unit square, drawn once with QPainter for the PNGs
// and written once as SVG, so the two cannot drift apart.
struct Shape
{
    // Which fields apply: rect and radius for RoundedRect, rect as the unrotated bounding box for
    // Ellipse, points for Polygon.
    enum Kind
    {
        RoundedRect,
        Ellipse,
        Polygon
    } kind;
    QRectF rect;
    // 0 gives square corners in both renderers; the SVG writer then omits rx.
    double radius = 0;
    QPolygonF points;
    QColor colour;
};

// Three rows, each a bracketed tag and a paper bar of shrinking width, then a note, in the
// 256-unit square the renderers share.
std::vector<Shape> iconShapes()
{
    const QColor lime(0x32, 0xCD, 0x32);
    const QColor paper(0xE8, 0xE8, 0xE8);
    std::vector<Shape> s;
    // Rows start 50 units apart and each row is 34 tall, so the gaps are 16.
    const double rows[] = {62, 112, 162};
    // Paper widths per row; radius 8 on a 16-high bar makes its ends round.
    const double text[] = {96, 64, 40};
    for (int i = 0; i < 3; ++i) {
        const double y = rows[i];
        // "[" and "]" of a time-tag, with two digits' worth of lime between them.
        s.push_back({Shape::RoundedRect, QRectF(34, y, 8, 34), 0, {}, lime});
        s.push_back({Shape::RoundedRect, QRectF(34, y, 18, 8), 0, {}, lime});
        s.push_back({Shape::RoundedRect, QRectF(34, y + 26, 18, 8), 0, {}, lime});
        // The two digits sit at x 58 and 74, between the brackets' inner arm ends at 52 and 90.
        s.push_back({Shape::RoundedRect, QRectF(58, y + 9, 10, 16), 2, {}, lime});
        s.push_back({Shape::RoundedRect, QRectF(74, y + 9, 10, 16), 2, {}, lime});
        s.push_back({Shape::RoundedRect, QRectF(100, y, 8, 34), 0, {}, lime});
        s.push_back({Shape::RoundedRect, QRectF(90, y, 18, 8), 0, {}, lime});
        s.push_back({Shape::RoundedRect, QRectF(90, y + 26, 18, 8), 0, {}, lime});
        // The lyric line itself.
        s.push_back({Shape::RoundedRect, QRectF(120, y + 9, text[i], 16), 8, {}, paper});
    }
    // An eighth note beside the shorter lines.
    s.push_back({Shape::Ellipse, QRectF(168, 186, 34, 26), 0, {}, lime});
    // The stem runs from the middle row's top at 112 down into the note head, whose box spans y
    // 186 to 212.
    s.push_back({Shape::RoundedRect, QRectF(194, 112, 9, 88), 0, {}, lime});
    // The flag runs from the stem's top out to x 226 and back to the stem's right edge at 203.
    s.push_back(
        {Shape::Polygon,
         {},
         0,
         QPolygonF({QPointF(194, 112), QPointF(226, 134), QPointF(226, 156), QPointF(203, 140)}),
         lime});
    return s;
}

// Shared by the painter and the SVG writer: a 240 square inset 8 from each edge of the 256 canvas.
const QRectF kIconBack(8, 8, 240, 240);
const double kIconRadius = 48;
const QColor kIconTop(0x2C, 0x2C, 0x2C);
const QColor kIconBottom(0x05, 0x05, 0x05);

// Draws in the 256-unit space scaled to size, so the 48-pixel icon is the same drawing at 48/256 =
// 0.1875.
QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so the corners outside the rounded backdrop stay transparent in the
    // PNGs.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    QLinearGradient back(kIconBack.topLeft(), kIconBack.bottomLeft());
    back.setColorAt(0, kIconTop);
    back.setColorAt(1, kIconBottom);
    // NoPen holds for every shape that follows, so all of them are filled only, as the SVG
    // elements are.
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(kIconBack, kIconRadius, kIconRadius);
    for (const Shape &s : iconShapes()) {
        p.setBrush(s.colour);
        switch (s.kind) {
        case Shape::RoundedRect:
            p.drawRoundedRect(s.rect, s.radius, s.radius);
            break;
        case Shape::Ellipse:
            // The note head is tilted 20 degrees about its centre, counter-clockwise on screen
            // since y grows downward; the SVG path uses the same angle.
            p.save();
            p.translate(s.rect.center());
            p.rotate(-20);
            p.drawEllipse(QPointF(0, 0), s.rect.width() / 2, s.rect.height() / 2);
            p.restore();
            break;
        case Shape::Polygon:
            p.drawPolygon(s.points);
            break;
        }
    }
    return image;
}

// Writes the backdrop and the shapes of iconImage as SVG text in the same 256-unit space, with
// colours from QColor::name as #rrggbb.
QString iconSvg()
{
    QString out;
    QTextStream svg(&out);
    // Six significant digits are enough for the fractional coordinates the ellipse produces.
    auto n = [](double v) { return QString::number(v, 'g', 6); };
    // gradientUnits userSpaceOnUse makes y1 and y2 canvas coordinates, matching the
    // QLinearGradient from kIconBack's top to its bottom.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 "
           "256 256\">\n"
        << "  <defs><linearGradient id=\"back\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
        << n(kIconBack.top()) << "\" x2=\"0\" y2=\"" << n(kIconBack.bottom()) << "\">"
        << "<stop offset=\"0\" stop-color=\"" << kIconTop.name() << "\"/>"
        << "<stop offset=\"1\" stop-color=\"" << kIconBottom.name() << "\"/>"
        << "</linearGradient></defs>\n"
        << "  <rect x=\"" << n(kIconBack.x()) << "\" y=\"" << n(kIconBack.y()) << "\" width=\""
        << n(kIconBack.width()) << "\" height=\"" << n(kIconBack.height()) << "\" rx=\""
        << n(kIconRadius) << "\" fill=\"url(#back)\"/>\n";
    for (const Shape &s : iconShapes()) {
        const QString colour = s.colour.name();
        switch (s.kind) {
        case Shape::RoundedRect:
            svg << "  <rect x=\"" << n(s.rect.x()) << "\" y=\"" << n(s.rect.y()) << "\" width=\""
                << n(s.rect.width()) << "\" height=\"" << n(s.rect.height()) << "\"";
            if (s.radius > 0)
                svg << " rx=\"" << n(s.radius) << "\"";
            svg << " fill=\"" << colour << "\"/>\n";
            break;
        case Shape::Ellipse: {
            // Two arcs between the ends of the tilted major axis: plainer SVG than a transform.
            const double rx = s.rect.width() / 2, ry = s.rect.height() / 2;
            const double angle = -20 * std::numbers::pi / 180;
            const QPointF c = s.rect.center();
            // The ends of the major axis turned −20°: for the note head, rx 17 gives an offset of
            // about (15.97, −5.81) from the centre (185, 199).
            const QPointF end(rx * std::cos(angle), rx * std::sin(angle));
            const QPointF a = c - end, b = c + end;
            // Each arc carries the same −20 rotation, so two half-ellipse arcs between the axis
            // ends close the tilted shape.
            const QString arc = QStringLiteral(" A%1 %2 -20 1 0 ").arg(n(rx), n(ry));
            svg << "  <path d=\"M" << n(a.x()) << " " << n(a.y()) << arc << n(b.x()) << " "
                << n(b.y()) << arc << n(a.x()) << " " << n(a.y()) << " Z\" fill=\"" << colour
                << "\"/>\n";
            break;
        }
        case Shape::Polygon: {
            svg << "  <polygon points=\"";
            // Points are separated by spaces and each is written as x,y.
            for (int i = 0; i < s.points.size(); ++i)
                svg << (i ? " " : "") << n(s.points[i].x()) << "," << n(s.points[i].y());
            svg << "\" fill=\"" << colour << "\"/>\n";
            break;
        }
        }
    }
    svg << "</svg>\n";
    return out;
}

// Reports the failed path on stderr and returns false, so main still writes the remaining files
// and exits with 1.
bool save(const QImage &image, const QString &path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is set only when no platform is chosen, so the tool runs without a display; it
    // must precede QGuiApplication's construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means a folder or file could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder exists, so a rerun over the same resources folder
    // overwrites its files.
    if (!root.mkpath(QStringLiteral("buttons")) || !root.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "cannot create folders under %s\n", argv[1]);
        return 1;
    }
    auto button = [&](const char *name) {
        return root.filePath(QStringLiteral("buttons/") + QLatin1String(name) +
                             QStringLiteral(".bmp"));
    };

    // Every file is attempted even after a failure; ok only records that one failed. The strips
    // are 32×20 for the track skips, 22×22 for play, pause, stop and the tag buttons, and 24×16
    // for rewind and fast forward.
    bool ok = true;
    ok &= save(toIndexed8(panelStrip(32, 20, drawPreviousTrack)), button("prev_track"));
    ok &= save(toIndexed8(panelStrip(22, 22, drawPlay)), button("play"));
    ok &= save(toIndexed8(panelStrip(22, 22, drawPause)), button("pause"));
    ok &= save(toIndexed8(panelStrip(22, 22, drawStop)), button("stop"));
    ok &= save(toIndexed8(panelStrip(32, 20, drawNextTrack)), button("next_track"));
    ok &= save(toIndexed8(panelStrip(24, 16, drawRewind)), button("rewind"));
    // remove true gives this strip its red accents; insert_tag keeps the green.
    ok &= save(toIndexed8(panelStrip(22, 22, drawRemoveTag, true)), button("remove_tag"));
    ok &= save(toIndexed8(panelStrip(22, 22, drawInsertTag)), button("insert_tag"));
    ok &= save(toIndexed8(panelStrip(24, 16, drawFastForward)), button("fast_forward"));
    // The web logo skips toIndexed8 and is saved from its RGB32 image.
    ok &= save(webLogoStrip(), button("web_logo"));

    // Both PNGs come from the same 256-unit drawing at different scales.
    ok &= save(iconImage(256), root.filePath(QStringLiteral("icons/versanto-256.png")));
    ok &= save(iconImage(48), root.filePath(QStringLiteral("icons/versanto-48.png")));
    QFile svg(root.filePath(QStringLiteral("icons/versanto.svg")));
    // Truncate keeps a shorter SVG from leaving the old file's tail behind.
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        svg.write(iconSvg().toUtf8());
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
