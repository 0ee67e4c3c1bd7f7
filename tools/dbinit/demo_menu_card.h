#pragma once
#include "wire/menu_card.h"

#include <QString>

// The printed menu card of the demo restaurant: 4 x 5 keys over its favourite articles and two
// group keys. A key's scancode is 16 x row + column + 1, as the demo's learned keys (omancodetab)
// expect: 17..20 are the learned articles, 33 and 34 the learned groups; the others wait to be
// learned at the handheld.
MenuCard demoMenuCard();

// Writes "oman.bly" for the demo card to `path`; the error text (German) or empty.
QString writeDemoMenuCardFile(const QString& path);
