// Unit prices, customer discounts and bonus points on every engine, with the clock set.
#include "booking/bonus_points.h"
#include "booking/customer_discount.h"
#include "booking/sale_price.h"
#include "booking_fixture.h"
#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

namespace {

// Adds two articles and two happy-hour windows to the fixture. Article 10 carries a price for
// every rule, so each rule can be seen winning. Article 11 has only the normal price 500, so the
// fallbacks show.
class PriceRules : public BookingEngineTest {
protected:
    void SetUp() override
    {
        BookingEngineTest::SetUp();
        // Stops when the base setup skipped or failed, since the inserts below need the open
        // database and schema.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Offer until tomorrow; happy hour 1 17:00-19:00, 2 18:00-18:30.
        run("INSERT INTO artikel ( artnr, vkpreis, vkpreis2, perspreis, angpreis, angbis, ahpreis, happy1preis, "
            "happy2preis ) VALUES ( '10', 350, 330, 200, 300, '2024-03-06', 280, 250, 240 )");
        run("INSERT INTO artikel ( artnr, vkpreis, vkpreis2, perspreis, angpreis, angbis, ahpreis, happy1preis, "
            "happy2preis ) VALUES ( '11', 500, 0, 0, 0, '2024-03-06', 0, 0, 0 )");
        // This has no WHERE and relies on the fixture's single system row.
        run("UPDATE system SET happy1start = '17:00', happy1ende = '19:00', happy2start = '18:00', happy2ende = '18:30'");
    }
};

TEST_P(PriceRules, LaterRulesWinAsTheClockAndFlagsSay)
{
    struct Case {
        const char* what;
        const char* artnr;
        QTime at;
        int stufe;
        bool person, ausserhaus;
        qint32 price;
    };
    // The expected prices trace the precedence. At 18:15 on the 5th, the offer (300, valid until
    // the 6th), happy hour 1 (250) and happy hour 2 (240) all apply, and the last one wins. The
    // staff flag (200) or the take-away flag (280) replaces all of them, and staff wins when both
    // are set. For article 11, a price of 0 counts as no price.
    const Case cases[] = {
        {"happy hour 2 beats 1 and the offer", "10", QTime(18, 15), 1, false, false, 240},
        {"happy hour 1 alone", "10", QTime(18, 45), 1, false, false, 250},
        {"window end is inclusive to the minute", "10", QTime(19, 0, 59), 1, false, false, 250},
        {"offer outside the happy hours", "10", QTime(12, 0), 1, false, false, 300},
        {"staff price, happy hours ignored", "10", QTime(18, 15), 1, true, false, 200},
        {"take-away price, happy hours ignored", "10", QTime(18, 15), 1, false, true, 280},
        {"staff wins over take-away", "10", QTime(18, 15), 1, true, true, 200},
        {"no staff, take-away or happy price: the normal one, never 0", "11", QTime(18, 15), 1, true, false, 500},
        {"happy price 0 means none", "11", QTime(18, 15), 1, false, false, 500},
        {"second level without its own price keeps the normal one", "11", QTime(12, 0), 2, false, false, 500},
    };
    for (const Case& c : cases) {
        clock.set(QDateTime(QDate(2024, 3, 5), c.at));
        // Each case changes only the time of day. The date stays 5 March, one day before the offer
        // ends.
        const SalePrice p = GetVkPreis(db, clock, c.artnr, c.stufe, c.person, c.ausserhaus);
        ASSERT_TRUE(p.result.ok()) << c.what << ": " << p.result.text().toStdString();
        EXPECT_EQ(p.price, c.price) << c.what;
    }
}

TEST_P(PriceRules, OfferEndsOnItsDateAndSecondLevelApplies)
{
    // Empty window times switch off both happy hours, leaving the offer as the only rule that
    // could lower the price.
    run("UPDATE system SET happy1start = '', happy1ende = '', happy2start = '', happy2ende = ''");
    clock.set(QDateTime(QDate(2024, 3, 6), QTime(12, 0)));  // the offer's end date itself
    // On 6 March, the angbis date itself, the normal 350 is expected instead of the offer's 300,
    // so the offer does not cover its end date. Level 2 takes vkpreis2.
    EXPECT_EQ(GetVkPreis(db, clock, "10").price, 350);
    EXPECT_EQ(GetVkPreis(db, clock, "10", 2).price, 330);
}

TEST_P(PriceRules, WindowOverMidnightApplies)
{
    run("UPDATE system SET happy1start = '22:00', happy1ende = '02:00', happy2start = '', happy2ende = ''");
    // An offer price of 0 removes the offer, so outside the window the normal 350 shows.
    run("UPDATE artikel SET angpreis = 0 WHERE artnr = '10'");
    // With the start after the end, the window wraps past midnight: 23:30 and 01:59 fall inside
    // it, and 02:01 is past its end minute.
    for (const auto& [at, price] : {std::pair{QTime(23, 30), 250}, {QTime(1, 59), 250}, {QTime(2, 1), 350}}) {
        clock.set(QDateTime(QDate(2024, 3, 5), at));
        EXPECT_EQ(GetVkPreis(db, clock, "10").price, price) << at.toString().toStdString();
    }
}

TEST_P(PriceRules, UnknownArticleAndPriceBeyond32BitsFail)
{
    EXPECT_FALSE(GetVkPreis(db, clock, "nope").result.ok());
    if (GetParam().engine == DbEngine::Sqlite) {  // only the file's integers hold more than 32 bits
        // 3,000,000,000 exceeds the 32-bit maximum of 2,147,483,647. The read must fail and report
        // price 0 rather than a truncated value.
        run("UPDATE artikel SET vkpreis = 3000000000 WHERE artnr = '11'");
        const SalePrice p = GetVkPreis(db, clock, "11");
        EXPECT_FALSE(p.result.ok());
        EXPECT_EQ(p.price, 0);
    }
}

TEST_P(PriceRules, CustomerDiscountRoundsHalvesToEvenAndLeavesOtherReasonsAlone)
{
    run("INSERT INTO kunden ( kdnr, rabsatz ) VALUES ( 42, 10 ), ( 43, 0 )");
    // NR's rabatt flag is false, which marks the article as not discountable.
    run("INSERT INTO artikel ( artnr, vkpreis, rabatt ) VALUES ( 'NR', 900, ? )", {false});
    struct Row {
        const char* artnr;
        qint32 opreis, rabatt;
        const char* rabgrund;
        qint32 gast;
    };
    const Row rows[] = {
        {"A1", 455, 0, "", 1},        // 45.5 → 46
        {"A2", 445, 0, "", 1},        // 44.5 → 44
        {"A3", 1000, 100, "Chef", 1}, // another reason: untouched
        {"$$$GS", 2000, 0, "", 1},    // voucher: untouched
        {"NR", 900, 0, "", 1},        // article not discountable
        {"A4", 1000, 0, "", 2},       // other guest
        // Payments, payouts and vouchers are no sale: 5.00 paid out stays 5.00.
        {"$$$AUSLAGE", 500, 0, "", 1}, {"$$BAR", -300, 0, "", 1}, {"$$$FGS", -1000, 0, "", 1},
        {"$$$EZGS", 2500, 0, "", 1},
    };
    // epreis starts as opreis minus the existing discount, so A3 enters at 900.
    for (const Row& r : rows)
        run("INSERT INTO bestellung ( tisch, artnr, opreis, epreis, rabatt, rabgrund, gast ) VALUES ( 5, ?, ?, ?, ?, ?, ? )",
            {r.artnr, r.opreis, r.opreis - r.rabatt, r.rabatt, r.rabgrund, r.gast});

    ScriptedOperator op;
    const CustomerDiscountOutcome set = KundenRabattSetzen(db, op, 5, 1, 42);
    ASSERT_TRUE(set.result.ok()) << set.result.text().toStdString();
    // Three positions are set: A1, A2 and NR. NR gets kdnr 42 at its full price. A3, the voucher,
    // the payments and guest 2's A4 are skipped and keep kdnr 0.
    EXPECT_EQ(set.positionsSet, 3);
    struct Expected {
        const char* artnr;
        qint32 epreis, rabatt;
        const char* rabgrund;
        qint32 kdnr;
    };
    auto check = [&](const Expected& e) {
        Rows r = db.query("SELECT epreis, rabatt, rabgrund, kdnr FROM bestellung WHERE artnr = ?", {e.artnr});
        ASSERT_TRUE(r.next()) << e.artnr;
        EXPECT_EQ(r.integer("epreis"), e.epreis) << e.artnr;
        EXPECT_EQ(r.integer("rabatt"), e.rabatt) << e.artnr;
        EXPECT_EQ(r.text("rabgrund"), e.rabgrund) << e.artnr;
        EXPECT_EQ(r.integer("kdnr"), e.kdnr) << e.artnr;
    };
    // A1: 455 − 46 = 409. A2: 445 − 44 = 401, with the half rounded down to the even 44.
    for (const Expected& e : {Expected{"A1", 409, 46, "Kundenrabatt", 42}, {"A2", 401, 44, "Kundenrabatt", 42},
                              {"A3", 900, 100, "Chef", 0}, {"$$$GS", 2000, 0, "", 0}, {"NR", 900, 0, "", 42},
                              {"A4", 1000, 0, "", 0}, {"$$$AUSLAGE", 500, 0, "", 0}, {"$$BAR", -300, 0, "", 0},
                              {"$$$FGS", -1000, 0, "", 0}, {"$$$EZGS", 2500, 0, "", 0}})
        check(e);

    // A customer without discount (or one that does not exist) restores the list price.
    ASSERT_TRUE(KundenRabattSetzen(db, op, 5, 0, 43).result.ok());
    // Guest 0 in this call reaches every guest at table 5, so A4 now gets kdnr 43 as well. A3
    // keeps its own reason and kdnr 0.
    for (const Expected& e : {Expected{"A1", 455, 0, "", 43}, {"A2", 445, 0, "", 43}, {"A3", 900, 100, "Chef", 0},
                              {"A4", 1000, 0, "", 43}})
        check(e);
    // Neither call asked the operator anything or showed any message.
    EXPECT_TRUE(op.interactions().empty());
}

TEST_P(PriceRules, FailedPositionUpdateIsToldAndTheOthersGoOn)
{
    run("INSERT INTO kunden ( kdnr, rabsatz ) VALUES ( 42, 10 )");
    run("INSERT INTO bestellung ( tisch, artnr, opreis, epreis ) VALUES ( 5, 'X', 100, 100 ), ( 5, 'Y', 200, 200 )");
    // The engine refuses X's discounted price.
    if (GetParam().engine == DbEngine::Sqlite)
        run("CREATE TRIGGER refuse_x BEFORE UPDATE ON bestellung WHEN NEW.epreis = 90 "
            "BEGIN SELECT RAISE(ABORT, 'Position gesperrt'); END");
    else
        run("ALTER TABLE bestellung ADD CONSTRAINT position_gesperrt CHECK (epreis <> 90)");
    ScriptedOperator op;
    // 10 % off X gives 90, which the trigger or check refuses. Y's 180 goes through, so the run
    // counts one failure and one success instead of stopping at X.
    const CustomerDiscountOutcome out = KundenRabattSetzen(db, op, 5, 0, 42);
    EXPECT_EQ(out.positionsSet, 1);
    EXPECT_EQ(out.positionsFailed, 1);
    ASSERT_EQ(op.messageTexts().size(), 1);
    // The message starts with the fixed text and CR LF, and the next check requires more text
    // after it.
    EXPECT_TRUE(op.messageTexts()[0].startsWith("Kundenrabatt nicht zur Position gespeichert.\r\n"));
    EXPECT_GT(op.messageTexts()[0].size(), QString("Kundenrabatt nicht zur Position gespeichert.\r\n").size());
    // The refused update leaves X at its old price.
    EXPECT_EQ(scalar("SELECT epreis AS v FROM bestellung WHERE artnr = 'X'"), 100);
    EXPECT_EQ(scalar("SELECT epreis AS v FROM bestellung WHERE artnr = 'Y'"), 180);
}

TEST_P(PriceRules, BonusPointsPerVisitAndPerAmount)
{
    struct Case {
        int system, minums, prodm, punkte;
        qint32 betrag, points;
        bool fits = true;
    };
    // System 2 gives bonuspunkte for each full bonusprodm euros: 29.99 holds two full 10s, so 2 ×
    // 1 = 2, and 9.99 holds none. System 1 gives one point once the amount reaches bonusminums,
    // inclusive, even with bonuspunkte 0. System 0 gives none.
    const Case cases[] = {
        {2, 0, 10, 1, 2999, 2},      // 29.99 at one point per 10 euros
        {2, 0, 10, 3, 999, 0},
        {2, 0, 0, 1, 5000, 0},       // no step: no points, no division by zero
        {1, 1500, 0, 0, 1500, 1},
        {1, 1500, 0, 0, 1499, 0},
        {0, 0, 10, 1, 99999, 0},
        {2, 0, 1, 2000000000, 200000, 0, false},  // 4e12 points do not fit 32 bits
    };
    for (const Case& c : cases) {
        run("UPDATE system SET bonussystem = ?, bonusminums = ?, bonusprodm = ?, bonuspunkte = ?",
            {c.system, c.minums, c.prodm, c.punkte});
        const BonusPoints p = GetBonusPunkte(db, c.betrag);
        // In the last case, 200000 cents are 2000 one-euro steps at 2,000,000,000 points each.
        // Only the failure is checked, not the points value.
        if (!c.fits) {
            EXPECT_FALSE(p.result.ok());
            continue;
        }
        ASSERT_TRUE(p.result.ok()) << p.result.text().toStdString();
        EXPECT_EQ(p.points, c.points) << c.system << " " << c.betrag;
    }
}

GW_INSTANTIATE_FOR_ENGINES(PriceRules);

}  // namespace
