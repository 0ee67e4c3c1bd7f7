#pragma once
#include "common/status_line.h"
#include "wire/station_control.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class Database;
class HandheldRows;
class HandheldScreens;
struct HandheldSession;

// What a closed selection list did to the pad.
struct ListApplied {
    bool changed = false;   // lines added, or the cursor line's side dishes or kitchen text replaced
    bool refused = false;   // an entry was not taken (no such entry, unknown article, no cursor line)
    QString chosenArticle;  // the first article added to the pad; "" = none (list "FULL": nothing to learn)
};

// The order pad of each handheld. Its lines live in omanscr, one row per line keyed by the
// handheld number, never in memory; after every change the pad is drawn again from the table, so
// the handheld shows what is stored. Only articles that exist in artikel become pad lines.
//
// The session's padCursor is the omanscr.pos of the cursor line, padFirstLine the first of the
// five lines shown. Positions are not renumbered when a line goes, so the pad can have gaps.
// Checkout mode (a touch handheld whose numpad purpose is "KASSIEREN", a keypad handheld in pay
// mode) shows the payment marks and the sum of the marked lines.
class OrderPad {
public:
    struct Parts {
        Database& db;
        StationControl& station;
        HandheldScreens& screens;  // keypad handhelds draw the pad through their keypad screen
        HandheldRows& rows;        // the main window's row text mirrors the pad
        StatusLine logStatus;
    };

    static constexpr int kVisibleLines = 5;
    static constexpr int kLineWidth = 19;

    explicit OrderPad(Parts parts);

    // Appends a line with the article's name and puts the cursor on it. An article that is not in
    // artikel, or a quantity outside 1 to kMaxPadQuantity, is refused. False: nothing was added (the reason is logged). The caller redraws.
    bool AddPadArticle(HandheldSession& session, const QString& artnr, qint32 quantity);
    // AddPadArticle, then the pad; the error signal when nothing was added.
    bool AddPadArticleAndShow(HandheldSession& session, const QString& artnr, qint32 quantity);

    // Quantity of the cursor line plus or minus one; at 0 the line goes. No cursor line, or "+" at
    // kMaxPadQuantity: the error signal. Both redraw the pad.
    void IncrementPadQuantity(HandheldSession& session);
    void DecrementPadQuantity(HandheldSession& session);

    // Payment marks (checkout); each change covers the pad line and its bestellung row in one
    // transaction. The first toggle after a keypad handheld loaded a table (allPreMarked) leaves
    // only the chosen line marked. TogglePadMark and UnmarkAllPad redraw; ClearPadMarks does not.
    void TogglePadMark(HandheldSession& session);
    void UnmarkAllPad(HandheldSession& session);
    void ClearPadMarks(const HandheldSession& session);

    // A closed selection list: "BELA" sets the cursor line's side dishes (replacing earlier ones),
    // "KUEI" its kitchen text (the last chosen entry), every other list adds its articles. Always
    // answers the handheld: the pad when something changed, else the error signal when an entry
    // was refused, else the screen unchanged.
    ListApplied ApplyListSelection(HandheldSession& session, const ListSelection& selection);

    // Checkout: empties the pad and loads the open positions of the session's table onto it, by
    // id, each marked on the pad and in bestellung; the cursor goes to line 1. Returns the number
    // of lines loaded; what failed is logged (a row that could not be loaded stays unmarked).
    int LoadTable(HandheldSession& session);
    // The marked checkout lines, as the waiter saw them; nullopt when they cannot be read (logged).
    struct MarkedLine {
        qint64 orderRow = 0;  // bestrecid
        qint64 menge = 0;
        qint64 preis = 0;
    };
    std::optional<std::vector<MarkedLine>> MarkedLines(const HandheldSession& session);

    // Empties the pad (order and checkout screens, after sending) and puts the cursor on line 1;
    // lines left unsent (unsent_lines.h) stay. Draws nothing on the handheld: it runs inside the
    // screens that call it.
    void ClearPad(HandheldSession& session);
    // A keypad's new table: the cursor goes to line 1 even when emptying the pad fails.
    void ClearPadForTable(HandheldSession& session);

    // Draws the pad: on a touch handheld into the pad window, on a keypad handheld through its
    // keypad screen (which asks KeypadPadLines); the row text of the main window follows.
    void ShowPad(HandheldSession& session);
    // The pad lines for a keypad screen of maxLines rows; in checkout mode the last row shows the
    // sum of the marked lines when there is room for it below the pad.
    QStringList KeypadPadLines(const HandheldSession& session, int maxLines);

    // Cursor keys (touch 75 and 76): bounded by line 1 and the highest position; redraw the pad.
    void MoveCursorUp(HandheldSession& session);
    void MoveCursorDown(HandheldSession& session);

    // The error signal: the keypad error display on a LEO, the indicator (255, 255, 0) on the others.
    void SignalError(const HandheldSession& session);

private:
    struct CursorLine {
        qint64 id = 0;
        qint32 quantity = 0;
        qint64 orderRow = 0;  // bestrecid
        bool marked = false;
    };
    struct PadView {
        QStringList lines;
        std::optional<QString> total;  // checkout mode only
    };

    // The row under the cursor; nullopt when there is none (logged when the read failed).
    std::optional<CursorLine> cursorLine(const HandheldSession& session);
    std::optional<qint32> highestPosition(const HandheldSession& session);  // 0: empty pad
    bool checkoutMode(const HandheldSession& session) const;
    PadView readView(const HandheldSession& session);
    void mirror(const HandheldSession& session, const QStringList& lines);
    bool setMark(const HandheldSession& session, qint64 id, qint64 orderRow, bool marked);
    int unmarkAll(const HandheldSession& session);  // the number of pad lines
    bool updateCursorLine(const HandheldSession& session, const QString& assignments, const QVariantList& values,
                          const QString& failurePrefix);
    void log(const HandheldSession& session, const QString& text) const;

    Parts p_;
};
