// Receipts at the table end to end on every engine: a touch handheld whose belt printer is ticked
// settles its table in cash, and the paper that came out of its printer in omsim is the golden one.
#include "road_fixture.h"

#include "testsupport/golden_file.h"

#include <QJsonArray>

namespace {

class BeltRoad : public RoadFixture {
protected:
    BeltRoad() : RoadFixture(27700) {}

    void beforeGatewayStarts(const DemoInstallation& files) override
    {
        files.setIni("ORDERMAN", "GUERTELDRUCKER1", "JA");  // the first handheld's row: Vroni's MAX
    }

    void addByNumber(SimulatedWaiter& waiter, const QString& artnr)
    {
        ASSERT_FALSE(waiter.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty()) << qPrintable(log());
        ASSERT_FALSE(waiter.act({{"cmd", "numpad"}, {"text", artnr}}).isEmpty()) << qPrintable(log());
    }
};

TEST_P(BeltRoad, TouchHandheldWithItsBeltPrinterSettlesInCashAndGetsTheReceiptAtTheTable)
{
    SimulatedWaiter max(*station, kMax);
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}, {"bluetooth", true}}).isEmpty()) << qPrintable(log());
    ASSERT_TRUE(log().contains("Gürteldrucker-Ansteuerung aktiviert")) << qPrintable(log());
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty());
    ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", "12"}}).isEmpty());
    addByNumber(max, "101");
    addByNumber(max, "802");
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", " Bestellen "}}).isEmpty());
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Kassieren"}}, "numpad").isEmpty());
    ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", "12"}}).isEmpty());

    const QJsonObject paid = max.act({{"cmd", "touch"}, {"button", "  BAR  "}}, "message");
    EXPECT_EQ(paid.value("message").toObject().value("title").toString(), "Buchung OK") << qPrintable(log());
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM kass WHERE betrag = 870 AND zahlart = 'BAR'"), 1);

    // At the table, not on the till's printer.
    EXPECT_FALSE(archives().contains(QStringLiteral("BON.TXT"))) << qPrintable(archives().join(' '));
    ExpectGoldenFile(QStringLiteral(GW_SOURCE_DIR "/tests/e2e/golden/belt_road_cash.txt"), beltPaperText(paid));
}

GW_INSTANTIATE_FOR_ENGINES(BeltRoad);

}  // namespace
