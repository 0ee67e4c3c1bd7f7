#pragma once
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The side dishes of an order position as the order pad keeps them (`belnrinfo`): one entry
// "<count>x<side dish number>;" per side dish, count first ("2x12;" is two of side dish 12).
// Every module that writes or reads the list goes through these two routines.
struct SideDish {
    int count = 0;
    int belnr = 0;
    bool operator==(const SideDish&) const = default;
};

QString BuildSideDishList(const std::vector<SideDish>& dishes);

// The entries up to the first empty one; nullopt when an entry is not two whole numbers joined
// by "x" (a damaged list is refused rather than guessed at).
std::optional<std::vector<SideDish>> ParseSideDishList(QStringView list);
