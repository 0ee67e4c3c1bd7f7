// Which pad lines count as left unsent, on every engine: the mark in each engine's form and as
// Null, order lines against checkout lines (whose mark is the payment mark), and what emptying a
// pad, discarding and the start keep.
#include "kitchen_fixture.h"
#include "orders/unsent_lines.h"
#include "testsupport/engine_test_target.h"

namespace {

class UnsentLinesOnEngine : public KitchenTillTest {
protected:
    // A pad line; `mark` as an SQL expression.
    void line(qint32 oman, const QString& artbez, const QString& mark, qint64 bestrecid = 0)
    {
        const qint64 pos = till->scalar("SELECT COUNT(*) AS v FROM omanscr WHERE oman = ?", {oman}) + 1;
        till->run("INSERT INTO omanscr ( oman, pos, artnr, artbez, menge, mark, bestrecid ) VALUES ( ?, ?, '1', ?, 2, "
                      + mark + ", ? )",
                  {oman, pos, artbez, bestrecid});
    }
    QStringList padOf(qint32 oman)
    {
        return till->texts("SELECT artbez AS v FROM omanscr WHERE oman = ? ORDER BY pos", {oman});
    }
    QStringList unsent(qint32 oman = 0)
    {
        const Result<QList<UnsentLine>> read = UnsentLines::Read(till->db, oman);
        EXPECT_TRUE(read.ok()) << read.status().text().toStdString();
        QStringList out;
        for (const UnsentLine& l : read.ok() ? *read : QList<UnsentLine>())
            out << QString::number(l.handheld) + ":" + l.text();
        return out;
    }
    QString yes() const { return SqlBool(true, till->db.dialect()); }
    QString no() const { return SqlBool(false, till->db.dialect()); }
};

TEST_P(UnsentLinesOnEngine, EmptyingKeepsOnlyMarkedOrderLinesAndDiscardTakesOnlyThose)
{
    line(7, "abandoned", no());
    line(7, "no mark", "NULL");
    line(7, "unsent", yes());
    line(7, "paying", yes(), 55);  // a checkout line with its payment mark
    line(8, "elsewhere", yes());

    EXPECT_EQ(unsent(7), QStringList{"7:2x unsent"});
    EXPECT_EQ(unsent(), (QStringList{"7:2x unsent", "8:2x elsewhere"}));

    ASSERT_TRUE(UnsentLines::ClearAllButUnsent(till->db, 7).ok());
    EXPECT_EQ(padOf(7), QStringList{"unsent"});
    EXPECT_EQ(padOf(8), QStringList{"elsewhere"});

    ASSERT_TRUE(UnsentLines::Discard(till->db, 7).ok());
    EXPECT_TRUE(padOf(7).isEmpty());
    EXPECT_EQ(padOf(8), QStringList{"elsewhere"});
}

TEST_P(UnsentLinesOnEngine, ASendAndTheStartMarkOrderLinesButNoCheckoutLine)
{
    line(7, "ordered", no());
    line(7, "paying", no(), 55);
    line(9, "left", "NULL");

    ASSERT_TRUE(UnsentLines::MarkSending(till->db, 7).ok());
    EXPECT_EQ(unsent(), QStringList{"7:2x ordered"});

    ASSERT_TRUE(UnsentLines::MarkAllLeft(till->db).ok());
    EXPECT_EQ(unsent(), (QStringList{"7:2x ordered", "9:2x left"}));
    ASSERT_TRUE(UnsentLines::ClearAllButUnsent(till->db, 7).ok());
    EXPECT_EQ(padOf(7), QStringList{"ordered"}) << "the checkout line is only a view of its position";
}

GW_INSTANTIATE_FOR_ENGINES(UnsentLinesOnEngine);

}  // namespace
