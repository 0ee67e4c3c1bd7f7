/*
 * Parses the middleware's response file into lines and maps them to an ElPayResult. parse decodes
 * ANSI, splits the text into lines and marks whether the file is complete. field looks keys up in
 * those lines. CreditResult and DebitResult pick fields, and credit adds the issuer text, the AID
 * and the VU number.
 */
#include "payment/elpay_response.h"

#include "platform/ansi_text.h"

namespace {

const QString kIssuerTextCode = QStringLiteral("3085");

// Only a credit card's issuer adds its own text, under this code.
QString errorText(const ElPayResponse& r)
{
    QString text = r.field(u"Fehlertext");
    if (r.field(u"Fehlercode") == kIssuerTextCode)
        text += QStringLiteral(": ") + r.field(u"KKOText");
    return text;
}

}  // namespace

ElPayResponse ElPayResponse::parse(const QByteArray& bytes)
{
    ElPayResponse r;
    // Splitting on LF and then chopping one CR accepts both CR LF and bare LF files.
    r.lines_ = FromAnsi(bytes).split(u'\n');
    for (QString& l : r.lines_)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // A file still being written usually stops mid-line, so the final line end is required. field
    // trims, so a code of blanks also counts as missing.
    r.complete_ = bytes.endsWith('\n') && !r.field(u"Fehlercode").isEmpty();
    return r;
}

QString ElPayResponse::field(QStringView key) const
{
    for (const QString& l : lines_)
        if (l.size() > key.size() && l.startsWith(key) && l[key.size()] == u':')
            return l.mid(key.size() + 1).trimmed();
    return {};
}

ElPayResult CreditResult(const ElPayResponse& r)
{
    return {r.field(u"Fehlercode"), errorText(r),           r.field(u"Terminal-ID"), r.field(u"AID"),
            r.field(u"Trace-Nr"),   r.field(u"Beleg-Nr"),  r.field(u"VU-Nr")};
}

ElPayResult DebitResult(const ElPayResponse& r)
{
    return {r.field(u"Fehlercode"), r.field(u"Fehlertext"), r.field(u"Terminal-ID"), {}, r.field(u"Trace-Nr"),
            r.field(u"Beleg-Nr"),   {}};
}
