// Kitchen tickets on a real SQLite file with the reference schema: how positions become tickets.
#include "kitchen_fixture.h"

#include <QDir>
#include <QFile>

namespace {

// The lines of a ticket after its header (which ends with the date line).
QStringList BodyOf(const PrintJob& job)
{
    // Collects the body of a ticket: every line after the header's date line, with size codes
    // stripped. Blank lines are kept. A job without that date line yields an empty list.
    QStringList body;
    bool inBody = false;
    for (const QString& line : job.lines) {
        const QString plain = WithoutCodes(line);
        // inBody turns on only after the date line is seen, so the date line itself stays out of
        // the body.
        if (inBody)
            body << plain;
        else if (plain.startsWith("05.03.2024"))
            inBody = true;
    }
    return body;
}

// ---- grouping and sort --------------------------------------------------------------------------

struct GroupingCase {
    // grupp and sort are written into the printer's row. tickets holds, per printed job, the
    // position lines expected in it.
    const char* name;
    int grupp;
    int sort;
    QList<QStringList> tickets;
};
void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }

class KitchenGrouping : public KitchenTicketsTest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(KitchenGrouping, CutsAndOrdersTheTickets)
{
    const GroupingCase& c = GetParam();
    till.printer({.drucker = 1, .name = "KÜCHE", .grupp = c.grupp, .sort = c.sort});
    // Turns on the ticket number, which each job is checked to carry as the exact line "Nr.1".
    till.setSystemFlag("kuebonnr", true);
    // artnr, artbez, kueprt, menge, artgrp, gang
    till.order({"30", "Schnitzel", 1, 1, 3, 2});
    till.order({"10", "Suppe", 1, 1, 1, 1});
    till.order({"21", "Salat", 1, 1, 2, 2});
    till.order({"20", "Bruschetta", 1, 1, 2, 1});
    till.order({"11", "Brühe", 1, 1, 1, 2});

    const KitchenRun run = till.print();

    // engine.jobs records every job the recording engine received, in order. PositionLinesOfJobs
    // keeps only the "Nx name" lines of each.
    EXPECT_EQ(PositionLinesOfJobs(till.engine.jobs), c.tickets);
    EXPECT_EQ(run.ticketsPrinted, c.tickets.size());
    // QStringList::contains matches whole lines, with the codes still in, so the number must stand
    // alone on its line.
    for (const PrintJob& job : till.engine.jobs)
        EXPECT_TRUE(job.lines.contains("Nr.1")) << "one ticket number for all tickets of the run";
    // After the run no position of the table may be left without haskuebon.
    EXPECT_EQ(till.scalar("SELECT COUNT(*) AS v FROM bestellung WHERE haskuebon = " + SqlBool(false, till.db.dialect())), 0);
}

// The position lines in the order the positions were written.
const QStringList kWritten{"1x Schnitzel", "1x Suppe", "1x Salat", "1x Bruschetta", "1x Brühe"};

