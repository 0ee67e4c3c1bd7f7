// The statement trace writes bound values in as literals; run as it stands, the traced statement
// must store what the bound one stored, on every engine.
#include "platform/database.h"
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>

namespace {

class StatementTrace : public EngineTest {};

TEST_P(StatementTrace, TracedStatementStoresWhatTheBoundOneStored)
{
    Database db;
    ASSERT_TRUE(db.open(spec_).ok());
    const char* dateTimeType = spec_.engine == DbEngine::PostgreSql ? "TIMESTAMP" : "DATETIME";
    const Status created = db.exec(QString("CREATE TABLE traced ( n INTEGER, big BIGINT, x DOUBLE PRECISION, "
                                           "t VARCHAR(60), b BOOLEAN, d %1, missing VARCHAR(10), mark VARCHAR(10) )")
                                          .arg(dateTimeType));
    ASSERT_TRUE(created.ok()) << created.text().toStdString();

    QStringList traced;
    db.setStatementTrace([&traced](const QString& statement) { traced << statement; });
    // The literal '?' in the text is no placeholder; the quote, "?" and backslash in the value are no syntax.
    const Status bound = db.exec(
        "INSERT INTO traced ( n, big, x, t, b, d, missing, mark ) VALUES ( ? , ? , ? , ? , ? , ? , ? , '?' )",
        {42, qint64(5000000000), 12.625, QString("O'Brien? C:\\Kasse 'ä'"), true,
         QDateTime(QDate(2024, 3, 5), QTime(18, 15, 7)), QVariant(QMetaType::fromType<QString>())});
    ASSERT_TRUE(bound.ok()) << bound.text().toStdString();
    ASSERT_EQ(traced.size(), 1);
    db.setStatementTrace({});
    const Status replayed = db.exec(traced.first());
    ASSERT_TRUE(replayed.ok()) << traced.first().toStdString() << ": " << replayed.text().toStdString();
    EXPECT_EQ(traced.size(), 1);  // off again

    Rows rows = db.query("SELECT n, big, x, t, b, d, missing, mark FROM traced");
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.integer("n"), 42);
        EXPECT_EQ(rows.integer("big"), 5000000000);
        EXPECT_DOUBLE_EQ(rows.number("x"), 12.625);
        EXPECT_EQ(rows.text("t"), "O'Brien? C:\\Kasse 'ä'");
        EXPECT_TRUE(rows.flag("b"));
        EXPECT_EQ(rows.dateTime("d"), QDateTime(QDate(2024, 3, 5), QTime(18, 15, 7)));
        EXPECT_TRUE(rows.isNull("missing"));
        EXPECT_EQ(rows.text("mark"), "?");
    }
    EXPECT_FALSE(rows.next());
}

GW_INSTANTIATE_FOR_ENGINES(StatementTrace);

}  // namespace
