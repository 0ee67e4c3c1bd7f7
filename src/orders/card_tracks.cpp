/*
 * Unmasks the reader's bytes with a rolling XOR key and cuts the result into tracks at byte 0. The
 * status byte decides whether a third track is read, and takeTrack moves a shared offset forward
 * from one call to the next.
 */
#include "orders/card_tracks.h"

namespace {

constexpr qsizetype kStatusAt = 3;
constexpr qsizetype kKeyAt = 4;
constexpr qsizetype kTracksAt = 5;
constexpr quint8 kThreeTracks = 254;
constexpr quint8 kTwoTracks = 255;
constexpr int kKeyStep = 17;

// A track ends at the next byte 0; without one it runs to the end of the data.
QByteArray takeTrack(const QByteArray& text, qsizetype& from, bool last)
{
    if (from > text.size())
        return {};
    const qsizetype end = last ? text.size() : text.indexOf('\0', from);
    QByteArray track = text.mid(from, (end < 0 ? text.size() : end) - from);
    // Without a terminator the offset is pushed past the end, so every later call returns an empty
    // track. For "A\0B" with three tracks, track 3 comes back empty.
    from = end < 0 ? text.size() + 1 : end + 1;
    while (track.endsWith('\0'))
        track.chop(1);
    return track;
}

}  // namespace

std::optional<CardTracks> DecodeCardTracks(const QByteArray& data)
{
    if (data.size() < kTracksAt)
        return std::nullopt;
    const quint8 status = quint8(data[kStatusAt]);
    if (status != kThreeTracks && status != kTwoTracks)
        return std::nullopt;
    quint8 key = quint8(data[kKeyAt]);
    QByteArray text;
    text.reserve(data.size() - kTracksAt);
    for (qsizetype i = kTracksAt; i < data.size(); ++i) {
        text.append(char(quint8(data[i]) ^ key));
        // quint8 wraps the key modulo 256, so a start key of 250 codes the second byte with 11.
        key = quint8(key + kKeyStep);
    }
    CardTracks tracks;
    qsizetype from = 0;
    tracks.track1 = takeTrack(text, from, false);
    tracks.track2 = takeTrack(text, from, status == kTwoTracks);
    if (status == kThreeTracks)
        tracks.track3 = takeTrack(text, from, true);
    return tracks;
}
