/*
 * Tests the picture renderer for size and scaling, and runs the built ticketview program end to
 * end on an archive file. Pixel checks take the bounding box of dark ink between given rows. The
 * program tests write an archive to a temporary directory, then compare text output, picture width
 * and exit codes.
 */
#include "preview/escpos_reader.h"
#include "printing/print_archive.h"
#include "printing/printer_bytes.h"
#include "ticket_image.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ESC ! with double height and width, and back; GS V 1, the partial cut.
const QByteArray kBig("\x1b!0");
// Built with an explicit length because the third byte is NUL, where the char* constructor would
// stop.
const QByteArray kNormal("\x1b!\0", 3);
const QByteArray kCut("\x1dV1");

// The rows [top, bottom) of the picture: the box around everything darker than light grey.
QRect inkIn(const QImage& image, int top, int bottom)
{
    QRect box;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey below 100 counts as ink, which leaves out the grey marker rules and their
            // labels.
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(TicketImage, ReceiptWidthAndBigTextDrawnBig)
{
    EscPosReader reader;
    reader.read("Tisch 4\r\n" + kBig + "Tisch 4" + kNormal + "\r\n" + kCut);
    const QImage image = DrawTicketPreview(reader.finish());

    // 512 dots of 80 mm paper and a margin of 24 on each side; lines of 30, 54 (double) and 30 (cut).
    ASSERT_EQ(image.size(), QSize(560, 24 + 30 + 54 + 30 + 24));
    // Rows 24 to 54 hold the first line and rows 54 to 108 the double-size one, following the line
    // heights above.
    const QRect normal = inkIn(image, 24, 54);
    const QRect big = inkIn(image, 54, 108);
    ASSERT_FALSE(normal.isEmpty());
    ASSERT_FALSE(big.isEmpty());
    // Ratios rather than exact pixel counts are compared, each within a tolerance.
    EXPECT_NEAR(double(big.width()) / normal.width(), 2.0, 0.2);
    EXPECT_NEAR(double(big.height()) / normal.height(), 2.0, 0.3);
    EXPECT_LT(normal.left(), 40);  // left-aligned text starts at the print area
}

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Returns exitCode -1 if the program does not finish within 60 seconds or does not exit normally.
ProgramRun ticketview(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(TICKETVIEW_EXE), arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

TEST(TicketViewProgram, ShowsAnArchiveAndDrawsItAndNamesABrokenCheckLine)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("KUEBON.TXT"));
    const QString picture = dir.filePath(QStringLiteral("kuebon.png"));
    const QString big = PrinterCommandText(kBig);
    const QString normal = PrinterCommandText(kNormal);
    const QByteArray content = PrintArchiveContent({big + QStringLiteral("Tisch 12") + normal,
                                                    QStringLiteral("2x Gulasch 9,80 €"),
                                                    PrinterCommandText(kCut)});
    ASSERT_TRUE(writeFile(archive, content));

    const ProgramRun shown = ticketview({QStringLiteral("--png"), picture, archive});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out, QStringLiteral("<W2 H2>Tisch 12\n2x Gulasch 9,80 €\n[Teilschnitt]\n"));
    EXPECT_EQ(QImage(picture).width(), 560);

    // Changing a price after the check line was written must fail the check with exit 3.
    ASSERT_TRUE(writeFile(archive, QByteArray(content).replace("9,80", "1,80")));
    const ProgramRun altered = ticketview({archive});
    EXPECT_EQ(altered.exitCode, 3);
    EXPECT_TRUE(altered.err.contains(QStringLiteral("Prüfzeile ###CRC:"))) << altered.err.toStdString();
    EXPECT_TRUE(altered.out.contains(QStringLiteral("1,80")));  // shown all the same

    // A missing file exits with 1, and no arguments exit with 2.
    EXPECT_EQ(ticketview({dir.filePath(QStringLiteral("fehlt.txt"))}).exitCode, 1);
    EXPECT_EQ(ticketview({}).exitCode, 2);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Set before QGuiApplication is constructed, so the picture tests get fonts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the pictures
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
