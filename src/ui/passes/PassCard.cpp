/*
 * Draws the pass card onto any painter at a chosen resolution. Each field's box is stored in twips
 * and scaled by At, and its font is sized by FontAt, so one layout serves both the screen and
 * paper. Paint clips to the card and whitens it, then draws the photo under the frame lines, then
 * the text fields in a fixed order, the red validity line last, and the barcode only when asked.
 * PaintBarcode spreads a Code 39 symbol across a rectangle with quiet zones, and BarcodeLabel
 * reuses it for a label whose text may carry the star delimiters.
 */
#include "ui/passes/PassCard.h"

#include "core/passes/Code39.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace PassCard {

namespace {
constexpr const char* Arial = "Arial";
constexpr const char* ArialNarrow = "Arial Narrow";
const QColor ValidityRed(255, 0, 0);
} // namespace

const Field& FirmName() {
    // Each field is a function-local static, built on first call and shared after that; its
    // rectangle is x, y, width, height in twips.
    static const Field f{"FirmNameTB", {1800, 120, 2280, 180}, Arial, 6.75, false};
    return f;
}
const Field& Name() {
    static const Field f{"PassNameTB", {1800, 840, 3690, 360}, Arial, 14.25, true};
    return f;
}
const Field& Organisation() {
    static const Field f{"PassOrganTB", {1800, 1170, 3765, 300}, Arial, 9.75, true};
    return f;
}
const Field& ReportsTo() {
    static const Field f{"Text4", {1815, 1485, 960, 210}, ArialNarrow, 6.75, false};
    return f;
}
const Field& Department() {
    static const Field f{"PassDeptTB", {1875, 1770, 3615, 285}, Arial, 9.75, true};
    return f;
}
const Field& Validity() {
    static const Field f{"PASSValidTB", {165, 2280, 5430, 420}, Arial, 18, true};
    return f;
}
const Field& ValidFromLabel() {
    static const Field f{"Label2", {705, 2745, 960, 240}, Arial, 8.25, false};
    return f;
}
const Field& ValidFrom() {
    static const Field f{"PassDateTB", {1665, 2730, 1200, 240}, Arial, 9, true};
    return f;
}
const Field& IssuedLabel() {
    static const Field f{"Label3", {2850, 2745, 705, 240}, Arial, 8.25, false};
    return f;
}
const Field& Issued() {
    static const Field f{"PassTimeTB", {3555, 2730, 1850, 240}, Arial, 9, true};
    return f;
}
const Field& RegNoLine() {
    static const Field f{"PassRegOPTB", {255, 3240, 1695, 315}, Arial, 9, true};
    return f;
}

QFont FontAt(const Field& field, double dpi) {
    QFont f(QString::fromLatin1(field.family));
    // Points are 1/72 inch, so pixels = points × dpi / 72: 9 points at 96 dpi gives 12 pixels, and
    // at 300 dpi 37.5 rounds to 38. Qt takes only pixel sizes above zero, so anything smaller is
    // raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(field.points * dpi / 72.0))));
    f.setBold(field.bold);
    return f;
}

QRectF At(const QRect& t, double dpi) {
    // Twips are 1440 to the inch, so each coordinate scales by dpi / 1440: the card's 5730 twips
    // become 382 pixels at 96 dpi. Nothing is rounded.
    const double k = dpi / 1440.0;
    return {t.x() * k, t.y() * k, t.width() * k, t.height() * k};
}

void PaintBarcode(QPainter& painter, const QRectF& rect, const std::string& text) {
    const Passes::Code39Symbol symbol = Passes::EncodeCode39(text);
    // When the encoder yields no bars, nothing is drawn, not even the quiet zones.
    if (symbol.bars.empty())
        return;
    // Readers need a blank margin of ten narrow bars on each side.
    constexpr double QuietModules = 10;
    // The width is shared between the symbol's modules and ten quiet modules on each side: a
    // 100-module symbol in a 240-pixel rectangle gives 240 / 120 = 2 pixels a module, with the
    // first bar starting 20 pixels in.
    const double module = rect.width() / (symbol.widthModules + 2 * QuietModules);
    const double left = rect.x() + QuietModules * module;
    // Bar positions and widths are in modules, and every bar spans the rectangle's full height.
    for (const Passes::Bar& bar : symbol.bars)
        painter.fillRect(QRectF(left + bar.x * module, rect.y(), bar.width * module, rect.height()), Qt::black);
}

