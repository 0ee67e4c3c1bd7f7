/*
 * Builds the byte strings the simulator gives the gateway as a handheld's key presses and device
 * data: key strokes for menu-card and keypad handhelds, keypad terminators looked up by name, a
 * coded card swipe and a belt-printer answer. The functions keep no state; the panel passes their
 * results to the station.
 */
#include "handheld_input.h"

#include "wire/menu_card.h"

#include <utility>

namespace {

constexpr char kDefaultMenuCardKeyCode = char(kMenuCardKeyCode);
constexpr quint8 kThreeTracks = 254;
constexpr quint8 kTwoTracks = 255;

// Names of the keypad's terminating keys. OK, F2 and F4 are printed on the handheld's screens;
// the others are this simulator's names for the remaining keys the gateway reacts to.
constexpr std::pair<const char*, quint8> kTerminators[] = {
    {"ESC", 1}, {"T2", 2}, {"MINUS", 3}, {"UP", 4}, {"F2", 6}, {"F4", 8}, {"DOWN", 9},
    {"ENTER", 25}, {"T26", 26}, {"OK", 27}, {"PLUS", 28},
};

// An empty track stays empty, so a missing track yields no sentinels at all rather than "%?".
QByteArray framed(const QByteArray& track, char start)
{
    return track.isEmpty() ? track : start + track + '?';
}

}  // namespace

KeyStrokes MenuCardPress(quint8 scancode, QByteArrayView keyCodeTable)
{
    // A zero from the table counts as no entry and falls back to the menu-card key code.
    const int fromTable = KeyCodeFor(keyCodeTable, scancode);
    const char keycode = fromTable ? char(fromTable) : kDefaultMenuCardKeyCode;
    return {QByteArray(1, char(scancode)), QByteArray(1, keycode)};
}

KeyStrokes KeypadEntry(const QByteArray& typed, quint8 terminator)
{
    return {typed + char(terminator), typed + char(terminator)};
}

std::optional<quint8> KeypadTerminator(const QString& name)
{
    // The match ignores case, so "ok" finds 27.
    for (const auto& [known, scan] : kTerminators)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return scan;
    return std::nullopt;
}

QByteArray CardSwipe(const CardTracks& tracks, quint8 startValue, bool sentinels,
                     std::optional<quint8> status)
{
    const QByteArray t1 = sentinels ? framed(tracks.track1, '%') : tracks.track1;
    const QByteArray t2 = sentinels ? framed(tracks.track2, ';') : tracks.track2;
    const QByteArray t3 = sentinels ? framed(tracks.track3, ';') : tracks.track3;
    // With sentinels, track 3 is non-empty exactly when the source track was. A forced status
    // other than 254 leaves track 3 out.
    const quint8 shownStatus = status.value_or(t3.isEmpty() ? kTwoTracks : kThreeTracks);

    // Tracks "", "12345", "" with sentinels give "\0;12345?".
    QByteArray plain = t1 + '\0' + t2;
    if (shownStatus == kThreeTracks)
        plain += '\0' + t3;

    QByteArray data(3, '\0');
    data.append(char(shownStatus));
    data.append(char(startValue));
    // k wraps modulo 256: starting at 0xF7 the next value is 0x08.
    quint8 k = startValue;
    for (char c : plain) {
        data.append(char(quint8(c) ^ k));
        k = quint8(k + 17);
    }
    return data;
}

QByteArray BeltPrinterResult(quint8 status, quint16 error)
{
    // Status 1 with error 0x0102 gives byte 6 = 1, byte 8 = 0x02, byte 9 = 0x01.
    QByteArray data(10, '\0');
    data[6] = char(status);
    data[8] = char(error & 0xFF);
    data[9] = char(error >> 8);
    return data;
}
