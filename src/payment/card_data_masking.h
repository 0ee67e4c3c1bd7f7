#pragma once
#include <QByteArray>
#include <QString>

// What of an exchange may be kept: the request file with its card number masked to the first six
// and last four digits and its track values replaced, and texts of the middleware with every long
// digit run (a card number) masked the same way.
QByteArray MaskedRequestCopy(const QByteArray& request);
QString ScrubbedText(const QString& text);
QByteArray ScrubbedFile(const QByteArray& bytes);
