#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The middleware's response file: "key:value" lines. A field is the first line that begins with
// exactly its key and ":", its value trimmed; a key no line carries reads as "".
class ElPayResponse {
public:
    ElPayResponse() = default;
    static ElPayResponse parse(const QByteArray& bytes);

    QString field(QStringView key) const;
    // The middleware has finished writing it: it ends with a line end and carries "Fehlercode".
    bool complete() const { return complete_; }

private:
    QStringList lines_;
    bool complete_ = false;
};

// The response as the payment needs it; travels as fields, never as one joined text, so a ";" in
// a text cannot shift a later field into another column.
struct ElPayResult {
    QString code;  // "Fehlercode"; "0000": approved
    QString text;  // "Fehlertext", for "3085" followed by ": " and "KKOText"
    QString terminalId;
    QString aid;            // credit only
    QString trace;
    QString receiptNumber;  // "Beleg-Nr"
    QString vuNumber;       // credit only

    bool approved() const { return code == u"0000"; }
};

ElPayResult CreditResult(const ElPayResponse& response);
ElPayResult DebitResult(const ElPayResponse& response);
