#pragma once
#include "orders/card_tracks.h"

#include <QByteArray>
#include <QString>

// A card swiped for payment, told apart by its tracks: tracks 2 and 3 make an EC card (direct
// debit), tracks 1 and 2 a credit card, anything else, or a track with characters it cannot hold,
// a read error.
struct SwipedCard {
    enum class Kind { Ec, Credit, Unreadable };
    Kind kind = Kind::Unreadable;
    QString paymentKind;  // "EC"; a credit card's scheme, else "CC"
    QByteArray track2;    // start and end sentinel removed
    QByteArray track3;
    QString cardNumber;   // credit: track 2 before "="
    QString maskedCard;   // what may be shown or logged of the number
    QString expiry;       // 4 characters of track 2 after "="
    QString bankCode;     // EC: 8 characters of track 3 before "=" (from position 9 on)
    QString account;      // EC: 10 characters after "="
    QString sequenceNumber;  // EC: 1 character 52 positions after "="
};

SwipedCard ReadSwipedCard(const CardTracks& tracks);

// The number of a customer identification card: the digits at the start of track 2 after its
// start character.
QString CustomerCardNumber(const QByteArray& track2);
