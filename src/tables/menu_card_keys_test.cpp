/*
 * Tests MenuCardKeys against a temporary SQLite file that has the full schema. A scancode first
 * gets a placeholder row. AssignArticle turns exactly that placeholder into a learned article and
 * refuses a scancode that has none. Dropping placeholders, singly or all at once, leaves learned
 * rows untouched.
 */
#include "tables/menu_card_keys.h"

#include "schema_builder.h"
#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

namespace {

class MenuCardKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion here ends SetUp, so the test body never runs on a file that failed to
        // open or lacks the schema.
        ASSERT_TRUE(file.ok());
        const Status schema = createSchema(db());
        ASSERT_TRUE(schema.ok()) << schema.text().toStdString();
    }

    Database& db() { return file.db(); }

    // Collects the artnr of each row ReadArticles returns for the scancode; an unknown scancode
    // gives an empty list.
    QStringList articlesOf(const QString& scancode)
    {
        QStringList out;
        Rows rows = MenuCardKeys::ReadArticles(db(), scancode);
        while (rows.next())
            out << rows.text(MenuCardKeys::Column::artnr);
        return out;
    }

    TempSqlite file;
};

// A key is learned through a placeholder; dropping placeholders never touches a learned key.
TEST_F(MenuCardKeysTest, PlaceholderBecomesTheChosenArticleOrGoes)
{
    ASSERT_TRUE(MenuCardKeys::InsertPlaceholder(db(), "17").ok());
    ASSERT_TRUE(MenuCardKeys::InsertPlaceholder(db(), "18").ok());
    ASSERT_TRUE(MenuCardKeys::InsertPlaceholder(db(), "19").ok());
    EXPECT_EQ(articlesOf("17"), QStringList{MenuCardKeys::kPlaceholder});

    ASSERT_TRUE(MenuCardKeys::AssignArticle(db(), "17", "602", "Weißbier").ok());
    // No placeholder left: refused, and the learned article stays.
    EXPECT_EQ(MenuCardKeys::AssignArticle(db(), "17", "999", "zu spät").kind(), Status::Kind::NotFound);
    // Scancode "20" never got a placeholder, so there is nothing to assign and the call reports
    // NotFound.
    EXPECT_EQ(MenuCardKeys::AssignArticle(db(), "20", "999", "nie gelernt").kind(), Status::Kind::NotFound);
    ASSERT_TRUE(MenuCardKeys::DropPlaceholder(db(), "18").ok());
    // "17" no longer has a placeholder, yet the drop still succeeds and its learned row stays, as
    // the next check shows.
    ASSERT_TRUE(MenuCardKeys::DropPlaceholder(db(), "17").ok());
    EXPECT_EQ(articlesOf("17"), QStringList{"602"});
    EXPECT_TRUE(articlesOf("18").isEmpty());

    ASSERT_TRUE(MenuCardKeys::DropAllPlaceholders(db()).ok());
    const LearnedKeys learned = MenuCardKeys::ReadAll(db());
    ASSERT_TRUE(learned.read.ok());
    ASSERT_EQ(learned.keys.size(), 1);
    // The learned key keeps id 1, the id of the first placeholder inserted, so learning updates
    // that row rather than adding one.
    EXPECT_EQ(learned.keys[0], (LearnedKey{1, "17", "602", "Weißbier"}));

    ASSERT_TRUE(MenuCardKeys::Delete(db(), learned.keys[0].id).ok());
    EXPECT_TRUE(MenuCardKeys::ReadAll(db()).keys.isEmpty());
}

}  // namespace
