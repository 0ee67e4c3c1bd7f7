// Stock movements of sold positions on every engine, inside a booking transaction.
#include "booking/side_dish_list.h"
#include "booking/stock_movements.h"
#include "booking_fixture.h"
#include "platform/read_once.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Fixture for sale stock. Supplier 4 supplies ingredients 1 and 3. BIER takes ingredient 1. PIZZA
// keeps its own stock of 30 and a recipe of 0.25 of ingredient 2 and 0.1 of ingredient 3.
// Side-dish list 12 takes 0.1 of ingredient 12, and list 2 takes 5 of ingredient 3.
class SaleStock : public BookingEngineTest {
protected:
    void SetUp() override
    {
        BookingEngineTest::SetUp();
        // Stops when the base setup skipped the engine or failed, so no seeding runs without a
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO lief ( linr, name1 ) VALUES ( 4, 'Brauerei Huber' )");
        run("INSERT INTO zutaten ( zutnr, zutbez, typ, linr, bestand ) VALUES "
            "( 1, 'Bier vom Fass', 2, 4, 100 ), ( 2, 'Mehl', 0, 0, 50 ), ( 3, 'Käse', 0, 4, 20 ), ( 12, 'Zwiebel', 0, 0, 10 )");
        run("INSERT INTO artikel ( artnr, artbez, typ, zutnr ) VALUES ( 'BIER', 'Bier 0,5', 1, 1 )");
        run("INSERT INTO artikel ( artnr, artbez, lagfue, bestand ) VALUES ( 'PIZZA', 'Pizza', ?, 30 )", {true});
        run("INSERT INTO artzut ( artnr, zutnr, menge ) VALUES ( 'PIZZA', 2, 0.25 ), ( 'PIZZA', 3, 0.1 )");
        run("INSERT INTO belzut ( belnr, zutnr, menge ) VALUES ( 12, 12, 0.1 ), ( 2, 3, 5 )");
    }

    // The positions in one booking transaction, as the receipt books them.
    StockOutcome book(const QList<StockPosition>& positions)
    {
        // One transaction for all positions. Each position is booked for receipt 77 into a shared
        // log, and operator messages are collected. The loop stops at the first failure, and the
        // log is written only after every position has succeeded. The whole transaction then
        // commits or rolls back.
        EXPECT_TRUE(db.begin().ok());
        SaleStockLog log;
        StockOutcome out;
        for (const StockPosition& p : positions) {
            StockOutcome one = BookSaleStock(*ctx, 77, stamp, p, log);
            out.operatorMessages << one.operatorMessages;
            out.result = one.result;
            if (!out.result.ok())
                break;
        }
        if (out.result.ok())
            out.result = log.write(db);
        EXPECT_TRUE(out.result.ok() ? db.commit().ok() : db.rollback().ok());
        return out;
    }
    StockOutcome book(const StockPosition& p) { return book(QList<StockPosition>{p}); }

    // The engine refuses a stock count of `table` below zero, as a locked row would be refused.
    void refuseNegativeStock(const QString& table)
    {
        // SQLite cannot add a constraint to an existing table, so a trigger aborts the update
        // there. Other engines get a CHECK constraint.
        if (GetParam().engine == DbEngine::Sqlite)
            run("CREATE TRIGGER no_negative_" + table + " BEFORE UPDATE OF bestand ON " + table
                + " WHEN NEW.bestand < 0 BEGIN SELECT RAISE(ABORT, 'Bestand gesperrt'); END");
        else
            run("ALTER TABLE " + table + " ADD CONSTRAINT no_negative_" + table + " CHECK (bestand >= 0)");
    }

    // Reads an ingredient's stock as a floating-point value.
    double stockOf(int zutnr) { return real("SELECT bestand AS v FROM zutaten WHERE zutnr = ?", {zutnr}); }

    const QDateTime stamp{QDate(2024, 3, 5), QTime(18, 15, 0)};
};

// Booking BIER takes 0.5 from ingredient 1, from 100 down to 99.5. It writes one ingredient log
// row carrying the supplier's name and no article log row.
TEST_P(SaleStock, IngredientArticleMovesItsIngredientByVolume)
{
    const StockOutcome out = book({"BIER", "Bier 0,5", 2, 500, ""});
    ASSERT_TRUE(out.result.ok()) << out.result.text().toStdString();
    EXPECT_DOUBLE_EQ(stockOf(1), 99.5);
    Rows log = db.query("SELECT datumzeit, bunr, typ, zutnr, zutbez, menge, kanr, kaname, linr, liname, txt FROM lagiozut");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.dateTime("datumzeit"), stamp);
    EXPECT_EQ(log.integer("bunr"), 77);
    EXPECT_EQ(log.integer("typ"), 2);
    EXPECT_EQ(log.text("zutbez"), "Bier vom Fass");
    EXPECT_DOUBLE_EQ(log.number("menge"), -0.5);
    EXPECT_EQ(log.integer("kanr"), 7);
    EXPECT_EQ(log.text("kaname"), "");  // this log row carries no waiter name
    EXPECT_EQ(log.text("liname"), "Brauerei Huber");
    EXPECT_EQ(log.text("txt"), "VERKAUF");
    EXPECT_FALSE(log.next());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagio"), 0);
}

