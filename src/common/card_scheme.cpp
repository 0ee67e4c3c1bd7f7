/*
 * Picks a card scheme by matching a card number's leading digits against a fixed prefix table,
 * after rejecting numbers shorter than 16 characters.
 */
#include "common/card_scheme.h"

namespace {

constexpr int kMinimumLength = 16;

struct Prefix {
    const char16_t* digits;
    const char* scheme;
};

constexpr Prefix kPrefixes[] = {
    {u"5", "MASTER"}, {u"4", "VISA"}, {u"34", "AMEX"}, {u"37", "AMEX"}, {u"36", "DINERS"}, {u"38", "DINERS"},
};

}  // namespace

QString CardScheme(QStringView cardNumber)
{
    if (cardNumber.size() < kMinimumLength)
        return {};
    // No prefix in the table begins another, so the order of entries does not change the result.
    for (const Prefix& p : kPrefixes) {
        if (cardNumber.startsWith(QStringView(p.digits)))
            return QString::fromLatin1(p.scheme);
    }
    return {};
}
