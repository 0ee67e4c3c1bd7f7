// A receipt printer behind an OS queue gets the directive lines of the page printers as ESC/POS.
#include "printing/escpos_raster.h"
#include "printing/memory_printer_channels.h"
#include "printing/printing_fixture_test.h"

#include <QImage>

namespace {

const QByteArray kInit = Bytes({27, 116, 19});
const QByteArray kCut = Bytes({29, 86, 49}) + "\r\n";
const QByteArray kBarcodeSetup = Bytes({29, 104, 80, 29, 119, 2, 29, 72, 2});

// A picture at the printer's own 203 dpi, so a pixel is a dot.
QImage picture(int width, int height, std::initializer_list<QPoint> black)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint& p : black)
        image.setPixel(p, qRgb(0, 0, 0));
    image.setDotsPerMeterX(7992);
    image.setDotsPerMeterY(7992);
    return image;
}

class RawQueueDirectivesTest : public PrintingTest {
protected:
    // The bytes a receipt queue gets for one line, between the character table and the cut.
    QByteArray bytesFor(const QString& line)
    {
        MemoryPrinterChannels channels;
        channels.setQueues({u"bon|EPSON TM-T88V"_qs});
        DevicePrintEngine e = engine(channels);
        const PrintResult result = e.MyPrint({u"WIN"_qs, {line}});
        if (!result.ok || channels.sent().size() != 1)
            return "print failed: " + result.error.toUtf8();
        QByteArray bytes = channels.sent()[0].bytes;
        if (!bytes.startsWith(kInit) || !bytes.endsWith(kCut))
            return "not framed: " + bytes.toHex(' ');
        return bytes.mid(kInit.size(), bytes.size() - kInit.size() - kCut.size());
    }

    QString savedPicture(const QString& name, const QImage& image)
    {
        const QString path = folder() + name;
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
};

TEST_F(RawQueueDirectivesTest, DirectiveLinesBecomeThePrintersOwnCommands)
{
    const QString picturePath = savedPicture(u"logo.bmp"_qs, picture(10, 2, {{0, 0}, {9, 1}}));
    struct Case {
        QString line;
        QByteArray bytes;
    };
    const Case cases[] = {
        // Code 39 through GS k (length given); small letters are its capitals.
        {u"  #BARCODE:r-4711"_qs, kBarcodeSetup + Bytes({29, 107, 69, 6}) + "R-4711\r\n"},
        // Data Code 39 has no bars for, or none at all: the text, as a page prints it.
        {u"#BARCODE:Käse*1"_qs, "K" + Bytes({132}) + "se*1\r\n"},
        {u"#BARCODE:"_qs, "\r\n"},
        // The driver's fonts and point sizes as the nearest size code; the text runs on.
        {u"#FONT:FontA22:SUMME"_qs, Bytes({27, 33, 48}) + "SUMME" + Bytes({27, 33, 0})},
        {u"#FONT:FontA21:x"_qs, Bytes({27, 33, 32}) + "x" + Bytes({27, 33, 0})},
        {u"#FONT:FontA12:x"_qs, Bytes({27, 33, 16}) + "x" + Bytes({27, 33, 0})},
        {u"#FONT:FontB11:x"_qs, Bytes({27, 33, 1}) + "x" + Bytes({27, 33, 0})},
        {u"#FONT:Arial 18:x"_qs, Bytes({27, 33, 48}) + "x" + Bytes({27, 33, 0})},
        {u"#FONT:Arial 7:x"_qs, Bytes({27, 33, 1}) + "x" + Bytes({27, 33, 0})},
        {u"#FONT:Arial 10:x"_qs, "x"},
        {u"#FONT:FontA11:Grüße"_qs, "Gr" + Bytes({129, 225}) + "e"},
        {u"#FONT:Arial"_qs, ""},
        // A picture as a raster image: 10 dots wide is two bytes a row.
        {u"#IMAGE:"_qs + picturePath, Bytes({29, 118, 48, 0, 2, 0, 2, 0, 0x80, 0x00, 0x00, 0x40}) + "\r\n"},
        {u"#IMAGE:/nirgends/bild.bmp"_qs, "Bild nicht gefunden: /nirgends/bild.bmp\r\n"},
        // Not a directive where it is not one.
        {u"Tisch #FONT:x"_qs, "Tisch #FONT:x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(bytesFor(c.line).toHex(' '), c.bytes.toHex(' '));
    }
    EXPECT_TRUE(operator_.messageTexts().isEmpty());
}

TEST_F(RawQueueDirectivesTest, PicturesFitThePaperAndQrCodesSitFiveMillimetresIn)
{
    const auto header = [](const QByteArray& bytes) {
        return QSize(quint8(bytes[4]) + 256 * quint8(bytes[5]), quint8(bytes[6]) + 256 * quint8(bytes[7]));
    };
    // 1000 x 100 dots is wider than the paper: scaled to 576 dots, the height with it.
    EXPECT_EQ(header(RasterImageBytes(picture(1000, 100, {}), {576, 312}, 0)), QSize(72, 57));
    // A picture made for a screen (96 dpi) prints at its size: 96 pixels are an inch, 203 dots.
    QImage screen = picture(96, 8, {});
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    EXPECT_EQ(header(RasterImageBytes(screen, {576, 312}, 0)), QSize(26, 17));

    const QString qr = savedPicture(u"BON_QR.BMP"_qs, picture(8, 1, {{0, 0}}));
    const QByteArray bytes = bytesFor(u"#IMAGE:"_qs + qr);
    ASSERT_EQ(bytes.size(), 8 + 6 + 2);  // 40 dots in, 8 dots wide: six bytes, one row
    EXPECT_EQ(header(bytes), QSize(6, 1));
    EXPECT_EQ(bytes.mid(8, 6).toHex(' '), Bytes({0, 0, 0, 0, 0, 0x80}).toHex(' '));
}

}  // namespace
