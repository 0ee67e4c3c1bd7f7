// Sending a handheld's order pad to its table, on every engine: the rows written, the prices, the
// side dishes, the lines that cannot be sent and the kitchen tickets that follow.
#include "gateway/handheld_session.h"
#include "kitchen_fixture.h"
#include "orders/send_order.h"
#include "orders/unsent_lines.h"
#include "testsupport/engine_test_target.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The handheld that sends in most tests; it is also the oman value that marks its lines on the
// pad.
constexpr qint32 kHandheld = 7;

// A pad line of table `omanscr`.
struct Line {
    QString artnr;
    int menge = 1;
    QString kueinfo = {};
    QString belnrinfo = {};
    // The pad's own text, which the sent row replaces with the article's name.
    QString artbez = QStringLiteral("vom Block");
};

class SendOrderTest : public KitchenTillTest {
protected:
    void SetUp() override
    {
        KitchenTillTest::SetUp();
        // Skips the setup when the till could not be built or an earlier step has already failed.
        if (!till || IsSkipped() || HasFailure())
            return;
        KitchenTill& t = *till;
        // Printer 1 is the kitchen and printer 3 the tap; the kueprt column of artgrp below points
        // the groups at them.
        t.printer({.drucker = 1, .name = "KUECHE"});
        t.printer({.drucker = 3, .name = "SCHANK"});
        t.setSystem("kuebonkellner", 1);
        // Waiter 3 is the session's waiter, so the kitchen ticket can show "3 - Vroni".
        t.run("INSERT INTO kassi ( kanr, name ) VALUES ( 3, 'Vroni' )");
        // artgrp, kueprt: 3 main dishes to the kitchen, 6 beverages to the tap.
        t.run("INSERT INTO artgrp ( artgrp, grpbez, kueprt ) VALUES ( 3, 'Hauptgerichte', 1 ), ( 6, 'Biere', 3 )");
        // The Schnitzel prices its side dishes by column preis2 and has a take-away price of 1300.
        // The Helles has no side-dish column and no take-away price.
        article("30", "Wiener Schnitzel", 3, 2, 1500, 1300);
        article("60", "Helles", 6, 0, 480, 0);
        t.run("INSERT INTO belaege ( belnr, belbez, preis1, preis2, preis3 ) "
              "VALUES ( 5, 'Pommes', 300, 250, 200 ), ( 7, 'Salat', 200, 150, 100 )");
        // Every status report is kept as "handheld:text" so tests can match it against statusOf.
        sender = std::make_unique<OrderSender>(t.db, t.clock, *t.tickets,
                                               [this](const QString& text, qint32 h) { status << statusOf(h, text); });
        session.handheld = kHandheld;
        session.table = 12;
        session.link.waiterNumber = 3;
        session.customerNumber = 1002;
    }

    static QString statusOf(qint32 handheld, const QString& text) { return QString::number(handheld) + ":" + text; }

    // Every article is booked to account 8400, which the first test reads back from the position.
    void article(const QString& artnr, const QString& artbez, int artgrp, int belpreis, int vkpreis, int ahpreis)
    {
        till->run("INSERT INTO artikel ( artnr, artbez, artgrp, belpreis, vkpreis, ahpreis, konto ) "
                  "VALUES ( ?, ?, ?, ?, ?, ?, 8400 )",
                  {artnr, artbez, artgrp, belpreis, vkpreis, ahpreis});
    }

    // Numbering continues after the lines the handheld already has on its pad: with two lines
    // there, the next one gets pos 3, so a second call appends to the pad.
    void pad(const QList<Line>& lines, qint32 handheld = kHandheld)
    {
        int pos = int(till->scalar("SELECT COUNT(*) AS v FROM omanscr WHERE oman = ?", {handheld}));
        for (const Line& l : lines)
            till->run("INSERT INTO omanscr ( oman, pos, artnr, artbez, menge, kueinfo, belaginfo, belnrinfo ) "
                      "VALUES ( ?, ?, ?, ?, ?, ?, '', ? )",
                      {handheld, ++pos, l.artnr, l.artbez, l.menge, l.kueinfo.isNull() ? QString("") : l.kueinfo,
                       l.belnrinfo.isNull() ? QString("") : l.belnrinfo});
    }

