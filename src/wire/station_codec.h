#pragma once
#include "wire/station_messages.h"

#include <QByteArrayView>
#include <map>
#include <optional>
#include <vector>

// Frames of the station protocol (docs/station-protocol.md), shared by the gateway and omsim.
namespace wire {

inline constexpr quint8 kStartByte = 0xA5;
inline constexpr qsizetype kHeaderSize = 10;  // start, type, u32 payload length, u32 header CRC
inline constexpr qsizetype kTrailerSize = 4;  // u32 CRC of header and payload
inline constexpr qsizetype kMaxPayload = 64 * 1024;
inline constexpr quint16 kProtocolMajor = 1;
inline constexpr quint16 kProtocolMinor = 0;

// CRC-32 as in IEEE 802.3 and zip (reflected 0x04C11DB7, start and final XOR 0xFFFFFFFF).
quint32 Crc32(QByteArrayView bytes);

// One frame; empty when the message cannot go in one (a text or byte string over 65,535 bytes,
// a payload over kMaxPayload).
QByteArray encode(const Message& message);

// The frames of a screen: one, unless its operations exceed a frame's payload; then as many as
// needed, each but the last marked `continued`. An operation too big for any frame is left out
// and counted in droppedOps.
QList<QByteArray> encodeScreen(qint32 handheld, qint32 mode, const QList<ScreenOp>& ops,
                               int* droppedOps = nullptr);

struct DecoderCounters {
    quint64 frames = 0;        // frames decoded and handed out
    quint64 droppedBytes = 0;  // bytes skipped while looking for a frame start
    quint64 badCrc = 0;        // a whole frame whose CRC did not match
    quint64 oversized = 0;     // a sound header announcing more than kMaxPayload
    quint64 unknownType = 0;   // a sound frame of a type this version does not know
    quint64 malformed = 0;     // a sound frame whose payload does not decode
    quint64 unknownOps = 0;    // screen operations of unknown code, skipped
    bool operator==(const DecoderCounters&) const = default;
};

// Turns a byte stream, in chunks of any size, into messages. Garbage, damaged, oversized and unknown
// frames are skipped and counted; the decoder picks up again at the next start byte.
class FrameDecoder {
public:
    std::vector<Message> feed(QByteArrayView chunk);
    // Gives up a frame whose rest never came (the sender restarted mid-frame) and decodes what
    // follows its start byte.
    std::vector<Message> abandonPartialFrame();
    bool hasPartialFrame() const { return !buffer_.isEmpty(); }
    void reset() { buffer_.clear(); }
    const DecoderCounters& counters() const { return counters_; }

private:
    std::vector<Message> drain();

    QByteArray buffer_;
    DecoderCounters counters_;
};

// The station's side of split screens: collects the parts of each handheld's screen and hands the
// whole screen out with its last part.
class ScreenAssembler {
public:
    std::optional<Screen> add(Screen part);

private:
    struct Pending {
        Screen screen;
        int parts = 0;
    };
    std::map<qint32, Pending> pending_;
};

}  // namespace wire
