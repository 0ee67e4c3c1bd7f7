/*
 * Fills each handheld row's waiter choice and belt-printer box from the ORDERMAN section of the
 * INI file. It runs row by row through HandheldRows' own setters, so the usual change signals
 * fire. It must run after setWaiterChoices, because waiter numbers are looked up in the list that
 * is loaded at that moment.
 */
#include "gateway/handheld_rows_config.h"

#include "common/number_value.h"
#include "gateway/handheld_rows.h"
#include "platform/ini_file.h"

namespace {

const QString kSection = QStringLiteral("ORDERMAN");

bool isYes(const QString& value)
{
    const QString v = value.trimmed().toUpper();
    // Trimmed and upper-cased first. Any other text, such as "nein", counts as not ticked.
    return v == u"JA" || v == u"J" || v == u"YES" || v == u"1" || v == u"WAHR" || v == u"TRUE";
}

int indexOfWaiter(const QStringList& choices, qint32 kanr)
{
    for (int i = 0; i < choices.size(); ++i) {
        // An entry matches when NumberValue of its text equals the number. The tests show
        // "7-Bernd" matching 7. The first match wins.
        if (NumberValue(choices[i]) == kanr)
            return i;
    }
    return -1;
}

}  // namespace

QStringList ApplyRowConfiguration(HandheldRows& rows, const IniFile& ini)
{
    QStringList problems;
    for (int n = 1; n <= HandheldRows::kRows; ++n) {
        const QString waiterKey = QStringLiteral("KELLNER%1").arg(n);
        const QString waiter = ini.read(kSection, waiterKey).trimmed();
        if (!waiter.isEmpty()) {
            const std::optional<qint32> kanr = NumberValueChecked(waiter);
            // A value that is not a number and a number with no matching entry both become a
            // problem line. The row keeps its previous choice.
            const int index = kanr ? indexOfWaiter(rows.waiterChoices(), *kanr) : -1;
            if (index >= 0)
                rows.selectWaiter(n, index);
            else
                problems << QStringLiteral("[%1] %2=%3: kein Kellner mit dieser Nummer in kassi")
                                .arg(kSection, waiterKey, waiter);
        }
        const QString belt = ini.read(kSection, QStringLiteral("GUERTELDRUCKER%1").arg(n));
        // A blank value leaves the box unchanged. Non-blank values set it either way.
        if (!belt.trimmed().isEmpty())
            rows.setBeltPrinter(n, isYes(belt));
    }
    return problems;
}