    QStringList padArticles(qint32 handheld = kHandheld)
    {
        QStringList out;
        Rows rows = till->db.query("SELECT artnr FROM omanscr WHERE oman = ? ORDER BY pos", {handheld});
        while (rows.next())
            out << rows.text("artnr");
        return out;
    }

    // Ordered by id, which is the order in which the positions were written.
    QStringList orderedArticles(int table)
    {
        QStringList out;
        Rows rows = till->db.query("SELECT artnr FROM bestellung WHERE tisch = ? ORDER BY id", {table});
        while (rows.next())
            out << rows.text("artnr");
        return out;
    }

    std::unique_ptr<OrderSender> sender;
    HandheldSession session;
    QStringList status;
};

// ---- the row ------------------------------------------------------------------------------------

TEST_P(SendOrderTest, WritesEveryColumnOfThePositionAndEmptiesThePad)
{
    till->channels.setUnavailable({"COM1"});  // the row stays unannounced, so haskuebon shows as written
    // Two Schnitzel with the comment rosa, and side dishes two of number 5 and one of number 7.
    pad({{"30", 2, "rosa", "2x5;1x7;", "Schnitzel vom Block"}});

    const SentOrder sent = sender->SendOrder(session);

    EXPECT_EQ(sent.positionsSent, 1);
    EXPECT_EQ(sent.positionsFailed, 0);
    EXPECT_TRUE(sent.allSent());
    EXPECT_EQ(sent.handheldText(), "Bon nicht gedruckt: KUECHE") << "the kitchen printer was off";
    EXPECT_TRUE(padArticles().isEmpty());
    Rows row = till->db.query("SELECT tisch, kompri, kanr, kdnr, konto, gast, artnr, artbez, artgrp, menge, epreis, "
                              "opreis, rabatt, rabgrund, kueprt, haskuebon, mark, payoman, kueinfo, belaginfo, "
                              "belnrinfo FROM bestellung");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.integer("tisch"), 12);
    EXPECT_TRUE(row.flag("kompri"));
    EXPECT_EQ(row.integer("kanr"), 3);
    EXPECT_EQ(row.integer("kdnr"), 1002);
    EXPECT_EQ(row.integer("konto"), 8400);
    EXPECT_EQ(row.integer("gast"), 0);
    EXPECT_EQ(row.text("artnr"), "30");
    EXPECT_EQ(row.text("artbez"), "Wiener Schnitzel") << "the article's name, not the pad's text";
    EXPECT_EQ(row.integer("artgrp"), 3);
    EXPECT_EQ(row.integer("menge"), 2);
    // 1500 for the article, plus two Pommes and one Salat from column preis2 (2 × 250 + 150), is
    // 2150.
    EXPECT_EQ(row.integer("epreis"), 1500 + 2 * 250 + 150);
    EXPECT_EQ(row.integer("opreis"), 1500 + 2 * 250 + 150);
    EXPECT_EQ(row.integer("rabatt"), 0);
    EXPECT_EQ(row.text("rabgrund"), "");
    EXPECT_FALSE(row.isNull("rabgrund"));
    EXPECT_EQ(row.integer("kueprt"), 1);
    EXPECT_FALSE(row.flag("haskuebon"));
    EXPECT_FALSE(row.flag("mark"));
    EXPECT_FALSE(row.flag("payoman"));
    EXPECT_EQ(row.text("kueinfo"), "rosa");
    EXPECT_EQ(row.text("belaginfo"), "2xPommes, Salat,");  // field reads come trimmed
    EXPECT_EQ(row.text("belnrinfo"), "2x5;1x7;");
    EXPECT_FALSE(row.next());
    // Printer 1 (KUECHE) is the only destination that failed, because its port was made
    // unavailable.
    EXPECT_EQ(sent.kitchen.failedDestinations, QList<int>{1});
    EXPECT_TRUE(status.contains(statusOf(kHandheld, " Save 2x Wiener Schnitzel ; rosa;2xPommes, Salat, ")))
        << status.join('\n').toStdString();
}

