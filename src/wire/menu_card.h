#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The menu-card block: 400 bytes that tell the station where each key of the printed menu card
// sits, which scancode it sends and what is printed on it. docs/menu-card.md defines every byte.

inline constexpr int kMenuCardBlockSize = 400;
inline constexpr int kMenuCardVersion = 1;
inline constexpr int kMenuCardMaxSide = 16;        // columns and rows of the key field
inline constexpr int kMenuCardMaxScancode = 99;    // card keys send 1..99, as the key code table
inline constexpr int kMenuCardMaxLabelBytes = 24;  // UTF-8

struct MenuCardKey {
    int column = 0;  // from 0, left to right
    int row = 0;     // from 0, top to bottom
    int scancode = 0;
    QString label;
    bool operator==(const MenuCardKey&) const = default;
};

struct MenuCard {
    int columns = 0;
    int rows = 0;
    QList<MenuCardKey> keys;  // in block order
    bool operator==(const MenuCard&) const = default;
};

struct EncodedMenuCard {
    QByteArray block;  // exactly 400 bytes when ok
    QString error;     // German, for the operator; empty when ok
    bool ok() const { return error.isEmpty(); }
};

struct DecodedMenuCard {
    MenuCard card;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Both refuse what the station could not use: keys outside the field, two keys on one place or
// with one scancode, scancodes outside 1..99, labels over 24 bytes, more keys than fit.
EncodedMenuCard EncodeMenuCard(const MenuCard& card);
DecodedMenuCard DecodeMenuCard(QByteArrayView block);

// `label` cut to what a key record holds, never inside a character.
QString FitMenuCardLabel(const QString& label);

// The key code table sent with the card: the number of entries n, then for scancodes 1..n the key
// code the station reports with each (31, "menu-card key", for all 99).
inline constexpr int kMenuCardKeyCode = 31;
QByteArray MenuCardKeyCodeTable();
// The key code that goes with `scancode` under `table`; 0 when the table has no entry for it.
int KeyCodeFor(QByteArrayView table, int scancode);
