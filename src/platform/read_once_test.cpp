// Lookups within one operation are read once: asked again they come from memory with the same
// values; a write to their table, a rollback and the end of the operation make them read afresh.
#include "platform/read_once.h"

#include "platform/transaction.h"
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>

namespace {

class ReadOnceLookups : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The name is stored with trailing blanks and since as Null; the tests below expect the
        // name as "Bier".
        if (!OpenWith(db, {"CREATE TABLE looked ( id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(20), since DATE )",
                           "INSERT INTO looked ( id, name, since ) VALUES ( 1, 'Bier  ', NULL )"}))
            return;
        // reads counts only the SELECTs that reach the engine, so a lookup answered from memory
        // does not add to it.
        db.setStatementTrace([this](const QString& statement) { reads += statement.startsWith("SELECT") ? 1 : 0; });
    }

    struct Looked {
        bool found = false;
        QString name;
        QVariant since;
        bool operator==(const Looked&) const = default;
    };

    Looked look(Database& from, int id)
    {
        Rows rows = from.lookup({QStringLiteral("looked")}, "SELECT name, since FROM looked WHERE id = ?", {id});
        Looked out;
        if (rows.next())
            out = {true, rows.text("name"), rows.value("since")};
        // id is the primary key, so a lookup has at most one row.
        EXPECT_FALSE(rows.next());
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        return out;
    }

    Database db;
    int reads = 0;
};

TEST_P(ReadOnceLookups, AskedAgainComeFromMemoryWithTheSameValues)
{
    // Read outside any scope: not kept, and the first of the counted reads.
    const Looked live = look(db, 1);
    const ReadOnce operation(db);
    const Looked first = look(db, 1);
    const Looked again = look(db, 1);
    EXPECT_EQ(first, live);
    EXPECT_EQ(again, live);
    EXPECT_EQ(again.name, "Bier");
    EXPECT_EQ(again.since.toDate(), QDate(1900, 1, 1)) << "a Null date reads as it does from the engine";
    // Key 2 has no row, and its absence is kept too: the second ask reads nothing, so three reads
    // are the one outside, key 1 and key 2 inside.
    EXPECT_FALSE(look(db, 2).found);
    EXPECT_FALSE(look(db, 2).found);
    EXPECT_EQ(reads, 3) << "once outside, once per key inside";
}

TEST_P(ReadOnceLookups, AWriteToTheirTableOrARollbackReadsAfresh)
{
    const ReadOnce operation(db);
    Transaction outer(db);
    ASSERT_TRUE(outer.begun().ok());
    EXPECT_EQ(look(db, 1).name, "Bier");
    {
        // undone is never committed: at the block's end it is rolled back, as the next read of
        // "Bier" shows.
        Transaction undone(db, QStringLiteral("gw_probe"));
        ASSERT_TRUE(db.exec("UPDATE looked SET name = 'Wein' WHERE id = 1").ok());
        // The write to looked drops its kept lookup, so the new name is read.
        EXPECT_EQ(look(db, 1).name, "Wein");
    }
    // The rollback drops it again, so the name is read afresh instead of the undone "Wein".
    EXPECT_EQ(look(db, 1).name, "Bier");
    ASSERT_TRUE(db.exec("INSERT INTO looked ( id, name ) VALUES ( 2, 'Saft' )").ok());
    EXPECT_EQ(look(db, 2).name, "Saft");
    ASSERT_TRUE(db.exec("CREATE TABLE other ( n INTEGER )").ok());  // may change anything
    EXPECT_EQ(look(db, 2).name, "Saft");
    EXPECT_TRUE(outer.commit().ok());
    // Five reads: Bier, Wein, Bier after the rollback, Saft, and Saft again after the table was
    // created.
    EXPECT_EQ(reads, 5);
}

TEST_P(ReadOnceLookups, AreNotKeptBeyondTheOperation)
{
    // A second connection stands for another till; within the operation its write is not seen
    // through db's kept lookup.
    Database till;
    ASSERT_TRUE(till.open(spec_).ok());
    {
        const ReadOnce operation(db);
        EXPECT_EQ(look(db, 1).name, "Bier");
        ASSERT_TRUE(till.exec("UPDATE looked SET name = 'Wein' WHERE id = 1").ok());
        EXPECT_EQ(look(db, 1).name, "Bier") << "one operation reads it once";
    }
    // The first scope has ended, so its lookups were dropped.
    const ReadOnce next(db);
    EXPECT_EQ(look(db, 1).name, "Wein") << "what a till changed between two operations is seen";
}

