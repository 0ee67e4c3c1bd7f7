#pragma once
#include <QString>

// Where a printout goes, read from the target text of a print job.
struct PrintTarget {
    enum class Kind {
        Refused,         // none of the forms below
        Archive,         // "FILE:path"
        SerialPort,      // "COM1".."COM9" (a trailing ":..." is ignored, as "COM1:" is common)
        CustomerDisplay, // "DISP": the printer behind the customer display
        ParallelPort,    // "LPT1".."LPT3"
        DefaultQueue,    // "WIN", "WIN ..."
        NamedQueue,      // "WIN:name", "NETZname"
        Network,         // "TCP:host:port", "TCP:host" (port 9100)
    };

    Kind kind = Kind::Refused;
    QString text;       // the target as given
    QString name;       // Archive: file path; NamedQueue: queue name; Network: host
    int number = 0;     // SerialPort, ParallelPort: port number; Network: TCP port
};

PrintTarget ResolvePrintTarget(const QString& target);

// "Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >...<"
QString RefusedTargetMessage(const QString& target);
