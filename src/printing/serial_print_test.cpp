/*
 * Tests serial printing end to end through a pseudo-terminal that stands in for COM3. SetUp points
 * the COM3 entry of the code file at the terminal's slave side, and each test builds an engine
 * over the fixture's channels and prints. The tests then check the exact bytes read back, the
 * pauses recorded in pause_ and the operator messages.
 */
#include "printing/customer_display.h"
#include "printing/device_printer_channels.h"
#include "printing/printer_bytes.h"
#include "printing/printing_fixture_test.h"
#include "printing/pseudo_terminal_test.h"

#include <QFile>

namespace {

const QByteArray kCrLf("\r\n");
// Sent after PRTINIT on every job, even when PRTINIT is unset, as the sixty-line test's byte count
// relies on.
const QByteArray kPc858 = Bytes({27, 116, 19});
const QByteArray kCut = Bytes({29, 86, 49});

class SerialPrintTest : public PrintingTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty_.ok());
        IniFile(codeFilePath()).write(u"GERAETE"_qs, u"COM3"_qs, pty_.slavePath());
        // No handshake is the starting point; the pacing test switches to XONXOFF to drop all
        // pauses.
        setCode(u"HANDSHAKE"_qs, u"NONE"_qs);
    }

    PrintResult print(const QStringList& lines, bool cut = true, bool slow = false)
    {
        DevicePrintEngine e = engine(devices_);
        return e.MyPrint({u"COM3"_qs, lines, cut, slow});
    }

    PseudoTerminal pty_;
    CustomerDisplay display_{{u"/nonexistent/display"_qs, 9600}};
    DevicePrinterChannels devices_{codesFile_, display_};
};

TEST_F(SerialPrintTest, SendsInitCharacterTableLinesAndCut)
{
    setCode(u"PRTINIT"_qs, u"27,64"_qs);
    setCode(u"SCHUBLADE_LONG_PULSE"_qs, u"27,112,0,250,250"_qs);
    const QString drawer = codes_.PrinterCode(u"SCHUBLADE"_qs);
    const QString longDrawer = codes_.PrinterCode(u"SCHUBLADE_LONG_PULSE"_qs);
    const QString big = codes_.PrinterCode(u"DOPPELT_HOCH"_qs);

    // SCHUBLADE is not set in this test, so its value comes from the code table as it stands, and
    // the expected bytes pin it.
    const PrintResult result = print({big + QStringLiteral("Rechnung"), u"Käse 3,50 €"_qs, QString(), drawer, longDrawer, u"\f"_qs});
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const QByteArray expected = Bytes({27, 64}) + kPc858                         // PRTINIT, character table
                                + Bytes({27, 33, 16}) + "Rechnung" + kCrLf        // size code inside a line
                                + "K" + Bytes({132}) + "se 3,50 " + Bytes({213}) + kCrLf  // PC858 bytes
                                + kCrLf                                           // a blank line stays
                                + Bytes({27, 112, 0, 9, 1})                       // drawer codes as they are
                                + Bytes({27, 112, 0, 250, 250})                   // high pulse untouched
                                + "\f"                                            // form feed without line end
                                + kCut + kCrLf;
    EXPECT_EQ(pty_.received(expected.size()).toHex(' '), expected.toHex(' '));
    // Six lines stay far below the pacing threshold, so no pause is recorded.
    EXPECT_TRUE(pause_.waits.empty());
    EXPECT_TRUE(operator_.messageTexts().isEmpty());
}

TEST_F(SerialPrintTest, SixtyLinesWithoutHandshakePauseAfterIndexes51To59)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    ASSERT_TRUE(print(lines, false).ok);

    // Default pacing without a handshake is 35 ms after each index above 50. Of indexes 0 to 59,
    // that is 51 to 59: nine pauses.
    EXPECT_EQ(pause_.waits, std::vector<int>(9, 35));
    qsizetype lineBytes = 0;
    for (const QString& line : lines)
        lineBytes += line.size() + 2;
    // All of it, not the first bytes the reader happened to have: the lines follow the character
    // table's command.
    const QByteArray all = pty_.received(kPc858.size() + lineBytes);
    EXPECT_TRUE(all.endsWith("Zeile 59\r\n"));  // no cut asked for
    // Exactly sixty line ends, because no cut and no cut line end follow when cut is false.
    EXPECT_EQ(all.count("\r\n"), 60);
}

TEST_F(SerialPrintTest, PacingFollowsHandshakeSlowModeAndSerialDelay)
{
    QStringList lines;
    for (int i = 0; i < 45; ++i)
        lines << u"x"_qs;

    // Slow mode pauses only after indexes above 40, so the 45 lines give four pauses.
    ASSERT_TRUE(print(lines, true, true).ok);  // slow: 250 ms after indexes 41..44
    EXPECT_EQ(pause_.waits, std::vector<int>(4, 250));

    pause_.waits.clear();
    setCode(u"SERIAL-DELAY"_qs, u"5"_qs);
    ASSERT_TRUE(print(lines, true, true).ok);
    // SERIAL-DELAY 5 keeps slow mode's threshold of 40 but makes each pause 5 * 10 = 50 ms.
    EXPECT_EQ(pause_.waits, std::vector<int>(4, 50));

    pause_.waits.clear();
    setCode(u"HANDSHAKE"_qs, u"XONXOFF"_qs);
    ASSERT_TRUE(print(lines, true, true).ok);
    // XON/XOFF raises the threshold to 999, so 45 lines never pause even in slow mode.
    EXPECT_TRUE(pause_.waits.empty());
}

