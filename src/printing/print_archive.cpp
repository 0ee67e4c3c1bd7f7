#include "printing/print_archive.h"

#include "common/check_codes.h"
#include "printing/printer_bytes.h"

#include <QSaveFile>

QByteArray PrintArchiveContent(const QStringList& lines)
{
    QByteArray content;
    QByteArray checked;
    for (const QString& line : lines) {
        QString stored = line;
        stored.replace(QChar(u'\0'), QStringLiteral("{0}"));
        const QByteArray bytes = ArchiveLineBytes(stored);
        content += bytes + "\r\n";
        checked += bytes;
    }
    content += "###CRC:" + HexText(Crc16Text(QByteArrayView(checked))).toLatin1() + "\r\n";
    return content;
}

QString WritePrintArchive(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray content = PrintArchiveContent(lines);
    if (file.write(content) != content.size() || !file.commit())
        return file.errorString();
    return {};
}
