/*
 * Builds the text lines of a kitchen ticket from the house settings and a set of size codes. On
 * normal tickets every size code is an empty string, so the same concatenations yield plain lines.
 * The caller adds the header, then for each line an optional course heading and the position, then
 * the end. Settings are held by reference and must outlive the layout.
 */
#include "printing/kitchen_ticket_layout.h"

#include "common/cents.h"
#include "printing/kitchen_destination.h"
#include "printing/kitchen_settings.h"
#include "printing/printer_code_table.h"

namespace {

constexpr int kNormalTextWidth = 28;
constexpr int kLargeTextWidth = 17;
// Large text wraps at 17 characters for at most three lines, so at most 51 characters print.
constexpr int kLargeTextLines = 3;
constexpr int kSideDishWidth = 18;
constexpr int kPaperLeadLines = 5;
const QString kIndent = QStringLiteral("    ");

}  // namespace

// Normal tickets get all-empty codes, which makes large() false.
KitchenSizeCodes KitchenSizeCodes::For(const PrinterCodeTable& codes, bool large)
{
    if (!large)
        return {};
    return {codes.PrinterCode(QStringLiteral("DOPPELT_HOCH")), codes.PrinterCode(QStringLiteral("DOPPELT_HOCH_BREIT_AUS")),
            codes.PrinterCode(QStringLiteral("DOPPELT_HOCH_BREIT")), codes.PrinterCode(QStringLiteral("DOPPELT_BREIT"))};
}

QString KitchenTicketLayout::sized(int mode, const QString& text) const
{
    // Only mode 2 adds double height; any other mode returns the text unchanged, so callers check
    // for mode 0 themselves.
    return mode == 2 ? sizes_.high + text + sizes_.normal : text;
}

QStringList KitchenTicketLayout::header(const KitchenDestination& destination, const KitchenHeaderFacts& facts,
                                        qint32 ticketNumber) const
{
    QStringList out;
    if (destination.paperLead) {
        for (int i = 0; i < kPaperLeadLines; ++i)
            out << QStringLiteral(".");
    }
    out << sizes_.high + destination.name + sizes_.normal;
    if (settings_.showTicketNumber)
        out << QStringLiteral("Nr.") + QString::number(ticketNumber);
    // A nonzero table without a name prints as "Tisch" and its number; table 0 is take-away.
    if (facts.table != 0) {
        const QString table = facts.tableName.isEmpty() ? QStringLiteral("Tisch %1").arg(facts.table) : facts.tableName;
        out << sizes_.highWide + table + sizes_.normal;
    } else {
        out << sizes_.high + QStringLiteral("Ausser Haus") + sizes_.normal;
    }
    out << QStringLiteral("----------------------");
    out << sizes_.wide + facts.printedAt.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ")
               + facts.printedAt.toString(QStringLiteral("HH:mm")) + sizes_.normal;
    // The waiter line prints for mode 1 or 2 even with an empty label, while the customer line
    // also needs a customer.
    if (settings_.waiterMode == 1 || settings_.waiterMode == 2)
        out << sized(settings_.waiterMode, QStringLiteral("Kellner: ") + facts.waiter);
    if (settings_.customerMode > 0 && !facts.customer.isEmpty())
        out << sized(settings_.customerMode, QStringLiteral("Kunde  : ") + facts.customer);
    return out;
}

QStringList KitchenTicketLayout::courseHeading(qint32 course) const
{
    return {QString(), sizes_.wide + QStringLiteral(" --- %1. Gang ---").arg(course) + sizes_.normal, QString()};
}

void KitchenTicketLayout::appendText(qint32 quantity, const QString& text, QStringList& out) const
{
    // Normal example, quantity 2 and 60 characters: "2x " with characters 1 to 28, then four
    // spaces with characters 29 to 60 unwrapped.
    const QString first = QString::number(quantity) + QStringLiteral("x ");
    if (!sizes_.large()) {
        out << first + text.left(kNormalTextWidth);
        if (text.size() > kNormalTextWidth)
            out << kIndent + text.mid(kNormalTextWidth);
        return;
    }
    // Anything beyond three lines of 17 does not fit a large ticket and is not printed.
    for (int i = 0; i < kLargeTextLines && i * kLargeTextWidth < text.size(); ++i) {
        const QString part = text.mid(i * kLargeTextWidth, kLargeTextWidth);
        out << sizes_.highWide + (i == 0 ? first : kIndent) + part + sizes_.normal;
    }
    // An empty text makes no pass, so the quantity still gets its line.
    if (text.isEmpty())
        out << sizes_.highWide + first + sizes_.normal;
}

QStringList KitchenTicketLayout::position(const KitchenTicketPosition& p) const
{
    QStringList out;
    appendText(p.quantity, p.text, out);
    if (!p.note.isEmpty())
        out << sizes_.high + QStringLiteral(">>> ") + p.note + QStringLiteral(" <<<") + sizes_.normal;
    // Entries are trimmed and empty ones skipped; each dish is cut to 18 characters.
    for (const QString& entry : p.sideDishes.split(u',')) {
        const QString dish = entry.trimmed();
        if (!dish.isEmpty())
            out << sizes_.highWide + QStringLiteral("  >") + dish.left(kSideDishWidth) + sizes_.normal;
    }
    if (p.guest != 0)
        out << sized(settings_.guestMode, QStringLiteral(" Gast %1").arg(p.guest));

    // Article number and price share one bracketed line joined by " / ", each sized by its own
    // mode; a price of 0 still prints when priceMode is set.
    QStringList extra;
    if (settings_.articleNumberMode > 0 && !p.artnr.isEmpty())
        extra << sized(settings_.articleNumberMode, p.artnr);
    if (settings_.priceMode > 0)
        extra << sized(settings_.priceMode, MoneyText(p.price));
    if (!extra.isEmpty())
        out << QStringLiteral("      ( ") + extra.join(QStringLiteral(" / ")) + QStringLiteral(" )");

    if (p.article && p.article->printRecipe) {
        out << QString() << QStringLiteral("    Zubereitung:");
        for (const RecipeLine& r : p.article->recipe) {
            // Up to 12 significant digits: 0.5 prints as 0.5, 2.0 as 2.
            QStringList parts{QString::number(r.quantity, 'g', 12)};
            if (!r.unit.isEmpty())
                parts << r.unit;
            parts << r.name;
            out << QStringLiteral("      ") + parts.join(u' ');
        }
    }
    return out;
}

QStringList KitchenTicketLayout::end(const QString& buzzerCode) const
{
    QStringList out;
    for (int i = 0; i < settings_.feedLines; ++i)
        out << QString();
    if (!buzzerCode.isEmpty())
        out << buzzerCode;
    return out;
}
