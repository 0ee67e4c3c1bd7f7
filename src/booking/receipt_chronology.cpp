#include "booking/receipt_chronology.h"

#include <algorithm>
#include <set>

namespace {

// The instants a wall time can stand for in `zone`: one, or two in a repeated hour (none in a
// skipped one, which then keeps the offset before the gap).
std::vector<QDateTime> instantsOf(const QDateTime& wall, const QTimeZone& zone)
{
    const QDateTime naive(wall.date(), wall.time(), Qt::UTC);
    std::set<int> offsets{zone.offsetFromUtc(naive.addDays(-1))};
    for (const QTimeZone::OffsetData& t : zone.transitions(naive.addDays(-1), naive.addDays(1)))
        offsets.insert(t.offsetFromUtc);
    std::vector<QDateTime> out;
    for (const int offset : offsets) {
        const QDateTime utc = naive.addSecs(-offset);
        if (zone.offsetFromUtc(utc) == offset)
            out.push_back(utc);
    }
    if (out.empty())
        out.push_back(naive.addSecs(-*offsets.begin()));
    return out;
}

}  // namespace

bool InChronologicalOrder(const QDateTime& previous, const QDateTime& receipt, const QTimeZone& zone)
{
    const QDateTime previousWall(previous.date(), previous.time(), Qt::UTC);
    const QDateTime receiptWall(receipt.date(), receipt.time(), Qt::UTC);
    if (receiptWall >= previousWall || !zone.isValid())
        return receiptWall >= previousWall;
    const std::vector<QDateTime> before = instantsOf(previous, zone);
    const std::vector<QDateTime> after = instantsOf(receipt, zone);
    return *std::max_element(after.begin(), after.end()) >= *std::min_element(before.begin(), before.end());
}
