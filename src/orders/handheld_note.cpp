/*
 * Turns a handheld's note into the forms the gateway uses: ReceivedNote keeps only the points
 * inside the 2000-unit box, NoteBitmap renders them as a 1-bit BMP for printing, and HandheldNotes
 * holds at most one shown note per handheld row and signals each change. The BMP is built byte by
 * byte: a 14-byte file header, a 40-byte info header, a two-colour palette, then rows stored
 * bottom up and padded to four bytes. HandheldNotes ignores rows outside 1..kRows, so callers need
 * not check a session's row.
 */
#include "orders/handheld_note.h"

namespace {

// 2000 units / 10 units per pixel = 200 pixels per side.
constexpr int kBitmapPixels = HandheldNote::kBoxUnits / HandheldNote::kUnitsPerPixel;

// Lowest byte first, as BMP headers need. For example, 0x0102 with bytes 2 appends 02 then 01.
void appendLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

bool validRow(int row) { return row >= 1 && row <= HandheldRows::kRows; }

}  // namespace

// A point is kept only when both coordinates are in [0, kBoxUnits). For example, (1999, 1999) is
// kept while (2000, 0) and (-1, 5) are dropped. The order of kept points is unchanged.
HandheldNote ReceivedNote(const Note& note)
{
    HandheldNote out;
    out.text = note.text;
    for (const QPoint& p : note.points) {
        if (p.x() >= 0 && p.y() >= 0 && p.x() < HandheldNote::kBoxUnits && p.y() < HandheldNote::kBoxUnits)
            out.points.append(p);
    }
    return out;
}

QByteArray NoteBitmap(const HandheldNote& note)
{
    // BMP rows are padded to whole 32-bit words: 200 pixels take 25 bytes, and (200 + 31) / 32 * 4
    // makes that 28 bytes.
    constexpr int rowBytes = (kBitmapPixels + 31) / 32 * 4;
    constexpr int paletteOffset = 14 + 40;
    // The palette follows the 54 header bytes and holds two 4-byte colours, so the pixels start at
    // byte 62. With 28 * 200 = 5600 pixel bytes the file is 5662 bytes.
    constexpr int pixelOffset = paletteOffset + 2 * 4;
    constexpr int pixelBytes = rowBytes * kBitmapPixels;
    // The box is 2000 / 1440 * 25.4 ≈ 35.28 mm wide, so 200 pixels need 200 * 1000 / 35.28 + 0.5 →
    // 5669 pixels per metre to print at that size.
    const auto pixelsPerMetre = quint32(kBitmapPixels * 1000.0 / HandheldNote::kBoxMillimetres + 0.5);

    QByteArray bmp("BM");
    appendLittleEndian(bmp, pixelOffset + pixelBytes, 4);
    // The two reserved 16-bit fields, both zero.
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, pixelOffset, 4);
    appendLittleEndian(bmp, 40, 4);  // BITMAPINFOHEADER
    appendLittleEndian(bmp, kBitmapPixels, 4);
    appendLittleEndian(bmp, kBitmapPixels, 4);  // positive: rows bottom up
    appendLittleEndian(bmp, 1, 2);              // planes
    appendLittleEndian(bmp, 1, 2);              // bits per pixel
    appendLittleEndian(bmp, 0, 4);              // no compression
    appendLittleEndian(bmp, pixelBytes, 4);
    appendLittleEndian(bmp, pixelsPerMetre, 4);
    appendLittleEndian(bmp, pixelsPerMetre, 4);
    appendLittleEndian(bmp, 2, 4);  // colours used
    // 0 "important colours" means all colours in the palette matter.
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 0x00FFFFFF, 4);  // colour 0: white (the paper)
    appendLittleEndian(bmp, 0x00000000, 4);  // colour 1: black (the points)

    // Zero bits use palette colour 0, so the page starts out all white.
    QByteArray pixels(pixelBytes, '\0');
    for (const QPoint& p : note.points) {
        const int x = p.x() / HandheldNote::kUnitsPerPixel;
        const int y = p.y() / HandheldNote::kUnitsPerPixel;
        // NoteBitmap takes any HandheldNote, not only one from ReceivedNote, so out-of-range
        // points are skipped here rather than writing outside the buffer.
        if (x < 0 || y < 0 || x >= kBitmapPixels || y >= kBitmapPixels)
            continue;
        // Rows are stored bottom up and the top bit of each byte is the leftmost pixel. For
        // example, point (105, 251) → pixel (10, 25) → row 200 - 1 - 25 = 174, byte 1, mask 0x80
        // >> 2 = 0x20.
        pixels[(kBitmapPixels - 1 - y) * rowBytes + x / 8] |= char(0x80 >> (x % 8));
    }
    return bmp + pixels;
}

const HandheldNote* HandheldNotes::shown(int row) const
{
    // The pointer points into the stored optional and stays valid only until the next show or hide
    // of that row.
    return validRow(row) && notes_[size_t(row - 1)] ? &*notes_[size_t(row - 1)] : nullptr;
}

void HandheldNotes::show(int row, HandheldNote note)
{
    if (!validRow(row))
        return;
    // Replaces any note already in the row, and signals even when it does.
    notes_[size_t(row - 1)] = std::move(note);
    emit noteChanged(row);
}

void HandheldNotes::hide(int row)
{
    // Hiding an empty row emits nothing, so a second hide is silent.
    if (!validRow(row) || !notes_[size_t(row - 1)])
        return;
    notes_[size_t(row - 1)].reset();
    emit noteChanged(row);
}
