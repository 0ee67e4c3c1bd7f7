#include "orders/order_work.h"

#include "common/card_mask.h"
#include "gateway/handheld_session.h"
#include "orders/card_tracks.h"
#include "orders/handheld_messages.h"

void OrderWork::MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount)
{
    p_.messages.MessageReceived(session, note, pointCount);
}

void OrderWork::ControlError(qint32 errorNumber)
{
    p_.messages.ControlError(errorNumber);
}

void OrderWork::CardData(HandheldSession& session, const QByteArray& data)
{
    const std::optional<CardTracks> tracks = DecodeCardTracks(data);
    if (!tracks)
        return;
    const qint32 h = session.handheld;
    p_.logStatus(QStringLiteral("   track1 = >") + MaskedTrack(tracks->track1) + u'<', h);
    p_.logStatus(QStringLiteral("   track2 = >") + MaskedTrack(tracks->track2) + u'<', h);
    p_.logStatus(QStringLiteral("   track3 = >") + MaskedTrack(tracks->track3) + u'<', h);
    p_.logStatus(tracks->isCustomerCard() ? QStringLiteral("Kundenkarte gelesen: Kundenkarten sind nicht eingerichtet")
                                          : QStringLiteral("Karte gelesen: Kartenzahlung ist nicht eingerichtet"),
                 h);
}
