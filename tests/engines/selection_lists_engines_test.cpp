// The selection lists rebuilt from the demo restaurant on every engine, and a refused row that must
// not spoil the rest of the rebuild's transaction (an engine that aborts a transaction on an error).
#include "demo_loader.h"
#include "orders/selection_lists.h"
#include "schema_builder.h"
#include "testsupport/engine_test_target.h"
#include "testsupport/scripted_operator.h"

namespace {

// Fixture for both tests: before each one it opens the engine under test, creates the schema and
// loads the demo restaurant, so each test starts from the same articles and lists. Schema comes
// first because the demo data is inserted into its tables.
class SelectionListsEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db.open(spec_).ok());
        const Status created = createSchema(db);
        ASSERT_TRUE(created.ok()) << created.text().toStdString();
        const Status loaded = loadDemoData(db);
        ASSERT_TRUE(loaded.ok()) << loaded.text().toStdString();
    }

    // Every list's indexes, which must run 1, 2, 3 ... as the station numbers the entries.
    QMap<QString, QList<qint64>> indexes()
    {
        // Groups every row's listindex under its listname. The ORDER BY gives each list its
        // indexes in ascending order, so a list of three entries reads [1, 2, 3], and gaps or
        // duplicates show up as a mismatch with oneTo.
        QMap<QString, QList<qint64>> lists;
        Rows rows = db.query("SELECT listname, listindex FROM omanlisttab ORDER BY listname, listindex");
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        while (rows.next())
            lists[rows.text("listname")] << rows.integer("listindex");
        return lists;
    }
    // The entry texts of one list in listindex order, for checking which entries a list holds and
    // in what order.
    QStringList texts(const QString& list)
    {
        QStringList texts;
        Rows rows = db.query("SELECT artbez FROM omanlisttab WHERE listname = ? ORDER BY listindex", {list});
        while (rows.next())
            texts << rows.text("artbez");
        return texts;
    }
    // The expected index list [1 .. n]; a non-positive n gives an empty list.
    static QList<qint64> oneTo(qint64 n)
    {
        QList<qint64> l;
        for (qint64 i = 1; i <= n; ++i)
            l << i;
        return l;
    }

    Database db;
    ScriptedOperator op;
};

TEST_P(SelectionListsEngineTest, DemoRestaurant)
{
    const SelectionListsBuilt built = BuildSelectionLists(db, op);

    EXPECT_TRUE(built.committed);
    EXPECT_EQ(built.rowsFailed, 0);
    EXPECT_TRUE(op.interactions().empty()) << op.messageTexts().join(" | ").toStdString();
    // QMap keys come back sorted, so the expected key list is in sort order and not in build
    // order.
    const auto lists = indexes();
    EXPECT_EQ(lists.keys(), QStringList({"0000", "0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008",
                                         "AGRP", "BELA", "FULL", "KUEI"}));
    const QMap<QString, qint64> sizes{{"0000", 1}, {"0001", 3}, {"0003", 10}, {"0008", 4},
                                      {"AGRP", 8}, {"BELA", 10}, {"FULL", 37}, {"KUEI", 8}};
    // Only the lists named here have their lengths checked; the other lists are checked only by
    // their presence among the keys.
    for (auto s = sizes.begin(); s != sizes.end(); ++s)
        EXPECT_EQ(lists.value(s.key()), oneTo(s.value())) << s.key().toStdString();
    EXPECT_EQ(texts("KUEI"), QStringList({"ohne Zwiebeln", "extra scharf", "rosa gebraten", "gut durch", "ohne Soße",
                                          "Allergie: Nüsse", "glutenfrei", "später servieren"}));
    EXPECT_EQ(texts("AGRP").first(), "Suppen");

    // A second rebuild gives the same table, not twice the rows.
    EXPECT_EQ(BuildSelectionLists(db, op).rowsWritten, built.rowsWritten);
    EXPECT_EQ(indexes(), lists);
}

TEST_P(SelectionListsEngineTest, ARefusedRowLeavesTheRestOfTheTransactionWhole)
{
    // With a unique index on (listname, artbez), a second article of the same name in one list is
    // refused by the database, whichever engine runs the test.
    ASSERT_TRUE(db.exec("CREATE UNIQUE INDEX ux_test_listtext ON omanlisttab (listname, artbez)").ok());
    // Two articles named Bier in group 6 both land in list 0006 and in FULL, so each of those
    // lists refuses one of them.
    ASSERT_TRUE(db.exec("INSERT INTO artikel (artnr, artbez, artgrp) VALUES ('901', 'Bier', 6), ('902', 'Bier', 6)").ok());

    const SelectionListsBuilt built = BuildSelectionLists(db, op);

    EXPECT_TRUE(built.committed);
    EXPECT_EQ(built.rowsFailed, 2);  // the second "Bier" in list 0006 and in FULL
    const QStringList messages = op.messageTexts();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("inst omlt: ")) << messages[0].toStdString();
    const auto lists = indexes();
    // The refused row takes no index: FULL goes from the demo's 37 entries to 38, one of the two
    // new articles, and its indexes still run 1 to 38 without a gap.
    EXPECT_EQ(lists.value("0006"), oneTo(6));
    EXPECT_EQ(lists.value("FULL"), oneTo(38));
    // KUEI is checked because it is built after the refused rows; if the engine had aborted the
    // transaction, it would be short or missing.
    EXPECT_EQ(lists.value("KUEI"), oneTo(8)) << "the lists after the refused rows are all there";
}

GW_INSTANTIATE_FOR_ENGINES(SelectionListsEngineTest);

}  // namespace
