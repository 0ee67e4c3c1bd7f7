/*
 * Prints through DevicePrintEngine to TCP targets on the local machine. A listening QTcpServer
 * plays the printer, and the bytes it receives are compared with those a serial printer would get.
 * A port nobody listens on must make the print fail with one critical operator message.
 */
#include "printing/customer_display.h"
#include "printing/device_printer_channels.h"
#include "printing/printing_fixture_test.h"


namespace {

class NetworkPrintTest : public PrintingTest {
protected:
    CustomerDisplay display_{{}};
    // Declared after display_, so display_ is already constructed when it is handed to the
    // channels.
    DevicePrinterChannels devices_{codesFile_, display_};
};

TEST_F(NetworkPrintTest, NetworkPrinterGetsTheSameBytesAsASerialOne)
{
    QTcpServer printer;
    // Port 0 lets the system pick a free port, which is then read back with serverPort().
    ASSERT_TRUE(printer.listen(QHostAddress::LocalHost, 0));
    setCode(u"PRTINIT"_qs, u"27,64"_qs);
    DevicePrintEngine e = engine(devices_);

    const QString target = QStringLiteral("TCP:127.0.0.1:%1").arg(printer.serverPort());
    const PrintResult result = e.MyPrint({target, {u"Tisch 7"_qs, u"2 Bier à 4,20 €"_qs}});
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const QByteArray received = ReceiveJob(printer);
    // "à" is 133 in code page 858 (224 there is "Ó").
    const QByteArray expected = Bytes({27, 64, 27, 116, 19}) + "Tisch 7\r\n2 Bier " + Bytes({133}) + " 4,20 "
                                + Bytes({213}) + "\r\n" + Bytes({29, 86, 49}) + "\r\n";
    EXPECT_EQ(received.toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(pause_.waits.empty());  // the network does its own flow control
}

TEST_F(NetworkPrintTest, RefusedConnectionFailsWithAMessage)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    DevicePrintEngine e = engine(devices_);
    const QString target = QStringLiteral("TCP:127.0.0.1:%1").arg(closedPort);
    const PrintResult result = e.MyPrint({target, {u"x"_qs}});

    EXPECT_FALSE(result.ok);
    const auto messages = operator_.ofKind(ScriptedOperator::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, OperatorPort::Icon::Critical);
    EXPECT_TRUE(messages[0].text.startsWith(u"Fehler bei Druck auf "_qs + target + QStringLiteral("\r\n\r\nDas System meldet: ")))
        << messages[0].text.toStdString();
}

}  // namespace
