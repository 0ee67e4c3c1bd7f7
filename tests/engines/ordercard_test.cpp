// Ordercard reads on every engine: the card's customer is created once and becomes the session's
// customer and table; a customer that cannot be created opens nothing.
#include "handheld_checkout_fixture.h"
#include "orders/ordercard.h"

namespace {

class OrdercardTest : public HandheldCheckoutFixture {
protected:
    OrdercardReading reading() { return {db, clock, screens, record()}; }
};

TEST_P(OrdercardTest, AnUnknownCardCreatesItsCustomerOnceAndOpensTheScreenAsked)
{
    max.numpadPurpose = NumpadPurpose::Table;
    reading().Read(max, 128, "700123");
    const qint64 kdnr = scalar("SELECT kdnr AS v FROM kunden WHERE cardno = '700123' AND name = 'Ordercard 700123'");
    EXPECT_GT(kdnr, 0);
    EXPECT_EQ(max.customerNumber, kdnr);
    EXPECT_EQ(max.table, kdnr);
    EXPECT_EQ(max.screen, TouchScreen::Order);

    max.numpadPurpose = NumpadPurpose::Checkout;
    reading().Read(max, 128, "700123");
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kunden WHERE cardno = '700123'"), 1);
    EXPECT_EQ(max.customerNumber, kdnr);
    EXPECT_EQ(max.screen, TouchScreen::Checkout);
}

TEST_P(OrdercardTest, ACustomerThatCannotBeCreatedOpensNothing)
{
    // The number range hands out a number a customer already has.
    run("INSERT INTO kunden ( kdnr, name, cardno ) VALUES ( 1 , 'Alt' , '1' )");
    max.numpadPurpose = NumpadPurpose::Table;
    reading().Read(max, 128, "700999");
    EXPECT_EQ(max.customerNumber, 0);
    EXPECT_EQ(max.table, 0);
    EXPECT_EQ(max.screen, TouchScreen::MainMenu);
    EXPECT_EQ(lastMessageOf(max), "ShowMessage(68, \"ACHTUNG\", \"Ordercard: Kunde nicht angelegt\")");
}

TEST_P(OrdercardTest, TimeOutAndCancelReturnToTheMainMenu)
{
    for (const qint32 code : {0, 1}) {
        max.screen = TouchScreen::Other;
        reading().Read(max, code, {});
        EXPECT_EQ(max.screen, TouchScreen::MainMenu);
    }
    EXPECT_EQ(lines, QStringList({"Timeout bei Warten auf Ordercard", "Warten auf Ordercard abgebrochen"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kunden WHERE name LIKE 'Ordercard%'"), 0);
}

GW_INSTANTIATE_FOR_ENGINES(OrdercardTest);

}  // namespace
