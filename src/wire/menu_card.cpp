/*
 * Converts a menu card, a grid of keys each with a place, scancode and label, to and from a
 * fixed-size byte block. Both directions check the card with the same function. The block holds an
 * eight-byte header, then one record per key (column, row, scancode, label length, UTF-8 label),
 * and zero padding up to kMenuCardBlockSize. Decoding parses the records and then runs the same
 * card checks as encoding, so both directions reject the same faults. FitMenuCardLabel cuts labels
 * to the byte limit, and MenuCardKeyCodeTable and KeyCodeFor build and read a key code table
 * indexed by scancode.
 */
#include "wire/menu_card.h"

#include <QSet>
#include <QStringDecoder>

namespace {

const QByteArray kMagic = QByteArrayLiteral("MK");
constexpr int kHeaderSize = 8;        // magic, version, columns, rows, key count, 2 reserved
constexpr int kRecordFixedSize = 4;   // column, row, scancode, label length

// The checks both directions share; `labelBytes` holds each key's label in UTF-8.
QString checkCard(const MenuCard& card, const QList<QByteArray>& labelBytes)
{
    // The grid size is checked first because the place checks below compare against columns and
    // rows.
    if (card.columns < 1 || card.columns > kMenuCardMaxSide || card.rows < 1 || card.rows > kMenuCardMaxSide)
        return QStringLiteral("Menükarte: das Tastenfeld muss 1 bis %1 Spalten und Zeilen haben, nicht %2 x %3.")
            .arg(kMenuCardMaxSide)
            .arg(card.columns)
            .arg(card.rows);
    // A place is keyed as row * kMenuCardMaxSide + column, which is distinct per place because
    // columns never exceed kMenuCardMaxSide. A duplicate place or scancode is reported for the
    // later key.
    QSet<int> places;
    QSet<int> scancodes;
    // Running block size, starting from the header. For example, two keys with 5- and 9-byte
    // labels need 8 + 9 + 13 = 30 bytes.
    int size = kHeaderSize;
    for (qsizetype i = 0; i < card.keys.size(); ++i) {
        const MenuCardKey& k = card.keys[i];
        const QString which = QStringLiteral("Menükarte, Taste %1: ").arg(i + 1);
        if (k.column < 0 || k.column >= card.columns || k.row < 0 || k.row >= card.rows)
            return which + QStringLiteral("Platz %1/%2 liegt außerhalb des Tastenfelds.").arg(k.column).arg(k.row);
        if (k.scancode < 1 || k.scancode > kMenuCardMaxScancode)
            return which + QStringLiteral("Scancode %1 liegt nicht in 1 bis %2.").arg(k.scancode).arg(kMenuCardMaxScancode);
        // The limit counts UTF-8 bytes, not characters, so an umlaut counts as two.
        if (labelBytes[i].size() > kMenuCardMaxLabelBytes)
            return which + QStringLiteral("die Beschriftung hat mehr als %1 Bytes.").arg(kMenuCardMaxLabelBytes);
        if (places.contains(k.row * kMenuCardMaxSide + k.column))
            return which + QStringLiteral("auf Platz %1/%2 liegt schon eine Taste.").arg(k.column).arg(k.row);
        if (scancodes.contains(k.scancode))
            return which + QStringLiteral("Scancode %1 ist schon vergeben.").arg(k.scancode);
        places.insert(k.row * kMenuCardMaxSide + k.column);
        scancodes.insert(k.scancode);
        size += kRecordFixedSize + int(labelBytes[i].size());
    }
    if (size > kMenuCardBlockSize)
        return QStringLiteral("Menükarte: %1 Tasten brauchen %2 Bytes, der Block hat %3.")
            .arg(card.keys.size())
            .arg(size)
            .arg(kMenuCardBlockSize);
    return {};
}

quint8 byteAt(QByteArrayView block, qsizetype i) { return quint8(block[i]); }

}  // namespace

