/*
 * Appends the hospitality form as fixed German text: titled blocks split by rules, each followed
 * by dotted lines for the guest to write on.
 */
#include "receipt/receipt_layout_parts.h"

namespace {

const QString kRule = QStringLiteral("-------------------------");
const QString kDots = QStringLiteral(".........................");

// Each entry adds a blank line and then a dotted line, so a count of 4 adds 8 lines.
void addDottedLines(const ReceiptLayout& l, int count)
{
    for (int i = 0; i < count; ++i) {
        l.lines.addBlank();
        l.lines.add(kDots);
    }
}

}  // namespace

// The form the guest fills in to claim a business meal; on page types it starts on a page of its own.
void AddHospitalityForm(const ReceiptLayout& l)
{
    // Fills the rest of the current page with blank lines so that the next line starts a new page.
    // It does nothing when the layout is not paged, when there is no page length, or when no line
    // has been placed yet.
    l.lines.fillPage();
    l.lines.add(QStringLiteral("Bewirtungsaufwand-Angaben"));
    l.lines.add(QStringLiteral("(Par.4 Abs.5 Ziff.2 EStG)"));
    l.lines.add(kRule);
    l.lines.add(QStringLiteral("Bewirtete Personen:"));
    addDottedLines(l, 4);
    l.lines.add(kRule);
    l.lines.add(QStringLiteral("Anlaß der Bewirtung:"));
    addDottedLines(l, 3);
    l.lines.add(kRule);
    l.lines.add(QStringLiteral("Höhe der Aufwendungen:"));
    addDottedLines(l, 1);
    l.lines.add(QStringLiteral("bei Bewirtung im Restaurant"));
    addDottedLines(l, 1);
    l.lines.add(QStringLiteral("in anderen Fällen"));
    l.lines.add(kRule);
    addDottedLines(l, 1);
    l.lines.add(QStringLiteral("Ort            Datum"));
    addDottedLines(l, 1);
    l.lines.add(QStringLiteral("Unterschrift"));
}
