/*
 * Pins the station wire format from both ends: hand-built frames and fixed byte strings check what
 * encode() writes, and each case goes through a fresh FrameDecoder to check that what comes out
 * equals what went in. The round trips cover every event, both link messages and every screen
 * operation, and the event cases then go through deliver() into RecordedEvents to check the
 * handler and its argument order. Later tests cover three things: splitting a large screen with
 * encodeScreen and joining it again with ScreenAssembler, the size limits that make encode()
 * return nothing, and how the decoder treats malformed payloads and the extra fields and
 * operations of a newer minor version.
 */
#include "wire/station_codec.h"
#include "testsupport/fake_station.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace wire;

// Feeds the whole encoding as one chunk, so every complete frame in it comes out of this one call;
// the decoder is passed in so the caller can still read its counters afterwards.
std::vector<Message> decodeAll(const QByteArray& bytes, FrameDecoder& decoder)
{
    return decoder.feed(bytes);
}

// A frame laid out by hand from the protocol document, to pin the layout independently of encode().
QByteArray handFrame(quint8 type, const QByteArray& payload)
{
    // Little-endian u32, the byte order of every multi-byte field in the frame.
    const auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    QByteArray f;
    // The first six header bytes are the start byte, the type and the payload's length in bytes.
    f.append(char(0xA5)).append(char(type)).append(u32(quint32(payload.size())));
    // The header CRC covers only the six bytes appended so far, which makes the header kHeaderSize
    // = 10 bytes.
    f.append(u32(Crc32(f)));
    f.append(payload);
    // The trailer CRC is taken over everything so far, header CRC and payload included, so a frame
    // is 10 + payload + 4 bytes.
    return f + u32(Crc32(f));
}

// Signed counterpart of the u32 helper, for the qint32 fields; -2 becomes its two's-complement
// bytes.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A text or byte string on the wire is a little-endian u16 count of bytes (not characters)
// followed by the bytes, so nothing over 65,535 bytes can be written.
QByteArray text16(const QByteArray& utf8)
{
    QByteArray b(2, '\0');
    qToLittleEndian(quint16(utf8.size()), b.data());
    return b + utf8;
}

