/*
 * Gives a token's printer code: the trimmed value from the installation's code file, or a built-in
 * default when that value is empty. Plain-text tokens return the value as written. Any other value
 * is read as a comma list of byte numbers and packed with PrinterCommandText. The defaults table
 * ends at an entry with a null token, which is where the lookup loop stops.
 */
#include "printing/printer_code_table.h"

#include "common/settings.h"
#include "printing/printer_bytes.h"

#include <QFileInfo>
#include <QStringList>

namespace {

struct DefaultCode {
    const char16_t* token;
    QByteArray bytes;
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

const DefaultCode* defaults()
{
    // Function-local static, so the table is built once, on first use.
    static const DefaultCode table[] = {
        {u"DOPPELT_HOCH", bytes({27, 33, 16})},
        {u"DOPPELT_BREIT", bytes({27, 33, 32})},
        {u"DOPPELT_HOCH_BREIT", bytes({27, 33, 48})},
        {u"DOPPELT_HOCH_BREIT_AUS", bytes({27, 33, 0})},
        {u"HALB_BREIT", bytes({27, 33, 1})},
        {u"CUTTER", bytes({29, 86, 49})},
        {u"SCHUBLADE", bytes({27, 112, 0, 9, 1})},
        {u"SCHUBLADE_LONG_PULSE", bytes({27, 112, 0, 100, 100})},
        {u"KÜCHENSUMMER", bytes({27, 112, 0, 255, 255})},
        {u"LOGO", bytes({28, 112, 1, 0})},
        {u"LOGO2", bytes({28, 112, 2, 0})},
        {u"FARBE0", bytes({27, 114, 0})},
        {u"FARBE1", bytes({27, 114, 1})},
        {u"BELEG_AN", bytes({29, 40, 71, 2, 0, 48, 4})},
        {u"BELEG_AUS", bytes({12})},
        // Sent before every raw print. PC858 (ESC t 19) rather than PC850 (ESC t 2): the printer
        // character map writes the euro sign as byte 213, which is the euro only in PC858.
        {u"ZEICHENTABELLE", bytes({27, 116, 19})},
        {nullptr, {}},
    };
    return table;
}

QString defaultCode(const QString& token)
{
    // These two defaults are text rather than bytes, matching the plain-text handling of their
    // tokens in PrinterCode.
    if (token == u"BAUD")
        return QStringLiteral("9600");
    if (token == u"FONTSIZE")
        return QStringLiteral("10");
    for (const DefaultCode* d = defaults(); d->token; ++d) {
        if (token == QStringView(d->token))
            return PrinterCommandText(d->bytes);
    }
    // A token without a default, such as "SCHUBLADE_2", gives an empty code.
    return {};
}

bool isPlainTextToken(const QString& token)
{
    static const QStringList plain = {u"BAUD"_qs, u"FONTSIZE"_qs, u"FORCE_EPSON"_qs, u"FONTBOLD"_qs,
                                      u"HANDSHAKE"_qs};
    return plain.contains(token);
}

// The leading decimal number of a field, as a decimal literal would read it ("50x" → 50).
qint64 leadingNumber(QStringView field)
{
    field = field.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // The sign is taken once, so "-1" reads -1, which parseByteList then drops.
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+'))
        negative = field[i++] == u'-';
    qint64 value = 0;
    for (; i < field.size() && field[i].isDigit() && field[i].unicode() < 128; ++i) {
        value = value * 10 + (field[i].unicode() - u'0');
        // Stopping here keeps a long digit run from overflowing qint64; the partial value is
        // already above 255.
        if (value > 1000000)
            break;  // far outside a byte already; it will be skipped
    }
    return negative ? -value : value;
}

QByteArray parseByteList(const QString& text)
{
    QByteArray out;
    for (const QString& field : text.split(u',')) {
        // The field is not trimmed first, so a field of spaces is not empty: leadingNumber reads
        // it as 0 and a 0 byte is added.
        if (field.isEmpty())
            break;
        const qint64 value = leadingNumber(field);
        // Out-of-range values are skipped, not clamped: "27,112,0,300,50" gives 27,112,0,50.
        if (value >= 0 && value <= 255)
            out.append(char(value));
    }
    return out;
}

}  // namespace

QString PrinterCodeTable::PrinterCode(const QString& token) const
{
    const QString configured = ReadIniValue(file_, QString::fromLatin1(kSection), token, {}).trimmed();
    if (configured.isEmpty())
        return defaultCode(token);
    if (isPlainTextToken(token))
        return configured;
    return PrinterCommandText(parseByteList(configured));
}

QString PrinterCodeFilePath(const Settings& settings)
{
    return QFileInfo(settings.iniPath).absolutePath() + u'/' + QString::fromLatin1(PrinterCodeTable::kFileName);
}
