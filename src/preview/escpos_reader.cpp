#include "preview/escpos_reader.h"

#include "printing/print_archive.h"

namespace {

constexpr char kEsc = 27;
constexpr char kGs = 29;
constexpr char kFs = 28;
constexpr char kDle = 16;
constexpr int kTabColumns = 8;
constexpr int kPc858 = 19;

// Character tables of ESC t that a receipt may use; any other number reads as PC858.
const char* tableName(int table)
{
    switch (table) {
    case 0:
        return "IBM437";
    case 2:
        return "IBM850";
    case 16:
        return "windows-1252";
    default:
        return "IBM858";
    }
}

quint8 at(QByteArrayView in, qsizetype i) { return quint8(in[i]); }

// ESC (, GS ( and FS ( fn pL pH d1..dk carry their length: k = pL + 256 pH.
qsizetype lengthPrefixedSize(QByteArrayView in, qsizetype i)
{
    return in.size() - i < 5 ? 0 : 5 + at(in, i + 3) + 256 * at(in, i + 4);
}

// Commands of ESC, GS and FS that take a fixed number of parameter bytes and change nothing the
// preview shows (line spacing, margins, print positions, peripherals, barcode form, ...).
int ignoredEscParameters(char command)
{
    switch (command) {
    case '2': case '<': case 'S': case 'L':
        return 0;
    case ' ': case '%': case '3': case 'G': case 'R': case 'U': case 'V': case '{': case '=': case 'T':
    case 'u': case 'v':
        return 1;
    case '$': case '\\': case 'B': case 'W':
        return command == 'W' ? 8 : 2;
    default:
        return -1;
    }
}

int ignoredGsParameters(char command)
{
    switch (command) {
    case 'B': case 'b': case 'h': case 'w': case 'H': case 'f': case 'a': case 'r': case 'I': case 'T':
        return 1;
    case 'L': case 'W': case 'P': case '$': case '\\':
        return 2;
    default:
        return -1;
    }
}

QString barcodeName(quint8 system)
{
    switch (system) {
    case 0: case 65: return QStringLiteral("UPC-A");
    case 2: case 67: return QStringLiteral("EAN13");
    case 3: case 68: return QStringLiteral("EAN8");
    case 4: case 69: return QStringLiteral("CODE39");
    case 6: case 71: return QStringLiteral("CODABAR");
    case 73: return QStringLiteral("CODE128");
    default: return QStringLiteral("Barcode");
    }
}

}  // namespace

EscPosReader::EscPosReader(TextBytes textBytes, int paperDots) : textBytes_(textBytes)
{
    preview_.paperDots = paperDots;
    selectTable(textBytes == TextBytes::Ansi ? 16 : kPc858);
}

void EscPosReader::read(QByteArrayView in)
{
    qsizetype i = 0;
    while (i < in.size()) {
        const char byte = in[i];
        qsizetype used = 1;
        switch (byte) {
        case '\n':
            lineFeed();
            break;
        case '\t':
            for (int n = kTabColumns - (lineDots_ / kFontACellWidth) % kTabColumns; n > 0; --n)
                addText(' ');
            break;
        case '\f':
            marker(QStringLiteral("Seitenvorschub"));
            break;
        case kEsc:
            used = readEscape(in, i);
            break;
        case kGs:
            used = readGroupSeparator(in, i);
            break;
        case kFs:
            used = readFileSeparator(in, i);
            break;
        case kDle:  // real-time requests: DLE EOT n, DLE ENQ n, DLE DC4 fn m t
            used = in.size() - i < 2 ? 0 : in[i + 1] == 20 ? 5 : (in[i + 1] == 4 || in[i + 1] == 5) ? 3 : 1;
            break;
        default:
            if (quint8(byte) >= 32 && byte != 127)
                addText(byte);
            break;  // other control characters (CR among them) print nothing
        }
        if (used <= 0 || i + used > in.size())
            break;  // a command cut off by the end of the input
        i += used;
    }
    flushText();
}

