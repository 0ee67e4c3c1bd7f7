#include "platform/ini_file.h"

#include "platform/ansi_text.h"
#include "platform/whole_file.h"

#include <QFile>

namespace {

struct ParsedLine {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed
};

// The suite writes its profiles in code page 1252; an installer's editor may save UTF-8 with a
// byte-order mark instead, and such a file is read and written back as UTF-8.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct TextCoding {
    bool utf8 = false;

    QString decode(QByteArray raw) const
    {
        if (!utf8)
            return FromAnsi(raw);
        if (raw.startsWith(kUtf8Bom))
            raw.remove(0, kUtf8Bom.size());
        return QString::fromUtf8(raw);
    }
    QByteArray encode(const QString& text) const { return utf8 ? text.toUtf8() : ToAnsi(text); }
};

TextCoding codingOf(const QByteArray& data) { return {data.startsWith(kUtf8Bom)}; }

// A value enclosed in matching quotation marks loses them, as the Windows profile functions do.
QString unquoted(const QString& value)
{
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                        && value.back() == value.front();
    return quoted ? value.mid(1, value.size() - 2) : value;
}

ParsedLine parseLine(const QString& decoded)
{
    const QString line = decoded.trimmed();
    ParsedLine p;
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u']');
        if (close > 0) {
            p.kind = ParsedLine::Section;
            p.name = line.mid(1, close - 1).trimmed();
        }
        return p;
    }
    if (line.startsWith(u';') || line.startsWith(u'#'))
        return p;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return p;
    p.kind = ParsedLine::Key;
    p.name = line.left(eq).trimmed();
    p.value = unquoted(line.mid(eq + 1).trimmed());
    return p;
}

// Splits keeping each line's own terminator, so a rewrite reproduces the file byte for byte.
QList<QByteArray> splitKeepingEnds(const QByteArray& data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) {
            lines.append(data.mid(start));
            break;
        }
        lines.append(data.mid(start, nl - start + 1));
        start = nl + 1;
    }
    return lines;
}

QByteArray lineBody(const QByteArray& line)
{
    QByteArray body = line;
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    return body;
}

QByteArray lineEnd(const QByteArray& line) { return line.mid(lineBody(line).size()); }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::read(const QString& section, const QString& key) const
{
    return find(section, key).value_or(QString());
}

std::optional<QString> IniFile::find(const QString& section, const QString& key) const
{
    bool inSection = false;
    const QByteArray data = readAll(path_);
    const TextCoding coding = codingOf(data);
    for (const QByteArray& line : splitKeepingEnds(data)) {
        const ParsedLine p = parseLine(coding.decode(lineBody(line)));
        if (p.kind == ParsedLine::Section)
            inSection = sameName(p.name, section);
        else if (inSection && p.kind == ParsedLine::Key && sameName(p.name, key))
            return p.value;
    }
    return {};
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    const QByteArray data = readAll(path_);
    const TextCoding coding = codingOf(data);
    QList<QByteArray> lines = splitKeepingEnds(data);
    const QByteArray eol = lines.isEmpty() ? QByteArray("\r\n") : lineEnd(lines.first()).isEmpty()
                                                                      ? QByteArray("\r\n")
                                                                      : lineEnd(lines.first());
    const QByteArray keyLine = coding.encode(key + u'=' + value);

    qsizetype sectionAt = -1;     // index of the matching section's header
    qsizetype lastInSection = -1; // last non-blank line of that section
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ParsedLine p = parseLine(coding.decode(lineBody(lines[i])));
        if (p.kind == ParsedLine::Section) {
            if (sectionAt >= 0 && inSection)
                break;  // only the first matching section is written, as it is the one read
            inSection = sameName(p.name, section);
            if (inSection) {
                sectionAt = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (p.kind == ParsedLine::Key && sameName(p.name, key)) {
            if (p.value == value.trimmed())
                return true;  // nothing changes: keep the file (and its time stamp) as it is
            QByteArray end = lineEnd(lines[i]);
            lines[i] = keyLine + end;
            sectionAt = -2;  // done
            break;
        }
        if (!lineBody(lines[i]).trimmed().isEmpty())
            lastInSection = i;
    }

    auto ensureEnded = [&](qsizetype idx) {
        if (idx >= 0 && idx < lines.size() && lineEnd(lines[idx]).isEmpty())
            lines[idx] += eol;
    };
    if (sectionAt >= 0) {
        ensureEnded(lastInSection);
        lines.insert(lastInSection + 1, keyLine + eol);
    } else if (sectionAt == -1) {
        ensureEnded(lines.size() - 1);
        lines.append(coding.encode(u'[' + section + u']') + eol);
        lines.append(keyLine + eol);
    }

    const bool created = !QFile::exists(path_);
    if (!ReplaceWholeFile(path_, lines.join()).isEmpty())
        return false;
    // WIRTEX.INI holds the database password: a file made here is not for others to read. An
    // existing file keeps the modes its installer gave it.
    if (created)
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return true;
}

QString ReadIniValue(const IniFile& file, const QString& section, const QString& key,
                     const QString& defaultValue)
{
    // The suite reads through a 255-character buffer; longer values arrive cut.
    const std::optional<QString> found = file.find(section, key);
    const QString value = found.value_or(QString()).left(254);
    if (!value.isEmpty())
        return value;
    // An empty key that the write would leave as it is needs no second reading of the file.
    if (!found || !defaultValue.trimmed().isEmpty())
        file.write(section, key, defaultValue);
    return defaultValue;
}
