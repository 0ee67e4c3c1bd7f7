// The statements on the order rows, on every engine: what each one selects and changes, and the
// id lists that take more than one statement.
#include "booking_fixture.h"
#include "tables/order_rows.h"

namespace {

class OrderRowsOnEngine : public BookingEngineTest {
protected:
    // Inserts `count` positions of `table` in one transaction and returns their ids in order.
    QList<qint64> insert(qint32 table, int count)
    {
        EXPECT_TRUE(db.begin().ok());
        for (int i = 0; i < count; ++i) {
            OrderRows::OrderRow row;
            row.tisch = table;
            row.artnr = QString::number(600 + i);
            row.menge = 1;
            row.epreis = 480;
            EXPECT_TRUE(OrderRows::Insert(db, row).ok());
        }
        EXPECT_TRUE(db.commit().ok());
        return ids(db.query("SELECT id FROM bestellung WHERE tisch = ? ORDER BY id", {table}));
    }

    QList<qint64> ids(Rows rows)
    {
        QList<qint64> out;
        while (rows.next())
            out << rows.integer(OrderRows::Column::id);
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        return out;
    }
};

TEST_P(OrderRowsOnEngine, NewRowIsUnannouncedUnmarkedAndUndiscounted)
{
    OrderRows::OrderRow row;
    row.tisch = 7;
    row.kanr = 2;
    row.artnr = "301";
    row.artbez = "Wiener Schnitzel";
    row.menge = 2;
    row.epreis = 2290;
    row.kueinfo = QString();  // null: the tills expect the empty text
    ASSERT_TRUE(OrderRows::Insert(db, row).ok());

    Rows rows = db.query("SELECT * FROM bestellung");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer(OrderRows::Column::opreis), 2290);
    EXPECT_EQ(rows.integer(OrderRows::Column::rabatt), 0);
    EXPECT_FALSE(rows.isNull(OrderRows::Column::kueinfo));
    EXPECT_TRUE(rows.flag(OrderRows::Column::kompri));
    EXPECT_FALSE(rows.flag(OrderRows::Column::payoman));

    EXPECT_EQ(ids(OrderRows::ReadUnannounced(db, 7)).size(), 1);
    EXPECT_TRUE(ids(OrderRows::ReadMarkedForPayment(db, 7)).isEmpty());
}

// More ids than one statement binds: every slice is written, and nothing beyond the ids.
TEST_P(OrderRowsOnEngine, IdListsSpanSeveralStatements)
{
    const QList<qint64> table = insert(5, 450);
    const QList<qint64> other = insert(6, 2);
    ASSERT_EQ(table.size(), 450);

    ASSERT_TRUE(OrderRows::MarkAnnounced(db, table.mid(0, 401)).ok());
    EXPECT_EQ(ids(OrderRows::ReadUnannounced(db, 5)), table.mid(401));
    EXPECT_EQ(ids(OrderRows::ReadUnannounced(db, 6)), other);

    ASSERT_TRUE(OrderRows::DeletePaid(db, table.mid(49)).ok());
    EXPECT_EQ(ids(OrderRows::ReadOpenPositions(db, 5, 0)), table.mid(0, 49));
    EXPECT_EQ(ids(OrderRows::ReadOpenPositions(db, 6, 0)), other);
}

TEST_P(OrderRowsOnEngine, AnyStoredTrueCountsAsMarkedForPayment)
{
    const QList<qint64> rows = insert(3, 3);
    ASSERT_TRUE(OrderRows::SetPayMark(db, rows[0], true).ok());
    // Another writer's true: 1 where the engine stores numbers.
    ASSERT_TRUE(db.exec("UPDATE bestellung SET payoman = ? WHERE id = ?", {true, rows[2]}).ok());
    EXPECT_EQ(ids(OrderRows::ReadMarkedForPayment(db, 3)), (QList<qint64>{rows[0], rows[2]}));

    ASSERT_TRUE(OrderRows::SetPayMark(db, rows[0], false).ok());
    EXPECT_EQ(ids(OrderRows::ReadMarkedForPayment(db, 3)), (QList<qint64>{rows[2]}));
}

TEST_P(OrderRowsOnEngine, DiscountAndGuestSelection)
{
    const QList<qint64> rows = insert(4, 2);
    ASSERT_TRUE(db.exec("UPDATE bestellung SET gast = 2 WHERE id = ?", {rows[1]}).ok());
    ASSERT_TRUE(OrderRows::SetDiscount(db, rows[1], 432, 48, "Kundenrabatt", 1002).ok());

    Rows guest = OrderRows::ReadOpenPositions(db, 4, 2);
    ASSERT_TRUE(guest.next());
    EXPECT_EQ(guest.integer(OrderRows::Column::id), rows[1]);
    EXPECT_EQ(guest.integer(OrderRows::Column::opreis), 480) << "the original price stays";
    EXPECT_EQ(guest.integer(OrderRows::Column::rabatt), 48);
    EXPECT_EQ(guest.text(OrderRows::Column::rabgrund), "Kundenrabatt");
    EXPECT_FALSE(guest.next());

    Rows changed = db.query("SELECT epreis, kdnr FROM bestellung WHERE id = ?", {rows[1]});
    ASSERT_TRUE(changed.next());
    EXPECT_EQ(changed.integer(OrderRows::Column::epreis), 432);
    EXPECT_EQ(changed.integer(OrderRows::Column::kdnr), 1002);
}

GW_INSTANTIATE_FOR_ENGINES(OrderRowsOnEngine);

}  // namespace
