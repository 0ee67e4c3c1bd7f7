/*
 * Writes side dishes as belnrinfo text and reads them back, refusing the whole list at its first
 * malformed entry.
 */
#include "booking/side_dish_list.h"

#include "common/fixed_text.h"

namespace {

// Fields beyond this are never read (SplitField takes at most 200).
constexpr int kMaxEntries = 200;

std::optional<int> wholeNumber(QStringView text)
{
    bool ok = false;
    // Trimmed first, so " 1" parses; toInt fails on empty or non-digit text such as "zwei ".
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

QString BuildSideDishList(const std::vector<SideDish>& dishes)
{
    QString list;
    for (const SideDish& d : dishes)
        list += QStringLiteral("%1x%2;").arg(d.count).arg(d.belnr);
    return list;
}

std::optional<std::vector<SideDish>> ParseSideDishList(QStringView list)
{
    std::vector<SideDish> dishes;
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString entry = SplitField(list, i).trimmed();
        if (entry.isEmpty())
            break;
        // The first x in either case splits the entry: "2x12x3" leaves "12x3" for the number,
        // which fails, so the list is refused.
        const qsizetype x = entry.indexOf(u'x', 0, Qt::CaseInsensitive);
        if (x < 0)
            return std::nullopt;
        const auto count = wholeNumber(QStringView(entry).left(x));
        const auto belnr = wholeNumber(QStringView(entry).mid(x + 1));
        if (!count || !belnr)
            return std::nullopt;
        dishes.push_back({*count, *belnr});
    }
    return dishes;
}
