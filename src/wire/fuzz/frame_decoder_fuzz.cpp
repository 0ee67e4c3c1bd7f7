// Feeds arbitrary bytes to the frame decoder in arbitrary chunks. Whatever comes out must encode
// again and decode to the same message. The first byte picks the mode: raw bytes as they come, or
// (type, payload) records wrapped in sound frames, so the payload decoders are reached past the CRC.
#include "wire/station_codec.h"

#include <QtEndian>
#include <cstdlib>

namespace {

QByteArray soundFrame(quint8 type, QByteArrayView payload)
{
    QByteArray f;
    f.append(char(wire::kStartByte)).append(char(type)).append(4, '\0');
    qToLittleEndian(quint32(payload.size()), f.data() + 2);
    f.append(4, '\0');
    qToLittleEndian(wire::Crc32(f.first(6)), f.data() + 6);
    f.append(payload);
    f.append(4, '\0');
    qToLittleEndian(wire::Crc32(f.first(f.size() - 4)), f.data() + f.size() - 4);
    return f;
}

// Records of: type, u8 payload length, payload; a cut-off record takes what is left.
QByteArray framesFrom(QByteArrayView data)
{
    QByteArray stream;
    while (data.size() >= 2) {
        const quint8 type = quint8(data[0]);
        const qsizetype length = std::min<qsizetype>(quint8(data[1]), data.size() - 2);
        stream += soundFrame(type, data.sliced(2, length));
        data = data.sliced(2 + length);
    }
    return stream;
}

void checkRoundTrip(const wire::Message& message)
{
    const QByteArray again = wire::encode(message);
    if (again.isEmpty())
        std::abort();
    wire::FrameDecoder decoder;
    const auto decoded = decoder.feed(again);
    if (decoded.size() != 1 || !(decoded[0] == message))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    const QByteArray stream = data[0] & 1 ? framesFrom(input) : input.toByteArray();
    const qsizetype chunk = 1 + data[1];  // the chunk size of each feed

    wire::FrameDecoder decoder;
    wire::ScreenAssembler assembler;
    const auto take = [&](const std::vector<wire::Message>& messages) {
        for (const auto& m : messages) {
            checkRoundTrip(m);
            if (const auto* screen = std::get_if<wire::Screen>(&m))
                assembler.add(*screen);
        }
    };
    for (qsizetype at = 0; at < stream.size(); at += chunk)
        take(decoder.feed(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at))));
    while (decoder.hasPartialFrame())
        take(decoder.abandonPartialFrame());
    return 0;
}
