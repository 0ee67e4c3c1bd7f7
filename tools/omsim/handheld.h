#pragma once
#include "handheld_display.h"
#include "list_catalog.h"
#include "raw_commands.h"

#include "wire/station_messages.h"

#include <optional>

enum class HandheldModel { Max, Don, Leo };

QString ModelName(HandheldModel model);
std::optional<HandheldModel> ModelFromName(const QString& name);

struct HandheldDevices {
    qint32 firmware = 0;
    bool ordercardReader = false;
    bool bluetooth = false;   // belt printer
    bool cardReader = false;  // magnetic cards
};

// What the base station itself keeps for all handhelds: the selection lists, the menu card block
// and the key-code table.
struct StationStore {
    ListCatalog lists;
    QByteArray menuCard;
    QByteArray keyCodes;
};

// A selection list or a numpad the gateway opened on a handheld.
struct ShownList {
    QString name;
    QString emptyText;
};

struct ShownNumpad {
    qint32 mode = 0;
    QString prompt;
};

// What a screen frame changed besides the display, so the observers can report it.
struct ScreenEffects {
    bool listsDefined = false;
    bool menuCardReceived = false;
    bool keyCodesReceived = false;
    bool beep = false;
    bool readerSwitched = false;
    QStringList paperLines;
    QList<QByteArray> unknownRaw;
};

// One simulated handheld: its model and devices, its display, and the dialogs and devices the
// gateway has opened on it.
struct Handheld {
    qint32 number = 0;
    HandheldModel model = HandheldModel::Max;
    HandheldDevices devices;

    HandheldDisplay display;
    std::optional<MessageBox> message;
    std::optional<ShownNumpad> numpad;
    std::optional<ShownList> list;
    bool cardReaderOn = false;
    bool ordercardExpected = false;
    BeltPaper paper;

    bool isKeypad() const { return model == HandheldModel::Leo; }

    // Applies the operations of one screen frame in order.
    ScreenEffects apply(const QList<wire::ScreenOp>& ops, StationStore& store);
};
