// A column the result does not have is an error, never a quiet "" or 0: a misspelt or renamed
// column would otherwise turn into wrong money without a word.
#include "platform/database.h"

#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a fresh embedded file with two articles, 601 at 450 and 602 at 390, so reads have
// known values.
class UnknownColumn : public testing::Test {
protected:
    TempSqlite file{{"CREATE TABLE artikel ( artnr TEXT, vkpreis INTEGER )",
                     "INSERT INTO artikel VALUES ( '601', 450 ), ( '602', 390 )"}};

    // Ordered by artnr, so the first next() lands on 601 and a second row is left to show the
    // result stops.
    Rows both() { return file.db().query("SELECT * FROM artikel ORDER BY artnr"); }
};

TEST_F(UnknownColumn, FailsEveryKindOfReadAndStopsTheRows)
{
    ASSERT_TRUE(file.ok());
    // One misspelt read per accessor; where a return value is checked, it pins what the failed
    // read gives ("", 0, 0.0, false, 1900-01-01).
    const struct {
        const char* read;
        std::function<void(const Rows&)> misspelt;
    } cases[] = {
        {"text", [](const Rows& r) { EXPECT_EQ(r.text("artbez"), ""); }},
        {"integer", [](const Rows& r) { EXPECT_EQ(r.integer("vkpreiss"), 0); }},
        {"number", [](const Rows& r) { EXPECT_EQ(r.number("vkpreiss"), 0.0); }},
        {"flag", [](const Rows& r) { EXPECT_FALSE(r.flag("lagfue")); }},
        {"date", [](const Rows& r) { EXPECT_EQ(r.date("angbis"), QDate(1900, 1, 1)); }},
        {"dateTime", [](const Rows& r) { (void)r.dateTime("angbis"); }},
        {"value", [](const Rows& r) { (void)r.value("artbez"); }},
        {"isNull", [](const Rows& r) { (void)r.isNull("artbez"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        // A fresh result per case, since the previous case's failed read has already stopped its
        // rows.
        Rows rows = both();
        ASSERT_TRUE(rows.next());
        // A good read first, so the failure that follows comes from the misspelt name alone.
        EXPECT_EQ(rows.integer("vkpreis"), 450);
        ASSERT_TRUE(rows.ok());
        c.misspelt(rows);
        EXPECT_FALSE(rows.ok());
        EXPECT_EQ(rows.status().kind(), Status::Kind::NotFound);
        EXPECT_FALSE(rows.next()) << "the second row is not handed out";
    }
}

TEST_F(UnknownColumn, KeepsTheFirstMisspeltNameAfterGoodReads)
{
    ASSERT_TRUE(file.ok());
    Rows rows = both();
    ASSERT_TRUE(rows.next());
    (void)rows.text("artbez");
    // A good read after a failed one still returns its value.
    EXPECT_EQ(rows.text("artnr"), "601");
    (void)rows.integer("preis");
    // The status keeps the first unknown name, "artbez"; the later "preis" does not replace it.
    EXPECT_TRUE(rows.status().text().contains("artbez")) << rows.status().text().toStdString();
    EXPECT_FALSE(rows.status().text().contains("preis")) << rows.status().text().toStdString();
}

}  // namespace
