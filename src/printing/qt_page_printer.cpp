#include "printing/qt_page_printer.h"

#include "platform/operator_port.h"
#include "printing/code39.h"
#include "printing/printer_bytes.h"
#include "printing/printer_code_table.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

// Where the pages go: a printer (a queue or a PDF file) or pictures. The painter draws in device
// pixels with its origin at the top left of the printable area.
class PageSheets {
public:
    virtual ~PageSheets() = default;
    virtual bool begin() = 0;  // the painter is active on the first page
    virtual bool nextPage() = 0;
    virtual bool end() = 0;
    virtual QSizeF area() const = 0;

    QPainter painter;
};

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNoPagesWithoutWindows =
    QStringLiteral("Seiten können ohne Fenster (gwoman --headless) nicht gezeichnet werden. Drucken Sie auf einen "
                   "Bondrucker, einen Port oder in eine Datei, oder starten Sie das Programm mit Fenster.");
constexpr double kMmPerInch = 25.4;
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;
constexpr double kPictureMarginMm = 10;

// The bars of the suite's Code 39 font at 24 pt: 8 mm high, wide bars 2.5 narrow ones.
constexpr double kBarHeightMm = 8;
constexpr double kBarGapMm = 2;
constexpr double kNarrowBarMm = 0.33;
constexpr double kWideToNarrow = 2.5;

bool pagesCanBeDrawn()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QString codeText(const PrinterCodeTable& codes, const char* token)
{
    return codes.PrinterCode(QString::fromUtf8(token));
}

// What the printer codes say about pages.
struct PageSettings {
    QFont font;
    QString cutter;
    QStringList drawerCodes;
    QStringList silentCodes;  // buzzer and stored logos: receipt printers only
    QStringList sizeCodes;    // taken out of the lines, longest first
};

QStringList setCodes(const PrinterCodeTable& codes, std::initializer_list<const char*> tokens)
{
    QStringList out;
    for (const char* token : tokens) {
        // An unset code must not match the empty line, or blank lines would vanish.
        if (QString code = codeText(codes, token); !code.isEmpty())
            out << code;
    }
    return out;
}

QFont pageFont(const PrinterCodeTable& codes)
{
    // FONT is a byte list like every code: its bytes spell the name (65,114,105,97,108 = Arial).
    QString family = QString::fromLatin1(PrinterCommandBytes(codeText(codes, "FONT"))).trimmed();
    if (family.isEmpty())
        family = QStringLiteral("Lucida Console");
    int size = codeText(codes, "FONTSIZE").trimmed().toInt();
    if (size < 4 || size > 20)
        size = 9;
    QFont font(family, size);
    // Receipts and tickets are laid out in columns: where the font is missing, a fixed-pitch one.
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(codeText(codes, "FONTBOLD") == u"JA");
    return font;
}

PageSettings readPageSettings(const PrinterCodeTable& codes)
{
    PageSettings s;
    s.font = pageFont(codes);
    s.cutter = codeText(codes, "CUTTER");
    s.drawerCodes = setCodes(codes, {"SCHUBLADE_ALT", "SCHUBLADE", "SCHUBLADE_LONG_PULSE", "SCHUBLADE_2",
                                     "SCHUBLADE_2_LONG_PULSE"});
    s.silentCodes = setCodes(codes, {"KÜCHENSUMMER", "LOGO", "LOGO2"});
    s.sizeCodes = setCodes(codes, {"DOPPELT_HOCH", "DOPPELT_HOCH_BREIT_AUS", "DOPPELT_HOCH_BREIT", "DOPPELT_BREIT",
                                   "HALB_BREIT"});
    // Longest first: an installer's code may begin with the bytes of a shorter one.
    std::sort(s.sizeCodes.begin(), s.sizeCodes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return s;
}

// The text of a line as paper shows it: size codes out, then every control character and command
// byte that is left (they would print as boxes).
QString visibleText(QString line, const QStringList& sizeCodes)
{
    for (const QString& code : sizeCodes)
        line.remove(code);
    line.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 32 || u == 127 || (u >= 0xF780 && u <= 0xF7FF);
    });
    return line;
}

