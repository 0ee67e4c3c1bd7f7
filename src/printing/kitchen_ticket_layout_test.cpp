/*
 * Tests the ticket layout with parameterized cases for wrapping article text and for the bracketed
 * article number and price line, plus one header test. kLarge uses short bracketed texts as size
 * codes, so each expected line shows where a code goes.
 */
#include "printing/kitchen_destination.h"
#include "printing/kitchen_settings.h"
#include "printing/kitchen_ticket_layout.h"

#include <gtest/gtest.h>

namespace {

// Readable stand-ins for the size codes.
const KitchenSizeCodes kLarge{"<H>", "<N>", "<HB>", "<B>"};

struct TextCase {
    const char* name;
    bool large;
    int length;  // of the article text "abcdefghij..." repeated
    QStringList lines;
};
// Lets gtest print a failing case by its name.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class KitchenPositionText : public ::testing::TestWithParam<TextCase> {};

// Cycles through the alphabet, so the letter at each position shows where a wrap fell: Letters(28)
// ends in "ab".
QString Letters(int length)
{
    QString out;
    for (int i = 0; i < length; ++i)
        out += QChar(u'a' + i % 26);
    return out;
}

TEST_P(KitchenPositionText, WrapsLongArticleTexts)
{
    const TextCase& c = GetParam();
    KitchenSettings settings;
    // Default settings turn every mode off, so position() returns only the text lines.
    const KitchenTicketLayout layout(settings, c.large ? kLarge : KitchenSizeCodes{});
    KitchenTicketPosition p;
    p.quantity = 2;
    p.text = Letters(c.length);
    EXPECT_EQ(layout.position(p), c.lines);
}

// LargeCutAfterThreeLines keeps 51 of 60 letters; NormalRestOnOneLine puts all 32 remaining
// letters on the indented line.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenPositionText,
    ::testing::Values(
        TextCase{"NormalFits", false, 28, {"2x abcdefghijklmnopqrstuvwxyzab"}},
        TextCase{"NormalRestOnOneLine", false, 60,
                 {"2x abcdefghijklmnopqrstuvwxyzab", "    cdefghijklmnopqrstuvwxyzabcdefgh"}},
        TextCase{"LargeFits", true, 17, {"<HB>2x abcdefghijklmnopq<N>"}},
        TextCase{"LargeTwoLines", true, 18, {"<HB>2x abcdefghijklmnopq<N>", "<HB>    r<N>"}},
        TextCase{"LargeCutAfterThreeLines", true, 60,
                 {"<HB>2x abcdefghijklmnopq<N>", "<HB>    rstuvwxyzabcdefgh<N>", "<HB>    ijklmnopqrstuvwxy<N>"}},
        TextCase{"LargeEmptyText", true, 0, {"<HB>2x <N>"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtraCase {
    const char* name;
    int articleNumberMode;
    int priceMode;
    qint32 price;
    QString line;  // empty: no extra line
};
void PrintTo(const ExtraCase& c, std::ostream* os) { *os << c.name; }

class KitchenExtraLine : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(KitchenExtraLine, ShowsArticleNumberAndPriceAsConfigured)
{
    const ExtraCase& c = GetParam();
    KitchenSettings settings;
    settings.articleNumberMode = c.articleNumberMode;
    settings.priceMode = c.priceMode;
    const KitchenTicketLayout layout(settings, kLarge);
    // Quantity 1, article number "10", no note, side dishes or guest, so the text line is the only
    // other line.
    KitchenTicketPosition p{1, "Suppe", {}, {}, 0, "10", c.price, nullptr};
    const QStringList lines = layout.position(p);
    if (c.line.isEmpty())
        EXPECT_EQ(lines.size(), 1);
    else
        EXPECT_EQ(lines.last(), c.line);
}

// PriceOnlyLarge expects mode 2 to wrap the price in the high codes; NegativePrice expects -5
// cents as -0,05.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitchenExtraLine,
    ::testing::Values(ExtraCase{"Neither", 0, 0, 590, {}},
                      ExtraCase{"NumberOnly", 1, 0, 590, "      ( 10 )"},
                      ExtraCase{"PriceOnlyLarge", 0, 2, 590, "      ( <H>5,90<N> )"},
                      ExtraCase{"Both", 1, 1, 1205, "      ( 10 / 12,05 )"},
                      ExtraCase{"NegativePrice", 0, 1, -5, "      ( -0,05 )"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitchenTicketHeader, NamesDestinationTableOrTakeAwayWaiterAndCustomer)
{
    KitchenSettings settings;
    settings.showTicketNumber = true;
    settings.waiterMode = 2;
    settings.customerMode = 1;
    // The layout keeps a reference to settings, so the changes before the second call take effect
    // without a new layout.
    const KitchenTicketLayout layout(settings, kLarge);
    KitchenDestination kitchen;
    kitchen.name = "KÜCHE";
    kitchen.paperLead = true;
    // Table 12 with a name prints the name, not "Tisch 12"; seconds are not printed and the
    // customer line is plain because its mode is 1.
    KitchenHeaderFacts facts{12, "Stammtisch", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)), "3 - Vroni", "Huber"};

    EXPECT_EQ(layout.header(kitchen, facts, 41),
              (QStringList{".", ".", ".", ".", ".", "<H>KÜCHE<N>", "Nr.41", "<HB>Stammtisch<N>", "----------------------",
                           "<B>05.03.2024  09:07<N>", "<H>Kellner: 3 - Vroni<N>", "Kunde  : Huber"}));

    // Table 0 gives "Ausser Haus", and the emptied customer drops its line although customerMode
    // is still 1.
    facts.table = 0;
    kitchen.paperLead = false;
    settings.showTicketNumber = false;
    settings.waiterMode = 0;
    facts.customer.clear();
    EXPECT_EQ(layout.header(kitchen, facts, 41),
              (QStringList{"<H>KÜCHE<N>", "<H>Ausser Haus<N>", "----------------------", "<B>05.03.2024  09:07<N>"}));
}

}  // namespace
