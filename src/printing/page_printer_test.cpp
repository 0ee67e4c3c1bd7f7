/*
 * Checks QtPagePrinter from the outside. Jobs are either printed to a PDF, which the poppler tools
 * pdftotext and pdffonts read back as text and font names, or rendered to sheet images at 300 dpi
 * that are scanned pixel by pixel. The helpers turn that output into pieces the tests can compare:
 * page text lines, numbered sample lines, millimetre-to-dot conversion and Code 39 bar elements.
 */
#include "printing/code39.h"
#include "printing/printer_bytes.h"
#include "printing/printing_fixture_test.h"
#include "printing/qt_page_printer.h"

#include <QImage>
#include <QProcess>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that runs past 60 seconds or exits non-zero records a non-fatal failure, but its
    // output is still returned so the test can go on.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text lines of each page of a PDF file (poppler's pdftotext ends every page with a form feed).
QList<QStringList> pdfPages(const QString& path)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(u'\f');
    // The form feed after the last page leaves an empty piece at the end: "a\fb\f" splits into
    // three pieces, of which two are pages.
    pages.removeLast();
    QList<QStringList> out;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            // Lines are trimmed and blank ones dropped, so the layout spacing of pdftotext does
            // not enter the comparisons.
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        out << lines;
    }
    return out;
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    return lines;
}

constexpr int kDotsPerInch = 300;
constexpr double kSheetMarginMm = 10;  // of QtPagePrinter::printImages

// Rounds to the nearest dot: dots(10) is 10 * 300 / 25.4 = 118.11, and adding 0.5 before
// truncating gives 118.
int dots(double mm) { return int(mm * kDotsPerInch / 25.4 + 0.5); }

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The bars of a scan line across `image` at height `y`, as Code 39 elements ('n', 'w').
QString scanBars(const QImage& image, int y)
{
    QString elements;
    int x = 0;
    while (x < image.width() && !dark(image, x, y))
        ++x;
    while (x < image.width()) {
        const bool bar = dark(image, x, y);
        int run = 0;
        while (x < image.width() && dark(image, x, y) == bar) {
            ++x;
            ++run;
        }
        // Gaps between bars and between characters count as elements; only the white run that
        // reaches the sheet's edge does not.
        if (!bar && x == image.width())
            break;  // the quiet zone behind the symbol
        // A run counts as wide above 0.5 mm, which at 300 dpi means 6 dots or more (the limit is
        // 5.9 dots); the narrow 0.33 mm bar is about 4 dots and the wide 0.83 mm bar about 10.
        elements += run * 25.4 / kDotsPerInch > 0.5 ? u'w' : u'n';  // narrow 0.33 mm, wide 0.83 mm
    }
    return elements;
}

class PagePrinterTest : public PrintingTest {
protected:
    QString pdfPath() const { return folder() + QStringLiteral("seiten.pdf"); }

    QList<QStringList> printedPages(const QStringList& lines)
    {
        EXPECT_TRUE(pages_.printPdf(pdfPath(), {u"WIN"_qs, lines}).ok);
        return pdfPages(pdfPath());
    }

    QString code(const char* token) const { return codes_.PrinterCode(QString::fromLatin1(token)); }

    QtPagePrinter pages_{codes_, operator_};
};

TEST_F(PagePrinterTest, SeventySixthLineStartsANewPageAfterTheBreakLine)
{
    setCode(u"FONTSIZE"_qs, u"8"_qs);  // 76 lines of it fit on A4
    const QList<QStringList> pages = printedPages(numberedLines(76));

    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 76);
    EXPECT_EQ(pages[0].first(), u"Zeile 1"_qs);
    EXPECT_EQ(pages[0][74], u"Zeile 75"_qs);
    EXPECT_EQ(pages[0].last(), u"[Automatischer Seitenumbruch]"_qs);
    EXPECT_EQ(pages[1], QStringList{u"Zeile 76"_qs});

    const auto progress = operator_.ofKind(ScriptedOperator::Kind::Progress);
    ASSERT_EQ(progress.size(), 77u);
    EXPECT_EQ(progress.front().text, u"Belegdruck Zeile 0 von 75. Bitte warten..."_qs);
    EXPECT_EQ(progress.back().text, u"Belegdruck beendet"_qs);
}