// The data of a raw ESC/POS barcode line (GS h n ... GS k m data). Only Code 39 is drawn as bars;
// the data of other symbologies prints as text, as bars of the wrong kind would mislead a scanner.
struct RawBarcode {
    QString data;
    bool code39 = false;
};

RawBarcode rawBarcode(const QString& line)
{
    const QByteArray bytes = PrinterCommandBytes(line);
    const qsizetype k = bytes.indexOf("\x1dk");
    if (k < 0 || k + 2 >= bytes.size())
        return {};
    const int m = quint8(bytes[k + 2]);
    QByteArray data;
    if (m <= 6) {  // function A: data up to NUL
        data = bytes.mid(k + 3);
        data.truncate(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0'));
    } else if (m >= 65 && m <= 79 && k + 3 < bytes.size()) {  // function B: length byte, data
        data = bytes.mid(k + 4, quint8(bytes[k + 3]));
    }
    return {QString::fromLatin1(data), m == 4 || m == 69};
}

class PageComposer {
public:
    PageComposer(PageSheets& sheets, const PageSettings& settings, OperatorPort& operatorPort)
        : sheets_(sheets), painter_(sheets.painter), s_(settings), operator_(operatorPort),
          dotsPerMm_(sheets.painter.device()->logicalDpiY() / kMmPerInch), area_(sheets.area())
    {
    }

    void compose(const QStringList& lines);

private:
    double mm(double millimetres) const { return millimetres * dotsPerMm_; }
    double lineHeight(const QFont& font) const { return QFontMetricsF(font, painter_.device()).lineSpacing(); }

    void printLine(const QString& line);
    void printText(const QString& text, const QFont& font, bool lineEnd);
    void printBarcode(const QString& data);
    void printImage(const QString& name);
    void makeRoom(double height);
    void breakPage();

    PageSheets& sheets_;
    QPainter& painter_;
    const PageSettings& s_;
    OperatorPort& operator_;
    const double dotsPerMm_;
    const QSizeF area_;

    double x_ = 0;
    double y_ = 0;
    double rowHeight_ = 0;  // of text printed without line end on the current row
    int lineCount_ = 1;
    bool pagePending_ = false;  // a new page is due; it is begun when something goes on it
};

void PageComposer::compose(const QStringList& lines)
{
    const int last = int(lines.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QString& line = lines[i];
        if (lineCount_ == QtPagePrinter::kLinesPerPage)
            breakPage();
        if (line == u"\f") {
            printText(QStringLiteral("- - - - - - - - - - -"), s_.font, true);
            printText({}, s_.font, true);
            operator_.progress(QStringLiteral("Seitenvorschub..."));
            pagePending_ = true;
            lineCount_ = 1;
            continue;
        }
        if (!s_.cutter.isEmpty() && line == s_.cutter)
            operator_.progress(QStringLiteral("Papierschnitt..."));
        else if (s_.drawerCodes.contains(line))
            operator_.progress(QStringLiteral("Schubladenöffnung..."));
        else
            operator_.progress(QStringLiteral("Belegdruck Zeile %1 von %2. Bitte warten...").arg(i).arg(last));
        printLine(line);
        ++lineCount_;
    }
    if (s_.font.bold())
        operator_.progress(QStringLiteral("Fettdruck aus..."));
    operator_.progress(QStringLiteral("Belegdruck beendet"));
}

void PageComposer::printLine(const QString& line)
{
    if ((!s_.cutter.isEmpty() && line == s_.cutter) || s_.drawerCodes.contains(line) || s_.silentCodes.contains(line))
        return;
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u"#BARCODE:")) {
        printBarcode(trimmed.mid(9));
    } else if (trimmed.startsWith(u"\x1dh")) {
        const RawBarcode barcode = rawBarcode(trimmed);
        if (barcode.code39)
            printBarcode(barcode.data);
        else if (!barcode.data.isEmpty())
            printText(visibleText(barcode.data, {}), s_.font, true);
    } else if (line.startsWith(u"#FONT:")) {
        const QString rest = line.mid(6);
        const qsizetype colon = rest.indexOf(u':');
        QFont font = s_.font;
        font.setFamilies({rest.left(colon < 0 ? rest.size() : colon), s_.font.family()});
        printText(colon < 0 ? QString() : visibleText(rest.mid(colon + 1), s_.sizeCodes), font, false);
    } else if (line.startsWith(u"#IMAGE:")) {
        printImage(line.mid(7).trimmed());
    } else {
        printText(visibleText(line, s_.sizeCodes), s_.font, true);
    }
}

