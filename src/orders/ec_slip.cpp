/*
 * Builds and prints the direct-debit slip a guest signs after an EC payment. shopLines reads the
 * shop's header lines from the system row. EcSlipLines lays out those lines, the moment, the debit
 * with its card number masked, the fixed authorisation text and a signature line, and
 * PrintOManEcKartenBeleg sends the result to the handheld's belt printer.
 */
#include "orders/ec_slip.h"

#include "common/card_mask.h"
#include "common/cents.h"
#include "common/sql_error_line.h"
#include "common/sys_log.h"
#include "orders/belt_printer.h"
#include "orders/belt_receipt.h"
#include "platform/clock.h"
#include "tables/system_row.h"

namespace {

// Printed as it stands after the debit; lines wider than the paper are wrapped by the belt
// printer's line commands.
const QStringList kAuthorisation = {
    QStringLiteral("Ermächtigung zum Lastschrifteinzug"),
    QStringLiteral("Hiermit ermächtige ich das o.g."),
    QStringLiteral("Unternehmen, den Rechnungsbetrag von"),
    QStringLiteral("meinem o.g. Konto per Lastschrift"),
    QStringLiteral("einzuziehen."),
    QStringLiteral("Ermächtigung zur Adressweitergabe"),
    QStringLiteral("Ich ermächtige mein Kreditinstitut,"),
    QStringLiteral("das durch die o.g. BLZ angegeben ist,"),
    QStringLiteral("bei Nichteinlösung der Lastschrift"),
    QStringLiteral("oder bei Widerspruch gegen die"),
    QStringLiteral("Lastschrift dem Unternehmen auf"),
    QStringLiteral("Anforderung meinen Namen und meine"),
    QStringLiteral("Anschrift mitzuteilen, damit das"),
    QStringLiteral("Unternehmen seinen Anspruch gegen"),
    QStringLiteral("mich geltend machen kann."),
};

// Room to sign above the line.
constexpr int kSignatureSpace = 3;

QStringList shopLines(const ReceiptPrinting& parts, qint32 handheld)
{
    using namespace SystemRow::Column;
    QStringList lines;
    Rows rows = SystemRow::Read(parts.db, {bon1, bon2, bon3, bon4, bon5});
    if (rows.next())
        for (const QString& column : {bon1, bon2, bon3, bon4, bon5})
            lines << rows.text(column);
    // On a read error every shop line is dropped, even one already read. The error goes to the SQL
    // error log and, when a status callback is set, to the status line.
    if (!rows.ok()) {
        const QString line = SqlErrorLine(rows.status(), QStringLiteral("sel system (EC-Beleg)"));
        (void)parts.sysLog.WriteSqlErrorLog(line, Cashier{}, true);
        if (parts.status)
            parts.status(line, handheld);
        return {};
    }
    return lines;
}

}  // namespace

QStringList EcSlipLines(const QStringList& shop, const QDateTime& at, const EcDebit& debit)
{
    QStringList lines;
    // Lines that are empty or hold only blanks are left out, so a shop with three of five lines
    // set prints three.
    for (const QString& line : shop)
        if (!line.trimmed().isEmpty())
            lines << line;
    // The moment prints as day.month.year, two blanks, then hours:minutes; seconds are dropped.
    lines << QStringLiteral(" ") << at.toString(QStringLiteral("dd.MM.yyyy  HH:mm")) << QStringLiteral(" ")
          << QStringLiteral("ZAHLUNG mit EC-KARTE") << QStringLiteral("    Lastschrift") << QStringLiteral(" ");
    // In the test, 6726000012345678901 prints as 672600*********8901.
    lines << QStringLiteral("Betrag....: ") + MoneyText(debit.amount) << QStringLiteral(" ")
          << QStringLiteral("BLZ.......: ") + debit.bankCode << QStringLiteral("Konto.....: ") + debit.account
          << QStringLiteral("Karte.....: ") + MaskCardNumber(debit.card)
          << QStringLiteral("gültig bis: ") + debit.expiry << QStringLiteral(" ");
    lines << kAuthorisation;
    for (int i = 0; i < kSignatureSpace; ++i)
        lines << QStringLiteral(" ");
    lines << QStringLiteral("__________________________") << QStringLiteral("Unterschrift");
    return lines;
}

bool PrintOManEcKartenBeleg(const BeltPrinting& belt, qint32 handheld, const QString& bankCode, const QString& account,
                            const QString& card, const QString& expiry, qint32 amount)
{
    const EcDebit debit{bankCode, account, card, expiry, amount};
    const QStringList shop = shopLines(belt.receipt, handheld);
    BeltPrinter::PrintJob(belt.station, handheld, EcSlipLines(shop, belt.receipt.clock.now(), debit));
    // True on every path; missing shop lines do not stop the slip from printing.
    return true;
}