TEST_F(PagePrinterTest, LinesThatWouldRunOffTheSheetBreakThePageEarlier)
{
    setCode(u"FONTSIZE"_qs, u"20"_qs);
    const QList<QStringList> pages = printedPages(numberedLines(76));

    ASSERT_GT(pages.size(), 2);
    QStringList printed;
    for (const QStringList& page : pages) {
        if (&page != &pages.last()) {
            EXPECT_EQ(page.last(), u"[Automatischer Seitenumbruch]"_qs);
        }
        for (const QString& line : page) {
            if (line.startsWith(u"Zeile"))
                printed << line;
        }
    }
    EXPECT_EQ(printed, numberedLines(76));  // nothing cut off at the bottom
}

TEST_F(PagePrinterTest, FormFeedsStartPagesAndPrinterCommandsLeaveNoMarks)
{
    const QList<QStringList> pages = printedPages({
        code("SCHUBLADE"),
        code("DOPPELT_HOCH") + u"Schnitzel"_qs + code("DOPPELT_HOCH_BREIT_AUS"),
        code("LOGO"),
        u"#BARCODE:Äpfel"_qs,  // no Code 39 for it: the text instead
        u"#IMAGE:/nicht/da.bmp"_qs,
        u"\f"_qs,
        u"Seite zwei"_qs,
        code("CUTTER"),
        u"\f"_qs,  // nothing follows it: no blank sheet
    });

    ASSERT_EQ(pages.size(), 2);
    const QString feed = u"- - - - - - - - - - -"_qs;
    // Printer commands print nothing. The barcode with an Ä and the missing image leave text
    // instead, and each page ends with the dashed feed line.
    EXPECT_EQ(pages[0], (QStringList{u"Schnitzel"_qs, u"Äpfel"_qs, u"Bild nicht gefunden: /nicht/da.bmp"_qs, feed}));
    EXPECT_EQ(pages[1], (QStringList{u"Seite zwei"_qs, feed}));
    // Here the progress entries match the input lines one to one: index 0 is the drawer command,
    // index 5 the first form feed and index 7 the cutter.
    const auto progress = operator_.ofKind(ScriptedOperator::Kind::Progress);
    EXPECT_EQ(progress[0].text, u"Schubladenöffnung..."_qs);
    EXPECT_EQ(progress[5].text, u"Seitenvorschub..."_qs);
    EXPECT_EQ(progress[7].text, u"Papierschnitt..."_qs);
}

TEST_F(PagePrinterTest, FontsComeFromTheCodesAndFromFontLines)
{
    setCode(u"FONTBOLD"_qs, u"JA"_qs);
    const QList<QStringList> pages = printedPages({u"#FONT:DejaVu Serif:Tisch "_qs, u"12"_qs});
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].size(), 1);  // a font line has no line end
    EXPECT_TRUE(pages[0][0].startsWith(u"Tisch"_qs) && pages[0][0].endsWith(u"12"_qs)) << pages[0][0].toStdString();
    const QString fonts = run(QStringLiteral("pdffonts"), {pdfPath()});
    EXPECT_TRUE(fonts.contains(u"DejaVuSerif"_qs)) << fonts.toStdString();
    // Lucida Console is not installed here: the fixed-pitch system font stands in, bold as asked.
    EXPECT_TRUE(fonts.contains(u"DejaVuSansMono-Bold"_qs)) << fonts.toStdString();
    EXPECT_EQ(operator_.ofKind(ScriptedOperator::Kind::Progress).back().text, u"Belegdruck beendet"_qs);

    setCode(u"FONT"_qs, u"68,101,106,97,86,117,32,83,101,114,105,102"_qs);  // "DejaVu Serif"
    setCode(u"FONTBOLD"_qs, u""_qs);
    // The second print has no font line, so its font comes from the FONT code; the test then
    // expects no mono font in the PDF.
    printedPages({u"Tisch 12"_qs});
    EXPECT_FALSE(run(QStringLiteral("pdffonts"), {pdfPath()}).contains(u"Mono"_qs));
}

struct BarcodeCase {
    const char* name;
    QString line;
    QString data;  // empty: no bars expected
};

