#pragma once
#include "common/status_line.h"
#include "wire/station_control.h"

#include <QString>
#include <functional>

class Clock;
class Database;
class HandheldNotes;
class HandheldRows;
class OperatorPort;
class PrintEngine;
struct HandheldSession;

// Notes and control errors from the handhelds, as the gateway's event dispatch hands them on.
class HandheldMessages {
public:
    struct Parts {
        Database& db;
        PrintEngine& printEngine;
        OperatorPort& operatorPort;  // the print buffer's messages
        const Clock& clock;
        const HandheldRows& rows;    // the row's waiter choice goes on the printout
        HandheldNotes& notes;        // the main window's picture boxes
        StatusLine logStatus;
    };

    explicit HandheldMessages(Parts parts) : p_(std::move(parts)) {}

    // The note event: "FAX Received"; a note with points is shown in the picture box of the
    // handheld's row while it prints on the first kitchen printer (system.kuebonport1/kuebonprt1):
    // text on a COM or LPT port, a TCP printer or a FILE archive, text and drawing on a WIN queue,
    // nothing for NETZ. A session without a row (a handheld not logged on) prints without waiter
    // and picture box. Not stored, not repeated.
    void MessageReceived(const HandheldSession& session, const Note& note, qint32 pointCount);
    // The control's error event: one status line; the gateway goes on.
    void ControlError(qint32 errorNumber);

private:
    void printNote(const HandheldSession& session, const Note& note);

    Parts p_;
};
