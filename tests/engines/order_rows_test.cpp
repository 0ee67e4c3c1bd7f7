// The statements on the order rows, on every engine: what each one selects and changes, and the
// id lists that take more than one statement.
#include "booking_fixture.h"
#include "tables/order_rows.h"

namespace {

// Adds row helpers on top of BookingEngineTest's connection `db`.
class OrderRowsOnEngine : public BookingEngineTest {
protected:
    // Sends the single insert built for this connection's dialect through execTogether, the path
    // the booking code takes.
    Status insertRow(const OrderRows::OrderRow& row)
    {
        return db.execTogether({OrderRows::InsertWrite(db.dialect(), row)});
    }

    // Inserts `count` positions of `table` in one transaction and returns their ids in order.
    QList<qint64> insert(qint32 table, int count)
    {
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
        // returning void. Each row gets article 600+i, quantity 1 and price 480, which later tests
        // rely on.
        EXPECT_TRUE(db.begin().ok());
        for (int i = 0; i < count; ++i) {
            OrderRows::OrderRow row;
            row.tisch = table;
            row.artnr = QString::number(600 + i);
            row.menge = 1;
            row.epreis = 480;
            EXPECT_TRUE(insertRow(row).ok());
        }
        EXPECT_TRUE(db.commit().ok());
        // Reads the ids back by table, so rows that other calls put on other tables are left out.
        return ids(db.query("SELECT id FROM bestellung WHERE tisch = ? ORDER BY id", {table}));
    }

