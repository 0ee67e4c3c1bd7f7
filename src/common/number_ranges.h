#pragma once
#include "platform/database.h"

// Named counters of table `uniquenr`, shared by every till of the suite.
struct NumberDraw {
    Status result;
    qint32 value = 0;
    bool ok() const { return result.ok(); }
};

// NextNumber: hands out the counter's value and advances it; creates the counter on first use.
// `startValue` / `maxValue` of 0 mean 1 and 999999999; a counter past its maximum restarts at its
// stored start. The counter is advanced before it is read, inside the caller's transaction (or
// one of its own), so two tills drawing at the same moment never get the same number.
NumberDraw NextNumber(Database& db, const QString& name, qint32 startValue = 0, qint32 maxValue = 0);