void PageComposer::printText(const QString& text, const QFont& font, bool lineEnd)
{
    const QFontMetricsF metrics(font, painter_.device());
    if (x_ == 0)
        makeRoom(metrics.lineSpacing());
    if (!text.isEmpty()) {
        painter_.setFont(font);
        painter_.drawText(QPointF(x_, y_ + metrics.ascent()), text);
    }
    rowHeight_ = std::max(rowHeight_, metrics.lineSpacing());
    if (lineEnd) {
        y_ += rowHeight_;
        x_ = 0;
        rowHeight_ = 0;
    } else {
        x_ += metrics.horizontalAdvance(text);
    }
}

void PageComposer::printBarcode(const QString& data)
{
    const QString elements = Code39Elements(data);
    if (elements.isEmpty()) {
        printText(visibleText(data, {}), s_.font, true);  // no bars for it: the data at least
        return;
    }
    double narrow = mm(kNarrowBarMm);
    double width = 0;
    for (QChar e : elements)
        width += e == u'w' ? narrow * kWideToNarrow : narrow;
    if (width > area_.width() - x_)
        narrow *= (area_.width() - x_) / width;  // long data: thinner bars rather than cut ones
    makeRoom(mm(kBarHeightMm + kBarGapMm));
    double x = x_;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const double w = elements[i] == u'w' ? narrow * kWideToNarrow : narrow;
        if (i % 2 == 0)
            painter_.fillRect(QRectF(x, y_, w, mm(kBarHeightMm)), Qt::black);
        x += w;
    }
    y_ += mm(kBarHeightMm + kBarGapMm);
    x_ = 0;
    rowHeight_ = 0;
}

void PageComposer::printImage(const QString& name)
{
    const QImage image(name);
    if (image.isNull()) {
        printText(QStringLiteral("Bild nicht gefunden: ") + name, s_.font, true);
        return;
    }
    // A QR code goes 5 mm from the left and takes 30 mm; any other picture 40 mm.
    const bool qrCode = name.toUpper().endsWith(u"QR.BMP");
    const double advance = mm(qrCode ? 30 : 40);
    const double left = qrCode ? mm(5) : x_;
    makeRoom(advance);

    // Its own size where the file gives a resolution (96 dpi where not), made smaller to fit.
    const auto dotsPerMmOf = [](int dotsPerMeter) { return dotsPerMeter > 0 ? dotsPerMeter / 1000.0 : 96 / kMmPerInch; };
    QSizeF size(mm(image.width() / dotsPerMmOf(image.dotsPerMeterX())),
                mm(image.height() / dotsPerMmOf(image.dotsPerMeterY())));
    const QSizeF room(std::max(1.0, area_.width() - left), advance - mm(1));
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    painter_.drawImage(QRectF(QPointF(left, y_), size), image);
    y_ += advance;
    x_ = 0;
    rowHeight_ = 0;
    printText({}, s_.font, true);
}

// Before something of `height` goes on the page: begins a due page, or breaks the page when it
// would run past the bottom (room is kept for the break line). A printer would cut it off there.
void PageComposer::makeRoom(double height)
{
    if (!pagePending_ && y_ > 0 && y_ + height + lineHeight(s_.font) > area_.height())
        breakPage();
    if (pagePending_) {
        sheets_.nextPage();
        pagePending_ = false;
        x_ = y_ = rowHeight_ = 0;
    }
}

