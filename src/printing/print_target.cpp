/*
 * Turns a print job's target text into a PrintTarget by testing its prefixes in a fixed order,
 * where the first match picks the kind. Text that matches no prefix, or is malformed after one,
 * keeps Kind::Refused and still carries the raw text in t.text. Network addresses and port names
 * are checked by two helpers, and these write a value only when it is valid.
 */
#include "printing/print_target.h"

namespace {

// Port taken when a TCP target gives none, as in "TCP:kueche.local".
constexpr quint16 kRawPrintingPort = 9100;

using Kind = PrintTarget::Kind;

// "host:port", "host", "[v6]:port" or "[v6]".
bool parseNetworkAddress(QStringView address, PrintTarget& out)
{
    QStringView host = address;
    QStringView port;
    if (address.startsWith(u'[')) {
        const qsizetype close = address.indexOf(u']');
        if (close < 0)
            return false;
        host = address.mid(1, close - 1);
        QStringView rest = address.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return false;
            port = rest.mid(1);
        }
    } else if (const qsizetype colon = address.lastIndexOf(u':'); colon >= 0) {
        host = address.left(colon);
        port = address.mid(colon + 1);
    }
    host = host.trimmed();
    // A bracketed host must contain a colon and an unbracketed one must not. For example,
    // "TCP:fe80::1" splits at its last colon into host "fe80:" and port "1", and is refused here.
    if (host.isEmpty() || host.contains(u':') != address.startsWith(u'['))
        return false;
    int number = kRawPrintingPort;
    if (!port.isNull()) {
        bool ok = false;
        number = port.trimmed().toInt(&ok);
        // The whole field must be a number: "TCP:host:port" fails toInt, and "TCP:host:0" falls
        // below 1.
        if (!ok || number < 1 || number > 65535)
            return false;
    }
    // Written only on success, so a refused address leaves name empty and number 0.
    out.name = host.toString();
    out.number = number;
    return true;
}

// "COM1".."COM9", "LPT1".."LPT3": the port digit, or 0. A fifth character that is a digit would
// make a different port ("COM10"), so such a target is refused instead of cut to "COM1".
int portNumber(const QString& target, int highest)
{
    if (target.size() < 4 || (target.size() > 4 && target[4].isDigit()))
        return 0;
    const int digit = target[3].digitValue();
    return digit >= 1 && digit <= highest ? digit : 0;
}

}  // namespace

PrintTarget ResolvePrintTarget(const QString& target)
{
    PrintTarget t;
    t.text = target;
    if (target.startsWith(u"FILE:")) {
        t.kind = Kind::Archive;
        t.name = target.mid(5);
        return t;
    }
    if (target.startsWith(u"NETZ") || target.startsWith(u"WIN:")) {
        t.kind = Kind::NamedQueue;
        t.name = target.mid(4).trimmed();
        return t;
    }
    if (target.startsWith(u"TCP:")) {
        if (parseNetworkAddress(QStringView(target).mid(4), t))
            t.kind = Kind::Network;
        return t;
    }
    if (target == u"WIN" || target.startsWith(u"WIN ")) {
        t.kind = Kind::DefaultQueue;
        return t;
    }
    if (target.startsWith(u"COM")) {
        // The assignment stores 0 for a refused port as well, so "COM0" or "COM10" resolve to
        // Refused with number 0.
        if ((t.number = portNumber(target, 9)) > 0)
            t.kind = Kind::SerialPort;
        return t;
    }
    if (target.startsWith(u"LPT")) {
        if ((t.number = portNumber(target, 3)) > 0)
            t.kind = Kind::ParallelPort;
        return t;
    }
    // Exact match only: "DISPLAY" stays Refused.
    if (target == u"DISP")
        t.kind = Kind::CustomerDisplay;
    return t;
}

QString RefusedTargetMessage(const QString& target)
{
    return QStringLiteral("Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >") + target + u'<';
}
