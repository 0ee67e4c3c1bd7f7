#include "cipher/cipher_key.h"

#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using LoadResult = CipherResult<CipherKey::Loaded>;

// Far more than 64 digits with line ends; a bigger file is not a key file.
constexpr qint64 kMaxFileBytes = 4096;

QString describe(const QString& path)
{
    return QStringLiteral("Schlüsseldatei \"%1\"").arg(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

LoadResult readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::failure(describe(path) + QStringLiteral(" kann nicht gelesen werden: ")
                                   + file.errorString());
    const QByteArray content = file.read(kMaxFileBytes + 1);

    QByteArray digits;
    digits.reserve(2 * CipherKey::kBytes);
    bool wellFormed = content.size() <= kMaxFileBytes;
    for (char ch : content) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(ch))) {
            wellFormed = false;
            break;
        }
        digits.append(ch);
    }
    // The content is deliberately not quoted: a half-typed key is still a secret.
    if (!wellFormed || digits.size() != 2 * CipherKey::kBytes)
        return LoadResult::failure(describe(path)
                                   + QStringLiteral(" ist ungültig: erwartet werden 64 Hexziffern."));
    return LoadResult::success({CipherKey::fromBytes(QByteArray::fromHex(digits)), false});
}

// Writes the key to a private temporary file beside the target and links it into place. The
// link fails when the target exists, so a key file is never overwritten, and a crash leaves
// either no key file or a complete one.
LoadResult createKeyFile(const QString& path)
{
    std::array<quint32, CipherKey::kBytes / 4> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), CipherKey::kBytes);
    words.fill(0);

    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp"
                                 + QByteArray::number(QRandomGenerator::system()->generate(), 16);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return LoadResult::failure(describe(path) + QStringLiteral(" kann nicht angelegt werden: ")
                                   + systemError(errno));

    const bool written = ::fchmod(fd, 0600) == 0 && WriteWhole(fd, bytes.toHex() + '\n') && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.constData());
        return LoadResult::failure(describe(path) + QStringLiteral(" kann nicht geschrieben werden: ")
                                   + systemError(writeError));
    }

    bool linked = ::link(temporary.constData(), target.constData()) == 0;
    int linkError = errno;
    if (!linked && (linkError == EPERM || linkError == EOPNOTSUPP)) {
        // File systems without hard links: rename, after the check for an existing file above.
        linked = ::rename(temporary.constData(), target.constData()) == 0;
        linkError = errno;
    }
    ::unlink(temporary.constData());
    if (!linked) {
        if (linkError == EEXIST)  // another process was quicker: its key counts
            return readKeyFile(path);
        return LoadResult::failure(describe(path) + QStringLiteral(" kann nicht angelegt werden: ")
                                   + systemError(linkError));
    }
    return LoadResult::success({CipherKey::fromBytes(bytes), true});
}

}  // namespace

CipherResult<CipherKey::Loaded> CipherKey::loadOrCreate(const QString& path)
{
    if (path.isEmpty())
        return LoadResult::failure(QStringLiteral("Keine Schlüsseldatei eingestellt."));
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return readKeyFile(path);
    return createKeyFile(path);
}

CipherKey CipherKey::fromBytes(QByteArrayView bytes)
{
    CipherKey key;
    if (bytes.size() == kBytes)
        key.bytes_ = bytes.toByteArray();
    return key;
}