    QList<qint64> ids(Rows rows)
    {
        // Records a failure when the read ended with an error, so a cut-off read is not taken for
        // a complete id list.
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
    ASSERT_TRUE(insertRow(row).ok());

    Rows rows = db.query("SELECT * FROM bestellung");
    ASSERT_TRUE(rows.next());
    // The test expects the insert to fill these itself: opreis takes the price 2290, rabatt is 0,
    // a null kueinfo is stored as text, kompri is set and payoman is not.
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
    // Table 6 holds two rows so that a slice reaching past table 5's ids would show up there.
    const QList<qint64> table = insert(5, 450);
    const QList<qint64> other = insert(6, 2);
    ASSERT_EQ(table.size(), 450);

    // Marks ids 0..400; mid(401) leaves the last 49 ids of table 5 unannounced.
    ASSERT_TRUE(OrderRows::MarkAnnounced(db, table.mid(0, 401)).ok());
    EXPECT_EQ(ids(OrderRows::ReadUnannounced(db, 5)), table.mid(401));
    EXPECT_EQ(ids(OrderRows::ReadUnannounced(db, 6)), other);

    // mid(49) is 401 ids, again more than one slice, and covers positions 49..449.
    ASSERT_TRUE(OrderRows::SetPayMarks(db, table.mid(49), true).ok());
    EXPECT_EQ(ids(OrderRows::ReadMarkedForPayment(db, 5)), table.mid(49));
    EXPECT_TRUE(ids(OrderRows::ReadMarkedForPayment(db, 6)).isEmpty());
}

// A booked position leaves only as it was booked; anything else tells the booking to roll back.
TEST_P(OrderRowsOnEngine, BookedRowsLeaveOnlyUnchanged)
{
    // DeleteBooked takes the table, the id, the quantity and the price. Only 8, rows[0], 1 and 480
    // match the inserted row.
    const QList<qint64> rows = insert(8, 2);
    EXPECT_EQ(OrderRows::DeleteBooked(db, 8, rows[0], 2, 480).kind(), Status::Kind::NotFound);  // quantity changed
    EXPECT_EQ(OrderRows::DeleteBooked(db, 9, rows[0], 1, 480).kind(), Status::Kind::NotFound);  // another table
    EXPECT_EQ(OrderRows::DeleteBooked(db, 8, rows[0], 1, 490).kind(), Status::Kind::NotFound);  // price changed
    EXPECT_TRUE(OrderRows::DeleteBooked(db, 8, rows[0], 1, 480).ok());
    EXPECT_EQ(OrderRows::DeleteBooked(db, 8, rows[0], 1, 480).kind(), Status::Kind::NotFound);  // already gone
    // With guest 0 the open positions of table 8 come back as the single untouched row.
    EXPECT_EQ(ids(OrderRows::ReadOpenPositions(db, 8, 0)), QList<qint64>{rows[1]});
}

TEST_P(OrderRowsOnEngine, SingleCopiesKeepEveryColumnButIdAndQuantity)
{
    const QList<qint64> rows = insert(2, 1);
    // Every copied column is set away from its default so each copy shows it was taken over; menge
    // 3 yields three copies.
    ASSERT_TRUE(db.exec("UPDATE bestellung SET menge = 3, gang = 2, mwst = 1, volgew = 500, gast = 4, rabatt = 20, "
                        "rabgrund = 'Stammgast', info = 'i', belaginfo = 'Pommes', kueinfo = 'scharf', payoman = ? "
                        "WHERE id = ?",
                        {true, rows[0]})
                    .ok());
    // The original is deleted after copying so the read of table 2 sees only the copies.
    ASSERT_TRUE(OrderRows::InsertSingleCopies(db, rows[0], 3).ok());
    ASSERT_TRUE(OrderRows::Delete(db, rows[0]).ok());

    Rows copies = db.query("SELECT * FROM bestellung WHERE tisch = 2 ORDER BY id");
    int count = 0;
    while (copies.next()) {
        ++count;
        // The copies get new, larger ids and a quantity of 1 each.
        EXPECT_GT(copies.integer(OrderRows::Column::id), rows[0]);
        EXPECT_EQ(copies.integer(OrderRows::Column::menge), 1);
        EXPECT_EQ(copies.integer(OrderRows::Column::gang), 2);
        EXPECT_EQ(copies.integer(OrderRows::Column::mwst), 1);
        EXPECT_EQ(copies.integer(OrderRows::Column::volgew), 500);
        EXPECT_EQ(copies.integer(OrderRows::Column::gast), 4);
        EXPECT_EQ(copies.integer(OrderRows::Column::rabatt), 20);
        EXPECT_EQ(copies.text(OrderRows::Column::rabgrund), "Stammgast");
        EXPECT_EQ(copies.text(OrderRows::Column::belaginfo), "Pommes");
        EXPECT_EQ(copies.text(OrderRows::Column::kueinfo), "scharf");
        EXPECT_TRUE(copies.flag(OrderRows::Column::payoman));
        EXPECT_EQ(copies.integer(OrderRows::Column::epreis), 480);
    }
    EXPECT_TRUE(copies.ok()) << copies.status().text().toStdString();
    EXPECT_EQ(count, 3);
}

TEST_P(OrderRowsOnEngine, AnyStoredTrueCountsAsMarkedForPayment)
{
    const QList<qint64> rows = insert(3, 3);
    // Sets one mark through the module and the other with a raw bound true, so both stored forms
    // must read as marked.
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
    // Only rows[1] belongs to guest 2, so the guest read below must return that row alone.
    ASSERT_TRUE(db.exec("UPDATE bestellung SET gast = 2 WHERE id = ?", {rows[1]}).ok());
    // 480 minus a discount of 48 gives the new price 432; 1002 becomes the row's kdnr.
    ASSERT_TRUE(OrderRows::SetDiscount(db, rows[1], 432, 48, "Kundenrabatt", 1002).ok());

    Rows guest = OrderRows::ReadOpenPositions(db, 4, 2);
    ASSERT_TRUE(guest.next());
    EXPECT_EQ(guest.integer(OrderRows::Column::id), rows[1]);
    EXPECT_EQ(guest.integer(OrderRows::Column::opreis), 480) << "the original price stays";
    EXPECT_EQ(guest.integer(OrderRows::Column::rabatt), 48);
    EXPECT_EQ(guest.text(OrderRows::Column::rabgrund), "Kundenrabatt");
    EXPECT_FALSE(guest.next());

    // Reads the changed columns directly, since the open-positions read is checked only for
    // opreis, rabatt and rabgrund.
    Rows changed = db.query("SELECT epreis, kdnr FROM bestellung WHERE id = ?", {rows[1]});
    ASSERT_TRUE(changed.next());
    EXPECT_EQ(changed.integer(OrderRows::Column::epreis), 432);
    EXPECT_EQ(changed.integer(OrderRows::Column::kdnr), 1002);
}

GW_INSTANTIATE_FOR_ENGINES(OrderRowsOnEngine);

}  // namespace
