/*
 * Turns station messages into framed bytes and back. Writer writes values little-endian: strings
 * and byte strings with a u16 length, lists with a u32 count, and each screen operation as a code,
 * a u16 argument length and the arguments. encode wraps one message in a frame with a CRC over the
 * header and another over the whole frame. encodeScreen spreads one screen's operations over as
 * many frames as kMaxPayload requires. On the way in, FrameDecoder buffers the stream,
 * resynchronises on the start byte, checks both CRCs and decodes with Reader, whose first failure
 * is sticky. ScreenAssembler then joins the continued screen parts for each handheld.
 */
#include "wire/station_codec.h"

#include <QtEndian>
#include <array>
#include <tuple>

namespace wire {
namespace {

// 0xFFFF is the largest value a u16 length can carry.
constexpr qsizetype kMaxString = 0xFFFF;   // texts and byte strings carry a u16 length
// 13 bytes in front of the operations in every screen frame.
constexpr qsizetype kScreenHead = 4 + 4 + 1 + 4;  // handheld, mode, continued, operation count
constexpr int kMaxScreenParts = 64;         // 4 MiB of one screen is far beyond any real one

// The table for the reflected CRC-32 polynomial, built at compile time.
constexpr auto kCrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

// Screen operations are keyed by kCode and frame messages by kType, so one decodeAlternative
// serves both variants.
template <class T>
constexpr quint8 keyOf()
{
    if constexpr (requires { T::kCode; })
        return T::kCode;
    else
        return T::kType;
}

// Any struct that exposes its members as a tuple through fields() is written and read member by
// member, in tuple order.
template <class T>
concept HasFields = requires(T& t) { t.fields(); };

class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}
    bool ok() const { return ok_; }

    void put(quint8 v) { out_.append(char(v)); }
    void put(bool v) { put(quint8(v ? 1 : 0)); }
    void put(quint16 v) { append(v); }
    void put(qint32 v) { append(v); }
    void put(quint32 v) { append(v); }
    // An oversized string writes nothing and only clears ok_. The output is then incomplete, so
    // callers have to check ok().
    void put(const QByteArray& v)
    {
        if (v.size() > kMaxString) {
            ok_ = false;
            return;
        }
        put(quint16(v.size()));
        out_.append(v);
    }
    // The limit applies to the UTF-8 bytes, not to the characters.
    void put(const QString& v) { put(v.toUtf8()); }
    void put(const QPoint& v)
    {
        put(qint32(v.x()));
        put(qint32(v.y()));
    }
    void put(const MaxDevice& v)
    {
        put(v.firmware);
        put(v.ordercardReader);
        put(v.bluetooth);
        put(v.cardReader);
    }
    void put(const ListSelectionEntry& v)
    {
        put(v.listIndex);
        put(v.quantity);
    }
    void put(const ListSelection& v)
    {
        put(v.listName);
        put(v.entries);
    }
    void put(const Note& v)
    {
        put(v.points);
        put(v.text);
    }
    // An operation: its code, the length of its arguments, the arguments; the length lets a
    // station skip operations of a newer minor version.
    void put(const ScreenOp& op)
    {
        std::visit(
            [this](const auto& o) {
                // The arguments go into a nested Writer first so that their length is known before
                // the header is written. They can pass the per-string limit and still exceed
                // 0xFFFF together, for example two 40000-byte texts.
                QByteArray args;
                Writer w(args);
                w.put(o);
                if (!w.ok() || args.size() > 0xFFFF) {
                    ok_ = false;
                    return;
                }
                put(keyOf<std::decay_t<decltype(o)>>());
                put(quint16(args.size()));
                out_.append(args);
            },
            op);
    }
    // A u32 count, then each item as written by its own put overload.
    template <class T>
    void put(const QList<T>& list)
    {
        put(quint32(list.size()));
        for (const auto& item : list)
            put(item);
    }
    // Writes each field in fields() order; Reader reads them back in the same order.
    template <HasFields T>
    void put(const T& s)
    {
        std::apply([this](const auto&... f) { (put(f), ...); }, s.fields());
    }

private:
    // Writes in little-endian byte order whatever the host's byte order.
    template <class T>
    void append(T v)
    {
        char bytes[sizeof(T)];
        qToLittleEndian(v, bytes);
        out_.append(bytes, sizeof(T));
    }

