/*
 * Tests the wire frame decoder with a sample log-on stream: decoded after being split at every
 * byte and fed byte by byte, and with noise and broken headers skipped and counted. Damaged,
 * oversized and unknown-type frames must be dropped without losing the frame behind them, a
 * maximum-size payload must be accepted, and a cut-off frame must be released by
 * abandonPartialFrame(). header() builds a frame head by hand, so tests can craft frames that
 * encode() would not produce.
 */
#include "wire/station_codec.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using namespace wire;

// Three frames as the gateway sees them at log-on, the middle one a screen with binary content.
std::vector<Message> sampleMessages()
{
    // Non-ASCII text and binary bytes in the screen check that payload content survives encoding
    // and decoding unchanged.
    return {
        StationConnected{},
        Screen{7, 16, false,
               {SetWindow{0, 0, 160, 160}, AddText{QStringLiteral("Grüße\r")},
                SendRaw{QByteArray("\xA5\x1B" "0\x80", 4)}}},
        KeyString{7, QByteArray("\xA5\xFF", 2), QByteArray("\x1F", 1)},
    };
}

QByteArray encodeAll(const std::vector<Message>& messages)
{
    QByteArray bytes;
    for (const auto& m : messages)
        bytes += encode(m);
    return bytes;
}

// Ten bytes: start byte, type, the length as four little-endian bytes at offset 2, and a CRC of
// those first six bytes at offset 6. No payload or trailer is added.
QByteArray header(quint8 type, quint32 length)
{
    QByteArray h;
    h.append(char(kStartByte)).append(char(type));
    h.append(4, '\0');
    qToLittleEndian(length, h.data() + 2);
    h.append(4, '\0');
    qToLittleEndian(Crc32(h.first(6)), h.data() + 6);
    return h;
}

TEST(FrameDecoder, FindsEveryFrameWhereverTheStreamIsCut)
{
    const auto messages = sampleMessages();
    const QByteArray stream = encodeAll(messages);
    // Every split point from 0 to the full size, both ends included, so cuts inside header,
    // payload and trailer are all covered. The decoder must keep the partial frame between the two
    // feeds.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        FrameDecoder decoder;
        auto decoded = decoder.feed(stream.first(cut));
        const auto rest = decoder.feed(stream.sliced(cut));
        decoded.insert(decoded.end(), rest.begin(), rest.end());
        EXPECT_TRUE(decoded == messages);
        EXPECT_EQ(decoder.counters().droppedBytes, 0u);
        EXPECT_FALSE(decoder.hasPartialFrame());
    }
    FrameDecoder byteByByte;
    std::vector<Message> decoded;
    // One byte per feed is the finest split; the frame counter must still end at 3, one per sample
    // message.
    for (char b : stream) {
        const auto some = byteByByte.feed(QByteArrayView(&b, 1));
        decoded.insert(decoded.end(), some.begin(), some.end());
    }
    EXPECT_TRUE(decoded == messages);
    EXPECT_EQ(byteByByte.counters().frames, 3u);
}

// Line noise, start bytes in it and a broken header before, between and after frames: every byte
// of it is dropped and counted, every frame found.
TEST(FrameDecoder, SkipsGarbageBeforeBetweenAndAfterFrames)
{
    const auto messages = sampleMessages();
    // The explicit length 15 keeps the leading NUL byte and the ones after it, which a plain C
    // string would stop at.
    const QByteArray noise("\x00\xA5\xA5\x13\xFF garbage \xA5", 15);
    // A well-formed header announcing eight bytes of type 18, with the first byte of its CRC
    // overwritten so the header check fails.
    const QByteArray brokenHeader = header(18, 8).replace(6, 1, "\x00");  // header CRC spoilt
    const QByteArray stream = noise + encode(messages[0]) + brokenHeader + encode(messages[1]) + noise
                              + encode(messages[2]) + QByteArray("\x01\x02", 2);
    FrameDecoder decoder;
    EXPECT_TRUE(decoder.feed(stream) == messages);
    // Both copies of the noise, the whole broken header and the two trailing bytes: 2 x 15 + 10 +
    // 2 = 42.
    EXPECT_EQ(decoder.counters().droppedBytes, quint64(2 * noise.size() + brokenHeader.size() + 2));
    EXPECT_EQ(decoder.counters().frames, 3u);
}

