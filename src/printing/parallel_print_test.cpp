/*
 * Checks parallel-port printing through DevicePrintEngine with channels that open real files. Each
 * test points an LPT entry of the GERAETE section at a path in the test folder, then reads that
 * file back or checks the failure message.
 */
#include "printing/customer_display.h"
#include "printing/device_printer_channels.h"
#include "printing/printing_fixture_test.h"

#include <QFile>

namespace {

class ParallelPrintTest : public PrintingTest {
protected:
    // Declared before devices_ on purpose: members are built in declaration order, so display_
    // already exists when devices_ takes it.
    CustomerDisplay display_{{}};
    DevicePrinterChannels devices_{codesFile_, display_};
};

TEST_F(ParallelPrintTest, WritesLinesAndCutWithoutInit)
{
    const QString device = folder() + QStringLiteral("lp1");
    IniFile(codeFilePath()).write(u"GERAETE"_qs, u"LPT2"_qs, device);
    // A PRTINIT code is set so that the expected bytes can show none of it.
    setCode(u"PRTINIT"_qs, u"27,64"_qs);  // a parallel printer gets no init, as before
    DevicePrintEngine e = engine(devices_);

    // The target with a trailing colon still selects LPT2, and the empty second line still yields
    // a bare CR LF.
    ASSERT_TRUE(e.MyPrint({u"LPT2:"_qs, {u"Küche"_qs, QString()}}).ok);

    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line is converted to single bytes and ended with CR LF, then the cut bytes follow with
    // their own CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("K") + Bytes({129}) + "che\r\n\r\n" + Bytes({29, 86, 49}) + "\r\n");
    EXPECT_EQ(operator_.ofKind(ScriptedOperator::Kind::Progress).back().text,
              u"Programm wartet auf Drucker-Bereitschaft an LPT2..."_qs);
}

TEST_F(ParallelPrintTest, DeviceThatCannotBeOpenedFailsWithAMessage)
{
    // The folder does not exist, so opening the device fails.
    IniFile(codeFilePath()).write(u"GERAETE"_qs, u"LPT1"_qs, folder() + QStringLiteral("missing/lp0"));
    DevicePrintEngine e = engine(devices_);
    const PrintResult result = e.MyPrint({u"LPT1"_qs, {u"x"_qs}});

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(u"Fehler bei Druck auf LPT1\r\n\r\nDas System meldet: "_qs));
    // The operator sees exactly the returned error, once.
    EXPECT_EQ(operator_.messageTexts(), QStringList{result.error});
}

}  // namespace
