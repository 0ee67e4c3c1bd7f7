#pragma once
#include "platform/status.h"

#include <QtGlobal>

class Database;

struct BonusPoints {
    Status result;
    qint32 points = 0;
};

// GetBonusPunkte: points for a receipt amount in cents, by the bonus system of table `system`:
// 1 one point per visit from `bonusminums` cents on, 2 `bonuspunkte` per whole `bonusprodm` euros
// (none when that step is 0 or less), anything else none.
BonusPoints GetBonusPunkte(Database& db, qint32 betrag);