// Keys read with one statement answer as their own lookups would; a key the engine may match
// otherwise than by its exact text (case on MariaDB) and a missing one are still read alone.
TEST_P(ReadOnceLookups, ReadTogetherAnswerAsAloneWithOneStatement)
{
    ASSERT_TRUE(db.exec("CREATE TABLE coded ( code VARCHAR(10) NOT NULL PRIMARY KEY, name VARCHAR(20) )").ok());
    ASSERT_TRUE(db.exec("INSERT INTO coded ( code, name ) VALUES ( 'A1', 'Bier' ), ( 'b2', 'Saft' ), ( 'c3', 'Wein' )")
                    .ok());
    const QString head = QStringLiteral("SELECT code, name FROM coded WHERE code");
    // X9 has no row, a1 differs from A1 only in case, and A1 comes twice.
    const QStringList keys{u"A1"_qs, u"b2"_qs, u"X9"_qs, u"a1"_qs, u"A1"_qs};
    auto byKey = [&] {
        QStringList names;
        for (const QString& key : keys) {
            Rows rows = db.lookup({QStringLiteral("coded")}, head + QStringLiteral(" = ?"), {key});
            names << (rows.next() ? rows.text("name") : QStringLiteral("-"));
            EXPECT_TRUE(rows.ok());
        }
        return names;
    };
    // Answers read one by one without a scope are the reference; reads is reset so only the scoped
    // reads count.
    const QStringList alone = byKey();
    reads = 0;

    const ReadOnce operation(db);
    // All keys in one statement: reads becomes 1.
    ASSERT_TRUE(db.lookupTogether({QStringLiteral("coded")}, head, QStringLiteral("code"),
                                  QVariantList(keys.cbegin(), keys.cend()))
                    .ok());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(byKey(), alone);
    EXPECT_EQ(reads, 3) << "X9 and a1 each read alone, A1 and b2 from memory";
}

// Integer keys: each key's rows in the order the tail asks for, and a key without rows has none.
TEST_P(ReadOnceLookups, IntegerKeysReadTogetherKeepTheirRowsInOrderAndTheirAbsence)
{
    ASSERT_TRUE(db.exec("CREATE TABLE parts ( id INTEGER NOT NULL PRIMARY KEY, owner INTEGER, what VARCHAR(10) )").ok());
    ASSERT_TRUE(db.exec("INSERT INTO parts ( id, owner, what ) VALUES ( 3, 1, 'c' ), ( 1, 1, 'a' ), ( 2, 2, 'b' ), "
                        "( 4, 1, 'd' )")
                    .ok());
    const QString head = QStringLiteral("SELECT owner, what FROM parts WHERE owner");
    const QString tail = QStringLiteral(" ORDER BY id");
    // Key 5 has no rows; key 1 has three, inserted out of id order.
    const QList<qint64> keys{1, 2, 5};
    auto byKey = [&] {
        QStringList parts;
        for (qint64 key : keys) {
            Rows rows = db.lookup({QStringLiteral("parts")}, head + QStringLiteral(" = ?") + tail, {key});
            QString what;
            while (rows.next())
                what += rows.text("what");
            EXPECT_TRUE(rows.ok());
            parts << what;
        }
        return parts;
    };
    const QStringList alone = byKey();
    // "acd" follows ORDER BY id, not the insertion order 3, 1, 4.
    EXPECT_EQ(alone, (QStringList{"acd", "b", ""}));
    reads = 0;

    const ReadOnce operation(db);
    ASSERT_TRUE(
        db.lookupTogether({QStringLiteral("parts")}, head, QStringLiteral("owner"), {keys[0], keys[1], keys[2]}, tail)
            .ok());
    EXPECT_EQ(byKey(), alone);
    // Every key, even 5 without rows, comes from memory: the only read is the combined one.
    EXPECT_EQ(reads, 1);
}

TEST_P(ReadOnceLookups, AFailedReadTogetherLeavesTheTransactionGoing)
{
    const ReadOnce operation(db);
    Transaction all(db);
    ASSERT_TRUE(all.begun().ok());
    // The column nosuch makes the combined read fail.
    EXPECT_FALSE(db.lookupTogether({QStringLiteral("looked")}, QStringLiteral("SELECT nosuch FROM looked WHERE id"),
                                   QStringLiteral("id"), {1, 2})
                     .ok());
    // The transaction still works after that failure: a lookup and the commit succeed.
    EXPECT_EQ(look(db, 1).name, "Bier");
    EXPECT_TRUE(all.commit().ok());
}

GW_INSTANTIATE_FOR_ENGINES(ReadOnceLookups);

}  // namespace
