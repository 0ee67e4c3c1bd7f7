#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The keys of the printed menu card that a touch handheld shows beside its display, from the
// menu-card block the gateway stored in the station (docs/menu-card.md). Without a block the
// station can read, the keys 1..kGenericKeys are laid out in rows, labelled by their scancode.
struct MenuCardButton {
    int column = 0;
    int row = 0;
    quint8 scancode = 0;
    QString label;
};

struct MenuCardLayout {
    static constexpr int kGenericKeys = 30;
    static constexpr int kGenericColumns = 6;

    int columns = 0;
    int rows = 0;
    QList<MenuCardButton> keys;
    QString problem;  // why the generic keys are shown; empty for a card read from its block
};

MenuCardLayout LayoutMenuCard(const QByteArray& block);
