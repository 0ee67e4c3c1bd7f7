#pragma once
#include "wire/station_control.h"

// One handheld screen: begun in the constructor, sent in the destructor, so every drawing call
// between lands in the same frame and no path out of a screen forgets to send it.
//
//     ScreenScope screen(station, h);
//     station.SetIndicator(Indicator::Ready());
class ScreenScope {
public:
    ScreenScope(StationControl& station, qint32 h) : station_(station), handheld_(h)
    {
        station_.BeginScreen(handheld_, ScreenMode::Standard);
    }
    ~ScreenScope() { station_.SendScreen(handheld_); }

    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

private:
    StationControl& station_;
    const qint32 handheld_;
};
