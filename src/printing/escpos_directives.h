#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

class PrinterCodeTable;

// The directive lines of a printout ("#BARCODE:data", "#FONT:name:text", "#IMAGE:file") as a
// receipt printer on the raw ESC/POS path gets them, so a receipt reads the same there as on a
// page printer: the barcode through the printer's Code 39 command, the font as the size code
// nearest to it, the picture as a raster image.
class EscPosDirectives {
public:
    // Receipt paper holds 72 mm of print, 576 dots at 203 dpi; pictures are fitted to that width.
    static constexpr int kDotsPerMm = 8;
    static constexpr int kPrintWidthDots = 576;

    explicit EscPosDirectives(const PrinterCodeTable& codes) : codes_(codes) {}

    // The bytes for `line`, line end included where the directive ends its line ("#FONT:" text
    // runs on, as on a page); nothing when the line is no directive.
    std::optional<QByteArray> bytesFor(const QString& line) const;

private:
    QByteArray barcode(const QString& data) const;
    QByteArray fontRun(const QString& rest) const;
    QByteArray image(const QString& name) const;
    QByteArray code(const char* token) const;

    const PrinterCodeTable& codes_;
};