qsizetype EscPosReader::readEscape(QByteArrayView in, qsizetype i)
{
    const qsizetype left = in.size() - i;
    if (left < 2)
        return 0;
    const char command = in[i + 1];
    if (command == '@') {
        reset();
        return 2;
    }
    if (command == 'i' || command == 'm') {
        marker(command == 'i' ? QStringLiteral("Schnitt") : QStringLiteral("Teilschnitt"));
        return 2;
    }
    if (command == 'p') {  // ESC p m t1 t2: pulse on connector pin 2 (drawer 1) or 5 (drawer 2)
        if (left < 5)
            return 0;
        marker(QStringLiteral("Schublade %1").arg((at(in, i + 2) & 1) + 1));
        return 5;
    }
    if (command == '*') {  // ESC * m nL nH d1..dk: bit image, 1 or 3 bytes a column
        if (left < 5)
            return 0;
        const qsizetype used = 5 + qsizetype(at(in, i + 3) + 256 * at(in, i + 4)) * (at(in, i + 2) >= 32 ? 3 : 1);
        return imageMarker(in, i, used);
    }
    if (command == 'd' || command == 'J') {  // print and feed n lines (ESC d) or n dots (ESC J)
        if (left < 3)
            return 0;
        const int lines = command == 'd' ? at(in, i + 2) : 1;
        for (int n = 0; n < lines; ++n)
            lineFeed();
        return 3;
    }
    if (command == 'D') {  // tab stops up to a NUL
        const qsizetype end = in.indexOf('\0', i + 2);
        return end < 0 ? 0 : end - i + 1;
    }
    if (command == 'c') {  // ESC c 3/4/5 n: paper sensors, panel keys
        return left < 4 ? 0 : 4;
    }
    if (command == '(')
        return lengthPrefixedSize(in, i);
    const int ignored = ignoredEscParameters(command);
    if (ignored >= 0)
        return 2 + ignored;
    if (left < 3)
        return 0;
    const quint8 n = at(in, i + 2);
    PreviewStyle style = style_;
    switch (command) {
    case '!':  // print mode: font B, bold, double height, double width, underline
        style.smallFont = n & 1;
        style.bold = n & 8;
        style.height = n & 16 ? 2 : 1;
        style.width = n & 32 ? 2 : 1;
        style.underline = n & 128;
        break;
    case 'E':
        style.bold = n & 1;
        break;
    case '-':
        style.underline = (n & 3) != 0;
        break;
    case 'M':
        style.smallFont = n & 1;
        break;
    case 'r':
        style.red = n & 1;
        break;
    case 'a':
        if (line_.runs.isEmpty() && pending_.isEmpty())
            align_ = (n & 3) == 1 ? PreviewLine::Align::Center : (n & 3) == 2 ? PreviewLine::Align::Right
                                                                               : PreviewLine::Align::Left;
        return 3;
    case 't':
        if (textBytes_ == TextBytes::PrinterTable) {
            flushText();
            selectTable(n);
        }
        return 3;
    default:
        return 2;  // unknown: only the command byte is skipped, its parameters print as text
    }
    setStyle(style);
    return 3;
}

qsizetype EscPosReader::readGroupSeparator(QByteArrayView in, qsizetype i)
{
    const qsizetype left = in.size() - i;
    if (left < 2)
        return 0;
    const char command = in[i + 1];
    if (command == 'k')
        return readBarcode(in, i);
    if (command == 'v') {  // GS v 0 m xL xH yL yH data: raster image
        if (left < 8)
            return 0;
        const qsizetype size = qsizetype(at(in, i + 4) + 256 * at(in, i + 5)) * (at(in, i + 6) + 256 * at(in, i + 7));
        return imageMarker(in, i, 8 + size);
    }
    if (command == '(')
        return lengthPrefixedSize(in, i);
    const int ignored = ignoredGsParameters(command);
    if (ignored >= 0)
        return 2 + ignored;
    if (left < 3)
        return 0;
    const quint8 m = at(in, i + 2);
    switch (command) {
    case '!': {
        PreviewStyle style = style_;
        style.width = ((m >> 4) & 7) + 1;
        style.height = (m & 7) + 1;
        setStyle(style);
        return 3;
    }
    case 'V': {  // GS V m, or GS V m n with the feed before the cut
        const bool full = m == 0 || m == 48 || m == 65 || m == 97 || m == 103;
        marker(full ? QStringLiteral("Schnitt") : QStringLiteral("Teilschnitt"));
        return m >= 65 ? 4 : 3;
    }
    case '/':
        marker(QStringLiteral("Bild"));
        return 3;
    default:
        return 2;
    }
}