EncodedMenuCard EncodeMenuCard(const MenuCard& card)
{
    QList<QByteArray> labels;
    for (const MenuCardKey& k : card.keys)
        labels << k.label.toUtf8();
    EncodedMenuCard result;
    // Labels are converted once and shared with checkCard, so the size check and the lengths
    // written below use the same bytes.
    result.error = checkCard(card, labels);
    if (!result.ok())
        return result;

    QByteArray& b = result.block;
    b.reserve(kMenuCardBlockSize);
    b += kMagic;
    b += char(kMenuCardVersion);
    b += char(card.columns);
    b += char(card.rows);
    // Each value goes in as a single byte, after checkCard has bounded them.
    b += char(card.keys.size());
    b += QByteArray(2, '\0');
    for (qsizetype i = 0; i < card.keys.size(); ++i) {
        const MenuCardKey& k = card.keys[i];
        b += char(k.column);
        b += char(k.row);
        b += char(k.scancode);
        b += char(labels[i].size());
        b += labels[i];
    }
    // Pads with zeros up to exactly kMenuCardBlockSize; checkCard has already rejected cards whose
    // content is larger.
    b += QByteArray(kMenuCardBlockSize - b.size(), '\0');
    return result;
}

DecodedMenuCard DecodeMenuCard(QByteArrayView block)
{
    // Size, magic and version are checked before any key data is trusted.
    if (block.size() != kMenuCardBlockSize)
        return {{}, QStringLiteral("Menükarte: der Block hat %1 statt %2 Bytes.").arg(block.size()).arg(kMenuCardBlockSize)};
    if (block.first(2) != kMagic)
        return {{}, QStringLiteral("Menükarte: unbekanntes Format (Kennung \"MK\" fehlt).")};
    if (byteAt(block, 2) != kMenuCardVersion)
        return {{}, QStringLiteral("Menükarte: Formatversion %1 wird nicht unterstützt (bekannt: %2).")
                        .arg(byteAt(block, 2))
                        .arg(kMenuCardVersion)};

    // Columns and rows are taken as read; checkCard rejects out-of-range values once all records
    // are parsed.
    MenuCard card{byteAt(block, 3), byteAt(block, 4), {}};
    const int count = byteAt(block, 5);
    QList<QByteArray> labels;
    qsizetype at = kHeaderSize;
    for (int i = 0; i < count; ++i) {
        // Both the four fixed bytes and the label must end inside the block. The label length at
        // at + 3 is read only after the first test passed, through the short-circuit of ||.
        if (at + kRecordFixedSize > block.size() || at + kRecordFixedSize + byteAt(block, at + 3) > block.size())
            return {{}, QStringLiteral("Menükarte: Taste %1 reicht über das Ende des Blocks.").arg(i + 1)};
        const QByteArrayView label = block.sliced(at + kRecordFixedSize, byteAt(block, at + 3));
        // A new stateless decoder for each label, so hasError() reports on this label alone and no
        // partial sequence carries into the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(label);
        if (utf8.hasError())
            return {{}, QStringLiteral("Menükarte, Taste %1: die Beschriftung ist kein UTF-8.").arg(i + 1)};
        card.keys.append({byteAt(block, at), byteAt(block, at + 1), byteAt(block, at + 2), text});
        labels << label.toByteArray();
        // The padding after the last record is never read, so its content is not checked.
        at += kRecordFixedSize + label.size();
    }
    const QString error = checkCard(card, labels);
    if (!error.isEmpty())
        return {{}, error};
    return {card, {}};
}

// Adds whole characters while their UTF-8 bytes stay within kMenuCardMaxLabelBytes, then trims
// surrounding spaces. For example, with a 4-byte limit "Grüße" keeps "Grü" (1 + 1 + 2 = 4 bytes)
// and stops at ß.
QString FitMenuCardLabel(const QString& label)
{
    QString fitted;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < label.size();) {
        // One whole character: a surrogate pair stays together.
        const qsizetype length = (label[i].isHighSurrogate() && i + 1 < label.size()) ? 2 : 1;
        const QString character = label.mid(i, length);
        bytes += character.toUtf8().size();
        if (bytes > kMenuCardMaxLabelBytes)
            break;
        fitted += character;
        i += length;
    }
    return fitted.trimmed();
}

// The first byte is the entry count kMenuCardMaxScancode, followed by one kMenuCardKeyCode for
// each scancode from 1 up, so table[s] is the code for scancode s.
QByteArray MenuCardKeyCodeTable()
{
    return char(kMenuCardMaxScancode) + QByteArray(kMenuCardMaxScancode, char(kMenuCardKeyCode));
}

// Returns 0 for an empty table, a scancode below 1, a scancode above the table's own entry count,
// or one past its last byte. For example, the table "\x02\x10\x11" gives 0x11 for scancode 2 and 0
// for 3.
int KeyCodeFor(QByteArrayView table, int scancode)
{
    if (table.isEmpty() || scancode < 1)
        return 0;
    const int entries = quint8(table[0]);
    if (scancode > entries || scancode >= table.size())
        return 0;
    return quint8(table[scancode]);
}
