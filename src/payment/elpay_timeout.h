#pragma once
#include <QString>

class IniFile;

// How long the gateway waits for the middleware's answer. It must be at least the middleware's
// own wait for the terminal (PIN entry included): a shorter one turns payments the terminal still
// approves into "unclear" ones with a late answer to settle by hand.
struct ElPayTimeout {
    static constexpr int kDefaultSeconds = 90;
    static constexpr int kMinSeconds = 10;
    static constexpr int kMaxSeconds = 600;

    int ms = kDefaultSeconds * 1000;
    QString problem;  // a value that could not be used: the status line at start
};

// Section PFADE, key ELPAY_TIMEOUT (seconds, 10 to 600). Missing: 90 s, and nothing is written
// back. Anything else unusable: 90 s and a problem to report.
ElPayTimeout ReadElPayTimeout(const IniFile& ini);
