/*
 * Classifies a swiped card from its raw tracks and cuts out the fields the payment needs, and
 * reads a customer card's number from track 2. Each track first loses its start character and any
 * trailing end sentinel; the characters of all tracks are checked, EC is tried before credit, and
 * anything else yields a default, unreadable card.
 */
#include "orders/swiped_card.h"

#include "common/card_mask.h"
#include "common/card_scheme.h"
#include "payment/elpay_request.h"

namespace {

constexpr qsizetype kBankCodeLength = 8;
constexpr qsizetype kAccountLength = 10;
constexpr qsizetype kSequenceNumberOffset = 52;
constexpr qsizetype kExpiryLength = 4;

// The start character always goes; the reader's end sentinel, when there is one, too.
QByteArray bare(const QByteArray& track)
{
    QByteArray t = track.mid(1);
    if (t.endsWith('?'))
        t.chop(1);
    return t;
}

QString latin(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

}  // namespace

SwipedCard ReadSwipedCard(const CardTracks& tracks)
{
    SwipedCard card;
    const QByteArray t1 = bare(tracks.track1);
    card.track2 = bare(tracks.track2);
    card.track3 = bare(tracks.track3);
    const bool clean = IsCleanTrack(t1, 1) && IsCleanTrack(card.track2, 2) && IsCleanTrack(card.track3, 3);
    const qsizetype separator2 = card.track2.indexOf('=');
    // The expiry is cut out before the kind is known, but survives only when a kind is found,
    // because the unreadable case returns a fresh value.
    if (separator2 >= 0)
        card.expiry = latin(card.track2.mid(separator2 + 1, kExpiryLength));
    if (clean && !card.track3.isEmpty() && !card.track2.isEmpty()) {
        card.kind = SwipedCard::Kind::Ec;
        card.paymentKind = QStringLiteral("EC");
        const qsizetype separator3 = card.track3.indexOf('=');
        // With track 3 "59123456=1234567890" the separator is at 8: the bank code is bytes 0 to 7
        // and the account the 10 after "="; fewer than 8 bytes before "=" leaves all three fields
        // empty.
        if (separator3 >= kBankCodeLength) {
            card.bankCode = latin(card.track3.mid(separator3 - kBankCodeLength, kBankCodeLength));
            card.account = latin(card.track3.mid(separator3 + 1, kAccountLength));
            card.sequenceNumber = latin(card.track3.mid(separator3 + kSequenceNumberOffset, 1));
        }
        card.maskedCard = MaskCardNumber(latin(card.track2.left(separator2 < 0 ? card.track2.size() : separator2)));
        return card;
    }
    if (clean && !card.track2.isEmpty() && !t1.isEmpty()) {
        card.kind = SwipedCard::Kind::Credit;
        if (separator2 >= 1)
            card.cardNumber = latin(card.track2.left(separator2));
        // The scheme when the number has a known one; otherwise the kind every card starts from.
        const QString scheme = CardScheme(card.cardNumber);
        card.paymentKind = scheme.isEmpty() ? QStringLiteral("CC") : scheme;
        card.maskedCard = MaskCardNumber(card.cardNumber);
        return card;
    }
    return {};
}

QString CustomerCardNumber(const QByteArray& track2)
{
    QString digits;
    // The first byte is skipped unread, and collecting stops at the first non-digit: ";12a4?"
    // gives "12".
    for (const char c : track2.mid(1)) {
        if (c < '0' || c > '9')
            break;
        digits += QLatin1Char(c);
    }
    return digits;
}
