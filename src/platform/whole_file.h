#pragma once
#include <QByteArrayView>
#include <QString>

// Replaces the file at `path` in one piece: the content goes to a new file beside it, is synced and
// renamed over the old one, so a crash leaves either the old file or the whole new one. The new
// file keeps the old one's permissions; a symbolic link is followed, not replaced. Returns the
// system's error text, empty on success.
QString ReplaceWholeFile(const QString& path, QByteArrayView content);

// Writes all of `bytes` to `fd`, again after an interrupted or short write. False, with errno set,
// when it cannot.
bool WriteWhole(int fd, QByteArrayView bytes);
