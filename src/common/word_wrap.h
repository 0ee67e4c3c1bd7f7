#pragma once
#include <QString>
#include <QStringList>

// `text` broken into lines of at most `width` characters at blanks; a word longer than a line is
// cut where the line ends. Blanks at a break are dropped; the text's leading blanks indent every
// line while they take less than half of it. A text that fits, the empty one too, comes back as it is.
QStringList WrapWords(const QString& text, int width);
