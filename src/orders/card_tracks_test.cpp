/*
 * Checks the decoder against an encoder written the same way. Each case is coded with three start
 * keys, decoded, and its three tracks compared, and separate tests cover refused statuses, short
 * data and the customer-card rule.
 */
#include "orders/card_tracks.h"

#include <gtest/gtest.h>

namespace {

// Reader data as a handheld sends it: three header bytes, status, key, the coded text.
QByteArray readerData(quint8 status, quint8 key, const QByteArray& plain)
{
    QByteArray data("\x01\x02\x03", 3);
    data.append(char(status));
    data.append(char(key));
    for (char c : plain) {
        data.append(char(quint8(c) ^ key));
        // Must mirror the decoder's key step of 17, or every case fails on any byte after the
        // first.
        key = quint8(key + 17);
    }
    return data;
}

struct TrackCase {
    const char* name;
    quint8 status;
    QByteArray plain;
    QByteArray track1, track2, track3;
};

class DecodeCardTracksTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(DecodeCardTracksTest, SplitsTheDecodedTracks)
{
    const TrackCase& c = GetParam();
    // Key 0 leaves the text unchanged, and 250 makes the key wrap past 255 after one byte.
    for (quint8 key : {quint8(0), quint8(0x5A), quint8(250)}) {
        const std::optional<CardTracks> tracks = DecodeCardTracks(readerData(c.status, key, c.plain));
        ASSERT_TRUE(tracks) << c.name;
        EXPECT_EQ(tracks->track1, c.track1) << c.name << " key " << int(key);
        EXPECT_EQ(tracks->track2, c.track2) << c.name << " key " << int(key);
        EXPECT_EQ(tracks->track3, c.track3) << c.name << " key " << int(key);
    }
}

// The customer-card case decodes track 2 from the text after its leading byte 0. The last case
// shows that five bytes with an empty text still decode, with all tracks empty.
INSTANTIATE_TEST_SUITE_P(
    Cards, DecodeCardTracksTest,
    ::testing::Values(
        TrackCase{"three tracks", 254, QByteArray("B4111^X^25\0" "4111=25\0" "999", 22), "B4111^X^25", "4111=25", "999"},
        TrackCase{"two tracks", 255, QByteArray("B4111^X\0" "4111=25", 15), "B4111^X", "4111=25", ""},
        TrackCase{"customer card", 255, QByteArray("\0" "12345\0", 7), "", "12345", ""},
        TrackCase{"bytes above 127 survive", 255, QByteArray("\xC4\0\xFF\xE9", 4), "\xC4", "\xFF\xE9", ""},
        TrackCase{"three tracks, third missing", 254, QByteArray("A\0B", 3), "A", "B", ""},
        TrackCase{"nothing after the header", 255, QByteArray(), "", "", ""}));

TEST(DecodeCardTracks, NoCardWithoutItsStatusOrHeader)
{
    EXPECT_FALSE(DecodeCardTracks(readerData(253, 7, "4111")));
    EXPECT_FALSE(DecodeCardTracks(readerData(0, 7, "4111")));
    // Four bytes end before the key, so even a valid status is refused.
    EXPECT_FALSE(DecodeCardTracks(QByteArray("\x01\x02\x03\xFE", 4)));
}

TEST(CardTracks, CustomerCardIsTrackTwoAlone)
{
    EXPECT_TRUE((CardTracks{"", "12345", ""}.isCustomerCard()));
    EXPECT_FALSE((CardTracks{"B41", "12345", ""}.isCustomerCard()));
    EXPECT_FALSE((CardTracks{"", "", ""}.isCustomerCard()));
}

}  // namespace
