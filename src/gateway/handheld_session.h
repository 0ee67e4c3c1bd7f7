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
    Checkout = 5,
    Pay = 6,
    GroupChoice = 10,
    ArticleChoice = 11,
};

// What the gateway knows about one logged-on handheld.
struct HandheldSession {
    qint32 handheld = 0;          // the control's number of the handheld, `oman` in the database
    int row = 0;                  // its slot, and so its row of the main window (1..8)
    QString model;                // "MAX" (MAX and DON) or "LEO"
    qint32 table = 0;             // 0 = none
    qint32 padCursor = 0;         // omanscr.pos of the cursor line
    qint32 padFirstLine = 0;      // first visible pad line
    bool beltPrinterInUse = false;
    double waiterNumber = 0;      // kassi.kanr of the row's waiter choice
    bool cardReader = false;
    bool ordercardReader = false;
    bool allPreMarked = false;    // checkout state
    qint32 listCursor = 0;        // keypad group and article choice, 1 = first entry
    qint32 chosenGroup = 0;       // keypad article choice: group whose list is shown
    QString customerCard;         // "" = none
    qint32 customerNumber = 0;    // kdnr, 0 = none
    NumpadPurpose numpadPurpose = NumpadPurpose::None;
    KeypadMode keypadMode = KeypadMode::MainMenu;
    // The menu-card key whose article this handheld is choosing from list "FULL"; "" = none.
    QString learningScancode;

    bool isKeypad() const { return model == u"LEO"; }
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
