/*
 * Builds, writes and reads back print archives. PrintArchiveContent turns lines into ANSI bytes
 * with CR LF and appends a CRC line. WritePrintArchive hands that content to ReplaceWholeFile.
 * SplitPrintArchive undoes the layout and recomputes the CRC, so callers can compare it with the
 * stored one.
 */
#include "printing/print_archive.h"

#include "common/check_codes.h"
#include "platform/whole_file.h"
#include "printing/printer_bytes.h"

#include <QDir>

QByteArray PrintArchiveContent(const QStringList& lines)
{
    QByteArray content;
    QByteArray checked;
    for (const QString& line : lines) {
        QString stored = line;
        // Character 0 becomes "{0}" before encoding, and the CRC is then taken over that stored
        // form.
        stored.replace(QChar(u'\0'), QStringLiteral("{0}"));
        const QByteArray bytes = ArchiveLineBytes(stored);
        content += bytes + "\r\n";
        // Line ends stay out of the checked bytes, so the CRC covers only the lines' own text.
        checked += bytes;
    }
    content += "###CRC:" + HexText(Crc16Text(QByteArrayView(checked))).toLatin1() + "\r\n";
    return content;
}

QString ArchiveFilePath(const QString& name, const QString& programFolder)
{
    // The program folder ends in "/", so plain concatenation yields the path.
    return QDir::isRelativePath(name) ? programFolder + name : name;
}

QString WritePrintArchive(const QString& path, const QStringList& lines)
{
    return ReplaceWholeFile(path, PrintArchiveContent(lines));
}

PrintArchiveLines SplitPrintArchive(QByteArrayView content)
{
    static const QByteArray kCheckPrefix("###CRC:");
    PrintArchiveLines archive;
    QList<QByteArray> stored = QByteArray(content.data(), content.size()).split('\n');
    // A trailing line end leaves one empty piece, which is no line.
    if (!stored.isEmpty() && stored.last().isEmpty())
        stored.removeLast();  // after the last line end
    for (QByteArray& line : stored) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Only the last line can be the check line; a "###CRC:" line earlier stays an ordinary line.
    if (!stored.isEmpty() && stored.last().startsWith(kCheckPrefix)) {
        archive.hasCheckLine = true;
        archive.storedCheck = QString::fromLatin1(stored.takeLast().mid(kCheckPrefix.size()));
    }
    QByteArray checked;
    for (const QByteArray& line : std::as_const(stored)) {
        // The CRC is taken before "{0}" is turned back, the same bytes PrintArchiveContent
        // checked.
        checked += line;
        archive.lines << QByteArray(line).replace("{0}", QByteArray(1, '\0'));
    }
    archive.computedCheck = HexText(Crc16Text(QByteArrayView(checked)));
    return archive;
}
