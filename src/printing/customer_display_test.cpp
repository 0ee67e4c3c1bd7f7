/*
 * Tests the customer display target end to end. The display's device file is the slave side of a
 * pseudo terminal, so every byte the print writes can be read back and compared. A receipt sent to
 * "DISP" goes out between two display passages: the display is selected and shows its text, the
 * line is switched to the printer, and afterwards it is switched back. A display device that
 * cannot be opened ends the print with one critical operator message.
 */
#include "printing/customer_display.h"
#include "printing/device_printer_channels.h"
#include "printing/printing_fixture_test.h"
#include "printing/pseudo_terminal_test.h"

namespace {

class CustomerDisplayTest : public PrintingTest {
protected:
    PseudoTerminal pty_;
};

TEST_F(CustomerDisplayTest, PrinterBehindTheDisplayGetsTheReceiptBetweenTheDisplayTexts)
{
    ASSERT_TRUE(pty_.ok());
    // Writing GERAET in section KUNDENANZEIGE points ReadCustomerDisplayConfig at the pseudo
    // terminal.
    IniFile(codeFilePath()).write(u"KUNDENANZEIGE"_qs, u"GERAET"_qs, pty_.slavePath());
    CustomerDisplay display(ReadCustomerDisplayConfig(codesFile_));
    DevicePrinterChannels devices(codesFile_, display);
    DevicePrintEngine e = engine(devices);

    QStringList lines;
    for (int i = 0; i < 27; ++i)
        lines << QString::number(i);
    ASSERT_TRUE(e.MyPrint({u"DISP"_qs, lines}).ok);

    // The receipt starts with the character table command ESC t 19, sends each line with CR LF,
    // and ends with the cut GS V 49 and CR LF.
    QByteArray receipt = Bytes({27, 116, 19});
    for (const QString& line : lines)
        receipt += line.toLatin1() + "\r\n";
    receipt += Bytes({29, 86, 49}) + "\r\n";
    const QByteArray expected = Bytes({27, '=', 2, 27, '@'}) + "Belegdruck..." + Bytes({27, '=', 1})  // display
                                + receipt                                                           // printer
                                + Bytes({27, '=', 2, 27, '@'}) + ".";                               // display
    EXPECT_EQ(pty_.received(expected.size()).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(pause_.waits, std::vector<int>(1, 35));  // 25 lines without pause, then at least 35 ms
    // BAUD is never written, so the configuration keeps its default.
    EXPECT_EQ(display.config().baudRate, 9600);
}

TEST_F(CustomerDisplayTest, DisplayPortThatCannotBeOpenedEndsThePrint)
{
    // The folder has no file by this name, so lendPort returns null and the engine takes its
    // customer display failure path.
    CustomerDisplay display({folder() + QStringLiteral("no-display"), 9600});
    DevicePrinterChannels devices(codesFile_, display);
    DevicePrintEngine e = engine(devices);

    const PrintResult result = e.MyPrint({u"DISP"_qs, {u"x"_qs}});
    EXPECT_FALSE(result.ok);
    const auto messages = operator_.ofKind(ScriptedOperator::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, OperatorPort::Icon::Critical);
    // The text comes from customerDisplayOpenMessage, which ends with the display's own error
    // text.
    EXPECT_TRUE(messages[0].text.contains(u"Das System meldet: "));
}

}  // namespace