// ---- prices and side dishes ---------------------------------------------------------------------

struct SideDishCase {
    // belpreis selects the side-dish price column; machine is the belnrinfo expected back after
    // the rebuild.
    const char* name;
    int belpreis;
    QString belnrinfo;
    int epreis;
    QString belaginfo;  // as read back: trimmed
    QString machine;
};

// Each case is priced from its belpreis column. ByPrice1 is 1500 + 2 × 300 + 200 = 2300. A
// belpreis of 0 or 4 adds nothing, but the lists are still rebuilt. A number 0 ends the list, so
// "1x7;1x0;2x5;" keeps only Salat: 1500 + 150. An unknown number 99 is left out.
const SideDishCase kSideDishCases[] = {
    {"ByPrice2", 2, "2x5;1x7;", 1500 + 2 * 250 + 150, "2xPommes, Salat,", "2x5;1x7;"},
    {"ByPrice1", 1, "2x5;1x7;", 1500 + 2 * 300 + 200, "2xPommes, Salat,", "2x5;1x7;"},
    {"ByPrice3", 3, "2x5;1x7;", 1500 + 2 * 200 + 100, "2xPommes, Salat,", "2x5;1x7;"},
    {"NoSurchargeWithBelpreis0", 0, "2x5;1x7;", 1500, "2xPommes, Salat,", "2x5;1x7;"},
    {"NoSurchargeWithBelpreis4", 4, "2x5;", 1500, "2xPommes,", "2x5;"},
    {"FirstNumberZeroEndsTheList", 2, "1x0;2x5;1x7;", 1500, "", ""},
    {"NumberZeroLaterEndsThereToo", 2, "1x7;1x0;2x5;", 1500 + 150, "Salat,", "1x7;"},
    {"UnknownSideDishDropped", 2, "1x99;1x5;", 1500 + 250, "Pommes,", "1x5;"},
    {"NoSideDishes", 2, "", 1500, "", ""},
};

TEST_P(SendOrderTest, PricesSideDishesByTheArticlesPriceColumnAndRebuildsTheLists)
{
    // The article number is built from the case's index in the array, S0 to S8, so each case has
    // an article of its own.
    const auto artnrOf = [](const SideDishCase& c) { return "S" + QString::number(&c - kSideDishCases); };
    QList<Line> lines;
    for (const SideDishCase& c : kSideDishCases) {
        // Each case gets its own article because belpreis belongs to the article.
        article(artnrOf(c), "Braten", 3, c.belpreis, 1500, 0);
        lines << Line{artnrOf(c), 1, {}, c.belnrinfo};
    }
    pad(lines);

    const SentOrder sent = sender->SendOrder(session);

    EXPECT_EQ(sent.positionsSent, int(std::size(kSideDishCases)));
    // The rows are read back in the same order as the cases, so each row is checked against its
    // own case.
    Rows rows = till->db.query("SELECT artnr, epreis, opreis, belaginfo, belnrinfo FROM bestellung ORDER BY id");
    for (const SideDishCase& c : kSideDishCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.text("artnr"), artnrOf(c));
        EXPECT_EQ(rows.integer("epreis"), c.epreis);
        EXPECT_EQ(rows.integer("opreis"), c.epreis);
        EXPECT_EQ(rows.text("belaginfo"), c.belaginfo);
        EXPECT_EQ(rows.text("belnrinfo"), c.machine);
    }
}

