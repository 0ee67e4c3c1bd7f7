#pragma once
#include "gateway/handheld_session.h"
#include "wire/station_codes.h"

#include <QString>

class HandheldRows;
class HandheldWork;
class StationControl;

// The screens a handheld shows, each one ScreenScope (one frame): the touch
// main menu, order and checkout screens (MAX and DON), the keypad screens of every mode (LEO), and
// the progress, message and keypad-error displays.
class HandheldScreens {
public:
    HandheldScreens(StationControl& station, HandheldRows& rows, HandheldWork& work);

    // Touch main menu; clears the table, the customer card and the customer number.
    void ShowMainMenu(HandheldSession& session, const QString& message);
    // Order and checkout screens for the session's table (the checkout screen loads the table's
    // open positions into the pad after it).
    void ShowOrderScreen(HandheldSession& session);
    void ShowCheckoutScreen(HandheldSession& session);
    // The LEO screen of the session's keypad mode.
    void ShowKeypadScreen(HandheldSession& session, const QString& message);

    void ShowProgress(qint32 h, const QString& text);
    void ShowMessageScreen(qint32 h, const QString& title, const QString& text);
    void ShowKeypadError(qint32 h, const QString& message);
    // The card reader switched on under `text` ("Karte\rdurchziehen"), with the cancel key.
    void ShowCardWait(HandheldSession& session, const QString& text);
    void SwitchOffCardReader(qint32 h);
    // The current screen again, unchanged: the answer to a key that changes nothing.
    void RefreshScreen(qint32 h);

    // The first text on the main menu and the keypad main menu, e.g. "Angemeldet: 1-Anna".
    QString signedOnText(const HandheldSession& session) const;

private:
    void addButton(qint32 column, qint32 row, TouchCode code, const QString& caption, const QString& list = {});
    void addButton(TouchCode code, const QString& caption, const QString& list = {});
    void beginPadScreen(HandheldSession& session, const QString& title);
    void endPadScreen();
    void keypadLine(qint32 row, const QString& text);
    void keypadList(HandheldSession& session, const QString& listName, bool showMore);

    StationControl& station_;
    HandheldRows& rows_;
    HandheldWork& work_;
};
