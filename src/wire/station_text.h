#pragma once
#include <QString>

// A text as a handheld may be sent it inside a screen or a list entry. The station ends an entry
// or a screen line at CR and reads Chr(3) and Chr(4) as the separators behind an entry's visible
// text, so a name holding one of them would split into two entries and shift every later index
// onto the neighbouring article. A line break (CR, LF or both) becomes one blank so the words stay
// apart; Chr(3) and Chr(4) are removed.
QString StationText(const QString& text);
