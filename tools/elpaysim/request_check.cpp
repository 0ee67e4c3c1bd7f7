/*
 * Parses a request file into key/value pairs and checks them against the form of its function.
 * Each departure from that form is collected as a German problem text rather than stopping the
 * check. Completeness is judged apart from the problems, so a request can be complete and still
 * carry problems. The request kind picks the expected key list, and only a masked card number is
 * stored.
 */
#include "request_check.h"

#include "common/card_mask.h"
#include "payment/elpay_request.h"

#include <QList>

namespace {

QString masked(const QByteArray& numberOrTrack)
{
    // Track data keeps only the card number before '='; with no '=' the whole value is masked.
    const qsizetype separator = numberOrTrack.indexOf('=');
    return MaskCardNumber(QString::fromLatin1(separator < 0 ? numberOrTrack : numberOrTrack.left(separator)));
}

}  // namespace

CheckedRequest CheckRequest(const QByteArray& bytes)
{
    CheckedRequest r;
    if (!bytes.endsWith("\r\n"))
        r.problems << QStringLiteral("endet nicht mit CR LF");
    QList<QByteArray> keys;
    QList<QByteArray> values;
    // Splitting on '\n' leaves an empty piece after the final CR LF, and that piece is skipped.
    for (const QByteArray& raw : bytes.split('\n')) {
        if (raw.isEmpty())
            continue;
        if (!raw.endsWith('\r'))
            r.problems << QStringLiteral("Zeile ohne CR LF");
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const qsizetype colon = line.indexOf(':');
        // A colon at 0 means an empty key, and -1 means there is no colon; both lines are left out
        // of keys.
        if (colon <= 0) {
            r.problems << QStringLiteral("Zeile ohne Schlüssel");
            continue;
        }
        keys << line.left(colon);
        values << line.mid(colon + 1);
    }
    const auto value = [&](const char* key) {
        const qsizetype i = keys.indexOf(QByteArray(key));
        // Duplicate keys resolve to their first occurrence, and a missing key gives an empty
        // value.
        return i < 0 ? QByteArray() : values[i];
    };
    r.function = QString::fromLatin1(value("Funktion"));
    bool numeric = false;
    // An empty or non-numeric Betrag leaves numeric false, so such a request is never complete.
    r.amount = value("Betrag").toLongLong(&numeric);
    r.complete = bytes.endsWith("\r\n") && !r.function.isEmpty() && numeric;

    QList<QByteArray> expected;
    if (r.function == u"10") {
        r.kind = QStringLiteral("credit_typed");
        expected = {"Funktion", "Betrag", "Valuta", "PAN", "Verfalldatum"};
        r.maskedCard = MaskCardNumber(QString::fromLatin1(value("PAN")));
    } else if (keys.contains("Spur3")) {
        r.kind = QStringLiteral("debit");
        expected = {"Funktion", "Betrag", "Valuta", "Spur2", "Spur3"};
        r.maskedCard = masked(value("Spur2"));
    } else {
        r.kind = QStringLiteral("credit");
        expected = {"Funktion", "Betrag", "Valuta", "Spur2"};
        r.maskedCard = masked(value("Spur2"));
    }
    if (r.function != u"00" && r.function != u"10")
        r.problems << QStringLiteral("Funktion %1 unbekannt").arg(r.function);
    // List equality is order-sensitive, so the right keys in another order, or with a duplicate,
    // still count as a problem.
    if (keys != expected)
        r.problems << QStringLiteral("Felder %1 statt %2")
                          .arg(QString::fromLatin1(keys.join(',')), QString::fromLatin1(expected.join(',')));
    if (!numeric || r.amount <= 0)
        r.problems << QStringLiteral("Betrag muss eine Zahl über 0 sein");
    if (value("Valuta") != "2")
        r.problems << QStringLiteral("Valuta muss 2 sein");
    for (const auto& [key, track] : {std::pair{"Spur2", 2}, std::pair{"Spur3", 3}})
        if (keys.contains(key) && !IsCleanTrack(value(key), track))
            r.problems << QStringLiteral("%1 enthält unerlaubte Zeichen").arg(QLatin1String(key));
    return r;
}
