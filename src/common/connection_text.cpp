#include "common/connection_text.h"

#include <QRegularExpression>

QString MaskConnectionSecrets(const QString& connectionText)
{
    // A braced value may hold ";" and doubled "}}"; a plain one runs to the next ";".
    static const QRegularExpression secret(QStringLiteral(R"((^|;)(\s*(?:PWD|PASSWORD)\s*=\s*)(\{(?:[^}]|\}\})*\}?|[^;]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString masked = connectionText;
    masked.replace(secret, QStringLiteral("\\1\\2***"));
    return masked;
}
