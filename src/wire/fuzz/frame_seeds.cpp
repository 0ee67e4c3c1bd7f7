// Writes one file per sample frame into the folder given as argument: the fuzzer's seed corpus.
#include "wire/station_codec.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    // Takes exactly one argument, the output folder. Exit code 2 means wrong usage, 1 a failed
    // write, 0 success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_seeds FOLDER\n");
        return 2;
    }
    using namespace wire;
    // One sample of many message kinds, including a screen carrying a long run of screen
    // operations, so the corpus starts inside many payload decoders.
    const Message samples[] = {
        Hello{kProtocolMajor, kProtocolMinor, false, QStringLiteral("seed")},
        Bye{Bye::VersionRefused, QStringLiteral("nein")},
        Screen{7, 16, false,
               {SetWindow{0, 0, 160, 160}, ClearWindow{}, SetFont{65, 1, 0}, SetPos{0, 9},
                AddText{QStringLiteral("Grüße\r")}, SetTitle{QStringLiteral("T:1")},
                AddTouchButton{0, 70, 8, 0, {}, QStringLiteral("Bestellen")}, EndButtons{},
                EndTextBlock{}, EndTitleBlock{}, SetIndicator{255, 255, 0},
                OpenList{QStringLiteral("FULL"), 1, 0, {}}, OpenNumpad{4, QStringLiteral("Tisch")},
                ShowMessage{68, QStringLiteral("Achtung"), QStringLiteral("x")}, ExpectCard{133},
                SendRaw{QByteArray("\x1B" "0\x80", 3)}, SetOption{1}, BeginListDefinitions{},
                BeginList{QStringLiteral("0007")}, SetListProperties{0, 0, 0, 1027}, EndList{},
                SendMenuCard{QByteArray(40, '\x01')}, SendKeyCodes{QByteArray(5, '\x1F')},
                Operation70{1, 2, 3}, Operation195{}}},
        StationConnected{},
        MaxLogon{7, {201, true, true, true}},
        DonLogon{8, 0, true},
        LeoLogon{9, 300, false},
        KeyString{7, QByteArray("\xFD\xFC", 2), QByteArray("\x1F", 1)},
        TouchButtonPressed{7, 70},
        NumpadClosed{7, QStringLiteral("12")},
        ListClosed{7, {QStringLiteral("BELA"), {{1, 2}, {3, 1}}}},
        DeviceData{QByteArray("\x00\x00\x00\xFE\x11\x80\x90", 7), 7, 34},
        OrdercardRead{7, 128, QStringLiteral("1234")},
        MessageReceived{7, {{{1, 2}, {3, 4}}, QStringLiteral("Notiz")}},
        ControlError{3},
    };
    // The result is not checked; a missing folder shows up as a failed write below.
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    int n = 0;
    const auto write = [&](const QByteArray& seed) {
        // Files are numbered from 1 in writing order across both modes; for example, seed-1 and
        // seed-2 belong to the first sample when its payload fits a record.
        QFile file(QStringLiteral("%1/seed-%2").arg(QString::fromLocal8Bit(argv[1])).arg(++n));
        return file.open(QIODevice::WriteOnly) && file.write(seed) == seed.size();
    };
    for (const auto& m : samples) {
        // Each sample is written as a complete encoded frame, header and trailer included, whose
        // payload is cut out below.
        const QByteArray frame = encode(m);
        // mode 0: the frame as a raw stream, fed in chunks of 8
        if (!write(QByteArray("\x00\x07", 2) + frame))
            return 1;
        // mode 1: a (type, length, payload) record that the target frames itself
        const QByteArray payload = frame.mid(kHeaderSize, frame.size() - kHeaderSize - kTrailerSize);
        // The first two bytes match the fuzz target's header: an odd first byte selects records,
        // and 7 gives chunks of 1 + 7 = 8 bytes. The record copies the frame's type byte frame[1]
        // and a one-byte length, so only payloads up to 255 bytes get a mode-1 seed; longer ones
        // appear only in mode 0.
        if (payload.size() <= 255
            && !write(QByteArray("\x01\x07", 2) + frame[1] + char(payload.size()) + payload))
            return 1;
    }
    return 0;
}
