#pragma once
#include "common/status_line.h"
#include "orders/order_pad.h"
#include "orders/unsent_lines.h"

#include <QList>

// Lines a failed send or an interrupted run left on a pad (see unsent_lines.h) are never dropped
// without a word: the status log lists them at start, and when their handheld next opens a table
// it shows them ("Nicht gesendete Positionen") with the choice to send them to that table or to
// discard them. Touch handhelds choose with buttons, keypad handhelds with OK and F2. Closing the
// screen keeps them for the next table.
class UnsentChoice {
public:
    struct Parts {
        Database& db;
        OrderPad& pad;             // emptied but for the unsent lines
        HandheldScreens& screens;  // the keypad's screen
        StationControl& station;   // the touch screen with the choice
        StatusLine logStatus;
    };

    explicit UnsentChoice(Parts parts) : p_(std::move(parts)) {}

    // At start: every order line left on a pad is marked unsent and listed, one line per handheld.
    void ReportAtStart();
    // Opening a table: the pad is emptied but for unsent lines. When there are some, the handheld
    // shows them with the choice (a keypad handheld in mode Unsent, resuming its current mode
    // afterwards) and true is returned.
    bool Offer(HandheldSession& session);
    // "Verwerfen": the unsent lines go, and the status log names them. False: nothing went.
    bool Discard(HandheldSession& session);

private:
    void showTouch(const HandheldSession& session, const QList<UnsentLine>& lines);

    Parts p_;
};