TEST_P(SendOrderTest, TableZeroGetsTheTakeAwayPrice)
{
    // 30: take-away price 1300; 60: none, so the normal price. A happy hour now applies only in house.
    till->run("UPDATE artikel SET happy1preis = 999");
    till->run("UPDATE system SET happy1start = '18:00', happy1ende = '19:00'");
    pad({{"30", 1, {}, "1x5;"}, {"60"}});
    // The second handheld's pad goes to table 12, in house, while the first session is switched to
    // table 0.
    pad({{"30", 1, {}, "1x5;"}, {"60"}}, kHandheld + 1);
    HandheldSession inHouse = session;
    inHouse.handheld = kHandheld + 1;
    session.table = 0;

    EXPECT_EQ(sender->SendOrder(session).positionsSent, 2);
    EXPECT_EQ(sender->SendOrder(inHouse).positionsSent, 2);

    // Take-away price 1300 plus one Pommes from column preis2 (250).
    EXPECT_EQ(till->scalar("SELECT epreis AS v FROM bestellung WHERE tisch = 0 AND artnr = '30'"), 1300 + 250);
    // Article 60 has a take-away price of 0, so table 0 pays the normal 480.
    EXPECT_EQ(till->scalar("SELECT epreis AS v FROM bestellung WHERE tisch = 0 AND artnr = '60'"), 480);
    // During happy hour the article costs 999, but its side dish is still priced from preis2: 999
    // + 250.
    EXPECT_EQ(till->scalar("SELECT epreis AS v FROM bestellung WHERE tisch = 12 AND artnr = '30'"), 999 + 250);
    EXPECT_EQ(till->scalar("SELECT epreis AS v FROM bestellung WHERE tisch = 12 AND artnr = '60'"), 999);
}

// ---- lines that cannot be sent ------------------------------------------------------------------

