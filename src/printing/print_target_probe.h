#pragma once
#include <QString>

class PrinterChannels;

// Whether a print target could take a printout, found out without printing: an archive's folder
// is writable, a serial or parallel port opens, a network printer accepts a connection, an OS
// queue exists. Empty when the target is fit; otherwise what stands in the way.
QString ProbePrintTarget(const QString& target, const QString& programFolder, PrinterChannels& channels);
