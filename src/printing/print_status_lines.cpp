/*
 * Counts running printouts so that the engine's progress text is dropped while any printout runs
 * and passed to the outer port otherwise, and logs one status line as each printout starts and
 * ends.
 */
#include "printing/print_status_lines.h"

void PrintStatusLines::printStarted(const PrintJob& job)
{
    ++running_;
    logStatus_(QStringLiteral("Druck auf %1: %2 Zeilen").arg(job.target).arg(job.lines.size()), 0);
}

void PrintStatusLines::printEnded(const PrintJob& job, const PrintResult& result)
{
    --running_;
    // A failure's reason is the engine's message, written just before.
    logStatus_(result.ok ? QStringLiteral("Druck auf %1 beendet.").arg(job.target)
                         : QStringLiteral("Druck auf %1 fehlgeschlagen.").arg(job.target),
               0);
}

void PrintStatusLines::progress(const QString& text)
{
    if (running_ == 0)
        outer().progress(text);
}