// A trigger that refuses a statement on `table` for rows of article `artnr`, on each engine.
QStringList RefusingTrigger(DbEngine engine, const QString& name, const QString& event, const QString& table,
                            const QString& artnr)
{
    // An INSERT trigger tests the new row; any other event, here DELETE, tests the old one.
    const QString row = event == "INSERT" ? "NEW" : "OLD";
    const QString when = row + ".artnr = '" + artnr + "'";
    switch (engine) {
    // PostgreSQL needs a function and then a trigger that calls it, so two statements; MariaDB
    // signals SQLSTATE 45000; the remaining case uses SQLite's RAISE(ABORT).
    case DbEngine::PostgreSql:
        return {"CREATE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF " + when
                    + " THEN RAISE EXCEPTION 'abgelehnt'; END IF; RETURN " + row + "; END $$",
                "CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION "
                    + name + "()"};
    case DbEngine::MariaDb:
        return {"CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW BEGIN IF " + when
                + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'abgelehnt'; END IF; END"};
    default:
        return {"CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " WHEN " + when
                + " BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"};
    }
}

// One line that cannot be sent, with the text its status line must contain.
struct UnsentCase {
    const char* name;
    qint32 table;  // also the handheld: each case has a pad of its own
    Line line;
    QString reason;  // part of its status line
};

TEST_P(SendOrderTest, ALineThatCannotBeSentStaysOnThePadAndIsNeverWrittenTwice)
{
    // X1 is refused when written, and X2 when it is deleted from the pad. X4 is given a side-dish
    // list that cannot be read. X5 at 3000000 makes 999 × 3000000 = 2997000000, which is more than
    // 2147483647.
    article("X1", "Refused row", 3, 0, 100, 0);
    article("X2", "Stuck line", 3, 0, 100, 0);
    article("X4", "Damaged list", 3, 0, 100, 0);
    article("X5", "Dear", 3, 0, 3000000, 0);  // 999 of it are beyond 32-bit cents
    for (const auto& [name, event, table, artnr] :
         {std::tuple{"refuse_row", "INSERT", "bestellung", "X1"}, std::tuple{"keep_line", "DELETE", "omanscr", "X2"}})
        for (const QString& sql : RefusingTrigger(GetParam().engine, name, event, table, artnr))
            till->run(sql);
    // X3 has no article until the end of the test, which gives the not-found case.
    const UnsentCase cases[] = {
        {"InsertRefused", 21, {"X1"}, "SQL-FEHLER: "},
        {"PadLineNotRemoved", 22, {"X2"}, "SQL-FEHLER: "},
        {"ArticleGone", 23, {"X3", 1, {}, {}, "Gulasch"}, "Artikel X3 nicht gefunden."},
        {"DamagedSideDishList", 24, {"X4", 1, {}, "zwei Pommes"}, "Beilagenliste nicht lesbar: zwei Pommes"},
        {"QuantityBeyondThePads", 25, {"30", 1000}, "Menge 1000 nicht erlaubt (1 bis 999)."},
        {"QuantityBelowOne", 26, {"30", 0}, "Menge 0 nicht erlaubt (1 bis 999)."},
        {"AmountBeyond32Bits", 27, {"X5", 999}, "Betrag außerhalb des zulässigen Bereichs: 2997000000"},
    };

    for (const UnsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        status.clear();
        // Each case uses its own number as both handheld and table, so pads and positions never
        // mix.
        session.handheld = session.table = c.table;
        // The failing line sits between two good ones, to show that it stops neither of them.
        pad({{"30"}, c.line, {"60"}}, c.table);

        // In the second attempt only the failing line is left: nothing is sent, it fails again,
        // and the table still holds 30 and 60 once each.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            const SentOrder sent = sender->SendOrder(session);

            EXPECT_EQ(sent.positionsSent, attempt == 1 ? 2 : 0);
            EXPECT_EQ(sent.positionsFailed, 1);
            EXPECT_FALSE(sent.allSent());
            EXPECT_EQ(sent.handheldText(), kOrderNotAllSentText);
            EXPECT_EQ(padArticles(c.table), QStringList{c.line.artnr});
            EXPECT_EQ(orderedArticles(c.table), (QStringList{"30", "60"}));
        }
        // Left by a failed send: the next order's pad keeps it for the waiter to decide.
        const Result<QList<UnsentLine>> left = UnsentLines::Read(till->db, c.table);
        ASSERT_TRUE(left.ok());
        EXPECT_EQ(left->size(), 1);
        // Four status lines over the two attempts; the second one is the failing line's report
        // from the first attempt.
        ASSERT_EQ(status.size(), 4);
        EXPECT_TRUE(status[1].startsWith(statusOf(c.table, QString(" Save %1x ").arg(c.line.menge))));
        EXPECT_TRUE(status[1].contains(" - nicht gesendet, bleibt im Bestellblock: " + c.reason))
            << status[1].toStdString();
    }

    // Once its article is back, the line goes, once.
    article("X3", "Gulasch", 3, 0, 1200, 0);
    session.handheld = session.table = 23;
    // With X3 back, the remaining line is sent; it is added once behind 30 and 60, and the pad is
    // left empty.
    EXPECT_TRUE(sender->SendOrder(session).allSent());
    EXPECT_TRUE(padArticles(23).isEmpty());
    EXPECT_EQ(orderedArticles(23), (QStringList{"30", "60", "X3"}));
}

// ---- the kitchen --------------------------------------------------------------------------------

TEST_P(SendOrderTest, EmptyPadWritesNothingAndStillAnnouncesTheTable)
{
    // A position booked at the till and not from the pad; with an empty pad it is still the one
    // announced to the kitchen.
    const qint64 fromTill = till->order({.artnr = "60", .artbez = "Helles", .kueprt = 3, .menge = 3});

    const SentOrder sent = sender->SendOrder(session);

    EXPECT_EQ(sent.positionsSent, 0);
    EXPECT_EQ(sent.positionsFailed, 0);
    EXPECT_EQ(sent.handheldText(), kOrderSentText);
    EXPECT_EQ(till->scalar("SELECT COUNT(*) AS v FROM bestellung"), 1);
    EXPECT_EQ(sent.kitchen.announced, QList<qint64>{fromTill});
    EXPECT_TRUE(till->announced(fromTill));
    EXPECT_EQ(PositionLinesOfJobs(till->engine.jobs), QList<QStringList>{{"3x Helles"}});
    EXPECT_TRUE(status.isEmpty());
}

