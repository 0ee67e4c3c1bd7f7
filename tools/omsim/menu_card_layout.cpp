/*
 * Turns a menu-card block into key positions: a decoded card gives its own grid and keys, and an
 * empty or unreadable block gives the generic grid with the reason in problem.
 */
#include "menu_card_layout.h"

#include "wire/menu_card.h"

MenuCardLayout LayoutMenuCard(const QByteArray& block)
{
    MenuCardLayout layout;
    const DecodedMenuCard decoded = block.isEmpty() ? DecodedMenuCard{{}, QStringLiteral("no menu card received")}
                                                    : DecodeMenuCard(block);
    if (decoded.ok()) {
        layout.columns = decoded.card.columns;
        layout.rows = decoded.card.rows;
        for (const MenuCardKey& key : decoded.card.keys)
            layout.keys.append({key.column, key.row, quint8(key.scancode), key.label});
        return layout;
    }
    layout.problem = decoded.error;
    layout.columns = MenuCardLayout::kGenericColumns;
    // Rounds up: 30 keys in 6 columns give 5 rows, and key i sits at column i % 6, row i / 6, with
    // scancode i + 1.
    layout.rows = (MenuCardLayout::kGenericKeys + layout.columns - 1) / layout.columns;
    for (int i = 0; i < MenuCardLayout::kGenericKeys; ++i)
        layout.keys.append({i % layout.columns, i / layout.columns, quint8(i + 1), QString::number(i + 1)});
    return layout;
}
