/*
 * Checks the device and key byte builders against their readers. CardSwipe output is decoded the
 * way the gateway reads device data of kind 34 and must give back the framed tracks. The tests
 * also check the belt-printer answer's byte positions, keypad entries with their terminators, and
 * menu-card key codes from a stored table.
 */
#include "handheld_input.h"

#include "wire/menu_card.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// The gateway's reading of card-reader data, step by step as it is defined for device data of
// kind 34: status at character 4, start value at 5, coded tracks from 6 on.
struct Decoded {
    bool ignored = false;
    QByteArray track1, track2, track3;
};

Decoded decodeAsTheGatewayDoes(const QByteArray& data)
{
    // A status below 254 makes the gateway ignore the data; the forced status 1 case relies on
    // this.
    const quint8 status = quint8(data.at(3));
    if (status < 254)
        return {true, {}, {}, {}};
    // XOR with the same k sequence undoes the coding because x ^ k ^ k is x, starting from the
    // start value at index 4.
    quint8 k = quint8(data.at(4));
    QByteArray plain;
    for (qsizetype i = 5; i < data.size(); ++i) {
        plain.append(char(quint8(data[i]) ^ k));
        k = quint8(k + 17);
    }
    // An empty track 1 still yields an empty first part, and parts beyond the split come back
    // empty through value().
    const QList<QByteArray> parts = plain.split('\0');
    Decoded d;
    d.track1 = parts.value(0);
    d.track2 = parts.value(1);
    // With status 255 a third part, if any, is not read.
    if (status == 254)
        d.track3 = parts.value(2);
    return d;
}

TEST(CardSwipe, TracksComeOutOfTheGatewaysDecodingAsTheReaderReadThem)
{
    const struct {
        const char* what;
        CardTracks tracks;
        quint8 start;
        Decoded expected;
    } cases[] = {
        {"EC card, three tracks",
         {"", "6725000000123456789=2512", "59501234567=0123456789"},
         0x5A,
         {false, "", ";6725000000123456789=2512?", ";59501234567=0123456789?"}},
        {"credit card, the start value wraps past 255",
         {"B4111111111111111^MUSTER/HANS^2512", "4111111111111111=2512101", ""},
         0xF7,
         {false, "%B4111111111111111^MUSTER/HANS^2512?", ";4111111111111111=2512101?", ""}},
        {"customer card, track 2 only",
         {"", "12345", ""},
         0x00,
         {false, "", ";12345?", ""}},
        {"bytes above 127 survive",
         {"\xE4\xF6", "\xFF\x80", "\x81"},
         0x80,
         {false, "%\xE4\xF6?", ";\xFF\x80?", ";\x81?"}},
    };
    for (const auto& c : cases) {
        const QByteArray data = CardSwipe(c.tracks, c.start);
        // The status follows only whether the source track 3 is empty.
        EXPECT_EQ(quint8(data[3]), c.tracks.track3.isEmpty() ? 255 : 254) << c.what;
        const Decoded d = decodeAsTheGatewayDoes(data);
        EXPECT_FALSE(d.ignored) << c.what;
        EXPECT_EQ(d.track1, c.expected.track1) << c.what;
        EXPECT_EQ(d.track2, c.expected.track2) << c.what;
        EXPECT_EQ(d.track3, c.expected.track3) << c.what;
    }
}

TEST(CardSwipe, WithoutSentinelsAndWithAForcedStatus)
{
    const CardTracks tracks{"", "12345", ""};
    // Without sentinels track 2 comes back bare. A forced status 1 makes the decoder drop the
    // whole swipe.
    EXPECT_EQ(decodeAsTheGatewayDoes(CardSwipe(tracks, 3, false)).track2, "12345");
    EXPECT_TRUE(decodeAsTheGatewayDoes(CardSwipe(tracks, 3, true, 1)).ignored);
}

TEST(BeltPrinterResult, StatusAtTheSeventhErrorInTheNinthAndTenthCharacter)
{
    const QByteArray ok = BeltPrinterResult(0, 0);
    ASSERT_GE(ok.size(), 10);
    EXPECT_EQ(ok[6], '\0');
    const QByteArray failed = BeltPrinterResult(1, 0x0102);
    EXPECT_EQ(failed[6], '\x01');
    EXPECT_EQ(failed[8], '\x02') << "ninth";
    EXPECT_EQ(failed[9], '\x01') << "tenth: printed first, so the code reads 0102";
}

TEST(KeyStrokes, KeypadEntryEndsWithItsTerminatingKey)
{
    // The lowercase "ok" still resolves, to 27, which is why the scancodes end in \x1B.
    const KeyStrokes entry = KeypadEntry("12", *KeypadTerminator(QStringLiteral("ok")));
    EXPECT_EQ(entry.scancodes, QByteArray("12\x1B"));
    EXPECT_EQ(entry.keycodes.chopped(1), QByteArray("12")) << "what the gateway takes as typed";
    EXPECT_EQ(quint8(entry.keycodes.back()), 27);
    EXPECT_EQ(KeypadEntry({}, 6).scancodes, QByteArray("\x06")) << "F2 alone";
    EXPECT_EQ(*KeypadTerminator(QStringLiteral("F4")), 8);
    EXPECT_FALSE(KeypadTerminator(QStringLiteral("F9")).has_value());
}

TEST(KeyStrokes, MenuCardKeyTakesItsKeyCodeFromTheStoredTable)
{
    // The test expects both a scancode without an entry and an empty table to give 0x1F, and a
    // custom table to give 7 for scancode 2.
    const QByteArray table = MenuCardKeyCodeTable();
    const struct {
        quint8 scancode;
        QByteArray table;
        QByteArray keycodes;
    } cases[] = {
        {12, table, "\x1F"},
        {0, table, "\x1F"},           // no entry: a menu-card key all the same
        {12, QByteArray(), "\x1F"},    // no table stored yet
        {2, QByteArray("\x02\x1F\x07"), "\x07"},
    };
    for (const auto& c : cases) {
        const KeyStrokes keys = MenuCardPress(c.scancode, c.table);
        EXPECT_EQ(keys.scancodes, QByteArray(1, char(c.scancode)));
        EXPECT_EQ(keys.keycodes, c.keycodes) << int(c.scancode);
    }
}

}  // namespace
