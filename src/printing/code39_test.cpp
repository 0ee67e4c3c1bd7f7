/*
 * Tests Code39Elements against published module patterns and for its structural rules. modules()
 * turns the element string into bars and spaces, two modules for a wide element. Each table row is
 * then checked as a whole symbol framed by the start/stop pattern.
 */
#include "printing/code39.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A symbol in the form the published Code 39 tables use: wide elements two modules, 1 for a bar
// module, 0 for a space module.
QString modules(const QString& elements)
{
    // Elements alternate starting with a bar, so even positions give '1' modules and odd ones '0'.
    QString out;
    for (qsizetype i = 0; i < elements.size(); ++i)
        out += QString(elements[i] == u'w' ? 2 : 1, i % 2 == 0 ? u'1' : u'0');
    return out;
}

// The modules of the "*" start/stop character.
const QString kStar = QStringLiteral("100101101101");

struct SymbolCase {
    const char* data;
    const char* modules;
};

class Code39Symbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Code39Symbols, MatchPublishedTableFramedByStartAndStop)
{
    // A character sits between two narrow gaps, each a single '0' module, inside the two stars.
    const QString expected = kStar + u'0' + QString::fromLatin1(GetParam().modules) + u'0' + kStar;
    // The lower-case row expects the same modules as "A", so case folding is checked.
    EXPECT_EQ(modules(Code39Elements(QString::fromLatin1(GetParam().data))), expected) << GetParam().data;
}

INSTANTIATE_TEST_SUITE_P(Table, Code39Symbols,
                         ::testing::Values(SymbolCase{"0", "101001101101"}, SymbolCase{"1", "110100101011"},
                                           SymbolCase{"A", "110101001011"}, SymbolCase{"a", "110101001011"},
                                           SymbolCase{"Z", "100110110101"}, SymbolCase{" ", "100110101101"},
                                           SymbolCase{"$", "100100100101"}, SymbolCase{"%", "101001001001"}));

TEST(Code39, EveryCharacterHasNineElementsThreeWideAndIsDistinct)
{
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    QStringList seen;
    for (QChar c : alphabet) {
        // The data character's nine elements follow the start star (9 elements) and its gap (1),
        // so they begin at index 10.
        const QString symbol = Code39Elements(QString(c)).mid(10, 9);
        ASSERT_EQ(symbol.size(), 9) << QString(c).toStdString();
        EXPECT_EQ(symbol.count(u'w'), 3) << QString(c).toStdString();
        // No two characters may share a pattern, or a scanner could not tell them apart.
        EXPECT_FALSE(seen.contains(symbol)) << QString(c).toStdString();
        seen << symbol;
    }
    EXPECT_EQ(Code39Elements(u"").size(), 9 + 1 + 9);
    EXPECT_EQ(Code39Elements(u"4711").size(), 6 * 10 - 1);
}

TEST(Code39, DataWithoutBarsGivesNothing)
{
    // Each of these holds a character that has no entry in the table, or a "*" inside the data, so
    // each must give an empty result.
    for (const char16_t* data : {u"ä", u"A*B", u"12@", u"x\ty"})
        EXPECT_TRUE(Code39Elements(data).isEmpty());
}

}  // namespace
