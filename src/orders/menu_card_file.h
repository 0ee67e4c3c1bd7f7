#pragma once
#include <QByteArray>
#include <QString>

// "oman.bly", the menu-card file in the program folder: a 200-byte header that only people read,
// then the 400-byte block (bytes 201 to 600). Anything after byte 600 is ignored.

inline constexpr int kMenuCardFileHeaderSize = 200;
inline constexpr int kMenuCardFileSize = 600;
inline const QString kMenuCardFileName = QStringLiteral("oman.bly");

struct MenuCardFileRead {
    enum class Status { Ok, CannotOpen, TooShort };
    Status status = Status::CannotOpen;
    QByteArray block;      // the 400 bytes when Ok
    qint64 fileSize = 0;   // bytes in the file (TooShort)
};

MenuCardFileRead ReadMenuCardFile(const QString& path);

// The file for `block`: the header names the format and carries `description` (one line, cut to
// fit), padded with zero bytes.
QByteArray ComposeMenuCardFile(const QByteArray& block, const QString& description);