TEST_P(SendOrderTest, KitchenTicketCarriesThePositionsAndTheWaiter)
{
    // The kitchen printer's port is set to a file, so the ticket's text can be read back.
    const QString archive = till->folder() + "kueche.txt";
    till->setSystem("kuebonport1", "FILE:" + archive);
    pad({{"30", 2, "rosa", "1x5;"}, {"60", 3}});

    const SentOrder sent = sender->SendOrder(session);

    // Two tickets: the Schnitzel to the kitchen and the beer to the tap.
    EXPECT_EQ(sent.kitchen.ticketsPrinted, 2);
    EXPECT_EQ(sent.kitchen.announced.size(), 2);
    // Every position written is marked as announced to the kitchen.
    EXPECT_EQ(till->scalar("SELECT COUNT(*) AS v FROM bestellung WHERE haskuebon = " + SqlBool(false, till->db.dialect())), 0);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString ticket = QString::fromLatin1(file.readAll());
    for (const char* expected : {"Tisch 12", "Kellner: 3 - Vroni", "2x Wiener Schnitzel", ">>> rosa <<<", ">Pommes"})
        EXPECT_TRUE(ticket.contains(expected)) << expected << " in\n" << ticket.toStdString();
    EXPECT_FALSE(ticket.contains("Helles")) << "the tap has its own printer";
    // The tap's ticket goes out as bytes on port COM3.
    ASSERT_EQ(till->channels.sent().size(), 1u);
    EXPECT_EQ(till->channels.sent()[0].device, "COM3");
    EXPECT_TRUE(till->channels.sent()[0].bytes.contains("3x Helles"));

    // A waiter without a row in kassi.
    session.link.waiterNumber = 9;
    pad({{"60"}});
    sender->SendOrder(session);
    EXPECT_EQ(till->scalar("SELECT COUNT(*) AS v FROM kuebonlog WHERE kanr = 9 AND kaname = '9 - unbekannt'"), 1);
}

// A send commits twice: its pad mark, its lines (each in a savepoint of its own) and what the
// kitchen needs before printing in one transaction, and the ticket log after printing. (Only the
// embedded file's commits are statements; the servers' go through the driver.)
TEST_P(SendOrderTest, CommitsItsLinesWithTheTicketsPreparationAndItsTicketLogAfterPrinting)
{
    // X9 fails among three good lines, which forces exactly one rollback to a savepoint.
    pad({{"30"}, {"X9"}, {"60"}, {"30", 2}});
    QStringList statements;
    till->db.setStatementTrace([&](const QString& sql) { statements << sql; });
    const SentOrder sent = sender->SendOrder(session);
    till->db.setStatementTrace({});

    EXPECT_EQ(sent.positionsSent, 3);
    EXPECT_EQ(sent.positionsFailed, 1);  // X9 is no article: undone alone, still on the pad
    EXPECT_EQ(padArticles(), QStringList{"X9"});
    EXPECT_EQ(sent.kitchen.ticketsPrinted, 2);
    // Each position is written behind a savepoint of its own, also where several lines' writes
    // reach the server as one text.
    int positions = 0;
    bool guarded = false;
    for (const QString& statement : statements) {
        for (const QString& part : statement.split("; ")) {
            if (part == "SAVEPOINT gw_line")
                guarded = true;
            if (part.startsWith("INSERT INTO bestellung")) {
                ++positions;
                EXPECT_TRUE(guarded) << statements.join("\n").toStdString();
                guarded = false;
            }
        }
    }
    EXPECT_EQ(positions, 3);
    // On PostgreSQL all three position inserts travel in a single statement text.
    if (GetParam().engine == DbEngine::PostgreSql)
        EXPECT_EQ(statements.filter("INSERT INTO bestellung").size(), 1) << "the lines' writes in one round trip";
    // Only the line for X9 is rolled back to its savepoint.
    EXPECT_EQ(statements.filter(QRegularExpression("^ROLLBACK TO SAVEPOINT gw_line$")).size(), 1);
    // Only SQLite's transaction statements show up in the trace, so the two transactions can be
    // counted only there.
    if (GetParam().engine == DbEngine::Sqlite) {
        const QStringList commits = statements.filter(QRegularExpression("^(BEGIN IMMEDIATE|COMMIT)$"));
        ASSERT_EQ(commits, (QStringList{"BEGIN IMMEDIATE", "COMMIT", "BEGIN IMMEDIATE", "COMMIT"}))
            << statements.join("\n").toStdString();
        // Every write but the ticket log's is inside the first.
        const qsizetype firstCommit = statements.indexOf("COMMIT");
        for (qsizetype i = 0; i < statements.size(); ++i) {
            if (statements[i].contains(QRegularExpression("^(INSERT INTO (bestellung|tmpkuebon)|UPDATE omanscr|DELETE)"))) {
                EXPECT_LT(i, firstCommit) << statements[i].toStdString();
            }
        }
    }
}