TEST(Crc32, IsTheIeeeCheckValue)
{
    // The well-known check value of this CRC for the ASCII digits 1 to 9; a wrong polynomial,
    // reflection or final XOR changes it.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

// Type 0x12 is TouchButtonPressed's 18, and its payload of two le32 values is eight bytes, so the
// expected frame is 10 + 8 + 4 = 22 bytes.
TEST(StationCodec, FrameLayoutIsTheDocumentedOne)
{
    // The example of docs/station-protocol.md.
    EXPECT_EQ(encode(TouchButtonPressed{7, 70}).toHex(' ').toUpper(),
              "A5 12 08 00 00 00 F3 CD 87 27 07 00 00 00 46 00 00 00 97 C8 6F CF");
    // The hand-built side spells the text as UTF-8 bytes and the handheld as a negative le32, so
    // the encoder's text encoding and sign handling are checked against the documented layout and
    // not against decode().
    EXPECT_EQ(encode(NumpadClosed{-2, QStringLiteral("Tür €")}),
              handFrame(19, le32(-2) + text16("T\xC3\xBCr \xE2\x82\xAC")));
}

// Every event crosses the wire unchanged and reaches the listener method of its name with its
// arguments in the control's order.
TEST(StationCodec, EveryEventRoundTripsAndReachesItsHandler)
{
    // Every byte value from 0 to 255 once, so a byte string that was handled as text or cut at a
    // zero byte would not compare equal.
    const QByteArray allBytes = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    // Each case pairs a message with the single call RecordedEvents must record; in the expected
    // texts, byte strings appear as upper-case hex, flags as 1 or 0 and texts in quotes.
    const struct {
        Message message;
        QString handled;
    } cases[] = {
        {StationConnected{}, "StationConnected()"},
        {MaxLogon{4711, {1234, true, false, true}}, "MaxLogon(4711, 1234, 1, 0, 1)"},
        {MaxLogon{1, {0, false, true, false}}, "MaxLogon(1, 0, 0, 1, 0)"},
        {DonLogon{12, 99, true}, "DonLogon(12, 99, 1)"},
        {LeoLogon{-5, 310, false}, "LeoLogon(-5, 310, 0)"},
        {KeyString{7, "\xFD\xFC", "\x1F"}, "KeyString(7, FD FC, 1F)"},
        {KeyString{7, {}, {}}, "KeyString(7, , )"},
        {TouchButtonPressed{7, 70}, "TouchButtonPressed(7, 70)"},
        {NumpadClosed{7, QStringLiteral("12 Größe €")}, "NumpadClosed(7, \"12 Größe €\")"},
        {NumpadClosed{7, {}}, "NumpadClosed(7, \"\")"},
        {ListClosed{7, {"BELA", {{1, 2}, {4, 1}}}}, "ListClosed(7, \"BELA\", \"2x1 1x4\")"},
        {ListClosed{7, {"FULL", {}}}, "ListClosed(7, \"FULL\", \"\")"},
        {DeviceData{QByteArray("\x00\xFE\xFF\x80", 4), 7, 34}, "DeviceData(00 FE FF 80, 7, 34)"},
        {DeviceData{allBytes, 7, 36},
         QStringLiteral("DeviceData(%1, 7, 36)").arg(QString::fromLatin1(allBytes.toHex(' ').toUpper()))},
        {OrdercardRead{7, 128, "0012345678"}, "OrdercardRead(7, 128, \"0012345678\")"},
        {MessageReceived{7, {{{1, 2}, {-3, 2000}}, QStringLiteral("Tisch 5: ohne Zwiebeln")}},
         "MessageReceived(7, \"1/2 -3/2000\", \"Tisch 5: ohne Zwiebeln\", 2)"},
        {MessageReceived{7, {{}, {}}}, "MessageReceived(7, \"\", \"\", 0)"},
        {ControlError{std::numeric_limits<qint32>::min()}, "ControlError(-2147483648)"},
    };
    // A fresh decoder for each case keeps one case's buffer and counters out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handled.toStdString());
        FrameDecoder decoder;
        const auto decoded = decodeAll(encode(c.message), decoder);
        // ASSERT stops the case when nothing was decoded, before decoded[0] is read.
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_TRUE(decoded[0] == c.message);
        RecordedEvents events;
        // deliver() takes MessageReceived's point count, 2 and 0 in the cases above, from the
        // note's points, so the expected texts check that derivation too.
        deliver(decoded[0], events);
        EXPECT_EQ(events.calls(), QStringList{c.handled});
    }
}

TEST(StationCodec, LinkMessagesRoundTrip)
{
    // Link messages reach no handler in deliver(), so only the round trip is checked; 65535 is the
    // largest value the u16 major can hold.
    const Message cases[] = {
        Hello{1, 0, false, QStringLiteral("gwoman 1.0.0")},
        Hello{65535, 7, true, QStringLiteral("omsim ü")},
        Bye{Bye::VersionRefused, QStringLiteral("Protokollversion 2.0 wird nicht unterstützt")},
    };
    for (const auto& message : cases) {
        FrameDecoder decoder;
        const auto decoded = decodeAll(encode(message), decoder);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_TRUE(decoded[0] == message);
    }
}

