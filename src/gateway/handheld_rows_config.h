#pragma once
#include <QStringList>

class HandheldRows;
class IniFile;

// Without windows nobody picks a row's waiter or ticks its belt-printer box, so configuration does:
// [ORDERMAN] KELLNER1..8 (a waiter number, kassi.kanr) and GUERTELDRUCKER1..8 (JA/NEIN). Read
// without write-back; a missing key leaves the row as loaded (first waiter, box not ticked).
// Returns a status line for every value that names no waiter of the list.
QStringList ApplyRowConfiguration(HandheldRows& rows, const IniFile& ini);