// The kitchen's preparation shares the lines' transaction: a scratch row the database refuses
// costs that ticket, never the lines (PostgreSQL would refuse the whole transaction after it).
TEST_P(SendOrderTest, ATicketThatCannotBePreparedLeavesTheLinesSent)
{
    // The trigger refuses the scratch row for article 60 in tmpkuebon, which stops the tap's
    // ticket from being prepared.
    for (const QString& sql : RefusingTrigger(GetParam().engine, "refuse_scratch", "INSERT", "tmpkuebon", "60"))
        till->run(sql);
    pad({{"30"}, {"60"}});

    const SentOrder sent = sender->SendOrder(session);

    EXPECT_EQ(sent.positionsSent, 2);
    EXPECT_TRUE(padArticles().isEmpty());
    EXPECT_EQ(orderedArticles(12), (QStringList{"30", "60"}));
    // Only the tap's ticket is lost; the kitchen still prints the Schnitzel.
    EXPECT_EQ(sent.handheldText(), kTicketNotPrintedText + "SCHANK");
    EXPECT_EQ(PositionLinesOfJobs(till->engine.jobs), QList<QStringList>{{"1x Wiener Schnitzel"}});
    // The Helles is the one row left without an announcement.
    EXPECT_EQ(till->scalar("SELECT COUNT(*) AS v FROM bestellung WHERE haskuebon = " + SqlBool(false, till->db.dialect())),
              1);
}