// For three pizzas, the article stock goes from 30 to 27. Ingredient 2 loses 3 × 0.25 = 0.75,
// ingredient 3 loses 3 × 0.1 = 0.3, and ingredient 12 loses 3 × 2 × 0.1 = 0.6. That gives three
// ingredient log rows, each carrying the cashier name Anna.
TEST_P(SaleStock, OwnStockRecipeAndSideDishesCountFirst)
{
    // Three pizzas, each with two portions of side dish 12: the list is count first.
    const QString sides = BuildSideDishList({{2, 12}});
    // The builder writes the portion count before the list number, then a semicolon.
    ASSERT_EQ(sides, "2x12;");
    const StockOutcome out = book({"PIZZA", "Pizza", 3, 0, sides});
    ASSERT_TRUE(out.result.ok()) << out.result.text().toStdString();
    EXPECT_TRUE(out.operatorMessages.isEmpty());
    EXPECT_DOUBLE_EQ(real("SELECT bestand AS v FROM artikel WHERE artnr = 'PIZZA'"), 27);
    EXPECT_DOUBLE_EQ(stockOf(2), 49.25);
    EXPECT_DOUBLE_EQ(stockOf(3), 19.7);  // side dish 2 (5 of ingredient 3) is not touched
    EXPECT_DOUBLE_EQ(stockOf(12), 9.4);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagio WHERE artnr = 'PIZZA' AND menge = -3 AND txt = 'VERKAUF'"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut"), 3);
    EXPECT_DOUBLE_EQ(real("SELECT menge AS v FROM lagiozut WHERE zutnr = 12"), -0.6);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut WHERE kaname = 'Anna'"), 3);
}

// The article stock is 1 and three are sold, so the constraint refuses the drop to -2. The booking
// still commits: the article stock stays 1 and the operator gets one message. The article log row,
// both recipe rows and the take of ingredient 2 are still kept.
TEST_P(SaleStock, RefusedArticleDecrementKeepsTheTransactionAndIsToldAfterwards)
{
    refuseNegativeStock("artikel");
    run("UPDATE artikel SET bestand = 1 WHERE artnr = 'PIZZA'");
    const StockOutcome out = book({"PIZZA", "Pizza", 3, 0, ""});
    ASSERT_TRUE(out.result.ok()) << out.result.text().toStdString();
    ASSERT_EQ(out.operatorMessages.size(), 1);
    EXPECT_TRUE(out.operatorMessages[0].startsWith(
        "Artikelbestand für Artikel PIZZA nicht aktualisiert. Bitte manuell korrigieren.\r\n"))
        << out.operatorMessages[0].toStdString();
    EXPECT_DOUBLE_EQ(real("SELECT bestand AS v FROM artikel WHERE artnr = 'PIZZA'"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagio"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut"), 2);
    EXPECT_DOUBLE_EQ(stockOf(2), 49.25);
}

// Without the ingredient log table, writing the log fails with its prefix. The rollback returns
// ingredient 2 to 50 and the article to 30, which shows the stock updates ran in the same
// transaction.
TEST_P(SaleStock, FailingLogFailsWithItsPrefixAndRollsBack)
{
    run("DROP TABLE lagiozut");
    const StockOutcome out = book({"PIZZA", "Pizza", 1, 0, ""});
    EXPECT_FALSE(out.result.ok());
    EXPECT_TRUE(out.result.text().startsWith("Fehler beim Speichern des Lagerprotokolls 1: "))
        << out.result.text().toStdString();
    EXPECT_DOUBLE_EQ(stockOf(2), 50);
    EXPECT_DOUBLE_EQ(real("SELECT bestand AS v FROM artikel WHERE artnr = 'PIZZA'"), 30);
}