// Each operation travels inside a screen frame under the control's dispatch number.
TEST(StationCodec, EveryScreenOperationRoundTripsUnderItsDispatchNumber)
{
    // The code column is written out here rather than read from kCode, so a changed kCode makes
    // the test fail.
    const struct {
        ScreenOp op;
        quint8 code;
    } cases[] = {
        {SetWindow{0, 20, 140, 92}, 16},
        {ClearWindow{}, 21},
        {SetFont{65, 1, 0}, 142},
        {SetPos{0, 13}, 25},
        {AddText{QStringLiteral("** Korvex-Gateway **\r\rGrüße, ½ € ✓")}, 77},
        {SetTitle{QStringLiteral("T:12 ORDER")}, 99},
        {AddTouchButton{0, 70, 8, 0, {}, QStringLiteral("Tisch: Bestellen")}, 149},
        {AddTouchButton{0, 78, 4, 0, QStringLiteral("GRP1"), QStringLiteral("..")}, 149},
        {EndButtons{}, 127},
        {EndTextBlock{}, 38},
        {EndTitleBlock{}, 138},
        {SetIndicator{255, 255, 0}, 37},
        {OpenList{QStringLiteral("FULL"), 1, 0, {}}, 145},
        {OpenNumpad{4, QStringLiteral("Tischnummer eingeben")}, 154},
        {ShowMessage{68, QStringLiteral("Achtung"), QStringLiteral(" Artikel 4711 nicht gefunden.")}, 152},
        {ExpectCard{133}, 50},
        {SendRaw{QByteArray("\x1B" "0\x80", 3)}, 201},
        {SendRaw{QByteArray("\x1B\xAF\x03\x05" "Bier\r", 9)}, 201},
        {SetOption{1}, 147},
        {BeginListDefinitions{}, 146},
        {BeginList{QStringLiteral("0007")}, 143},
        {SetListProperties{0, 0, 0, 1027}, 162},
        {EndList{}, 144},
        {SendMenuCard{QByteArray(400, char(0xC8))}, 179},
        {SendKeyCodes{QByteArray(1, char(99)) + QByteArray(99, char(31))}, 40},
        {Operation70{1, -2, 3}, 70},
        {Operation195{}, 195},
    };
    QList<ScreenOp> all;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        // Each operation alone in a screen for handheld 4711 in mode 16, not continued.
        const Screen screen{4711, 16, false, {c.op}};
        const QByteArray frame = encode(screen);
        // header, handheld, mode, continued, operation count, then the operation's code
        ASSERT_GT(frame.size(), kHeaderSize + 13);
        // Handheld 4, mode 4, continued 1 and operation count 4 bytes make 13, so the first
        // operation's code byte sits at kHeaderSize + 13 = 23.
        EXPECT_EQ(quint8(frame[kHeaderSize + 13]), c.code);
        FrameDecoder decoder;
        const auto decoded = decodeAll(frame, decoder);
        ASSERT_EQ(decoded.size(), 1u);
        // Wrapping the screen in Message makes the comparison also check that the decoded
        // alternative is a Screen.
        EXPECT_TRUE(decoded[0] == Message(screen));
        all.append(c.op);
    }
    // A whole screen is one frame, the same as encodeScreen makes of it.
    const auto frames = encodeScreen(9, 16, all);
    // The 25 operations together stay well under kMaxPayload, so encodeScreen must give exactly
    // the one frame that encode() makes, with continued false.
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], encode(Screen{9, 16, false, all}));
}

TEST(StationCodec, ScreenBeyondOneFrameGoesInPartsAndIsReassembled)
{
    QList<ScreenOp> ops;
    // Each operation is code 1 + argument length 2 + text count 2 + 5,000 = 5,005 bytes. At most
    // 13 fit beside the 13-byte screen head in 65,536 bytes (13 × 5,005 + 13 = 65,078), so the
    // thirty spread over three frames. A different letter for each text makes parts joined in the
    // wrong order fail the comparison.
    for (int i = 0; i < 30; ++i)
        ops.append(AddText{QString(5000, QChar(u'a' + i % 26))});
    ops.append(AddText{QString(70000, u'x')});  // too long for any frame: left out
    // A small operation after the dropped text checks that a drop does not end the screen.
    ops.append(SetIndicator{255, 255, 0});

    int dropped = 0;
    const auto frames = encodeScreen(3, 16, ops, &dropped);
    EXPECT_EQ(dropped, 1);
    ASSERT_EQ(frames.size(), 3);

    FrameDecoder decoder;
    ScreenAssembler assembler;
    std::optional<Screen> whole;
    // One decoder and one assembler across all parts, and each part is handed on as soon as it is
    // decoded.
    for (qsizetype i = 0; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].size(), kHeaderSize + kMaxPayload + kTrailerSize);
        const auto decoded = decoder.feed(frames[i]);
        ASSERT_EQ(decoded.size(), 1u);
        const auto& part = std::get<Screen>(decoded[0]);
        // Every part but the last has continued set.
        EXPECT_EQ(part.continued, i + 1 < frames.size());
        whole = assembler.add(part);
        // The assembler returns nothing until the part with continued false, then the whole
        // screen.
        EXPECT_EQ(whole.has_value(), i + 1 == frames.size());
    }
    // Index 30 is the 70,000-character text that encodeScreen left out; the joined screen must
    // hold the other 31 operations in their order.
    ops.removeAt(30);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->ops, ops);
    EXPECT_FALSE(whole->continued);
}