TEST_F(SerialPrintTest, SerialDelayOf100IsRefusedWithAWarning)
{
    setCode(u"SERIAL-DELAY"_qs, u"100"_qs);
    QStringList lines;
    for (int i = 0; i < 52; ++i)
        lines << u"x"_qs;
    ASSERT_TRUE(print(lines).ok);

    // 100 lies outside 1..99, so the default 35 ms after indexes above 50 stands. With 52 lines
    // that is one pause, and the operator gets one exclamation message.
    EXPECT_EQ(pause_.waits, std::vector<int>(1, 35));
    const auto messages = operator_.ofKind(ScriptedOperator::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, OperatorPort::Icon::Exclamation);
    EXPECT_EQ(messages[0].text, u"Falsche Einstellung für 'SERIAL-DELAY' in 'KASSEPRTCODES.INI'. Geben Sie Werte "
                                "zwischen 1 und 100 an (n*10 msec)."_qs);
}

TEST_F(SerialPrintTest, ByteLogWhenPrtlogIsOn)
{
    setCode(u"PRTLOG"_qs, u"74,65"_qs);
    // Every log line carries the same time stamp, so the time the log sees does not move during
    // the print.
    ASSERT_TRUE(print({u"Hallo"_qs, u"Grüße"_qs}, true).ok);

    QFile logFile(log_.filePath());
    EXPECT_TRUE(logFile.fileName().endsWith(u"/PRTLOG034.TXT"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    // The file is read as Latin-1, so the PC858 bytes of ü and ß show as other characters in the
    // text column, while the hex column after the bar keeps the raw bytes.
    const QString text = QString::fromLatin1(logFile.readAll());
    // Each printed line is logged padded to 45 characters. Joining with CRLF and a final empty
    // string leaves a trailing line end.
    const QString expected = QStringList{
        u"12:34:56,789 ---"_qs,
        u"12:34:56,789 Starte Druck..."_qs,
        u"12:34:56,789 Handshake: NONE"_qs,
        u"12:34:56,789 Port 3 geöffnet"_qs,
        u"12:34:56,789 2 Druckzeilen"_qs,
        u"12:34:56,789 0001: "_qs + u"Hallo"_qs.leftJustified(45) + QStringLiteral(" | 48616C6C6F"),
        u"12:34:56,789 0002: "_qs + u"Gr?\u00E1e"_qs.leftJustified(45) + QStringLiteral(" | 477281E165"),  // ü, ß as PC858
        u"12:34:56,789 Sende Code für Papierschnitt..."_qs,
        u"12:34:56,789 Schließe Port..."_qs,
        u"12:34:56,789 Druckvorgang beendet."_qs,
        QString()}.join(u"\r\n");
    EXPECT_EQ(text, expected);
}

TEST_F(SerialPrintTest, PortThatCannotBeOpenedEndsThePrintWithAMessage)
{
    // COM4 points at a path in the test folder that is never created, so opening it fails.
    IniFile(codeFilePath()).write(u"GERAETE"_qs, u"COM4"_qs, folder() + QStringLiteral("no-such-tty"));
    DevicePrintEngine e = engine(devices_);
    const PrintResult result = e.MyPrint({u"COM4"_qs, {u"x"_qs}});

    EXPECT_FALSE(result.ok);
    const auto messages = operator_.ofKind(ScriptedOperator::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, u"Hardware-Problem"_qs);
    EXPECT_EQ(messages[0].icon, OperatorPort::Icon::Critical);
    EXPECT_TRUE(messages[0].text.startsWith(u"Ausdruck nicht möglich.\r\n\r\nCOM-Port 4 kann nicht geöffnet werden. \r\n\r\n"))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith(u"damit die Kasse direkten Zugriff auf den Port erhält."));
    // The error handed back to the caller is the same text the operator is shown.
    EXPECT_EQ(result.error, messages[0].text);
}

TEST_F(SerialPrintTest, DefaultDevicePathsFollowThePortNumber)
{
    EXPECT_EQ(devices_.serialDevice(1), u"/dev/ttyS0"_qs);
    EXPECT_EQ(devices_.parallelDevice(3), u"/dev/lp2"_qs);
    // Without a GERAETE entry, port n maps to device index n-1 (COM1 to ttyS0, LPT3 to lp2). COM3
    // follows the entry written in SetUp instead.
    EXPECT_EQ(devices_.serialDevice(3), pty_.slavePath());
}

}  // namespace
