#pragma once
#include <QString>
#include <QStringList>

struct OmsimOptions {
    quint16 port = 7400;   // TCP on 127.0.0.1; 0 picks a free one
    bool pty = false;      // also a pseudo-terminal for the serial path
    bool script = false;   // JSON lines on stdin and stdout
    bool gui = false;      // the window as well in script mode
    QString screenshot;    // the window as PNG to this file when the program ends

    bool needsWindow() const { return !script || gui || !screenshot.isEmpty(); }
};

struct ParsedOmsimOptions {
    OmsimOptions options;
    QString error;  // for standard error; empty when the arguments are sound
    bool helpShown = false;
};

ParsedOmsimOptions ParseOmsimOptions(const QStringList& arguments);
