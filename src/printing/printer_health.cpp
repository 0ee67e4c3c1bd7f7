/*
 * Each ended printout drops its target, re-adds it last on failure, then forwards.
 */
#include "printing/printer_health.h"

void PrinterHealth::printEnded(const PrintJob& job, const PrintResult& result)
{
    failing_.removeAll(job.target);
    if (!result.ok)
        failing_.append(job.target);
    inner_.printEnded(job, result);
}
