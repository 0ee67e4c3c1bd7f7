#include "handheld.h"

#include <gtest/gtest.h>

namespace {

using namespace wire;

// The lists as the log-on loads them: progress texts on the display around the definitions,
// the group chooser whose entries lead to the group lists, and lists that take quantities.
TEST(ListCatalog, DefinitionsFromALogOnScreen)
{
    Handheld handheld;
    StationStore store;
    const QString link = QString(QChar(3)) + QChar(4);
    const ScreenEffects effects = handheld.apply(
        {SetPos{0, 2}, AddText{QStringLiteral("- Lade Artikellisten...")}, BeginListDefinitions{},
         BeginList{QStringLiteral("GRP1")}, SetListProperties{0, 0, 0, 0}, AddText{QStringLiteral("Artikelgruppe\r")},
         AddText{QStringLiteral("Getränke") + link + QStringLiteral("0007\r")},
         AddText{QStringLiteral("Speisen") + link + QStringLiteral("0012\r")}, EndList{},
         BeginList{QStringLiteral("0007")}, SetListProperties{0, 0, 0, 1027}, AddText{QStringLiteral("Getränke\r")},
         AddText{QStringLiteral("Cola 0,")}, AddText{QStringLiteral("3l\r")}, AddText{QStringLiteral("Pils\rWasser\r")},
         EndList{}, AddText{QStringLiteral("ok")}},
        store);

    EXPECT_TRUE(effects.listsDefined);
    EXPECT_EQ(handheld.display.rows().value(2), "- Lade Artikellisten...ok");
    const ListDefinition* chooser = store.lists.find(QStringLiteral("GRP1"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->title, "Artikelgruppe");
    ASSERT_EQ(chooser->entries.size(), 2);
    EXPECT_EQ(chooser->entries[0], (ListEntry{QStringLiteral("Getränke"), QStringLiteral("0007")}));
    EXPECT_FALSE(chooser->takesQuantities());

    const ListDefinition* drinks = store.lists.find(QStringLiteral("0007"));
    ASSERT_NE(drinks, nullptr);
    EXPECT_TRUE(drinks->takesQuantities());
    QStringList texts;
    for (const auto& e : drinks->entries)
        texts << e.text;
    EXPECT_EQ(texts, (QStringList{"Cola 0,3l", "Pils", "Wasser"}));

    // A new round of definitions replaces the lists; a list the screen never ended is kept.
    handheld.apply({BeginListDefinitions{}, BeginList{QStringLiteral("KUEI")},
                    AddText{QStringLiteral("Kuecheninfo\rohne Zwiebeln")}},
                   store);
    EXPECT_EQ(store.lists.find(QStringLiteral("GRP1")), nullptr);
    ASSERT_NE(store.lists.find(QStringLiteral("KUEI")), nullptr);
    EXPECT_EQ(store.lists.find(QStringLiteral("KUEI"))->entries.size(), 1);
    EXPECT_FALSE(store.lists.isDefining());
}

}  // namespace