    QByteArray& out_;
    bool ok_ = true;
};

class Reader;

// Declared ahead because Reader's operation-list reader calls it, and it calls Reader in turn.
template <class Variant, std::size_t I = 0>
bool decodeAlternative(quint8 key, Reader& reader, std::optional<Variant>& out);

// Reads values in wire order; after the first failure every read is a no-op and ok() is false.
class Reader {
public:
    Reader(QByteArrayView in, DecoderCounters& counters) : in_(in), counters_(counters) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

    // Yields 0 when the byte is missing or an earlier read already failed.
    void get(quint8& v) { v = ok_ && take(1) ? quint8(in_[pos_ - 1]) : 0; }
    // Any byte other than 0 or 1 fails the read.
    void get(bool& v)
    {
        quint8 b = 0;
        get(b);
        if (b > 1)
            ok_ = false;
        v = b == 1;
    }
    void get(quint16& v) { read(v); }
    void get(qint32& v) { read(v); }
    void get(quint32& v) { read(v); }
    // If the length or the bytes are missing, v is left as it was and ok_ is false.
    void get(QByteArray& v)
    {
        quint16 size = 0;
        get(size);
        if (take(size))
            v = in_.sliced(pos_ - size, size).toByteArray();
    }
    // Only well-formed UTF-8: what does not survive the round trip was not UTF-8.
    void get(QString& v)
    {
        QByteArray bytes;
        get(bytes);
        v = QString::fromUtf8(bytes);
        // QString::fromUtf8 replaces invalid sequences with U+FFFD, which re-encodes to other
        // bytes. A lone 0xC3, for example, comes back as three bytes and fails the comparison.
        if (v.toUtf8() != bytes)
            ok_ = false;
    }
    void get(QPoint& v)
    {
        qint32 x = 0, y = 0;
        get(x);
        get(y);
        v = QPoint(x, y);
    }
    void get(MaxDevice& v)
    {
        get(v.firmware);
        get(v.ordercardReader);
        get(v.bluetooth);
        get(v.cardReader);
    }
    void get(ListSelectionEntry& v)
    {
        get(v.listIndex);
        get(v.quantity);
    }
    void get(ListSelection& v)
    {
        get(v.listName);
        get(v.entries);
    }
    void get(Note& v)
    {
        get(v.points);
        get(v.text);
    }
    // Each operation is read by a sub-reader over exactly its declared argument bytes. An unknown
    // code is therefore counted and skipped by its length instead of failing the frame. Malformed
    // arguments of a known code fail the whole read. Argument bytes the fields do not use are
    // ignored.
    void get(QList<ScreenOp>& ops)
    {
        quint32 count = 0;
        get(count);
        for (quint32 i = 0; ok_ && i < count; ++i) {
            quint8 code = 0;
            quint16 size = 0;
            get(code);
            get(size);
            // An argument length longer than the rest of the input fails the read and stops the
            // loop.
            if (!take(size))
                return;
            Reader args(in_.sliced(pos_ - size, size), counters_);
            std::optional<ScreenOp> op;
            if (!decodeAlternative(code, args, op))
                ++counters_.unknownOps;
            else if (!args.ok())
                ok_ = false;
            else
                ops.append(std::move(*op));
        }
    }
    template <class T>
    void get(QList<T>& list)
    {
        quint32 count = 0;
        get(count);
        // This rejects a huge count, such as 0xFFFFFFFF with 10 bytes left, before the loop
        // starts.
        if (count > quint32(in_.size() - pos_)) {  // every item takes at least one byte
            ok_ = false;
            return;
        }
        for (quint32 i = 0; ok_ && i < count; ++i) {
            T item;
            get(item);
            list.append(std::move(item));
        }
    }
    template <HasFields T>
    void get(T& s)
    {
        std::apply([this](auto&... f) { (get(f), ...); }, s.fields());
    }

private:
    // Fails and stays failed when fewer than n bytes remain; otherwise it moves past them.
    bool take(qsizetype n)
    {
        if (!ok_ || n > in_.size() - pos_) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }
    template <class T>
    void read(T& v)
    {
        // Yields a zero value when the bytes are missing.
        v = take(sizeof(T)) ? qFromLittleEndian<T>(in_.constData() + pos_ - sizeof(T)) : T{};
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    bool ok_ = true;
    DecoderCounters& counters_;
};

// Decodes the alternative whose code or frame type is `key`; false when no alternative has it.
template <class Variant, std::size_t I>
bool decodeAlternative(quint8 key, Reader& reader, std::optional<Variant>& out)
{
    // Walks the variant's alternatives at compile time and decodes into the first whose key
    // matches.
    if constexpr (I < std::variant_size_v<Variant>) {
        using T = std::variant_alternative_t<I, Variant>;
        if (keyOf<T>() != key)
            return decodeAlternative<Variant, I + 1>(key, reader, out);
        T value;
        reader.get(value);
        out = std::move(value);
        return true;
    } else {
        return false;
    }
}

quint32 readU32(const char* p) { return qFromLittleEndian<quint32>(p); }

void appendU32(QByteArray& out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// Layout: start byte, type, u32 payload length, CRC of those first 6 bytes, the payload, then a
// CRC of everything before it. A 3-byte payload gives 1 + 1 + 4 + 4 + 3 + 4 = 17 bytes.
QByteArray frame(quint8 type, QByteArrayView payload)
{
    QByteArray f;
    f.reserve(kHeaderSize + payload.size() + kTrailerSize);
    f.append(char(kStartByte));
    f.append(char(type));
    appendU32(f, quint32(payload.size()));
    appendU32(f, Crc32(f));
    f.append(payload);
    appendU32(f, Crc32(f));
    return f;
}

}  // namespace

// CRC-32 with the register started at all ones and inverted at the end.
quint32 Crc32(QByteArrayView bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = kCrcTable[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Returns an empty array when a string is too long or the payload exceeds kMaxPayload.
QByteArray encode(const Message& message)
{
    QByteArray payload;
    Writer w(payload);
    quint8 type = 0;
    std::visit(
        [&](const auto& m) {
            w.put(m);
            type = keyOf<std::decay_t<decltype(m)>>();
        },
        message);
    if (!w.ok() || payload.size() > kMaxPayload)
        return {};
    return frame(type, payload);
}

// Each operation is encoded on its own. An operation that fails or cannot fit even alone after the
// 13-byte head is dropped and counted. Otherwise it starts a new part when it would push the
// current part past kMaxPayload. There is always at least one frame, even for an empty op list.
QList<QByteArray> encodeScreen(qint32 handheld, qint32 mode, const QList<ScreenOp>& ops, int* droppedOps)
{
    struct Part {
        QByteArray ops;
        quint32 count = 0;
    };
    std::vector<Part> parts(1);
    int dropped = 0;
    for (const auto& op : ops) {
        QByteArray bytes;
        Writer w(bytes);
        w.put(op);
        if (!w.ok() || kScreenHead + bytes.size() > kMaxPayload) {
            ++dropped;
            continue;
        }
        if (kScreenHead + parts.back().ops.size() + bytes.size() > kMaxPayload)
            parts.emplace_back();
        parts.back().ops += bytes;
        ++parts.back().count;
    }
    QList<QByteArray> frames;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        QByteArray payload;
        Writer w(payload);
        w.put(handheld);
        w.put(mode);
        // Every part but the last is marked continued, which tells ScreenAssembler to wait for
        // more.
        w.put(i + 1 < parts.size());
        w.put(parts[i].count);
        payload += parts[i].ops;
        frames.append(frame(Screen::kType, payload));
    }
    if (droppedOps)
        *droppedOps = dropped;
    return frames;
}

std::vector<Message> FrameDecoder::feed(QByteArrayView chunk)
{
    buffer_.append(chunk);
    return drain();
}

// Drops the single leading byte, normally the start byte drain stopped at while it waited for more
// data, and rescans what follows it.
std::vector<Message> FrameDecoder::abandonPartialFrame()
{
    if (buffer_.isEmpty())
        return {};
    ++counters_.droppedBytes;
    buffer_.remove(0, 1);
    return drain();
}

std::vector<Message> FrameDecoder::drain()
{
    std::vector<Message> out;
    const auto dropStartByte = [this] {
        ++counters_.droppedBytes;
        buffer_.remove(0, 1);
    };
    for (;;) {
        // Bytes before the next start byte cannot begin a frame, so they are counted as dropped
        // and discarded.
        const qsizetype start = buffer_.indexOf(char(kStartByte));
        if (start < 0) {
            counters_.droppedBytes += buffer_.size();
            buffer_.clear();
            break;
        }
        if (start > 0) {
            counters_.droppedBytes += start;
            buffer_.remove(0, start);
        }
        // The header is incomplete; the bytes stay buffered until the next feed.
        if (buffer_.size() < kHeaderSize)
            break;
        const char* p = buffer_.constData();
        if (readU32(p + 6) != Crc32(QByteArrayView(p, 6))) {  // a start byte inside garbage
            dropStartByte();
            continue;
        }
        const quint32 length = readU32(p + 2);
        // A length that passed the header CRC but exceeds kMaxPayload is not waited for. Dropping
        // only the start byte lets the scan resume at the very next byte.
        if (length > quint32(kMaxPayload)) {
            ++counters_.oversized;
            dropStartByte();
            continue;
        }
        const qsizetype withoutCrc = kHeaderSize + qsizetype(length);
        // The whole frame has not arrived yet; nothing is consumed.
        if (buffer_.size() < withoutCrc + kTrailerSize)
            break;
        if (readU32(p + withoutCrc) != Crc32(QByteArrayView(p, withoutCrc))) {
            ++counters_.badCrc;
            dropStartByte();  // what followed the start byte may hold the next sound frame
            continue;
        }
        std::optional<Message> message;
        // The payload is decoded only after both CRCs have matched. A type that no Message
        // alternative has is counted as unknownType rather than malformed.
        Reader reader(QByteArrayView(p + kHeaderSize, length), counters_);
        if (!decodeAlternative(quint8(p[1]), reader, message))
            ++counters_.unknownType;
        else if (!reader.ok())
            ++counters_.malformed;
        else {
            ++counters_.frames;
            out.push_back(std::move(*message));
        }
        // The CRC confirmed the frame's extent, so the whole frame is removed even when its
        // contents failed to decode.
        buffer_.remove(0, withoutCrc + kTrailerSize);
    }
    return out;
}

// Keyed by handheld. A lone, non-continued part is returned as it is, and a continued part is
// stored until a part without the flag completes it.
std::optional<Screen> ScreenAssembler::add(Screen part)
{
    const auto it = pending_.find(part.handheld);
    if (it == pending_.end()) {
        if (!part.continued)
            return part;
        pending_.emplace(part.handheld, Pending{std::move(part), 1});
        return std::nullopt;
    }
    Pending& pending = it->second;
    // Operations are appended in arrival order; handheld and mode stay as in the first part.
    pending.screen.ops += part.ops;
    if (part.continued) {
        // parts counts the stored parts. The 65th continued part discards everything collected for
        // that handheld, and the next part then starts afresh.
        if (++pending.parts > kMaxScreenParts)  // a sender that never ends its screen
            pending_.erase(it);
        return std::nullopt;
    }
    Screen whole = std::move(pending.screen);
    whole.continued = false;
    pending_.erase(it);
    return whole;
}

}  // namespace wire
