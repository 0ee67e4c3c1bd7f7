#pragma once
#include <QByteArray>
#include <optional>

// The magnetic tracks of a card swiped through a handheld's reader (device data of kind 34).
struct CardTracks {
    QByteArray track1;
    QByteArray track2;
    QByteArray track3;

    // A customer identification card carries track 2 only.
    bool isCustomerCard() const { return track1.isEmpty() && track3.isEmpty() && !track2.isEmpty(); }
};

// Decodes the reader's data: byte 4 is the status (254: three tracks, 255: two; anything else is
// no card read), byte 5 the start key, the coded tracks follow. Each byte is XORed with the key,
// which grows by 17 after every byte; the tracks are separated by byte 0. Nullopt when the status
// says no card, or the data is too short to carry one.
std::optional<CardTracks> DecodeCardTracks(const QByteArray& data);