// Sort 2 orders by article number: 10, 11, 20, 21, 30 gives Suppe, Brühe, Bruschetta, Salat,
// Schnitzel. With grupp 1 and sort 0 a new ticket starts whenever the group changes along the
// order: Schnitzel g3, Suppe g1, Salat and Bruschetta g2, Brühe g1. That gives four tickets and
// two for group 1. grupp 3 cuts by course: course 2 holds Brühe, Salat and Schnitzel, which is the
// same order by group or by number.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenGrouping,
    ::testing::Values(
        GroupingCase{"OneTicketAsOrdered", 0, 0, {kWritten}},
        GroupingCase{"ByGroup", 0, 1, {{"1x Suppe", "1x Brühe", "1x Salat", "1x Bruschetta", "1x Schnitzel"}}},
        GroupingCase{"ByArticleNumber", 0, 2, {{"1x Suppe", "1x Brühe", "1x Bruschetta", "1x Salat", "1x Schnitzel"}}},
        GroupingCase{"ByCourse", 0, 3, {{"1x Suppe", "1x Bruschetta", "1x Schnitzel", "1x Salat", "1x Brühe"}}},
        GroupingCase{"TicketPerGroup", 1, 1, {{"1x Suppe", "1x Brühe"}, {"1x Salat", "1x Bruschetta"}, {"1x Schnitzel"}}},
        GroupingCase{"TicketPerGroupAsOrdered", 1, 0, {{"1x Schnitzel"}, {"1x Suppe"}, {"1x Salat", "1x Bruschetta"}, {"1x Brühe"}}},
        GroupingCase{"TicketPerLineByGroupAndNumber", 2, 2, {{"1x Suppe"}, {"1x Brühe"}, {"1x Bruschetta"}, {"1x Salat"}, {"1x Schnitzel"}}},
        GroupingCase{"TicketPerLineByGroupAndCourse", 2, 3, {{"1x Suppe"}, {"1x Brühe"}, {"1x Bruschetta"}, {"1x Salat"}, {"1x Schnitzel"}}},
        GroupingCase{"TicketPerCourseByGroup", 3, 1, {{"1x Suppe", "1x Bruschetta"}, {"1x Brühe", "1x Salat", "1x Schnitzel"}}},
        GroupingCase{"TicketPerCourseByNumber", 3, 2, {{"1x Suppe", "1x Bruschetta"}, {"1x Brühe", "1x Salat", "1x Schnitzel"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- aggregation, split and guests --------------------------------------------------------------

struct PortionCase {
    const char* name;
    bool split;
    // Written into system.kuebongast: 0 ignores guests, 1 and 2 keep them apart.
    int guestMode;
    QStringList body;
};
void PrintTo(const PortionCase& c, std::ostream* os) { *os << c.name; }

class KitchenPortions : public KitchenTicketsTest, public ::testing::WithParamInterface<PortionCase> {};

TEST_P(KitchenPortions, SumsSplitsAndKeepsGuestsApart)
{
    const PortionCase& c = GetParam();
    till.printer({.drucker = 3, .name = "SCHANK", .split = c.split});
    till.setSystem("kuebongast", c.guestMode);
    // artnr, artbez, kueprt, menge, artgrp, gang, gast
    till.order({"70", "Weißbier", 3, 1, 0, 0, 1});
    till.order({"70", "Weißbier", 3, 2, 0, 0, 2});
    till.order({"70", "Weißbier", 3, 1, 0, 0, 1});

    till.print();

    // All positions go to printer 3, so exactly one job is expected whatever the mode.
    ASSERT_EQ(till.engine.jobs.size(), 1u);
    EXPECT_EQ(BodyOf(till.engine.jobs[0]), c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenPortions,
    ::testing::Values(
        PortionCase{"Summed", false, 0, {"4x Weißbier"}},
        PortionCase{"Split", true, 0, {"1x Weißbier", "1x Weißbier", "1x Weißbier", "1x Weißbier"}},
        PortionCase{"PerGuest", false, 1, {"2x Weißbier", " Gast 1", "2x Weißbier", " Gast 2"}},
        PortionCase{"SplitPerGuest", true, 2,
                    {"1x Weißbier", " Gast 1", "1x Weißbier", " Gast 1", "1x Weißbier", " Gast 2", "1x Weißbier", " Gast 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- notes, side dishes and courses -------------------------------------------------------------

TEST_F(KitchenTicketsTest, NotesAndSideDishesKeepPositionsApart)
{
    till.printer({.drucker = 1, .name = "KÜCHE"});
    // Two positions equal in article, note and side dishes merge into "2x". The third, with no
    // note or side dishes, stays a separate "1x" line, though it is the same article.
    till.order({"30", "Schnitzel", 1, 1, 3, 2, 0, "ohne Zwiebeln", "Pommes, Preiselbeerensauce hausgemacht, "});
    till.order({"30", "Schnitzel", 1, 1, 3, 2, 0, "ohne Zwiebeln", "Pommes, Preiselbeerensauce hausgemacht, "});
    till.order({"30", "Schnitzel", 1, 1, 3, 2});
    till.order({"10", "Suppe", 1, 1, 1, 1});

    till.print();

    ASSERT_EQ(till.engine.jobs.size(), 1u);
    // Sort 0 keeps the order of entry, so course 2 comes before course 1. Each course heading is
    // framed by blank lines. The note is printed once under the merged line, and the side-dish
    // list is cut at its commas into "  >" lines.
    EXPECT_EQ(BodyOf(till.engine.jobs[0]),
              (QStringList{"", " --- 2. Gang ---", "", "2x Schnitzel", ">>> ohne Zwiebeln <<<", "  >Pommes",
                           "  >Preiselbeerensauce", "1x Schnitzel", "", " --- 1. Gang ---", "", "1x Suppe"}));
}

// ---- failures -----------------------------------------------------------------------------------

TEST_F(KitchenTicketsTest, LeftoverScratchRowsOfThisTillAreNotPrinted)
{
    // The leftover rows carry kasse 3, this till's kTill. The trigger (SQLite syntax, which this
    // fixture uses) makes every delete from tmpkuebon abort.
    till.printer({.drucker = 1, .name = "KÜCHE"});
    // Rows an earlier run could not clear, and a trigger that keeps them from being cleared now.
    till.run("INSERT INTO tmpkuebon ( kasse, artnr, artbez, menge ) VALUES ( 3, '10', 'Suppe', 5 ), ( 3, '77', 'Alt', 1 )");
    till.run("CREATE TRIGGER keep BEFORE DELETE ON tmpkuebon BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    till.order({"10", "Suppe", 1});

    till.print();

    // Only the new order is printed: the five leftover Suppe are neither added to it nor printed
    // alone.
    EXPECT_EQ(PositionLinesOfJobs(till.engine.jobs), QList<QStringList>{{"1x Suppe"}});
    // The blocked clear leaves exactly one error row in syslog.
    EXPECT_EQ(till.scalar("SELECT COUNT(*) AS v FROM syslog WHERE typ = 'F'"), 1);
}

TEST_F(KitchenTicketsTest, PrinterWithoutParametersIsNamedAndStillPrints)
{
    // No kueprtparam row exists for printer 4.
    const qint64 soup = till.order({"10", "Suppe", 4});

    till.print();

    // The missing parameters are only reported to the operator. The ticket still prints and the
    // position is announced.
    EXPECT_EQ(till.operatorPort.messageTexts(), QStringList{"Keine Einstellungen für Drucker4 gefunden."});
    EXPECT_EQ(PositionLinesOfJobs(till.engine.jobs), QList<QStringList>{{"1x Suppe"}});
    EXPECT_TRUE(till.announced(soup));
}

// ---- copies -------------------------------------------------------------------------------------

TEST_F(KitchenTicketsTest, EveryCopyPrintsItsOwnTicketWhileAnotherIsBuilt)
{
    // grupp 2 gives one ticket per line, and kopien 1 sends each ticket twice.
    till.printer({.drucker = 4, .name = "BAR", .grupp = 2, .kopien = 1});
    till.order({"80", "Espresso", 4});
    till.order({"81", "Cappuccino", 4});
    till.order({.artnr = "82", .artbez = "Tee", .kueprt = 4, .tisch = 20});
    // While the first ticket prints, another handheld's order for table 20 is printed.
    till.engine.duringPrint = [&] { till.tickets->PrintKitchenTickets(20, "1 - Resi", 1); };

    till.print();

    const auto& sent = till.channels.sent();
    // Three tickets times two copies.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_TRUE(sent[0].bytes.contains("1x Tee"));
    EXPECT_EQ(sent[1].bytes, sent[0].bytes);
    EXPECT_TRUE(sent[2].bytes.contains("Tisch 12"));
    EXPECT_TRUE(sent[2].bytes.contains("1x Espresso"));
    EXPECT_EQ(sent[3].bytes, sent[2].bytes);
    EXPECT_TRUE(sent[4].bytes.contains("1x Cappuccino"));
    // The second ticket holds only its own line, so a copy never repeats an earlier ticket's
    // position.
    EXPECT_FALSE(sent[4].bytes.contains("Espresso"));
    EXPECT_EQ(sent[5].bytes, sent[4].bytes);
}

// ---- monitors -----------------------------------------------------------------------------------

TEST_F(KitchenTicketsTest, MonitorsGetARowPerLineAndNoPaper)
{
    // With kueartbez on, the kitchen name from artikel replaces the ordered name: "Margherita"
    // instead of "Pizza Margherita".
    till.setSystemFlag("kueartbez", true);
    till.run("INSERT INTO artikel ( artnr, artbez, kueartbez ) VALUES ( '40', 'Pizza Margherita', 'Margherita' )");
    // kueprt 6 and 7 have no printer rows. They end up as monitornr 1 and 2 in kuemon, and nothing
    // is sent to any channel.
    till.order({"40", "Pizza Margherita", 6, 2, 5, 1, 0, "extra scharf"});
    till.order({"41", "Calzone", 7, 1, 5, 2});

    const KitchenRun run = till.print();

    EXPECT_TRUE(till.channels.sent().empty());
    EXPECT_EQ(run.monitorLines, 2);
    Rows rows = till.db.query("SELECT monitornr, menge, gang, txt FROM kuemon ORDER BY monitornr");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer("monitornr"), 1);
    EXPECT_EQ(rows.integer("menge"), 2);
    // The note is joined to the name with CR LF in the one txt field.
    EXPECT_EQ(rows.text("txt"), "Margherita\r\nextra scharf");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer("monitornr"), 2);
    EXPECT_EQ(rows.text("txt"), "Calzone");
    // Each monitor destination still gets its kuebonlog row, and both positions are announced.
    EXPECT_EQ(till.scalar("SELECT COUNT(*) AS v FROM kuebonlog WHERE drucker IN ( 6, 7 )"), 2);
    EXPECT_EQ(till.scalar("SELECT COUNT(*) AS v FROM bestellung WHERE haskuebon = " + SqlBool(true, till.db.dialect())), 2);
}

// ---- where the tickets go -----------------------------------------------------------------------

struct TargetCase {
    // One destination case. kueprt picks the destination, setup adjusts the settings, and device
    // or problem gives the expected outcome.
    const char* name;
    int kueprt;
    QString setup;      // one statement
    QString device;     // empty: not printed
    QString problem;    // the operator's message then
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class KitchenTargets : public KitchenTicketsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(KitchenTargets, SendsEachDestinationToItsPrinter)
{
    const TargetCase& c = GetParam();
    // A print queue "Theke" with its driver, in the form name|driver, for the NamedQueue case.
    till.channels.setQueues({"Theke|EPSON TM-T20"});
    // Gaststube covers tables 1 to 12, so it includes table 12, and prints on COM5. Terrasse
    // covers tables 20 to 27 and has no port.
    till.run("INSERT INTO rauminfo ( raum, starttisch, tischzahl, kuebonport, kuebonprt ) VALUES "
             "( 'Gaststube', 1, 12, 'COM5', '' ), ( 'Terrasse', 20, 8, '', '' )");
    if (!c.setup.isEmpty())
        till.run(c.setup);
    const qint64 id = till.order({"10", "Suppe", c.kueprt});

    const KitchenRun run = till.print();

    // An empty device means the failure path: nothing is sent, the position stays unannounced, and
    // the destination is listed as failed. The operator sees the problem, and exactly one status
    // line reports the ticket.
    if (c.device.isEmpty()) {
        EXPECT_TRUE(till.channels.sent().empty());
        EXPECT_FALSE(till.announced(id));
        EXPECT_EQ(run.failedDestinations, QList<int>{c.kueprt});
        EXPECT_TRUE(till.operatorPort.messageTexts().contains(c.problem)) << till.operatorPort.messageTexts().join("|").toStdString();
        ASSERT_EQ(till.status.size(), 1);
        EXPECT_TRUE(till.status[0].startsWith("Küchenbon für ")) << till.status[0].toStdString();
        return;
    }
    ASSERT_EQ(till.channels.sent().size(), 1u);
    EXPECT_EQ(till.channels.sent()[0].device, c.device);
    EXPECT_TRUE(till.announced(id));
}

// TillOverride applies because its systemhw row matches kBranch 1 and kTill 3, turning COM1 into
// COM7. The row for kasse 4 is ignored. NamedQueue combines port "NETZ" with kuebonprt2 "Theke"
// into "QUEUE:Theke". TableInTwoRooms adds Saal at tables 10 to 14, which overlaps Gaststube at
// table 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenTargets,
    ::testing::Values(
        TargetCase{"SystemPrinter", 1, "INSERT INTO kueprtparam ( drucker, name ) VALUES ( 1, 'KÜCHE' )", "COM1", {}},
        TargetCase{"TillOverride", 1,
                   "INSERT INTO systemhw ( filnr, kasse, kuebonport1 ) VALUES ( 1, 3, 'COM7' )", "COM7", {}},
        TargetCase{"OtherTillsOverrideIgnored", 1,
                   "INSERT INTO systemhw ( filnr, kasse, kuebonport1 ) VALUES ( 1, 4, 'COM7' )", "COM1", {}},
        TargetCase{"NamedQueue", 2, "UPDATE system SET kuebonport2 = 'NETZ', kuebonprt2 = 'Theke'", "QUEUE:Theke", {}},
        TargetCase{"RoomPrinter", 5, {}, "COM5", {}},
        TargetCase{"RoomWithoutPrinter", 5, "UPDATE rauminfo SET kuebonport = '' WHERE raum = 'Gaststube'", {},
                   "Tisch 12 / Raum Gaststube\r\nKein Port für den Raumdrucker erfasst."},
        TargetCase{"TableInNoRoom", 5, "DELETE FROM rauminfo WHERE raum = 'Gaststube'", {},
                   "Diesem Tisch kann kein Raum zugeordnet werden."},
        TargetCase{"TableInTwoRooms", 5,
                   "INSERT INTO rauminfo ( raum, starttisch, tischzahl, kuebonport ) VALUES ( 'Saal', 10, 5, 'COM6' )", {},
                   "Dieser Tisch existiert in mehreren Räumen. Korrigieren Sie den Raum/Tisch-Einstellungen."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- beverage dispenser -------------------------------------------------------------------------

TEST_F(KitchenTicketsTest, DispenserGetsAFilePerLineEvenWithinOneHundredth)
{
    // split is on, so the two Helles become separate lines. Spezi has an empty dispenser code.
    till.printer({.drucker = 3, .name = "SCHANK", .split = true});
    // This till's systemhw row sets printer 3's port and comschankanl.
    till.run("INSERT INTO systemhw ( filnr, kasse, kuebonport3, comschankanl ) VALUES ( 1, 3, 'COM3', 2 )");
    till.run("INSERT INTO artikel ( artnr, artbez, schankanlcode ) VALUES ( '50', 'Helles', '01' ), ( '51', 'Spezi', '' )");
    till.order({"50", "Helles", 3, 2});
    till.order({"51", "Spezi", 3, 1});

    till.print();

    // 18:15:00.00 is hundredth 6570000 of the day; the clock stands still.
    QDir folder(till.folder());
    // Two files, as many as Helles has split portions. Because the clock stands still, the second
    // file takes the next number, 6570001, instead of reusing 6570000.
    EXPECT_EQ(folder.entryList({"SCHANK*"}, QDir::Files, QDir::Name),
              (QStringList{"SCHANK6570000.TXT", "SCHANK6570001.TXT"}));
    QFile file(till.folder() + "SCHANK6570001.TXT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are compared exactly, ending in CR LF.
    EXPECT_EQ(file.readAll(), "0300101\r\n");
}

TEST_F(KitchenTicketsTest, DispenserIsLeftAloneWhenItsPrinterFails)
{
    till.printer({.drucker = 3, .name = "SCHANK"});
    till.channels.setUnavailable({"COM3"});
    till.run("INSERT INTO systemhw ( filnr, kasse, kuebonport3, comschankanl ) VALUES ( 1, 3, 'COM3', 2 )");
    till.run("INSERT INTO artikel ( artnr, artbez, schankanlcode ) VALUES ( '50', 'Helles', '01' )");
    till.order({"50", "Helles", 3, 2});

    till.print();

    // With printer 3 unavailable, no dispenser file is written and no kuebonlog row is made.
    EXPECT_TRUE(QDir(till.folder()).entryList({"SCHANK*"}, QDir::Files).isEmpty());
    EXPECT_EQ(till.scalar("SELECT COUNT(*) AS v FROM kuebonlog"), 0);
}

}  // namespace
