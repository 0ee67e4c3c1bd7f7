/*
 * Builds the bytes of a response file from a checked request and a simulated answer. The answer
 * kind picks the error lines, and credit-kind requests get two extra lines. Every kind except
 * Decline and IssuerText also gets numbered print lines built from a two-part receipt. Garbage
 * skips all of this and returns fixed bytes.
 */
#include "response_file.h"

#include <QStringList>

namespace {

using Kind = SimulatedAnswer::Kind;

const QString kTerminalId = QStringLiteral("52001234");

QString euros(qint64 cents)
{
    // Splits the cents into euros and two zero-padded cents joined by a comma: 1295 becomes
    // "12,95" and 1205 becomes "12,05".
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QStringList receiptLines(const CheckedRequest& request, int trace, int receipt)
{
    const QStringList slip{
        QStringLiteral("1;      KARTENZAHLUNG"),
        QStringLiteral("AB;Terminal-ID %1").arg(kTerminalId),
        QStringLiteral("Karte %1").arg(request.maskedCard),
        QStringLiteral("Betrag EUR %1").arg(euros(request.amount)),
        QStringLiteral("Trace %1  Beleg %2").arg(trace, 6, 10, QLatin1Char('0')).arg(receipt, 4, 10, QLatin1Char('0')),
        QStringLiteral("  Zahlung erfolgt"),
    };
    // The result is six slip lines, the "S;" line, then the same six again: thirteen lines in all.
    return slip + QStringList{QStringLiteral("S;")} + slip;
}

}  // namespace

QByteArray ResponseFile(const CheckedRequest& request, const SimulatedAnswer& answer, int trace, int receipt)
{
    if (answer.kind == Kind::Garbage)
        return QByteArray("\x01\x02 ### kein Antwortsatz ###\r\n");
    // Both credit and credit_typed count as credit here.
    const bool credit = request.kind != u"debit";
    QStringList lines;
    const auto add = [&lines](const QString& key, const QString& value) { lines << key + u':' + value; };
    switch (answer.kind) {
    case Kind::Decline:
        // An empty code or text in a scripted answer falls back to the same values
        // DefaultAnswerFor gives for amount 13.
        add(QStringLiteral("Fehlercode"), answer.code.isEmpty() ? QStringLiteral("0005") : answer.code);
        add(QStringLiteral("Fehlertext"), answer.text.isEmpty() ? QStringLiteral("Zahlung abgelehnt") : answer.text);
        break;
    case Kind::IssuerText:
        add(QStringLiteral("Fehlercode"), QStringLiteral("3085"));
        add(QStringLiteral("Fehlertext"), QStringLiteral("Autorisierung abgelehnt"));
        add(QStringLiteral("KKOText"), answer.text.isEmpty() ? QStringLiteral("Bitte Kartenherausgeber anrufen") : answer.text);
        break;
    case Kind::WithoutCode:
        add(QStringLiteral("Fehlertext"), QStringLiteral("Zahlung erfolgt"));
        break;
    // Every other kind gets the same approval lines; Late, Slow, HalfWritten and Held differ only
    // in the watcher's timing.
    default:
        add(QStringLiteral("Fehlercode"), QStringLiteral("0000"));
        add(QStringLiteral("Fehlertext"), QStringLiteral("Zahlung erfolgt"));
        break;
    }
    add(QStringLiteral("Terminal-ID"), kTerminalId);
    if (credit)
        add(QStringLiteral("AID"), QStringLiteral("A0000000041010"));
    add(QStringLiteral("Trace-Nr"), QString::number(trace));
    add(QStringLiteral("Beleg-Nr"), QString::number(receipt));
    if (credit)
        add(QStringLiteral("VU-Nr"), QStringLiteral("4711000"));
    if (answer.kind != Kind::Decline && answer.kind != Kind::IssuerText) {
        const QStringList receiptText = receiptLines(request, trace, receipt);
        for (int n = 1; n <= receiptText.size(); ++n)
            add(n < 10 ? QStringLiteral("Druckzeile0%1").arg(n) : QStringLiteral("Druckzeile%1").arg(n), receiptText[n - 1]);
    }
    // Each line, including the last, ends with CR LF.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}
