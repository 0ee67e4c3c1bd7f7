#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The bytes a handheld's keys and devices produce, as the gateway reads them.

struct KeyStrokes {
    QByteArray scancodes;
    QByteArray keycodes;
};

// Device data kinds of the DeviceData event.
inline constexpr qint32 kCardReaderData = 34;
inline constexpr qint32 kBeltPrinterData = 36;

// A menu-card key of a touch handheld: its scancode, and the key code that the key-code table the
// gateway stored gives it; 31 (a menu-card key) where the table has no entry.
KeyStrokes MenuCardPress(quint8 scancode, QByteArrayView keyCodeTable);

// A keypad handheld's entry: each typed character is its own scancode and key code, the
// terminating key comes last with its scancode as both.
KeyStrokes KeypadEntry(const QByteArray& typed, quint8 terminator);

// The keypad handheld's terminating keys by name ("OK", "F2", ...); empty for an unknown name.
std::optional<quint8> KeypadTerminator(const QString& name);

struct CardTracks {
    QByteArray track1, track2, track3;
};

// A swipe as the card reader reports it: three bytes of header, the status (254: three tracks,
// 255: two), the start value k, then track 1, Chr(0), track 2 (and Chr(0), track 3 with status
// 254), each byte XOR k with k stepping by 17. Status 254 is used when track 3 holds data.
// With `sentinels` every non-empty track is framed as a reader reads it: "%" before track 1, ";"
// before tracks 2 and 3, "?" after each.
QByteArray CardSwipe(const CardTracks& tracks, quint8 startValue, bool sentinels = true,
                     std::optional<quint8> status = std::nullopt);

// A belt printer's answer to a job: status 0 is success; otherwise `error` is reported in the
// ninth (low byte) and tenth (high byte) characters.
QByteArray BeltPrinterResult(quint8 status, quint16 error);
