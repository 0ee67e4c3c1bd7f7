/*
 * Tests DevicePrintEngine's FILE: targets. It checks the archive bytes and their CRC line,
 * resolves a relative name against the program folder whatever the current folder is, and covers a
 * failed write. In that case the message is reported and no file is left behind.
 */
#include "common/check_codes.h"
#include "printing/memory_printer_channels.h"
#include "printing/print_archive.h"
#include "printing/printing_fixture_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using PrintArchiveTest = PrintingTest;

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, so the comparison fails instead of the
    // test stopping here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PrintArchiveTest, StoresLinesAndTheirCheckLine)
{
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    const QString path = folder() + QStringLiteral("BON000123.TXT");
    const QString drawer = codes_.PrinterCode(u"SCHUBLADE"_qs);  // 27 112 0 9 1: holds a character 0

    ASSERT_TRUE(e.MyPrint({u"FILE:"_qs + path, {u"Rechnung Nr. 123"_qs, u"Käse 3,50 €"_qs, drawer}}).ok);

    // These are the lines joined without line ends, with the zero stored as "{0}", which is
    // exactly what the CRC covers.
    const QByteArray lines = QByteArray("Rechnung Nr. 123") + "K" + Bytes({228}) + "se 3,50 " + Bytes({128})
                             + Bytes({27, 112}) + "{0}" + Bytes({9, 1});
    const QByteArray expectedCrc = HexText(Crc16Text(QByteArrayView(lines))).toLatin1();
    EXPECT_EQ(readFile(path), QByteArray("Rechnung Nr. 123\r\nK") + Bytes({228}) + "se 3,50 " + Bytes({128}) + "\r\n"
                                  + Bytes({27, 112}) + "{0}" + Bytes({9, 1}) + "\r\n###CRC:" + expectedCrc + "\r\n");
    // An archive target sends nothing to any printer channel.
    EXPECT_TRUE(channels.sent().empty());
    EXPECT_EQ(operator_.ofKind(ScriptedOperator::Kind::Progress).front().text, u"Archivierung. Bitte warten..."_qs);
}

TEST_F(PrintArchiveTest, CheckLineOfAKnownText)
{
    // CRC-16/KERMIT of "123456789" is 0x2189, written low byte first.
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    const QString path = folder() + QStringLiteral("check.txt");
    // The two lines join to "123456789" for the CRC, so the check line must read 8921.
    ASSERT_TRUE(e.MyPrint({u"FILE:"_qs + path, {u"1234"_qs, u"56789"_qs}}).ok);
    EXPECT_EQ(readFile(path), QByteArray("1234\r\n56789\r\n###CRC:8921\r\n"));
}

// The demo's "FILE:KUECHE.TXT" from a service that runs in another folder (or in "/", where it
// may not write): the name counts from the program folder, as in the suite.
TEST_F(PrintArchiveTest, RelativeArchivesLandInTheProgramFolderWhereverTheProgramRuns)
{
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // The current folder moves elsewhere to show that the archive path does not depend on it.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const PrintResult result = e.MyPrint({u"FILE:KUECHE.TXT"_qs, {u"1 Pils"_qs}});
    // Restored before any assertion, because a failing ASSERT returns at once and would leave the
    // process in the temporary folder.
    QDir::setCurrent(before);

    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(readFile(folder() + QStringLiteral("KUECHE.TXT")), PrintArchiveContent({u"1 Pils"_qs}));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("KUECHE.TXT"))));
}

TEST_F(PrintArchiveTest, UnwritableArchiveFailsAndKeepsNothingHalfWritten)
{
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    // The parent folder is missing, so the whole-file write must fail.
    const QString path = folder() + QStringLiteral("no-such-folder/BON.TXT");
    const PrintResult result = e.MyPrint({u"FILE:"_qs + path, {u"x"_qs}});

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(u"Fehler bei Druck auf FILE:"_qs + path + QStringLiteral("\r\n\r\nDas System meldet: ")));
    EXPECT_EQ(operator_.messageTexts(), QStringList{result.error});
    // Replacing the whole file at once means a failed write leaves no partial file.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
