#pragma once
#include "printing/print_engine.h"

// Rendered pages for an OS print queue whose printer is no receipt printer: the engine interprets
// the printer commands of the lines itself. The window build provides it (it needs QtPrintSupport);
// without one, such a print fails with a message.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    virtual PrintResult printPages(const QString& queue, const PrintJob& job) = 0;
};
