// The receipt-printer road through a real print system: our own cupsd with a raw queue named like
// an Epson receipt printer, leading to a listener of the test that stands in for the printer.
#include "printing/cups_scheduler_test.h"
#include "printing/customer_display.h"
#include "printing/device_printer_channels.h"
#include "printing/printing_fixture_test.h"

#include <cups/cups.h>

namespace {

// Both ends are inclusive: listenInRange tries up to 50 ports on the loopback address and keeps
// the first one that binds.
constexpr quint16 kFirstListenerPort = 47150;
constexpr quint16 kLastListenerPort = 47199;

// Returns false only when every port in the range is taken. The server then stays unbound, and
// SetUp turns that into a failed assertion.
bool listenInRange(QTcpServer& server)
{
    for (quint16 port = kFirstListenerPort; port <= kLastListenerPort; ++port) {
        if (server.listen(QHostAddress::LocalHost, port))
            return true;
    }
    return false;
}

class RawQueuePrintTest : public PrintingTest {
protected:
    void SetUp() override
    {
        // whyNotAvailable returns an empty string when a scheduler can run. Otherwise the test is
        // skipped, unless GW_REQUIRE_SERVERS is exactly "1", in which case it fails instead.
        // FAIL() returns from SetUp, so the skip is reached only without that variable.
        if (const QString why = CupsScheduler::whyNotAvailable(); !why.isEmpty()) {
            if (qEnvironmentVariable("GW_REQUIRE_SERVERS") == u"1")
                FAIL() << "no CUPS test queue but GW_REQUIRE_SERVERS=1: " << why.toStdString();
            GTEST_SKIP() << "no CUPS test queue: " << why.toStdString();
        }
        // The listener must be bound before the test adds its queue, because the queue's socket
        // URI is built from the listener's port.
        ASSERT_TRUE(listenInRange(printer_)) << "no free port in 47150..47199";
        const QString error = cups_.start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Points libcups at the test's own scheduler. TearDown clears it again, so later tests in
        // the same process are not sent there.
        useScheduler(CupsScheduler::address().toUtf8());
    }

    void TearDown() override { useScheduler({}); }

    // libcups keeps the server it used (and its connection) until it is told again.
    static void useScheduler(const QByteArray& address)
    {
        if (address.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", address);
        // Passing null makes libcups fall back to its default server lookup, which reads
        // CUPS_SERVER, so the environment change just made takes effect.
        cupsSetServer(nullptr);
    }

    QTcpServer printer_;
    CupsScheduler cups_;
    CustomerDisplay display_{{}};
    // display_ is declared before devices_, which is built from it, so the display is constructed
    // first and destroyed last.
    DevicePrinterChannels devices_{codesFile_, display_};
};

TEST_F(RawQueuePrintTest, ReceiptQueueGetsExactlyTheEscPosBytes)
{
    const QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(printer_.serverPort());
    // An empty string from addRawQueue means the queue was added; comparing as std::string prints
    // the error text if it was not. The queue name matches the receipt-printer names in
    // IsReceiptPrinter, so the engine sends raw bytes to it.
    ASSERT_EQ(cups_.addRawQueue(u"EPSON_TM_T88"_qs, uri, true).toStdString(), "");
    setCode(u"PRTINIT"_qs, u"27,64"_qs);
    setCode(u"SCHUBLADE_LONG_PULSE"_qs, u"27,112,0,250,250"_qs);
    const QString big = codes_.PrinterCode(u"DOPPELT_HOCH_BREIT"_qs);
    const QString normal = codes_.PrinterCode(u"DOPPELT_HOCH_BREIT_AUS"_qs);
    DevicePrintEngine e = engine(devices_);

    const PrintResult result = e.MyPrint({u"WIN:EPSON_TM_T88"_qs,
                                          {big + u"Tisch 4"_qs + normal, u"2x Käsespätzle 9,80 €"_qs,
                                           codes_.PrinterCode(u"SCHUBLADE_LONG_PULSE"_qs)}});
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // Every job is framed the same way: the PRTINIT code set above, then the character-table
    // command, and at the end the cut code with a line end.
    const QByteArray init = Bytes({27, 64, 27, 116, 19});
    const QByteArray cut = Bytes({29, 86, 49}) + "\r\n";
    // The size codes are not set here, so they come from the code table as it stands, and the
    // expected bytes pin those values. Non-ASCII letters and the euro sign arrive as single bytes.
    const QByteArray expected = init + Bytes({27, 33, 48}) + "Tisch 4" + Bytes({27, 33, 0}) + "\r\n"  //
                                + "2x K" + Bytes({132}) + "sesp" + Bytes({132}) + "tzle 9,80 " + Bytes({213}) + "\r\n"
                                + Bytes({27, 112, 0, 250, 250}) + cut;
    // Comparing hex strings makes a mismatch show byte by byte.
    EXPECT_EQ(ReceiveJob(printer_).toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(operator_.messageTexts().isEmpty());

    // A queue the print system does not know: the operator is told and the default queue prints.
    ASSERT_TRUE(e.MyPrint({u"WIN:Theke"_qs, {u"Bon 2"_qs}}).ok);
    EXPECT_EQ(operator_.messageTexts(), QStringList{u"Die Druckausgabe konnte nicht auf 'Theke' umgestellt werden. "
                                                    "Ausdruck erfolgt auf Standarddrucker."_qs});
    // The fallback job reaches the same listener, so the default queue here is the one added
    // above.
    EXPECT_EQ(ReceiveJob(printer_).toHex(' '), (init + "Bon 2\r\n" + cut).toHex(' '));
}

}  // namespace
