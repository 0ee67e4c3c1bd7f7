/*
 * Reads and writes the menu-card file, which is a fixed-size header that people read, followed by
 * the block. ReadMenuCardFile reads at most kMenuCardFileSize bytes and returns the block that
 * follows the header. ComposeMenuCardFile builds the header from a title line and the description
 * cut to fit, pads it with zero bytes, and appends the block.
 */
#include "orders/menu_card_file.h"

#include "wire/menu_card.h"

#include <QFile>

namespace {
const QByteArray kFileTitle = QByteArrayLiteral("GWOMAN MENUCARD 1\r\n");
}

MenuCardFileRead ReadMenuCardFile(const QString& path)
{
    MenuCardFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.status = MenuCardFileRead::Status::CannotOpen;
        return read;
    }
    read.fileSize = file.size();
    // Bytes after 600 are never read. A shorter file gives TooShort, and fileSize then holds the
    // count actually read.
    const QByteArray bytes = file.read(kMenuCardFileSize);
    if (bytes.size() < kMenuCardFileSize) {
        read.status = MenuCardFileRead::Status::TooShort;
        read.fileSize = bytes.size();
        return read;
    }
    read.status = MenuCardFileRead::Status::Ok;
    read.block = bytes.mid(kMenuCardFileHeaderSize, kMenuCardBlockSize);
    return read;
}

QByteArray ComposeMenuCardFile(const QByteArray& block, const QString& description)
{
    QString line = description;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    // Room for the title and the line's CR LF; a cut never splits a character.
    QByteArray header = kFileTitle;
    // The title is 19 bytes, so room is 200 - 19 - 2 = 179 bytes for the description.
    const qsizetype room = kMenuCardFileHeaderSize - header.size() - 2;
    QByteArray text;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A surrogate pair is taken as one character, so the UTF-8 is never cut inside it.
        const qsizetype length = (line[i].isHighSurrogate() && i + 1 < line.size()) ? 2 : 1;
        const QByteArray character = line.mid(i, length).toUtf8();
        if (text.size() + character.size() > room)
            break;
        text += character;
        i += length - 1;
    }
    header += text + QByteArrayLiteral("\r\n");
    header += QByteArray(kMenuCardFileHeaderSize - header.size(), '\0');
    return header + block;
}
