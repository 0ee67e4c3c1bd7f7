#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

// What the next NumpadClosed of a handheld means. Kept per handheld: with one value for the whole
// program, one waiter opening a numpad would change what another waiter's input means.
enum class NumpadPurpose { None, Table, Checkout, Plu };

// "TISCH", "KASSIEREN", "PLU"; "" for None.
QString NumpadPurposeText(NumpadPurpose purpose);

// The screen a keypad handheld (LEO) shows; also kept per handheld.
enum class KeypadMode : int {
    MainMenu = 0,
    NewOrder = 1,
    Order = 2,
    Unsent = 3,     // lines left unsent, shown when a table is opened: OK sends them, F2 discards
    Checkout = 5,
    Pay = 6,
    GroupChoice = 10,
    ArticleChoice = 11,
};

// The screen a touch handheld shows, as the gateway last drew it: keys that act on one screen
// (the checkout's payment keys) do nothing when they arrive after it has gone.
enum class TouchScreen { Other, MainMenu, Order, Checkout };

// What the log-on learned about the handheld and its row; written by the gateway's log-on only
// (the row's waiter choice follows the row).
struct HandheldLinkState {
    QString model;                // "MAX" (MAX and DON) or "LEO"
    bool beltPrinterInUse = false;
    double waiterNumber = 0;      // kassi.kanr of the row's waiter choice
    bool cardReader = false;
    bool ordercardReader = false;
};

// The order pad's cursor and marks; written by the order pad only.
struct PadState {
    qint32 cursor = 0;            // omanscr.pos of the cursor line
    qint32 firstLine = 0;         // first visible pad line
    bool allPreMarked = false;    // checkout state
};

// The keypad handheld's screen and list choice; written by the keypad keys only (the keypad
// screen brings a list cursor beyond its list back to the last entry it shows).
struct KeypadState {
    KeypadMode mode = KeypadMode::MainMenu;
    qint32 listCursor = 0;        // group and article choice, 1 = first entry
    qint32 chosenGroup = 0;       // article choice: group whose list is shown
    KeypadMode resume = KeypadMode::MainMenu;  // Unsent: the screen the table was opened for
};

// The menu-card key this handheld is choosing an article for from list "FULL"; written by the
// key learning only.
struct LearningState {
    QString scancode;             // "" = none
};

// What the gateway knows about one logged-on handheld. The log-on starts every part afresh; after
// that each part is written by its owner only, the rest by the gateway's dispatch and screens
// (the table also by the keypad's table entry).
struct HandheldSession {
    qint32 handheld = 0;          // the control's number of the handheld, `oman` in the database
    int row = 0;                  // its slot, and so its row of the main window (1..8)
    qint32 table = 0;             // 0 = none
    QString customerCard;         // "" = none
    qint32 customerNumber = 0;    // kdnr, 0 = none
    NumpadPurpose numpadPurpose = NumpadPurpose::None;
    TouchScreen screen = TouchScreen::Other;  // written by the screens only

    HandheldLinkState link;
    PadState pad;
    KeypadState keypad;
    LearningState learning;

    bool isKeypad() const { return link.model == u"LEO"; }
};

// The session table: slots 1..8 hold handhelds (one per row of the main window), slot 0 is never
// assigned, so a FindSession result of 0 means "not logged on". Slots are never released while the
// program runs; a handheld that logs on again keeps its slot.
class HandheldSessions {
public:
    static constexpr int kSlots = 8;

    // FindSession: the slot of handheld h, or 0.
    int FindSession(qint32 h) const;
    // The slot of h, taking the next free one for a new handheld; 0 when all are taken.
    int slotFor(qint32 h);
    int assignedSlots() const { return assigned_; }

    HandheldSession& at(int slot) { return slots_.at(size_t(slot)); }
    const HandheldSession& at(int slot) const { return slots_.at(size_t(slot)); }

private:
    std::array<HandheldSession, kSlots + 1> slots_{};
    int assigned_ = 0;
};
