/*
 * Tests BuildSelectionLists on the fixture's temporary SQLite till database. The tests cover the
 * full contents and order of a rebuild, the cap on side dishes, failing rows that are skipped
 * without leaving an index gap, and a missing list table. Each test fills the source tables,
 * builds, and reads omanlisttab back as "index artnr text" lines.
 */
#include "orders/selection_lists_fixture_test.h"

namespace {

using Kind = ScriptedOperator::Kind;

class SelectionListsBuildTest : public SelectionListsTest {};

TEST_F(SelectionListsBuildTest, ReplacesTheTableWithEveryListInItsOrder)
{
    // Both stale rows must be gone afterwards, including those of list "9999", which no group
    // produces.
    run("INSERT INTO omanlisttab VALUES ('9999', 1, 'x', 'stale list'), ('FULL', 7, 'x', 'stale entry')");
    // AGRP cuts this name to 30 characters, as the expected "Säft" ending shows.
    group(3, "Alkoholfreie Getränke und Säfte aus der Region");  // 46 characters
    // A group without articles gets no rows and so no "0002" list, yet it still appears in AGRP.
    group(2, "Leere Gruppe");
    group(1, "Suppen");
    // Group 0 gets its own list "0000" but is left out of AGRP.
    group(0, "Sonstiges");
    article("101", "Leberknödelsuppe", 1);
    // Article "00" appears in its group list "0000" but never in FULL.
    article("00", "Diverses", 0);
    article("302", "Cola", 3);
    article("102", "Flädlesuppe", 1);
    article("301", "Apfelschorle naturtrüb vom Bauernhof", 3);
    article("07", "Brotkorb", 0);
    article("999", "Waise", 9);  // its group is gone: only in FULL
    sideDish(1, "Pommes");
    sideDish(2, "Bratkartoffeln");
    param("KUETXTBTN1", "ohne Zwiebeln");
    param("KUETXTBTN2", "");  // empty and missing settings leave no gap
    param("KUETXTBTN4", "extra scharf");
    param("KUETXTBTN9", "später servieren");
    param("KUETXTBTN10", "nur neun Knöpfe");

    const SelectionListsBuilt built = build();

    EXPECT_TRUE(built.committed);
    // 20 rows: 2 in each of the three group lists, 6 in FULL, 3 in AGRP, 2 in BELA and 3 in KUEI.
    EXPECT_EQ(built.rowsWritten, 20);
    EXPECT_EQ(built.rowsFailed, 0);
    EXPECT_TRUE(op.interactions().empty());
    EXPECT_EQ(listNames(), QStringList({"0000", "0001", "0003", "AGRP", "BELA", "FULL", "KUEI"}));
    EXPECT_EQ(list("0000"), QStringList({"1 07 Brotkorb", "2 00 Diverses"}));
    EXPECT_EQ(list("0001"), QStringList({"1 102 Flädlesuppe", "2 101 Leberknödelsuppe"}));
    EXPECT_EQ(list("0003"), QStringList({"1 301 Apfelschorle naturtrüb vom Bauernhof", "2 302 Cola"}));
    EXPECT_EQ(list("FULL"), QStringList({"1 301 Apfelschorle naturtrüb vom Bauernhof", "2 07 Brotkorb", "3 302 Cola",
                                         "4 102 Flädlesuppe", "5 101 Leberknödelsuppe", "6 999 Waise"}));
    EXPECT_EQ(list("AGRP"), QStringList({"1 1 Suppen", "2 2 Leere Gruppe", "3 3 Alkoholfreie Getränke und Säft"}));
    EXPECT_EQ(list("BELA"), QStringList({"1 2 Bratkartoffeln", "2 1 Pommes"}));
    // KUEI rows carry an empty artnr, hence the two spaces. Button 2's empty value and the missing
    // buttons take no index, and KUETXTBTN10 lies beyond the nine buttons read.
    EXPECT_EQ(list("KUEI"), QStringList({"1  ohne Zwiebeln", "2  extra scharf", "3  später servieren"}));
}

TEST_F(SelectionListsBuildTest, ListsTheFirst254SideDishesByName)
{
    // The dishes are inserted in reverse order inside one transaction. BELA sorts by name, and the
    // zero-padded names sort like their numbers.
    ASSERT_TRUE(db().begin().ok());
    for (int n = 300; n >= 1; --n)
        sideDish(n, QString("Beilage %1").arg(n, 3, 10, QChar('0')));
    ASSERT_TRUE(db().commit().ok());

    build();

    const QStringList dishes = list("BELA");
    ASSERT_EQ(dishes.size(), 254);
    EXPECT_EQ(dishes.first(), "1 1 Beilage 001");
    // Once written() reaches 254 the loop stops, so dishes 255 to 300 are left out.
    EXPECT_EQ(dishes.last(), "254 254 Beilage 254");
}

// Records whether a transaction was open while the operator was being told.
class WatchingOperator final : public OperatorPort {
public:
    explicit WatchingOperator(Database& db) : db_(db) {}
    void message(const QString& text, Icon icon, const QString&) override
    {
        messages << text;
        icons << icon;
        // The flag is ORed in, so a single message shown during a transaction stays recorded.
        shownInTransaction = shownInTransaction || db_.inTransaction();
    }
    bool ask(const QString&, const QString&, Icon, const QString&) override { return false; }
    QString input(const QString&, const QString&, const QString&, const QString& d) override { return d; }
    void progress(const QString&) override {}

