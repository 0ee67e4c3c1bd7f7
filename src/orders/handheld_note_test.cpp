/*
 * Checks the note model and its renderings: which received points survive, that the BMP decodes to
 * 200 x 200 pixels at the box's printed size with exactly the expected pixels black, that the
 * per-row model shows, hides and signals only for valid rows, and that the window painter scales
 * points to the box it is given.
 */
#include "orders/handheld_note.h"
#include "orders/handheld_note_window.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(HandheldNote, KeepsOnlyPointsInsideTheBox)
{
    // Points on each side of the box's 0..1999 edges. Only the three with both coordinates in
    // range remain, in their original order.
    const Note received{{{0, 0}, {1999, 1999}, {-1, 5}, {2000, 0}, {0, 2000}, {100, 250}}, u"Tisch 4"_qs};
    const HandheldNote note = ReceivedNote(received);
    EXPECT_EQ(note.points, (QList<QPoint>{{0, 0}, {1999, 1999}, {100, 250}}));
    EXPECT_EQ(note.text, u"Tisch 4"_qs);
}

TEST(HandheldNote, BitmapShowsThePointsBlackOnWhiteAtPrintSize)
{
    // Truncation by 10 units per pixel puts (105, 251) on pixel (10, 25), and (1999, 1999) on the
    // last pixel (199, 199).
    const HandheldNote note{{{0, 0}, {1999, 1999}, {105, 251}}, {}};
    const QImage image = QImage::fromData(NoteBitmap(note), "BMP");

    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(200, 200));
    // 200 pixels at about 5669 pixels per metre is about 35.28 mm, the box's printed width.
    EXPECT_NEAR(image.width() * 1000.0 / image.dotsPerMeterX(), 35.28, 0.05);  // mm
    const QList<QPoint> black{{0, 0}, {199, 199}, {10, 25}};
    int blackPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool isBlack = qGray(image.pixel(x, y)) < 128;
            blackPixels += isBlack;
            if (black.contains(QPoint(x, y))) {
                EXPECT_TRUE(isBlack) << x << "," << y;
            }
        }
    }
    // Every other pixel must stay white: three points, three black pixels.
    EXPECT_EQ(blackPixels, 3);
}

TEST(HandheldNote, PictureBoxesPerRowShowAndHide)
{
    HandheldNotes notes;
    QList<int> changed;
    QObject::connect(&notes, &HandheldNotes::noteChanged, [&changed](int row) { changed << row; });
    notes.show(3, HandheldNote{{{1, 1}}, u"x"_qs});
    // Rows 0 and 9 fall outside the valid range, so these calls neither store anything nor emit a
    // signal.
    notes.show(0, HandheldNote{});   // no such row
    notes.show(9, HandheldNote{});
    ASSERT_NE(notes.shown(3), nullptr);
    EXPECT_EQ(notes.shown(3)->text, u"x"_qs);
    EXPECT_EQ(notes.shown(2), nullptr);
    EXPECT_EQ(notes.shown(9), nullptr);

    notes.hide(3);
    notes.hide(3);
    EXPECT_EQ(notes.shown(3), nullptr);
    // One signal from show(3) and one from the first hide(3). The second hide finds the row empty
    // and stays silent.
    EXPECT_EQ(changed, (QList<int>{3, 3}));
}

}  // namespace

namespace {

TEST(HandheldNote, PictureBoxDrawsThePointsScaledToItsSize)
{
    QImage box(100, 100, QImage::Format_RGB32);
    box.fill(Qt::gray);
    QPainter painter(&box);
    // A 100-pixel box scales by 100 / 2000 = 0.05, so (1000, 1500) lands on (50, 75). The dot is
    // max(1, 10 * 0.05) = 1 pixel, so (51, 77) stays white.
    PaintHandheldNote(painter, HandheldNote{{{0, 0}, {1000, 1500}}, {}}, QRectF(0, 0, 100, 100));
    painter.end();

    EXPECT_EQ(box.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(box.pixel(50, 75), qRgb(0, 0, 0));
    // The gray fill is painted over white across the whole box before the points are drawn.
    EXPECT_EQ(box.pixel(99, 99), qRgb(255, 255, 255));  // cleared
    EXPECT_EQ(box.pixel(51, 77), qRgb(255, 255, 255));
}

}  // namespace