TEST(FrameDecoder, DropsDamagedOversizedAndUnknownFramesAndGoesOn)
{
    const QByteArray follower = encode(TouchButtonPressed{7, 70});
    QByteArray damaged = encode(NumpadClosed{7, QStringLiteral("12")});
    damaged[damaged.size() - 6] = char(damaged[damaged.size() - 6] ^ 0x01);  // one bit in the payload
    // Built by hand with a correct CRC over header and payload, so only its type can make the
    // decoder reject it.
    QByteArray unknown = header(0x77, 3) + "abc";
    unknown += QByteArray(4, '\0');
    qToLittleEndian(Crc32(unknown.first(unknown.size() - 4)), unknown.data() + unknown.size() - 4);

    // For the oversized cases only the header and the bytes actually present are dropped, not the
    // announced length, so the follower is still found.
    const struct {
        const char* what;
        QByteArray frame;
        DecoderCounters expected;
    } cases[] = {
        {"bad CRC", damaged, {.frames = 1, .droppedBytes = quint64(damaged.size()), .badCrc = 1}},
        {"one byte over the limit", header(18, quint32(kMaxPayload) + 1),
         {.frames = 1, .droppedBytes = quint64(kHeaderSize), .oversized = 1}},
        {"four gigabytes announced", header(18, 0xFFFFFFFFu) + QByteArray(100, 'x'),
         {.frames = 1, .droppedBytes = quint64(kHeaderSize + 100), .oversized = 1}},
        {"unknown type", unknown, {.frames = 1, .unknownType = 1}},
    };
    // Each case is followed by a valid touch button frame that must come out alone. The counters
    // must match exactly, with frames = 1 counting only that follower.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDecoder decoder;
        const auto decoded = decoder.feed(c.frame + follower);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_TRUE(decoded[0] == Message(TouchButtonPressed{7, 70}));
        EXPECT_EQ(decoder.counters(), c.expected);
    }
}

TEST(FrameDecoder, TakesAFrameOfTheMaximumSize)
{
    // A payload of exactly 64 KiB: handheld 4, kind 4, data length 2 + 65,526 bytes.
    const DeviceData largest{QByteArray(int(kMaxPayload) - 10, '\xA5'), 7, 34};
    const QByteArray frame = encode(largest);
    // Header plus the maximum payload plus trailer, so the decoder is tested exactly at its limit
    // rather than under it.
    ASSERT_EQ(frame.size(), kHeaderSize + kMaxPayload + kTrailerSize);
    FrameDecoder decoder;
    const auto decoded = decoder.feed(frame);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(decoded[0] == Message(largest));
}

// A sender that restarts in the middle of a frame: its next frame would wait behind the dead one's
// announced length until the link gives the dead one up.
TEST(FrameDecoder, AbandonedPartialFrameReleasesTheFramesBehindIt)
{
    // The first 60 bytes of a 200-byte data frame: the header announces more than follows, so the
    // decoder takes the Hello behind it as payload and waits.
    const QByteArray cutOff = encode(DeviceData{QByteArray(200, 'x'), 7, 34}).first(60);
    const QByteArray hello = encode(Hello{1, 0, false, QStringLiteral("omsim")});
    FrameDecoder decoder;
    EXPECT_TRUE(decoder.feed(cutOff + hello).empty());
    EXPECT_TRUE(decoder.hasPartialFrame());

    // Giving up the partial frame drops its 60 bytes and decodes what followed them, which yields
    // the Hello.
    const auto decoded = decoder.abandonPartialFrame();
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(decoded[0] == Message(Hello{1, 0, false, QStringLiteral("omsim")}));
    EXPECT_EQ(decoder.counters().droppedBytes, quint64(cutOff.size()));
    EXPECT_FALSE(decoder.hasPartialFrame());
}

}  // namespace