namespace {
// Uses whatever pen the caller set, which is how Paint makes only the validity line red; the font
// change outlives the call, the clip does not.
void text(QPainter& p, const Field& f, const QString& s, double dpi, int align = Qt::AlignLeft | Qt::AlignTop) {
    p.setFont(FontAt(f, dpi));
    const QRectF place = At(f.twips, dpi);
    p.save();
    // IntersectClip keeps the card clip set by Paint and narrows it to the field's box.
    p.setClipRect(place, Qt::IntersectClip); // a text too long for its box is cut inside it
    p.drawText(place, align | Qt::TextSingleLine, s);
    p.restore();
}

// The photo fills its place keeping its shape, seen through the photo frame.
void photo(QPainter& p, const QPixmap& pm, double dpi) {
    // With no photo the photo area stays white.
    if (pm.isNull())
        return;
    // PhotoTwips starts left of the card and is wider than the frame, so the photo is centred on
    // that place and the frame clip below crops it.
    const QRectF place = At(PhotoTwips, dpi);
    QSizeF size = pm.size();
    // At 1440 dpi, where At leaves twips as pixels, a 640×480 photo becomes 2680×2010: the height
    // limits it, because 2700/2010 is wider than 4:3.
    size.scale(place.size(), Qt::KeepAspectRatio);
    const QRectF target(place.center().x() - size.width() / 2, place.center().y() - size.height() / 2, size.width(),
                        size.height());
    p.save();
    // The frame rectangle replaces the current clip until restore.
    p.setClipRect(At(PhotoFrameTwips, dpi));
    p.drawPixmap(target, pm, pm.rect());
    p.restore();
}
} // namespace

void Paint(QPainter& p, const Content& c, double dpi) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Everything drawn stays within the card's 5730 by 3750 twips.
    p.setClipRect(At(QRect(QPoint(0, 0), CardTwips), dpi));
    p.fillRect(At(QRect(QPoint(0, 0), CardTwips), dpi), Qt::white);
    // The photo goes first so the frame lines lie on top of it.
    photo(p, c.photo, dpi);
    // One pixel of line per 96 dpi: 3.125 pixels at 300 dpi, and never under 1.
    const QPen thin(Qt::black, std::max(1.0, dpi / 96.0));
    p.setPen(thin);
    p.setBrush(Qt::NoBrush);
    p.drawRect(At(OutlineTwips, dpi));
    p.drawRect(At(PhotoFrameTwips, dpi));
    p.drawRect(At(DeptBoxTwips, dpi));
    if (!c.logo.isNull()) {
        p.drawRect(At(LogoFrameTwips, dpi));
        // The logo is stretched to LogoTwips regardless of its own shape.
        p.drawPixmap(At(LogoTwips, dpi), c.logo, c.logo.rect());
    }
    text(p, FirmName(), c.firmName, dpi);
    text(p, Name(), c.name, dpi);
    text(p, Organisation(), c.organisation, dpi);
    text(p, ReportsTo(), QStringLiteral("REPORTS TO:"), dpi);
    text(p, Department(), c.department, dpi);
    text(p, ValidFromLabel(), QStringLiteral("Valid From:"), dpi);
    text(p, ValidFrom(), c.validFrom, dpi);
    text(p, IssuedLabel(), QStringLiteral("Issued:"), dpi);
    text(p, Issued(), c.issued, dpi);
    text(p, RegNoLine(), QStringLiteral("No. ") + c.regNo, dpi);
    // The texts before this point use the thin black pen; only the validity text is drawn in red.
    p.setPen(ValidityRed);
    text(p, Validity(), c.validity, dpi, Qt::AlignHCenter | Qt::AlignTop);
    if (c.showBarcode)
        PaintBarcode(p, At(BarcodeTwips, dpi), c.regNo.toStdString());
    // Undoes the clip, pen and render hint so the caller's painter is as it was.
    p.restore();
}

void Paint(QPaintDevice& device, const Content& card, double dpi) {
    // The painter ends on the device when it goes out of scope.
    QPainter p(&device);
    Paint(p, card, dpi);
}

} // namespace PassCard

void BarcodeLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QString number = text();
    // "*123*" becomes "123"; a lone "*" both starts and ends with a star but is only one character
    // long, so it is left as it is.
    if (number.startsWith(u'*') && number.endsWith(u'*') && number.size() >= 2)
        number = number.mid(1, number.size() - 2);
    // The bars fill the whole label, quiet zones included.
    PassCard::PaintBarcode(p, QRectF(rect()), number.toStdString());
}
