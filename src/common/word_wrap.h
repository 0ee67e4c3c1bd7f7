#pragma once
#include <QString>
#include <QStringList>

// `text` broken into lines of at most `width` characters at blanks; a word longer than a line is
// cut where the line ends. Blanks at a break are dropped, leading blanks of the text are kept (they
// indent), and a text that fits comes back as it is. An empty text is one empty line.
QStringList WrapWords(const QString& text, int width);
