#pragma once
#include "cipher/cipher_result.h"

#include <QDate>
#include <QString>

class CipherKey;

// The figures of a receipt header that its check value `signatur0` covers.
struct SignedFigures {
    qint32 bunr = 0;
    QDate date;
    QString timeText;  // "HH:MM:SS"
    qint32 sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
    qint64 counter = 0;
    QString zahlart;
};

// The plain text: prefix "000000", receipt number (8), date YYYYMMDD, time without colons, the key
// sums 1, 2, 3, a zero field and sum 0 (8 each), the turnover counter (10), the payment type (6).
QString Signatur0Plain(const SignedFigures& f);

// Signatur0Text: the plain text enciphered with the receipt key, as hex text.
CipherResult<QString> Signatur0Text(const SignedFigures& f, const CipherKey& key);