void PageComposer::breakPage()
{
    if (!pagePending_) {
        painter_.setFont(s_.font);
        const double top = x_ == 0 ? y_ : y_ + rowHeight_;
        painter_.drawText(QPointF(0, top + QFontMetricsF(s_.font, painter_.device()).ascent()),
                          QStringLiteral("[Automatischer Seitenumbruch]"));
        pagePending_ = true;
    }
    lineCount_ = 1;
}

class PrinterSheets final : public PageSheets {
public:
    explicit PrinterSheets(QPrinter& printer) : printer_(printer) {}
    bool begin() override { return painter.begin(&printer_); }
    bool nextPage() override { return printer_.newPage(); }
    bool end() override { return painter.end() && printer_.printerState() != QPrinter::Error; }
    QSizeF area() const override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).size(); }

private:
    QPrinter& printer_;
};

// A4 sheets as pictures, with a margin as a printer keeps one.
class PictureSheets final : public PageSheets {
public:
    explicit PictureSheets(int dotsPerInch) : dotsPerMm_(dotsPerInch / kMmPerInch) {}
    bool begin() override { return addPage(); }
    bool nextPage() override
    {
        painter.end();
        return addPage();
    }
    bool end() override { return painter.end(); }
    QSizeF area() const override
    {
        return QSizeF(kA4WidthMm - 2 * kPictureMarginMm, kA4HeightMm - 2 * kPictureMarginMm) * dotsPerMm_;
    }

    QList<QImage> pages;

private:
    bool addPage()
    {
        pages.append(QImage(QSizeF(kA4WidthMm * dotsPerMm_, kA4HeightMm * dotsPerMm_).toSize(), QImage::Format_RGB32));
        QImage& page = pages.last();
        page.setDotsPerMeterX(qRound(dotsPerMm_ * 1000));
        page.setDotsPerMeterY(qRound(dotsPerMm_ * 1000));
        page.fill(Qt::white);
        if (!painter.begin(&page))
            return false;
        painter.translate(kPictureMarginMm * dotsPerMm_, kPictureMarginMm * dotsPerMm_);
        return true;
    }

    double dotsPerMm_;
};

}  // namespace

PrintResult QtPagePrinter::printPages(const QString& queue, const PrintJob& job)
{
    if (!pagesCanBeDrawn())
        return fail(queue, kNoPagesWithoutWindows);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != queue)
        return fail(queue, QStringLiteral("Der Drucker ist dem Drucksystem nicht bekannt."));
    printer.setDocName(QStringLiteral("Belegdruck"));
    PrinterSheets sheets(printer);
    return print(sheets, queue, job);
}

PrintResult QtPagePrinter::printPdf(const QString& filePath, const PrintJob& job)
{
    if (!pagesCanBeDrawn())
        return fail(filePath, kNoPagesWithoutWindows);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(filePath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Belegdruck"));
    PrinterSheets sheets(printer);
    return print(sheets, filePath, job);
}

QList<QImage> QtPagePrinter::printImages(const PrintJob& job, int dotsPerInch)
{
    if (!pagesCanBeDrawn())
        return {};
    PictureSheets sheets(dotsPerInch);
    print(sheets, QStringLiteral("Bild"), job);
    return sheets.pages;
}

PrintResult QtPagePrinter::print(PageSheets& sheets, const QString& printerName, const PrintJob& job)
{
    const PageSettings settings = readPageSettings(codes_);
    if (!sheets.begin())
        return fail(printerName, QStringLiteral("Der Druck kann nicht beginnen."));
    PageComposer(sheets, settings, operator_).compose(job.lines);
    if (!sheets.end())
        return fail(printerName, QStringLiteral("Der Druck konnte nicht abgeschlossen werden."));
    return PrintResult::success();
}

PrintResult QtPagePrinter::fail(const QString& printerName, const QString& reason)
{
    const QString text = QStringLiteral("Fehler bei Druck auf ") + printerName + kCrLf + kCrLf + reason;
    operator_.message(text, OperatorPort::Icon::Critical);
    return PrintResult::failure(text);
}
