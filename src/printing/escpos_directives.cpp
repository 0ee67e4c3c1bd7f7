#include "printing/escpos_directives.h"

#include "printing/code39.h"
#include "printing/escpos_raster.h"
#include "printing/printer_bytes.h"
#include "printing/printer_code_table.h"

#include <QImage>
#include <QRegularExpression>
#include <cmath>

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Bar height 10 mm, module 2 dots (0.25 mm), the data readable below the bars.
const QByteArray kBarcodeSetup = QByteArrayLiteral("\x1dh\x50\x1dw\x02\x1dH\x02");
constexpr char kCode39[] = "\x1dk\x45";  // GS k 69 n data: Code 39, length given
constexpr int kMaxBarcodeData = 255;

// A picture takes 40 mm of paper, a QR code 30 mm, 5 mm from the left edge, as on a page.
constexpr int kImageAdvanceMm = 40;
constexpr int kQrAdvanceMm = 30;
constexpr int kQrLeftMm = 5;

// Text as paper shows it: control characters and command bytes out.
QString visibleText(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 32 || u == 127 || (u >= 0xF780 && u <= 0xF7FF);
    });
    return text;
}

// The page font size an installation counts as normal (FONTSIZE, 9 outside 4..20).
int normalPointSize(const PrinterCodeTable& codes)
{
    const int size = codes.PrinterCode(QStringLiteral("FONTSIZE")).trimmed().toInt();
    return size < 4 || size > 20 ? 9 : size;
}

}  // namespace

std::optional<QByteArray> EscPosDirectives::bytesFor(const QString& line) const
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u"#BARCODE:"))
        return barcode(trimmed.mid(9));
    if (line.startsWith(u"#FONT:"))
        return fontRun(line.mid(6));
    if (line.startsWith(u"#IMAGE:"))
        return image(line.mid(7).trimmed());
    return std::nullopt;
}

QByteArray EscPosDirectives::barcode(const QString& data) const
{
    // Data Code 39 cannot carry (or a "*", which would end the symbol) prints as text, as on a page:
    // the printer would otherwise print nothing, or bars a scanner reads wrongly.
    const QString upper = data.toUpper();
    if (upper.isEmpty() || upper.size() > kMaxBarcodeData || upper.contains(u'*') || Code39Elements(upper).isEmpty())
        return PrinterLineBytes(visibleText(data)) + kLineEnd;
    return kBarcodeSetup + QByteArray(kCode39, 3) + char(upper.size()) + upper.toLatin1() + kLineEnd;
}

QByteArray EscPosDirectives::fontRun(const QString& rest) const
{
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0)
        return {};
    const QString font = rest.left(colon).trimmed();
    const QString text = visibleText(rest.mid(colon + 1));

    // The driver's device fonts name their size: FontA<width><height>, FontB the narrow one.
    static const QRegularExpression deviceFont(QStringLiteral("^Font([AB])([1-9])([1-9])$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pointSize(QStringLiteral("\\s(\\d+)\\s*(pt)?$"), QRegularExpression::CaseInsensitiveOption);
    const char* size = nullptr;
    if (const QRegularExpressionMatch m = deviceFont.match(font); m.hasMatch()) {
        const bool wide = m.captured(2).toInt() > 1;
        const bool high = m.captured(3).toInt() > 1;
        if (m.captured(1).compare(u"B", Qt::CaseInsensitive) == 0 && !wide && !high)
            size = "HALB_BREIT";
        else if (wide || high)
            size = wide && high ? "DOPPELT_HOCH_BREIT" : wide ? "DOPPELT_BREIT" : "DOPPELT_HOCH";
    } else if (const QRegularExpressionMatch sized = pointSize.match(font); sized.hasMatch()) {
        // A point size against the normal one: the narrow font is three quarters of it, the
        // doubled one twice; the nearest of the three on a log scale.
        const double ratio = sized.captured(1).toDouble() / normalPointSize(codes_);
        if (ratio >= std::sqrt(2.0))
            size = "DOPPELT_HOCH_BREIT";
        else if (ratio < std::sqrt(0.75))
            size = "HALB_BREIT";
    }
    if (!size)
        return PrinterLineBytes(text);
    return code(size) + PrinterLineBytes(text) + code("DOPPELT_HOCH_BREIT_AUS");
}

QByteArray EscPosDirectives::image(const QString& name) const
{
    const QImage picture(name);
    if (picture.isNull())
        return PrinterLineBytes(QStringLiteral("Bild nicht gefunden: ") + visibleText(name)) + kLineEnd;
    const bool qrCode = name.toUpper().endsWith(u"QR.BMP");
    const int left = qrCode ? kQrLeftMm * kDotsPerMm : 0;
    // The room below the picture is the blank line that follows it.
    const int room = ((qrCode ? kQrAdvanceMm : kImageAdvanceMm) - 1) * kDotsPerMm;
    return RasterImageBytes(picture, {kPrintWidthDots - left, room}, left) + kLineEnd;
}

QByteArray EscPosDirectives::code(const char* token) const
{
    return PrinterCommandBytes(codes_.PrinterCode(QString::fromUtf8(token)));
}
