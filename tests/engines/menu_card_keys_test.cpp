// A learned key's placeholder on every engine: the chosen article replaces it only while it is
// there, so a key deleted meanwhile is reported instead of learned again.
#include "booking_fixture.h"
#include "tables/menu_card_keys.h"

namespace {

using MenuCardKeysOnEngine = BookingEngineTest;

TEST_P(MenuCardKeysOnEngine, AnArticleReplacesOnlyAPlaceholderThatIsStillThere)
{
    ASSERT_TRUE(MenuCardKeys::InsertPlaceholder(db, "50").ok());
    ASSERT_TRUE(MenuCardKeys::InsertPlaceholder(db, "51").ok());
    const LearnedKeys before = MenuCardKeys::ReadAll(db);
    ASSERT_EQ(before.keys.size(), 2);
    ASSERT_TRUE(MenuCardKeys::Delete(db, before.keys[1].id).ok());  // the operator deletes key 51

    EXPECT_TRUE(MenuCardKeys::AssignArticle(db, "50", "802", "Cappuccino").ok());
    EXPECT_EQ(MenuCardKeys::AssignArticle(db, "51", "803", "Espresso").kind(), Status::Kind::NotFound);
    EXPECT_EQ(MenuCardKeys::AssignArticle(db, "50", "803", "Espresso").kind(), Status::Kind::NotFound);

    const LearnedKeys after = MenuCardKeys::ReadAll(db);
    ASSERT_TRUE(after.read.ok());
    ASSERT_EQ(after.keys.size(), 1);
    EXPECT_EQ(after.keys[0].scancode, "50");
    EXPECT_EQ(after.keys[0].artnr, "802");
}

GW_INSTANTIATE_FOR_ENGINES(MenuCardKeysOnEngine);

}  // namespace
