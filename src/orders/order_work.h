#pragma once
#include "gateway/handheld_work.h"

class HandheldMessages;

// The work behind the handhelds' events once the gateway has found the session: notes and control
// errors go to the handheld messages. Parts not yet on this road keep HandheldWork's defaults,
// which only refresh the handheld's screen.
class OrderWork final : public HandheldWork {
public:
    struct Parts {
        HandheldMessages& messages;
    };

    explicit OrderWork(Parts parts) : p_(parts) {}

    void MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount) override;
    void ControlError(qint32 errorNumber) override;

private:
    Parts p_;
};