TEST_F(PagePrinterTest, BarcodeLinesDrawCode39Bars)
{
    // The explicit length 12 keeps the trailing zero byte inside the array: 6 command bytes, 5
    // data bytes and 1 zero. The EAN string below is 6 bytes plus 13 digits, 19 in all.
    const QString rawCode39 = PrinterCommandText(QByteArray("\x1dh\x50\x1dk\x04" "AB-12\0", 12));
    const QString rawEan = PrinterCommandText(QByteArray("\x1dh\x50\x1dk\x02" "4006381333931", 19));
    const BarcodeCase cases[] = {
        {"text", u"#BARCODE:4711"_qs, u"4711"_qs},
        {"indented, small letters", u"  #BARCODE:tisch 7"_qs, u"TISCH 7"_qs},
        {"raw Code 39 command", rawCode39, u"AB-12"_qs},
        {"raw EAN command", rawEan, {}},
        {"not encodable", u"#BARCODE:a@b"_qs, {}},
    };
    for (const BarcodeCase& c : cases) {
        const QList<QImage> sheets = pages_.printImages({u"WIN"_qs, {c.line}}, kDotsPerInch);
        ASSERT_EQ(sheets.size(), 1) << c.name;
        // The scan row lies 4 mm below the top margin, where the test expects the bars.
        const QString bars = scanBars(sheets[0], dots(kSheetMarginMm + 4));
        // An empty expectation demands a row without any ink, since scanBars returns an empty
        // string only then.
        EXPECT_EQ(bars, c.data.isEmpty() ? QString() : Code39Elements(c.data)) << c.name;
    }
}

struct ImageCase {
    const char* fileName;
    double leftMm;
    double advanceMm;
};

TEST_F(PagePrinterTest, ImagesSitAtTheirPlaceAndMoveThePositionDown)
{
    for (const ImageCase& c : {ImageCase{"LOGO.BMP", 0, 40}, ImageCase{"BON-QR.BMP", 5, 30}}) {
        QImage square(100, 100, QImage::Format_RGB32);  // 10 mm at 254 dpi
        square.fill(Qt::black);
        square.setDotsPerMeterX(10000);
        square.setDotsPerMeterY(10000);
        const QString path = folder() + QString::fromLatin1(c.fileName);
        ASSERT_TRUE(square.save(path, "BMP"));

        const QList<QImage> sheets = pages_.printImages({u"WIN"_qs, {u"#IMAGE:"_qs + path, u"X"_qs}}, kDotsPerInch);
        ASSERT_EQ(sheets.size(), 1);
        const QImage& sheet = sheets[0];
        // 5 mm below the top margin is the middle of the 10 mm square.
        const int middle = dots(kSheetMarginMm + 5);
        int left = 0;
        while (left < sheet.width() && !dark(sheet, left, middle))
            ++left;
        EXPECT_NEAR(left, dots(kSheetMarginMm + c.leftMm), 2) << c.fileName;
        int right = left;
        while (right < sheet.width() && dark(sheet, right, middle))
            ++right;
        EXPECT_NEAR(right - left, dots(10), 2) << c.fileName;

        int nextInk = dots(kSheetMarginMm + 11);  // below the square: the "X"
        const auto rowHasInk = [&](int y) {
            for (int x = 0; x < sheet.width(); ++x) {
                if (dark(sheet, x, y))
                    return true;
            }
            return false;
        };
        while (nextInk < sheet.height() && !rowHasInk(nextInk))
            ++nextInk;
        // The X must start past the file's advance, 40 mm for the logo and 30 mm for the other
        // file, and within 10 mm of it: for the logo, between dots 591 and 709.
        EXPECT_GT(nextInk, dots(kSheetMarginMm + c.advanceMm)) << c.fileName;
        EXPECT_LT(nextInk, dots(kSheetMarginMm + c.advanceMm + 10)) << c.fileName;
    }
}

TEST_F(PagePrinterTest, PrintsThatCannotStartFailWithAMessage)
{
    // A CUPS server path that does not exist makes the queue lookup fail. The variable is unset
    // right away so that the later PDF print does not see it.
    qputenv("CUPS_SERVER", (folder() + QStringLiteral("no-cups.sock")).toLocal8Bit());
    const PrintResult unknownQueue = pages_.printPages(u"Buero"_qs, {u"WIN"_qs, {u"x"_qs}});
    qunsetenv("CUPS_SERVER");
    // The PDF goes into a folder that is not there, so the file cannot be opened.
    const PrintResult unwritable = pages_.printPdf(folder() + QStringLiteral("fehlt/seiten.pdf"), {u"WIN"_qs, {u"x"_qs}});

    EXPECT_FALSE(unknownQueue.ok);
    EXPECT_TRUE(unknownQueue.error.startsWith(u"Fehler bei Druck auf Buero\r\n\r\n"_qs));
    EXPECT_FALSE(unwritable.ok);
    EXPECT_EQ(operator_.messageTexts(), (QStringList{unknownQueue.error, unwritable.error}));
}

}  // namespace