// Makes the commit of a transaction that wrote a position of article `artnr` fail: a check the
// engine defers to the commit. MariaDB checks everything at once: nothing there.
bool RefuseAtCommit(KitchenTill& till, DbEngine engine, const QString& artnr)
{
    // PostgreSQL gets a deferred constraint trigger that raises an error. SQLite gets a deferred
    // foreign key into the empty table gw_known, so an insert of the article breaks only at the
    // commit. For any other engine the function returns false and the caller skips.
    switch (engine) {
    case DbEngine::PostgreSql:
        till.run("CREATE FUNCTION gw_late() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                 "'abgelehnt beim Abschluss'; END $$");
        till.run("CREATE CONSTRAINT TRIGGER gw_late AFTER INSERT ON bestellung DEFERRABLE INITIALLY DEFERRED "
                 "FOR EACH ROW WHEN ( NEW.artnr = '" + artnr + "' ) EXECUTE FUNCTION gw_late()");
        return true;
    case DbEngine::Sqlite:
        till.run("PRAGMA foreign_keys = ON");
        till.run("CREATE TABLE gw_known ( artnr TEXT PRIMARY KEY )");
        till.run("CREATE TABLE gw_late ( artnr TEXT REFERENCES gw_known ( artnr ) DEFERRABLE INITIALLY DEFERRED )");
        till.run("CREATE TRIGGER gw_late AFTER INSERT ON bestellung WHEN NEW.artnr = '" + artnr
                 + "' BEGIN INSERT INTO gw_late VALUES ( NEW.artnr ); END");
        return true;
    default:
        return false;
    }
}

// When the commit that carries the lines fails, none of them reached the table: they stay on the
// pad, marked for the waiter, and the kitchen prints on its own what was at the table before.
TEST_P(SendOrderTest, ACommitThatFailsKeepsEveryLineAndStillPrintsWhatWasAtTheTable)
{
    if (!RefuseAtCommit(*till, GetParam().engine, "60"))
        GTEST_SKIP() << "MariaDB defers no check to the commit";
    // A position already at the table, booked at the till and not from the pad.
    const qint64 fromTill = till->order({.artnr = "30", .artbez = "Wiener Schnitzel", .kueprt = 1, .menge = 2});
    pad({{"30"}, {"60"}});

    const SentOrder sent = sender->SendOrder(session);

    // The failed commit undoes both lines, so neither counts as sent.
    EXPECT_EQ(sent.positionsSent, 0);
    EXPECT_EQ(sent.positionsFailed, 2);
    EXPECT_EQ(sent.handheldText(), kOrderNotAllSentText);
    EXPECT_EQ(padArticles(), (QStringList{"30", "60"}));
    EXPECT_EQ(orderedArticles(12), QStringList{"30"});
    // Both lines are kept as unsent under the handheld's number.
    const Result<QList<UnsentLine>> left = UnsentLines::Read(till->db, kHandheld);
    ASSERT_TRUE(left.ok());
    EXPECT_EQ(left->size(), 2);
    // The kitchen still announces and prints the till's earlier position, outside the failed
    // transaction.
    EXPECT_EQ(sent.kitchen.announced, QList<qint64>{fromTill});
    EXPECT_EQ(PositionLinesOfJobs(till->engine.jobs), QList<QStringList>{{"2x Wiener Schnitzel"}});
    ASSERT_EQ(status.size(), 2);
    for (const QString& line : status)
        EXPECT_TRUE(line.contains(" - nicht gesendet, bleibt im Bestellblock: SQL-FEHLER")) << line.toStdString();
}

// One send reads its articles, their groups and its ticket printers with one statement each and
// the happy-hour row once, for all its lines and tickets, though the price, the position and the
// ticket each want other columns of the article.
TEST_P(SendOrderTest, ReadsItsArticlesAndGroupsTogetherAndTheHappyHourRowOnce)
{
    // Three lines of two articles, 30 and 60, in groups 3 and 6; the Schnitzel appears twice.
    pad({{"30"}, {"60"}, {"30", 2}});
    QStringList statements;
    till->db.setStatementTrace([&](const QString& sql) { statements << sql; });
    const SentOrder sent = sender->SendOrder(session);
    till->db.setStatementTrace({});

    EXPECT_EQ(sent.positionsSent, 3);
    // Each batched IN read must appear once and each single-key read never; the parentheses are
    // escaped because these patterns are regular expressions.
    const std::pair<const char*, int> reads[] = {{"FROM artikel WHERE artnr IN \\( '30', '60' \\)", 1},
                                                 {"FROM artikel WHERE artnr = ", 0},
                                                 {"FROM artgrp WHERE artgrp IN \\( 3, 6 \\)", 1},
                                                 {"FROM artgrp WHERE artgrp = ", 0},
                                                 {"FROM kueprtparam WHERE drucker IN", 1},
                                                 {"FROM kueprtparam WHERE drucker = ", 0},
                                                 {"happy1start.* FROM system", 1}};
    for (const auto& [read, times] : reads) {
        EXPECT_EQ(statements.filter(QRegularExpression(read)).size(), times)
            << read << "\n" << statements.join("\n").toStdString();
    }
}

// Runs every SendOrderTest case once for each engine.
GW_INSTANTIATE_FOR_ENGINES(SendOrderTest);

}  // namespace
