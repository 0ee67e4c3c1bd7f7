// Representative kitchen tickets, byte for byte as the printers get them, against golden files in
// tests/engines/golden/. A deliberate layout change regenerates them: GW_UPDATE_GOLDEN=1.
#include "kitchen_fixture.h"

#include "testsupport/engine_test_target.h"
#include "testsupport/golden_file.h"

#include <QFile>

namespace {

// One parameterised golden case. Its name is both the base name of the golden file (through
// goldenPath) and the test's suffix. prepare fills the till before the run, and table is the table
// printed. The default of 12 matches the default tisch of Ordered.
struct GoldenCase {
    const char* name;
    std::function<void(KitchenTill&)> prepare;
    int table = 12;
};
// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a fresh SQLite till from KitchenTicketsTest, so no case sees another's rows or
// printed bytes.
class KitchenGolden : public KitchenTicketsTest, public ::testing::WithParamInterface<GoldenCase> {};

QString goldenPath(const char* name)
{
    // For example, "kitchen_large_ticket" becomes <source
    // dir>/tests/engines/golden/kitchen_large_ticket.txt. The path is built from the GW_SOURCE_DIR
    // macro, not the working directory.
    return QStringLiteral(GW_SOURCE_DIR) + "/tests/engines/golden/" + name + ".txt";
}

// The run's bytes against the golden file `name` (or, with GW_UPDATE_GOLDEN=1, into it).
void ExpectGoldenTickets(KitchenTill& till, const char* name)
{
    const QString actual = ReadableBytes(till.channels);
    // The bytes count as representative only when the run raised no operator message. The joined
    // messages are shown when it did.
    EXPECT_TRUE(till.operatorPort.messageTexts().isEmpty()) << till.operatorPort.messageTexts().join("|").toStdString();
    ExpectGoldenFile(goldenPath(name), actual);
}

TEST_P(KitchenGolden, PrintsExactlyTheGoldenBytes)
{
    const GoldenCase& c = GetParam();
    // prepare must run before print, because print reads the positions and settings it wrote.
    c.prepare(till);
    till.print(c.table);
    ExpectGoldenTickets(till, c.name);
}

void largeKitchenTicket(KitchenTill& t)
{
    // Designated initializers leave the fields not named at their defaults: grupp 0, split false,
    // kopien 0.
    t.printer({.drucker = 1, .name = "KÜCHE", .sort = 3, .bonvorlauf = true, .kuesummer = true});
    for (const char* flag : {"kuebongross", "kuebonnr", "bonshowtischname", "kueartbez"})
        t.setSystemFlag(flag, true);
    t.setSystem("kuebonkellner", 2);
    t.setSystem("kuebonkunde", 1);
    t.setSystem("kuebongast", 1);
    t.setSystem("bonvor", 3);
    t.run("INSERT INTO tischnamen ( tisch, name ) VALUES ( 12, 'Stammtisch' )");
    t.run("INSERT INTO kunden ( kdnr, name ) VALUES ( 5, 'Anna Huber' )");
    // printrezept is bound as a parameter (false for 30, true for 60) so each engine stores the
    // boolean in its own form. Article 60 has an empty kueartbez.
    t.run("INSERT INTO artikel ( artnr, artbez, kueartbez, printrezept ) VALUES "
          "( '30', 'Wiener Schnitzel vom Kalb', 'Wiener Schnitzel vom Kalb mit Petersilienkartoffeln und Salat', ? ), "
          "( '60', 'Kaiserschmarrn', '', ? )",
          {false, true});
    t.run("INSERT INTO zutaten ( zutnr, zutbez, einheit ) VALUES ( 1, 'Eier', 'Stk' ), ( 2, 'Mehl', 'kg' ), ( 3, 'Rosinen', '' )");
    t.run("INSERT INTO artzut ( artnr, zutnr, menge ) VALUES ( '60', 2, 0.15 ), ( '60', 1, 3 ), ( '60', 3, 0.5 )");
    // artnr, artbez, kueprt, menge, artgrp, gang, gast, kueinfo, belaginfo, epreis, tisch, kdnr
    t.order({"60", "Kaiserschmarrn", 1, 1, 4, 3, 0, {}, {}, 1290, 12, 5});
    t.order({"30", "Wiener Schnitzel vom Kalb", 1, 2, 3, 2, 2, "rosa gebraten", "Pommes, Preiselbeeren, ", 2590, 12, 5});
    t.order({"10", "Leberknödelsuppe", 1, 1, 1, 1, 1, {}, {}, 590, 12, 5});
}

void takeAwayBarTickets(KitchenTill& t)
{
    // kopien 1 with grupp 2 is the same setting under which
    // EveryCopyPrintsItsOwnTicketWhileAnotherIsBuilt gets one ticket per line, each sent twice.
    t.printer({.drucker = 4, .name = "BAR", .grupp = 2, .kopien = 1});
    t.setSystem("kuebonartnr", 1);
    t.setSystem("kuebonpreis", 2);  // no size codes on a normal ticket
    t.setSystem("bonvor", 1);
    // tisch 0 marks the take-away positions, and the case's table is 0 to match.
    t.order({.artnr = "85", .artbez = "Hausgemachte Zitronenlimonade mit Minze", .kueprt = 4, .epreis = 450, .tisch = 0});
    t.order({.artnr = "80", .artbez = "Espresso", .kueprt = 4, .menge = 2, .epreis = 260, .tisch = 0});
}

void ticketsPerGroupAndRoomPrinter(KitchenTill& t)
{
    t.printer({.drucker = 1, .name = "KÜCHE", .grupp = 1, .sort = 2});
    t.setSystem("kuebonkellner", 1);
    // Terrasse covers the 8 tables from 20, that is 20 to 27, so table 21 falls in it. kueprt 5
    // (Brezn) goes to this room's COM5, as the RoomPrinter target case shows.
    t.run("INSERT INTO rauminfo ( raum, starttisch, tischzahl, kuebonport ) VALUES ( 'Terrasse', 20, 8, 'COM5' )");
    t.order({.artnr = "31", .artbez = "Schweinebraten", .kueprt = 1, .artgrp = 3, .tisch = 21});
    t.order({.artnr = "12", .artbez = "Obazda", .kueprt = 1, .menge = 2, .artgrp = 2, .tisch = 21});
    t.order({.artnr = "30", .artbez = "Käsespätzle", .kueprt = 1, .artgrp = 3, .tisch = 21});
    t.order({.artnr = "90", .artbez = "Brezn", .kueprt = 5, .menge = 3, .artgrp = 9, .tisch = 21});
}

// Names with letters beyond the umlauts, stored and read back by each engine: every letter of code
// page 858 at its place there, a letter it lacks as its base letter.
void accentedNames(KitchenTill& t)
{
    // Every position goes to the one kitchen printer, so the golden holds a single device block.
    t.printer({.drucker = 1, .name = "KÜCHE"});
    t.order({.artnr = "70", .artbez = "Crème brûlée", .kueprt = 1, .kueinfo = "bei 20°C servieren"});
    t.order({.artnr = "33", .artbez = "Jalapeño-Burger", .kueprt = 1, .belaginfo = "Crème fraîche, Jalapeños, "});
    t.order({.artnr = "34", .artbez = "Ćevapčići à la Łódź", .kueprt = 1, .menge = 2});
    t.order({.artnr = "71", .artbez = "Smørrebrød ½", .kueprt = 1});
}

// Runs once per configured engine, each with its own freshly set-up till. All engines compare
// against one golden file, so each must store and read back the names identically.
class KitchenGoldenOnEngines : public KitchenTillTest {};

TEST_P(KitchenGoldenOnEngines, AccentedNamesPrintInTheCodePage)
{
    accentedNames(*till);
    till->print();
    ExpectGoldenTickets(*till, "kitchen_accented_names");
}

GW_INSTANTIATE_FOR_ENGINES(KitchenGoldenOnEngines);

// The name generator turns each case into the instance suffix, which must use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tickets, KitchenGolden,
                         ::testing::Values(GoldenCase{"kitchen_large_ticket", largeKitchenTicket},
                                           GoldenCase{"bar_take_away_per_line", takeAwayBarTickets, 0},
                                           GoldenCase{"kitchen_per_group_and_room", ticketsPerGroupAndRoomPrinter, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
