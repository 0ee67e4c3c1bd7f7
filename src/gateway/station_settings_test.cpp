/*
 * Tests the station's port setting for the handhelds and the learned menu card keys. The port
 * entries and the mapping from a stored value to an entry need no database. The fixture's database
 * is used to check saving an entry with its change time, refusing saves that cannot be stored, and
 * reading and deleting learned keys when their table or a column is gone.
 */
#include "gateway/station_settings.h"
#include "gateway/station_settings_fixture_test.h"
#include "tables/menu_card_keys.h"

namespace {

TEST(StationPortEntries, ElevenEntriesWhoseFirstCharacterIsTheStoredValue)
{
    const QStringList entries = StationPortEntries();
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries.first(), "0 - kein Orderman");
    EXPECT_EQ(entries[7], "7 - COM7");
    EXPECT_EQ(entries.last(), "L - LAN (OMB4)");
}

TEST(StationPortEntries, StoredValueSelectsItsEntryOrIsExplained)
{
    // Lower case "l" picks the same entry as "L", an empty value picks the first entry, and blanks
    // around a digit are ignored, so " 9 " picks entry 9.
    const struct {
        const char* stored;
        int entry;
    } cases[] = {{"L", 10}, {"l", 10}, {"0", 0}, {"", 0}, {"3", 3}, {" 9 ", 9},
                 // Neither "L" nor 0..9: no entry is chosen for the operator.
                 {"10", -1}, {"-1", -1}, {"COM3", -1}, {"X", -1}, {"3.5", -1}};
    for (const auto& c : cases) {
        const StationPortChoice choice = PortEntryFor(c.stored);
        EXPECT_EQ(choice.entryIndex, c.entry) << c.stored;
        if (c.entry < 0) {
            // The message quotes the trimmed value, for example "X" for X, and names the values
            // that are accepted.
            EXPECT_TRUE(choice.problem.contains(QString("\"%1\"").arg(QString(c.stored).trimmed())))
                << choice.problem.toStdString();
            EXPECT_TRUE(choice.problem.contains("L und 0 bis 9")) << choice.problem.toStdString();
        } else {
            EXPECT_TRUE(choice.problem.isEmpty()) << c.stored;
        }
    }
    // Quoting all 500 nines would make a message over 500 characters, so it must be cut to 200 or
    // fewer.
    EXPECT_LE(PortEntryFor(QString(500, u'9')).problem.size(), 200) << "a long value is cut in the message";
}

using StationSettingsStore = StationSettingsTest;

TEST_F(StationSettingsStore, SavesTheEntrysFirstCharacterAndTheTimeOfTheChange)
{
    const struct {
        int entry;
        const char* stored;
    } cases[] = {{10, "L"}, {0, "0"}, {9, "9"}};
    for (const auto& c : cases) {
        // The stored value is the entry's first character: entry 10 is stored as "L" and entries 0
        // and 9 as their digit, stamped with the fixture clock's now.
        const Status r = SaveStationPortEntry(db(), clock, c.entry);
        ASSERT_TRUE(r.ok()) << r.text().toStdString();
        EXPECT_EQ(storedPort(), c.stored);
        EXPECT_EQ(storedChange(), clock.now());
    }
    ASSERT_TRUE(SaveStationPortEntry(db(), clock, 9).ok()) << "saving the same again is no failure";
}

TEST_F(StationSettingsStore, NeverReportsASaveThatDidNotHappen)
{
    const Status noChoice = SaveStationPortEntry(db(), clock, -1);
    EXPECT_FALSE(noChoice.ok());
    EXPECT_EQ(noChoice.text(), "Bitte einen Orderman-Port wählen.");
    // Entry 11 lies past the last of the 11 entries (0 to 10), and neither refused save touches
    // the stored "3".
    EXPECT_FALSE(SaveStationPortEntry(db(), clock, 11).ok());
    EXPECT_EQ(storedPort(), "3");

    // With the system table emptied there is no row to update, so the save has to fail instead of
    // reporting success.
    run("DELETE FROM system");
    const Status noRow = SaveStationPortEntry(db(), clock, 10);
    EXPECT_FALSE(noRow.ok());
    EXPECT_TRUE(noRow.text().contains("keine Zeile")) << noRow.text().toStdString();
}

TEST_F(StationSettingsStore, ReadsAndDeletesLearnedKeys)
{
    const LearnedKeys learned = MenuCardKeys::ReadAll(db());
    ASSERT_TRUE(learned.read.ok());
    ASSERT_EQ(learned.keys.size(), 3);
    EXPECT_EQ(learned.keys[2], (LearnedKey{3, "33", "GRP:4", "Desserts"}));

    // Deleting the second key by its id leaves the first and third, whose scancodes are 17 and 33.
    ASSERT_TRUE(MenuCardKeys::Delete(db(), learned.keys[1].id).ok());
    EXPECT_EQ(keyScancodes(), QStringList({"17", "33"}));

    run("DROP TABLE omancodetab");
    EXPECT_FALSE(MenuCardKeys::Delete(db(), 1).ok());
    EXPECT_FALSE(MenuCardKeys::ReadAll(db()).read.ok());
}

// A column renamed in the database is a failed read, not a learned key without its article name.
TEST_F(StationSettingsStore, ARenamedColumnFailsTheReadOfLearnedKeys)
{
    // The error text has to name the column that the read asks for.
    run("ALTER TABLE omancodetab RENAME COLUMN artbez TO bezeichnung");
    const LearnedKeys learned = MenuCardKeys::ReadAll(db());
    EXPECT_FALSE(learned.read.ok());
    EXPECT_TRUE(learned.read.text().contains("artbez")) << learned.read.text().toStdString();
}

}  // namespace
