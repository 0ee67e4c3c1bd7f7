/*
 * Checks that ESC/POS bytes read back as the text that PreviewText makes of an EscPosReader's
 * preview. Each PreviewCase goes through a fresh reader that decodes with the printer's character
 * table on 512-dot paper, and its expected text is compared as UTF-8. The two fixture tests use
 * whole printouts and read them through PreviewOfPrintout. One takes the bytes the device print
 * engine sends to an in-memory channel. The other takes a print archive with its check line, and
 * also checks that altered content no longer matches its check line.
 */
#include "preview/escpos_reader.h"
#include "printing/memory_printer_channels.h"
#include "printing/print_archive.h"
#include "printing/printer_bytes.h"
#include "printing/printing_fixture_test.h"

namespace {

// One table row: a name shown when the row fails, the raw bytes, and the PreviewText the reader
// must produce from them.
struct PreviewCase {
    const char* what;
    QByteArray bytes;
    const char* expected;  // UTF-8
};

class EscPosPreviewTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(EscPosPreviewTest, ShowsWhatThePrinterPrints)
{
    // Default arguments: text decoded through the table chosen by ESC t, and paper of
    // kReceiptPaperDots, so lines wrap and indent as on 80 mm paper.
    EscPosReader reader;
    reader.read(GetParam().bytes);
    // Compared as std::string so a failure prints both texts, with the row's name streamed after
    // them.
    EXPECT_EQ(PreviewText(reader.finish()).toStdString(), GetParam().expected) << GetParam().what;
}

// GS V with 49, the cut the "cuts" row shows as "[Teilschnitt]".
const QByteArray kCut = Bytes({29, 86, 49});
// ESC t 19, the table under which byte 213 reads as the euro in the euro row.
const QByteArray kPc858 = Bytes({27, 116, 19});

// Worked numbers behind some rows. 42 columns come from 512 dots / 12 dots of font A, and 21 from
// 512 / 24 in double width, so 50 x split as 42 + 8 and 25 y split as 21 + 4, with the size tag
// repeated on each wrapped line. The tab after "ab" at column 2 jumps to column 8, giving 6
// blanks. Every "cut off" row keeps the text read before the incomplete command and shows nothing
// of the command itself.
INSTANTIATE_TEST_SUITE_P(
    Bytes, EscPosPreviewTest,
    ::testing::Values(
        PreviewCase{"lines, blank line kept, CR and bell print nothing", QByteArray("Tisch 7\r\n\r\nBi\x07" "er\r\n"),
                    "Tisch 7\n\nBier\n"},
        PreviewCase{"double height with umlaut in PC858", Bytes({27, 33, 16}) + "K" + Bytes({154}) + "CHE" + Bytes({27, 33, 0}) + "\r\n",
                    "<H2>KÜCHE\n"},
        PreviewCase{"size change inside a line", Bytes({27, 33, 48}) + "2x" + Bytes({27, 33, 0}) + " Bier\r\n",
                    "<W2 H2>2x<normal> Bier\n"},
        PreviewCase{"a size left on holds for the next lines", Bytes({27, 33, 32}) + "a\r\nb\r\n" + Bytes({27, 33, 0}) + "c\r\n",
                    "<W2>a\n<W2>b\nc\n"},
        PreviewCase{"GS ! sizes up to eight", Bytes({29, 33, 0x11}) + "A" + Bytes({29, 33, 0x72}) + "B\r\n",
                    "<W2 H2>A<W8 H3>B\n"},
        PreviewCase{"bold, underline, font B, red", Bytes({27, 69, 1}) + "f" + Bytes({27, 69, 0, 27, 45, 1}) + "u"
                        + Bytes({27, 45, 0, 27, 77, 1}) + "s" + Bytes({27, 77, 0, 27, 114, 1}) + "r\r\n",
                    "<fett>f<unterstrichen>u<schmal>s<rot>r\n"},
        PreviewCase{"euro in PC858", kPc858 + "3,50 " + Bytes({213}) + "\r\n", "3,50 €\n"},
        PreviewCase{"byte 213 in PC850 is no euro", Bytes({27, 116, 2}) + "3,50 " + Bytes({213}) + "\r\n", "3,50 ı\n"},
        PreviewCase{"cuts", QByteArray("a\r\n") + kCut + "\r\nb\r\n" + Bytes({29, 86, 0}) + Bytes({29, 86, 66, 3}),
                    "a\n[Teilschnitt]\n\nb\n[Schnitt]\n[Teilschnitt]\n"},
        PreviewCase{"drawers, buzzer, logo, form feed; text before them ends its line",
                    QByteArray("x") + Bytes({27, 112, 0, 9, 1, 27, 112, 49, 255, 255, 28, 112, 1, 0}) + "\f",
                    "x\n[Schublade 1]\n[Schublade 2]\n[Logo 1]\n[Seitenvorschub]\n"},
        PreviewCase{"barcodes", QByteArray("\x1dk\x04" "A12\0", 7) + Bytes({29, 107, 73, 3}) + "abc",
                    "[CODE39 A12]\n[CODE128 abc]\n"},
        PreviewCase{"images are markers, their data skipped", Bytes({29, 118, 48, 0, 2, 0, 1, 0, 65, 66}) + "ok\r\n",
                    "[Bild]\nok\n"},
        PreviewCase{"unknown ESC, GS and FS commands are skipped", Bytes({27, 94, 29, 120, 28, 121}) + "ok\r\n", "ok\n"},
        PreviewCase{"ignored commands take their parameters along", Bytes({27, 82, 65, 29, 104, 66, 27, 36, 67, 68}) + "ok\r\n",
                    "ok\n"},
        PreviewCase{"ESC @ ends sizes", Bytes({27, 33, 48, 27, 64}) + "x\r\n", "x\n"},
        PreviewCase{"centred and right-aligned", Bytes({27, 97, 1}) + "Titel\r\n" + Bytes({27, 97, 50}) + "12,00\r\n"
                        + Bytes({27, 97, 0}) + "links\r\n",
                    "                  Titel\n                                     12,00\nlinks\n"},
        PreviewCase{"long lines wrap at 42 columns, 21 in double width",
                    QByteArray(50, 'x') + "\r\n" + Bytes({27, 33, 32}) + QByteArray(25, 'y') + "\r\n",
                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nxxxxxxxx\n<W2>yyyyyyyyyyyyyyyyyyyyy\n<W2>yyyy\n"},
        PreviewCase{"tabs to the next eighth column", QByteArray("ab\tc\r\n"), "ab      c\n"},
        PreviewCase{"blank lines after the last cut are the next printout's", QByteArray("a\r\n") + kCut + "\r\n\r\n",
                    "a\n[Teilschnitt]\n"},
        PreviewCase{"text without line end still shows", QByteArray("Ende"), "Ende\n"},
        PreviewCase{"cut off: ESC alone", QByteArray("abc\x1b"), "abc\n"},
        PreviewCase{"cut off: drawer kick", QByteArray("abc\x1bp\x00", 6), "abc\n"},
        PreviewCase{"cut off: size parameter", QByteArray("abc\x1d!"), "abc\n"},
        PreviewCase{"cut off: barcode without its end", QByteArray("abc\x1dk\x04" "12"), "abc\n"},
        PreviewCase{"cut off: image claiming more data than there is", QByteArray("abc") + Bytes({29, 118, 48, 0, 255, 255, 255, 255, 1}),
                    "abc\n"},
        PreviewCase{"cut off: length-prefixed command", QByteArray("abc") + Bytes({29, 40, 71, 200, 0, 48}), "abc\n"},
        PreviewCase{"cut off: real-time request", QByteArray("abc") + Bytes({16, 20, 1}), "abc\n"}));

using PrintoutPreview = PrintingTest;

// The engine's own bytes for a serial printer, read back without an archive check line, so they go
// through the raw-byte reading.
TEST_F(PrintoutPreview, SerialBytesOfTheEngineReadBack)
{
    // What a receipt printer gets from the engine, read back: the sizes, the euro, the drawer, the cut.
    const QString big = codes_.PrinterCode(u"DOPPELT_HOCH_BREIT"_qs);
    // The printer code that turns double height and width off again, so only "Tisch 12" carries
    // the W2 H2 tag.
    const QString normal = codes_.PrinterCode(u"DOPPELT_HOCH_BREIT_AUS"_qs);
    // Keeps what the engine sends in memory, so no serial port is opened.
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    const QStringList lines{big + u"Tisch 12"_qs + normal, u"2x Käsespätzle 9,80 €"_qs,
                            codes_.PrinterCode(u"SCHUBLADE"_qs), u"Danke"_qs};
    // The print has to succeed and send exactly one transmission, because the preview below reads
    // only sent()[0].
    ASSERT_TRUE(e.MyPrint({u"COM1"_qs, lines}).ok);
    ASSERT_EQ(channels.sent().size(), 1u);

    // The expected text ends in a partial cut that none of the lines holds, so the engine adds one
    // at the end of the printout.
    EXPECT_EQ(PreviewText(PreviewOfPrintout(channels.sent()[0].bytes)),
              u"<W2 H2>Tisch 12\n2x Käsespätzle 9,80 €\n[Schublade 1]\nDanke\n[Teilschnitt]\n"_qs);
}

// An archive written by PrintArchiveContent must split back into its lines, pass its check, and
// preview like the printer bytes.
TEST_F(PrintoutPreview, ArchivesReadBackWithTheirCheckLine)
{
    const QString big = PrinterCommandText(Bytes({27, 33, 16}));
    const QString normal = PrinterCommandText(Bytes({27, 33, 0}));
    const QString drawer = PrinterCommandText(Bytes({27, 112, 0, 9, 1}));  // stored with "{0}"
    // Five lines, the fourth empty: it must come out as a blank line, while the drawer line before
    // it ends without one.
    const QByteArray content = PrintArchiveContent({big + u"Rechnung"_qs + normal, u"Käse 3,50 €"_qs, drawer, QString(), u"Ende"_qs});

    const PrintArchiveLines archive = SplitPrintArchive(content);
    EXPECT_TRUE(archive.checkHolds()) << archive.storedCheck.toStdString() << " " << archive.computedCheck.toStdString();
    ASSERT_EQ(archive.lines.size(), 5);
    // The drawer command is stored as text in the archive but must split back into its exact five
    // bytes.
    EXPECT_EQ(archive.lines[2], Bytes({27, 112, 0, 9, 1}));
    // "[Schublade 1]" is followed directly by the blank line that the empty fourth line gives, not
    // by a second one from the drawer line's own line end.
    EXPECT_EQ(PreviewText(PreviewOfPrintout(content)), u"<H2>Rechnung\nKäse 3,50 €\n[Schublade 1]\n\nEnde\n"_qs);

    // Changing one amount while leaving the stored check line as it was must make the check fail.
    QByteArray altered = content;
    altered.replace("3,50", "0,50");
    EXPECT_FALSE(SplitPrintArchive(altered).checkHolds());
    // Content without a check line is reported as such, which is what makes PreviewOfPrintout read
    // it as raw bytes.
    EXPECT_FALSE(SplitPrintArchive("plain text\r\n").hasCheckLine);
}

}  // namespace