// The stock write changes no column that the booking reads of an article or an ingredient, so
// positions of the same article read it and its ingredients once, and the log rows go in together.
TEST_P(SaleStock, PositionsOfOneArticleReadItOnceAndLogTogether)
{
    QStringList statements;
    db.setStatementTrace([&](const QString& sql) { statements << sql; });
    StockOutcome out;
    {
        // Scope for the ReadOnce object; it ends before the trace is switched off.
        const ReadOnce lookups(db);
        // Four pizzas over three positions take the article from 30 to 26 and ingredient 3 by 4 ×
        // 0.1 = 0.4. They give 3 article log rows and 7 ingredient log rows: two recipe rows for
        // each position plus one side-dish row.
        out = book({{"PIZZA", "Pizza", 1, 0, ""}, {"PIZZA", "Pizza", 2, 0, "1x12;"}, {"PIZZA", "Pizza", 1, 0, ""}});
    }
    db.setStatementTrace({});
    ASSERT_TRUE(out.result.ok()) << out.result.text().toStdString();
    const QString all = statements.join("\n");
    // The patterns are regular expressions, so the parentheses are escaped. Each one must match
    // exactly one statement.
    for (const char* once : {"FROM artikel WHERE artnr = 'PIZZA'", "FROM zutaten WHERE zutnr = 3",
                             "INSERT INTO lagio \\(", "INSERT INTO lagiozut \\("})
        EXPECT_EQ(statements.filter(QRegularExpression(once)).size(), 1) << once << "\n" << all.toStdString();
    // Seven takes of ingredient stock: on PostgreSQL the recipes' in one round trip, the side dish's in another.
    EXPECT_EQ(statements.filter("UPDATE zutaten").size(), GetParam().engine == DbEngine::PostgreSql ? 2 : 7);
    EXPECT_DOUBLE_EQ(real("SELECT bestand AS v FROM artikel WHERE artnr = 'PIZZA'"), 26);
    EXPECT_DOUBLE_EQ(stockOf(3), 19.6);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagio WHERE artnr = 'PIZZA'"), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut"), 7);
}

// A booking reads its articles, recipes, side-dish lists, ingredients and suppliers with one
// statement a table, and books as it would with a read for each.
TEST_P(SaleStock, ABookingReadsItsStockWithOneStatementATable)
{
    // Ingredient 3 loses 3 × 0.1 from the recipes and 2 × 5 from side dish 2, giving 20 - 10.3 =
    // 9.7. The 7 log rows are 4 from the first position, 1 from the beer and 2 from the last
    // pizza. Four of them are for supplier 4's ingredients 1 and 3.
    const QList<StockPosition> positions{
        {"PIZZA", "Pizza", 2, 0, "1x12;1x2;"}, {"BIER", "Bier 0,5", 1, 500, ""}, {"PIZZA", "Pizza", 1, 0, ""}};
    QStringList reads;
    db.setStatementTrace([&](const QString& sql) {
        if (sql.startsWith("SELECT"))
            reads << sql;
    });
    StockOutcome out;
    {
        const ReadOnce lookups(db);
        // Reads the stock data of all positions before the booking reads anything itself.
        ReadSaleStockTogether(db, positions);
        out = book(positions);
    }
    db.setStatementTrace({});
    ASSERT_TRUE(out.result.ok()) << out.result.text().toStdString();
    // Each of the five tables must be read by exactly one SELECT.
    for (const QString table : {"artikel", "artzut", "belzut", "zutaten", "lief"})
        EXPECT_EQ(reads.filter(" FROM " + table + " WHERE ").size(), 1) << table.toStdString() << "\n"
                                                                         << reads.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(stockOf(1), 99.5);
    EXPECT_DOUBLE_EQ(stockOf(3), 9.7);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut"), 7);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut WHERE liname = 'Brauerei Huber'"), 4);
}

// A refused take of ingredient stock fails the booking with the prefix of where it came from,
// though the takes go in together after the last position.
TEST_P(SaleStock, RefusedIngredientTakeFailsWithItsSourceAndRollsBack)
{
    // Each case empties one ingredient, so the constraint refuses its take. The prefix number
    // tells the recipe takes (1) from the side-dish takes (2). Ingredient 3 staying at 20 and the
    // empty log show the rollback.
    refuseNegativeStock("zutaten");
    struct Case {
        const char* name;
        int emptied;  // the ingredient without stock
        const char* prefix;
    };
    for (const Case& c : {Case{"recipe", 2, "Fehler beim Aktualisieren der Zutaten-Bestände 1: "},
                          Case{"side dish", 12, "Fehler beim Aktualisieren der Zutaten-Bestände 2: "}}) {
        SCOPED_TRACE(c.name);
        run("UPDATE zutaten SET bestand = 0 WHERE zutnr = ?", {c.emptied});
        const StockOutcome out = book({{"PIZZA", "Pizza", 1, 0, ""}, {"PIZZA", "Pizza", 1, 0, "1x12;"}});
        EXPECT_FALSE(out.result.ok());
        EXPECT_TRUE(out.result.text().startsWith(c.prefix)) << out.result.text().toStdString();
        EXPECT_DOUBLE_EQ(stockOf(3), 20);
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut"), 0);
        // Puts stock back on the emptied ingredient so the next case reaches its own failure.
        run("UPDATE zutaten SET bestand = 50 WHERE zutnr = ?", {c.emptied});
    }
}

TEST_P(SaleStock, DamagedSideDishListFailsTheBooking)
{
    // The list "2x;" has a count but no list number, so it fails with the side-dish prefix before
    // any article log row is written.
    const StockOutcome out = book({"PIZZA", "Pizza", 1, 0, "2x;"});
    EXPECT_FALSE(out.result.ok());
    EXPECT_TRUE(out.result.text().startsWith("Fehler beim Aktualisieren der Zutaten-Bestände 2: "));
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagio"), 0);
}

// Runs every test above once for each database engine.
GW_INSTANTIATE_FOR_ENGINES(SaleStock);

}  // namespace
