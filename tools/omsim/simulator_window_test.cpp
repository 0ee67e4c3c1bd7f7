/*
 * Checks the window and the display widget against a BaseStation fed by a TestGatewayChannel. The
 * fixture logs on three handhelds of different models, and only handhelds 1 and 2 get a main-menu
 * screen. One test renders the window and handheld 1's display and checks where pixels are drawn.
 * The other sends synthetic mouse presses to a DisplayWidget and records which buttons were
 * touched and which messages were dismissed.
 */
#include "display_painter.h"
#include "display_widget.h"
#include "handheld_panel.h"
#include "omsim_test_support.h"
#include "simulator_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using namespace wire;

class SimulatorWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        channel = new TestGatewayChannel;
        station.attach(channel);
        // The channel greets before any logon.
        channel->greet();
        station.logOn(1, HandheldModel::Max, {201, true, true, true});
        station.logOn(2, HandheldModel::Don, {0, true, false, false});
        station.logOn(3, HandheldModel::Leo, {12, false, false, false});
        for (qint32 h : {1, 2})
            channel->say(MainMenuScreen(h, QStringLiteral("Bestellung gesendet")));
    }

    BaseStation station;
    TestGatewayChannel* channel = nullptr;
};

// Takes the bottom-left pixel as the background. Any other colour inside the area counts as ink.
bool hasInk(const QImage& image, const QRect& area)
{
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

TEST_F(SimulatorWindowTest, WindowShowsEveryHandheldAndPaintsItsScreen)
{
    SimulatorWindow window(station, StationEndpoints{4711, QStringLiteral("/dev/pts/9"), {}});
    window.resize(1100, 760);
    window.show();
    for (qint32 h : {1, 2, 3})
        EXPECT_NE(window.panel(h), nullptr) << h;
    const QImage shot = window.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Needs room for three displays 320 pixels wide side by side.
    EXPECT_GT(shot.width(), 3 * 320);

    // At scale 2 the 160-pixel display becomes 320 by 320, so display coordinates are doubled
    // below.
    const QImage display = RenderDisplay(*station.handheld(1), 2);
    ASSERT_EQ(display.size(), QSize(320, 320));
    const QRect button = station.handheld(1)->display.buttonWithCode(70)->rect;
    EXPECT_TRUE(hasInk(display, QRect(button.topLeft() * 2, button.size() * 2))) << "the Bestellen button";
    // Row 9 at 8 pixels per row starts at display y 72, which is 144 at scale 2. The 16-pixel band
    // is that one row.
    EXPECT_TRUE(hasInk(display, QRect(0, 9 * 8 * 2, 320, 16))) << "the message on row 9";
    EXPECT_FALSE(hasInk(display, QRect(0, 100 * 2, 320, 10 * 2))) << "nothing between buttons and texts";
}

TEST_F(SimulatorWindowTest, TapOnAButtonTouchesItAndATapClosesAMessageFirst)
{
    DisplayWidget widget(station, 1);
    QList<qint32> touched;
    int dismissed = 0;
    QObject::connect(&widget, &DisplayWidget::buttonTouched, [&](qint32 code) { touched << code; });
    QObject::connect(&widget, &DisplayWidget::messageDismissed, [&] { ++dismissed; });
    // Scales a display pixel by DisplayWidget::kScale to get widget coordinates, then sends only a
    // press.
    const auto tap = [&](QPoint displayPixel) {
        const QPointF at = displayPixel * DisplayWidget::kScale;
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
    };
    const QPoint kassieren = station.handheld(1)->display.buttonWithCode(79)->rect.center();
    tap(kassieren);
    tap(QPoint(150, 150));  // nothing there
    EXPECT_EQ(touched, QList<qint32>{79});

    // A message on screen makes the next tap close it instead of touching the button under it.
    channel->say(Screen{1, 16, false, {ShowMessage{68, QStringLiteral("Buchung OK"), QStringLiteral("BAR-Zahlung")}}});
    tap(kassieren);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(touched.size(), 1) << "the tap only closed the message";
}

}  // namespace
