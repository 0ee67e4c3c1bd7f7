#pragma once
#include <QtGlobal>

// The numbers the handhelds and the station exchange, by name. The wire still carries the
// integers; these names are what the gateway's code reads and writes.

// The code a touch button fires with TouchButtonPressed (AddTouchButton's `code`).
enum class TouchCode : qint32 {
    OrderTable = 70,      // main menu: table number for an order
    SendOrder = 71,
    CloseScreen = 72,     // "X" of the order and checkout screens
    QuantityUp = 73,
    QuantityDown = 74,
    CursorUp = 75,
    CursorDown = 76,
    ArticleNumber = 77,   // "Nr": article number on the numpad
    GroupList = 78,       // opens the group chooser on the handheld
    CheckoutTable = 79,   // main menu: table number for checkout
    PayCash = 81,
    PayByCard = 82,
    StartCardReader = 83,
    KitchenInfoList = 84, // opens the kitchen notes on the handheld
    SideDishList = 85,    // opens the side dishes on the handheld
    CancelCard = 86,
    ToggleMark = 87,
    UnmarkAll = 88,
    OrderByCard = 89,     // main menu with an Ordercard reader
    CheckoutByCard = 90,
    SendUnsent = 91,      // lines a failed send or an interrupted run left: to the opened table
    DiscardUnsent = 92,   // ... or away
};

// The terminating key of a keypad handheld's KeyString (its scancode). The screens show 27 as
// "OK", 6 as "F2" and 8 as "F4".
enum class KeypadKey : quint8 {
    Menu = 1,           // back to the main menu from any screen
    PaySeparately = 2,  // pay screen: each position on a receipt of its own
    Minus = 3,
    CursorUp = 4,
    F2 = 6,
    F4 = 8,
    CursorDown = 9,
    Enter = 25,         // ends typed digits: a table or an article number
    MinusToo = 26,      // a second minus key, acting as Minus
    Ok = 27,
    Plus = 28,          // order screen: quantity up; pay screen: the line's pay mark
};

// BeginScreen's mode; every screen of the gateway is built in the one mode.
enum class ScreenMode : qint32 { Standard = 16 };

// What a touch button does when pressed.
enum class ButtonKind : qint32 {
    OpensList = 4,  // the handheld opens the button's list itself
    Touch = 8,      // fires TouchButtonPressed with the button's code
};

enum class NumpadMode : qint32 { Digits = 4 };
enum class CardMode : qint32 { Ordercard = 133 };  // ExpectCard: the Ordercard reader armed
enum class MessageKind : qint32 { Warning = 68 };
enum class Font : qint32 { Standard = 65 };
enum class FontStyle : qint32 { Normal = 0, Emphasised = 1 };

// The kind of a DeviceData event.
enum class DeviceDataKind : qint32 {
    CardReader = 34,
    BeltPrinter = 36,
};

// SetIndicator's three values. A screen ends with Ready; a keypad handheld signals an error with
// KeypadError of its own number.
struct Indicator {
    qint32 signal = 0;
    qint32 level = 0;
    qint32 handheld = 0;

    static constexpr Indicator Ready() { return {255, 255, 0}; }
    static constexpr Indicator KeypadError(qint32 h) { return {80, 127, h}; }
};