qsizetype EscPosReader::readFileSeparator(QByteArrayView in, qsizetype i)
{
    const qsizetype left = in.size() - i;
    if (left < 2)
        return 0;
    switch (in[i + 1]) {
    case 'p':  // FS p n m: stored logo n
        if (left < 4)
            return 0;
        marker(QStringLiteral("Logo %1").arg(at(in, i + 2)));
        return 4;
    case '(':
        return lengthPrefixedSize(in, i);
    case '!': case '-': case 'C': case 'S': case 'W':
        return 3;
    default:
        return 2;
    }
}

qsizetype EscPosReader::readBarcode(QByteArrayView in, qsizetype i)
{
    // GS k m d1..dk NUL (m 0..6) or GS k m n d1..dn (m 65..)
    if (in.size() - i < 3)
        return 0;
    const quint8 system = at(in, i + 2);
    qsizetype dataStart = i + 3;
    qsizetype dataEnd = 0;
    qsizetype used = 0;
    if (system <= 6) {
        dataEnd = in.indexOf('\0', dataStart);
        if (dataEnd < 0)
            return 0;
        used = dataEnd + 1 - i;
    } else {
        if (in.size() - i < 4)
            return 0;
        dataStart = i + 4;
        dataEnd = dataStart + at(in, i + 3);
        used = dataEnd - i;
        if (dataEnd > in.size())
            return 0;
    }
    marker(barcodeName(system) + u' ' + QString::fromLatin1(in.sliced(dataStart, dataEnd - dataStart)));
    return used;
}

qsizetype EscPosReader::imageMarker(QByteArrayView in, qsizetype i, qsizetype used)
{
    if (used > in.size() - i)
        return 0;  // an image cut off prints nothing
    marker(QStringLiteral("Bild"));
    return used;
}

void EscPosReader::addText(char byte)
{
    const int dots = style_.cellWidth();
    if (lineDots_ > 0 && lineDots_ + dots > preview_.paperDots)
        lineFeed();  // the printer wraps a line that runs past the paper
    pending_.append(byte);
    lineDots_ += dots;
}

void EscPosReader::setStyle(const PreviewStyle& style)
{
    if (style == style_)
        return;
    flushText();
    style_ = style;
}

void EscPosReader::selectTable(int table) { decoder_ = QStringDecoder(tableName(table)); }

void EscPosReader::flushText()
{
    if (pending_.isEmpty())
        return;
    QString text = decoder_.isValid() ? decoder_.decode(pending_) : QString::fromLatin1(pending_);
    pending_.clear();
    if (!line_.runs.isEmpty() && line_.runs.last().style == style_)
        line_.runs.last().text += text;
    else
        line_.runs.append({text, style_});
    line_.align = align_;
}

void EscPosReader::lineFeed()
{
    flushText();
    line_.feedHeight = style_.height;
    preview_.lines.append(line_);
    line_ = {};
    lineDots_ = 0;
    markerOnLine_ = false;
}

void EscPosReader::marker(const QString& text)
{
    flushText();
    if (!line_.runs.isEmpty())
        lineFeed();
    PreviewLine event;
    event.marker = text;
    preview_.lines.append(event);
    markerOnLine_ = true;
}

void EscPosReader::reset()
{
    flushText();
    style_ = {};
    align_ = PreviewLine::Align::Left;
    if (textBytes_ == TextBytes::PrinterTable)
        selectTable(kPc858);
}

void EscPosReader::endArchiveLine()
{
    flushText();
    if (markerOnLine_ && line_.runs.isEmpty()) {
        markerOnLine_ = false;
        return;
    }
    lineFeed();
}

TicketPreview EscPosReader::finish()
{
    flushText();
    if (!line_.runs.isEmpty())
        lineFeed();  // text without its line end still shows
    while (!preview_.lines.isEmpty() && preview_.lines.last().runs.isEmpty() && preview_.lines.last().marker.isEmpty())
        preview_.lines.removeLast();
    return preview_;
}

TicketPreview PreviewOfPrintout(QByteArrayView content, int paperDots)
{
    const PrintArchiveLines archive = SplitPrintArchive(content);
    if (!archive.hasCheckLine) {
        EscPosReader reader(EscPosReader::TextBytes::PrinterTable, paperDots);
        reader.read(content);
        return reader.finish();
    }
    EscPosReader reader(EscPosReader::TextBytes::Ansi, paperDots);
    for (const QByteArray& line : archive.lines) {
        reader.read(line);
        reader.endArchiveLine();
    }
    return reader.finish();
}
