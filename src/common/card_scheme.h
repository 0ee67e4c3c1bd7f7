#pragma once
#include <QString>
#include <QStringView>

// "MASTER", "VISA", "AMEX", "DINERS" from the leading digits of a card number of at least 16
// characters; the empty text for shorter numbers and unknown prefixes.
QString CardScheme(QStringView cardNumber);
