/*
 * Builds the bytes of the middleware's request file from an ElPayRequest, or refuses. Each kind
 * first checks its own fields, then joins "key:value" lines ending in CR LF in a fixed order:
 * Funktion, Betrag, Valuta "2", then the card data. Funktion is "10" for a typed card and "00" for
 * a track read. Refusals carry "ElPay" as source and return no bytes.
 */
#include "payment/elpay_request.h"

#include "platform/ansi_text.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII digits pass. QChar::isDigit also accepts digits of other scripts, which ToAnsi would
// write as "?".
bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    return true;
}

QByteArray line(const char* key, const QByteArray& value) { return QByteArray(key) + ':' + value + "\r\n"; }

Status refused(const QString& why) { return Status::refused(why, QStringLiteral("ElPay")); }

}  // namespace

// Track 1 allows printable ASCII from 0x20 to 0x7E. Any other track number allows only digits and
// "=". CR, LF and other control bytes fail both rules, so a track can never add a line of its own.
bool IsCleanTrack(const QByteArray& track, int trackNumber)
{
    for (const char c : track) {
        const bool ok = trackNumber == 1 ? (c >= 0x20 && c < 0x7f) : (isDigit(c) || c == '=');
        if (!ok)
            return false;
    }
    return true;
}

Result<QByteArray> ElPayRequestBytes(const ElPayRequest& r)
{
    // Checked before the kind, so every kind refuses 0 and negative amounts.
    if (r.amount <= 0)
        return refused(QStringLiteral("Betrag %1 ist keine Kartenzahlung").arg(r.amount));
    QByteArray out;
    switch (r.kind) {
    case ElPayRequest::Kind::CreditTyped:
        // Requires 12 to 19 characters, counted in UTF-16 units. Since only ASCII digits pass,
        // that count equals the digit count.
        if (r.cardNumber.size() < 12 || r.cardNumber.size() > 19 || !allDigits(r.cardNumber))
            return refused(QStringLiteral("Kartennummer ungültig"));
        if (r.expiry.size() != 4 || !allDigits(r.expiry))
            return refused(QStringLiteral("Verfalldatum ungültig"));
        out = line("Funktion", "10") + line("Betrag", QByteArray::number(r.amount)) + line("Valuta", "2")
              + line("PAN", ToAnsi(r.cardNumber)) + line("Verfalldatum", ToAnsi(r.expiry));
        break;
    case ElPayRequest::Kind::CreditTrack:
        // The loop in IsCleanTrack accepts an empty track, so emptiness is refused separately.
        if (r.track2.isEmpty() || !IsCleanTrack(r.track2, 2))
            return refused(QStringLiteral("Spur 2 ungültig"));
        out = line("Funktion", "00") + line("Betrag", QByteArray::number(r.amount)) + line("Valuta", "2")
              + line("Spur2", r.track2);
        break;
    case ElPayRequest::Kind::Debit:
        // Debit needs both tracks, and each must be non-empty and clean.
        if (r.track2.isEmpty() || !IsCleanTrack(r.track2, 2) || r.track3.isEmpty() || !IsCleanTrack(r.track3, 3))
            return refused(QStringLiteral("Spur 2/3 ungültig"));
        out = line("Funktion", "00") + line("Betrag", QByteArray::number(r.amount)) + line("Valuta", "2")
              + line("Spur2", r.track2) + line("Spur3", r.track3);
        break;
    }
    return out;
}
