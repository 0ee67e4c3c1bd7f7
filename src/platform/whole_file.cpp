/*
 * Replaces a file in one step. The content goes into a new file beside the link-resolved target,
 * which gets the old permissions, is synced, and is renamed over the target. WriteWhole keeps
 * calling write() until every byte is out, and the errno it leaves is what ReplaceWholeFile turns
 * into text.
 */
#include "platform/whole_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a link points at; the path itself when it is no link or dangles.
QByteArray resolvedTarget(const QByteArray& path, struct stat* existing, bool* exists)
{
    *exists = ::lstat(path.constData(), existing) == 0;
    // No file, or no link: the path is the target, and lstat has already filled in the old mode.
    if (!*exists || !S_ISLNK(existing->st_mode))
        return path;
    char* real = ::realpath(path.constData(), nullptr);
    // A dangling link gives no real path, so the link path itself is the target and no mode is
    // copied.
    if (!real) {
        *exists = false;
        return path;
    }
    const QByteArray target(real);
    std::free(real);
    *exists = ::stat(target.constData(), existing) == 0;
    return target;
}

}  // namespace

QString ReplaceWholeFile(const QString& path, QByteArrayView content)
{
    struct stat existing {};
    bool exists = false;
    const QByteArray target = resolvedTarget(QFile::encodeName(path), &existing, &exists);
    // Random hex suffix. With O_EXCL, a name that already exists makes open fail instead of
    // writing into that file.
    const QByteArray temporary = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return qt_error_string(errno);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // of st_mode.
    const bool modeKept = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0;
    // errno is taken at once, before close or unlink can change it.
    int error = modeKept && WriteWhole(fd, content) && ::fdatasync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) == 0)
        return {};
    if (error == 0)
        error = errno;
    ::unlink(temporary.constData());
    return qt_error_string(error);
}

bool WriteWhole(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so EIO is set to give the caller a reason.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}
