#pragma once
#include "gateway/handheld_work.h"

class HandheldMessages;

// The work behind the handhelds' events once the gateway has found the session: notes and control
// errors go to the handheld messages, card reads are decoded. Parts not yet on this road keep HandheldWork's defaults,
// which only refresh the handheld's screen.
class OrderWork final : public HandheldWork {
public:
    struct Parts {
        HandheldMessages& messages;
        std::function<void(const QString& text, qint32 handheld)> logStatus;
    };

    explicit OrderWork(Parts parts) : p_(std::move(parts)) {}

    // The swiped card's tracks, masked in the status log. Customer cards and card payment are not
    // on this road yet: the card is reported and nothing is booked.
    void CardData(HandheldSession& session, const QByteArray& data) override;
    void MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount) override;
    void ControlError(qint32 errorNumber) override;

private:
    Parts p_;
};