    QStringList messages;
    QList<Icon> icons;
    bool shownInTransaction = false;

private:
    Database& db_;
};

TEST_F(SelectionListsBuildTest, AFailedRowIsSkippedWithoutAGapAndEachListReportsItsFirstFailure)
{
    // The trigger rejects any row whose text starts with "Defekt". This makes individual inserts
    // fail while the transaction goes on.
    run("CREATE TRIGGER refuse BEFORE INSERT ON omanlisttab WHEN NEW.artbez LIKE 'Defekt%' "
        "BEGIN SELECT RAISE(ABORT, 'Zeile abgelehnt'); END");
    group(1, "Suppen");
    article("1", "Alpha", 1);
    article("2", "Defekt eins", 1);
    article("3", "Defekt zwei", 1);
    article("4", "Zulu", 1);
    sideDish(1, "Defekt");
    sideDish(2, "Speck");
    param("KUETXTBTN1", "Defekt");
    param("KUETXTBTN2", "glutenfrei");
    WatchingOperator watching(db());

    const SelectionListsBuilt built = BuildSelectionLists(db(), watching);

    // The station numbers what it is sent 1, 2, 3 ...; a gap here would turn a chosen index into
    // the wrong article.
    EXPECT_EQ(list("0001"), QStringList({"1 1 Alpha", "2 4 Zulu"}));
    EXPECT_EQ(list("FULL"), QStringList({"1 1 Alpha", "2 4 Zulu"}));
    EXPECT_EQ(list("BELA"), QStringList({"1 2 Speck"}));
    EXPECT_EQ(list("KUEI"), QStringList({"1  glutenfrei"}));
    EXPECT_TRUE(built.committed);
    // Six failed rows: two in "0001", two in FULL, one in BELA and one in KUEI. Only each list's
    // first failure becomes a message, so there are four messages, and "0001" and FULL share the
    // "inst omlt: " prefix.
    EXPECT_EQ(built.rowsFailed, 6);
    EXPECT_EQ(watching.messages, QStringList({"inst omlt: Zeile abgelehnt", "inst omlt: Zeile abgelehnt",
                                              "inst omlt bela: Zeile abgelehnt", "inst omlt kuei: Zeile abgelehnt"}));
    EXPECT_EQ(watching.icons, QList<OperatorPort::Icon>(4, OperatorPort::Icon::Critical));
    EXPECT_FALSE(watching.shownInTransaction) << "a message box must not hold the write lock";
}

TEST_F(SelectionListsBuildTest, AMissingListTableIsReportedAndNothingElseBreaks)
{
    // Without the table, the DELETE and every insert fail, so no row counts as written.
    run("DROP TABLE omanlisttab");
    group(1, "Suppen");
    article("1", "Alpha", 1);

    const SelectionListsBuilt built = build();

    EXPECT_EQ(built.rowsWritten, 0);
    const QStringList messages = op.messageTexts();
    ASSERT_FALSE(messages.isEmpty());
    // The delete runs before any list is written, so its failure is reported first.
    EXPECT_TRUE(messages.first().startsWith("del listtab: ")) << messages.first().toStdString();
    for (const QString& m : messages.mid(1))
        EXPECT_TRUE(m.startsWith("inst omlt")) << m.toStdString();
}

}  // namespace