TEST(StationCodec, MessagesThatCannotBeFramedEncodeToNothing)
{
    EXPECT_TRUE(encode(NumpadClosed{1, QString(65536, u'9')}).isEmpty());  // over the u16 length
    // Handheld 4 + text count 2 + 65,531 = 65,537 payload bytes, one over kMaxPayload.
    EXPECT_TRUE(encode(NumpadClosed{1, QString(65531, u'9')}).isEmpty());  // payload 64 KiB + 1
    // 65,530 characters make exactly 65,536 payload bytes, so the limit includes kMaxPayload
    // itself.
    EXPECT_FALSE(encode(NumpadClosed{1, QString(65530, u'9')}).isEmpty());
    // 70,000 bytes exceed what a byte string's u16 count can hold.
    EXPECT_TRUE(encode(DeviceData{QByteArray(70000, 'x'), 1, 34}).isEmpty());
    // 2,000 operations of 1 + 2 + 2 + 40 = 45 bytes each, plus the 13-byte screen head, come to
    // 90,013 bytes.
    QList<ScreenOp> ops(2000, AddText{QString(40, u'x')});
    EXPECT_TRUE(encode(Screen{1, 16, false, ops}).isEmpty());  // 90 KB: only encodeScreen splits
}

// Sound frames whose payload does not decode are dropped and counted; the stream goes on.
TEST(StationCodec, MalformedPayloadsAreCountedAndSkipped)
{
    // A valid frame follows each bad one; getting exactly that frame back shows the decoder picked
    // up right after the bad frame.
    const QByteArray follower = encode(ControlError{5});
    // Type 25 is DonLogon, whose one-byte flag must be 0 or 1; type 22 is ListClosed, whose entry
    // count here is -1.
    const struct {
        const char* what;
        quint8 type;
        QByteArray payload;
    } cases[] = {
        {"text that is not UTF-8", 19, le32(1) + text16("\xC3\x28")},
        {"text cut inside a character", 19, le32(1) + text16("\xE2\x82")},
        {"flag neither 0 nor 1", 25, le32(1) + le32(0) + QByteArray(1, '\x02')},
        {"integer cut short", 18, le32(1) + QByteArray(3, '\0')},
        {"text longer than the payload", 19, le32(1) + QByteArray("\xFF\x00" "abc", 5)},
        {"list count beyond the payload", 22, le32(1) + text16("BELA") + le32(-1)},
        {"operation longer than the screen", Screen::kType,
         le32(1) + le32(16) + QByteArray(1, '\0') + le32(1) + QByteArray("\x15\x10\x00", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDecoder decoder;
        // handFrame writes correct CRCs, so the failure lies in decoding the payload and is
        // counted as malformed, not badCrc.
        const auto decoded = decoder.feed(handFrame(c.type, c.payload) + follower);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_TRUE(decoded[0] == Message(ControlError{5}));
        EXPECT_EQ(decoder.counters().malformed, 1u);
        // No bytes were skipped: the bad frame's header length was still used to step to the next
        // start byte.
        EXPECT_EQ(decoder.counters().droppedBytes, 0u);
    }
}

// A newer minor version may append fields and add operations; this version reads what it knows.
TEST(StationCodec, ReadsPastFieldsAndOperationsOfANewerMinorVersion)
{
    // One decoder takes both frames; the three bytes after TouchButtonPressed's two fields are
    // ignored and the message still decodes.
    FrameDecoder decoder;
    auto decoded = decoder.feed(handFrame(18, le32(7) + le32(70) + QByteArray("new", 3)));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(decoded[0] == Message(TouchButtonPressed{7, 70}));

    const QByteArray clear("\x15\x00\x00", 3);               // ClearWindow
    const QByteArray unknown("\xFE\x03\x00" "abc", 6);       // code 254, three bytes of arguments
    const QByteArray pos = QByteArray("\x19\x08\x00", 3) + le32(1) + le32(2);  // SetPos(1, 2)
    // Each operation is a code byte, a u16 argument length and the arguments; the length lets the
    // decoder step over code 254, which it does not know, and still read SetPos.
    decoded = decoder.feed(handFrame(Screen::kType, le32(7) + le32(16) + QByteArray(1, '\0') + le32(3)
                                                        + clear + unknown + pos));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(decoded[0] == Message(Screen{7, 16, false, {ClearWindow{}, SetPos{1, 2}}}));
    // The unknown operation is counted but does not fail the frame.
    EXPECT_EQ(decoder.counters().unknownOps, 1u);
}

}  // namespace
