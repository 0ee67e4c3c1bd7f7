/*
 * Checks that building and parsing agree on count-first order, that parsing stops at the first
 * empty entry, and that any malformed entry refuses the whole list.
 */
#include "booking/side_dish_list.h"

#include <gtest/gtest.h>

namespace {

TEST(SideDishList, CountComesFirstBothWays)
{
    const std::vector<SideDish> dishes{{2, 12}, {1, 3}, {10, 150}};
    const QString list = BuildSideDishList(dishes);
    EXPECT_EQ(list, "2x12;1x3;10x150;");
    EXPECT_EQ(ParseSideDishList(list), dishes);
    EXPECT_EQ(ParseSideDishList(u"2x12;"), (std::vector<SideDish>{{2, 12}}));
}

TEST(SideDishList, EndsAtTheFirstEmptyEntry)
{
    EXPECT_EQ(ParseSideDishList(u""), std::vector<SideDish>{});
    // The empty second entry ends the list, so 3x5 is dropped; blanks around entries are trimmed
    // and a last semicolon is optional.
    EXPECT_EQ(ParseSideDishList(u"1x4;;3x5;"), (std::vector<SideDish>{{1, 4}}));
    EXPECT_EQ(ParseSideDishList(u" 1x4 ; 3x5"), (std::vector<SideDish>{{1, 4}, {3, 5}}));
}

TEST(SideDishList, DamagedEntriesAreRefused)
{
    for (const char16_t* bad : {u"12;", u"2x;", u"x12;", u"2x12x3;", u"zwei x 12;", u"1x4;2y5;"})
        EXPECT_FALSE(ParseSideDishList(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

}  // namespace
