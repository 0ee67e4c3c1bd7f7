/*
 * Checks CipherKey::loadOrCreate against real files in a fresh temporary folder: first use creates
 * a private random key, an installed hex key is read back, malformed files are refused without
 * being rewritten or quoted, and unusable paths fail. Each test gets its own folder through the
 * fixture.
 */
#include "cipher/cipher_key.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class CipherKeyFile : public testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("receipt.key")) const { return dir.filePath(name); }

    // Overwrites the key file with exactly these bytes, so every case starts from its own content.
    void write(const QByteArray& content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // An empty array here means the file could not be opened.
    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

const QByteArray kKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

}  // namespace

TEST_F(CipherKeyFile, CreatesAPrivateRandomKeyOnceAndReusesIt)
{
    const auto first = CipherKey::loadOrCreate(path());
    ASSERT_TRUE(first) << first.errorText.toStdString();
    EXPECT_TRUE(first.value.created);
    ASSERT_TRUE(first.value.key.isValid());

    // Mode 0600 and the file content are checked on disk, not only in the returned key.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(read(), first.value.key.bytes().toByteArray().toHex() + '\n');
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"receipt.key"});  // no temporary left

    const auto second = CipherKey::loadOrCreate(path());
    ASSERT_TRUE(second);
    EXPECT_FALSE(second.value.created);
    EXPECT_EQ(second.value.key.bytes(), first.value.key.bytes());

    // A second path gets its own fresh random key, not a copy of the first.
    const auto elsewhere = CipherKey::loadOrCreate(path("other.key"));
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere.value.key.bytes(), first.value.key.bytes());
}

TEST_F(CipherKeyFile, ReadsAnInstalledHexKey)
{
    // The key is split over two lines with leading blanks and CRLF line ends, and its first half
    // is in upper case; all of this must still load.
    write("  " + kKeyHex.left(32).toUpper() + "\r\n" + kKeyHex.mid(32) + "\r\n");
    const auto loaded = CipherKey::loadOrCreate(path());
    ASSERT_TRUE(loaded) << loaded.errorText.toStdString();
    EXPECT_FALSE(loaded.value.created);
    EXPECT_EQ(loaded.value.key.bytes(), QByteArray::fromHex(kKeyHex));
}

TEST_F(CipherKeyFile, RefusesAMalformedKeyWithoutQuotingIt)
{
    // The cases are: empty, 62 digits, 66 digits, 64 characters that are not all hex digits, plain
    // text, and 8192 bytes, which is over the 4096-byte limit.
    const QByteArray secretLooking = "73ecre7";
    const QByteArray cases[] = {
        "",
        kKeyHex.left(62),
        kKeyHex + "00",
        kKeyHex.left(57) + secretLooking,
        secretLooking + " plain text password",
        QByteArray(8192, 'a'),
    };
    for (const auto& content : cases) {
        write(content);
        const auto loaded = CipherKey::loadOrCreate(path());
        EXPECT_FALSE(loaded) << content.left(80).toStdString();
        EXPECT_FALSE(loaded.value.key.isValid());
        EXPECT_FALSE(loaded.errorText.contains(QString::fromLatin1(secretLooking)));
        EXPECT_FALSE(loaded.errorText.contains(QString::fromLatin1(kKeyHex.left(16))));
        // A refused file stays byte for byte as it was.
        EXPECT_EQ(read(), content);  // a bad key file is reported, never replaced
    }
}

TEST_F(CipherKeyFile, ReportsAnUnusablePath)
{
    EXPECT_FALSE(CipherKey::loadOrCreate(QString()));
    const auto missingFolder = CipherKey::loadOrCreate(path("no-such-folder/receipt.key"));
    EXPECT_FALSE(missingFolder);
    EXPECT_TRUE(missingFolder.errorText.contains("no-such-folder"));
    // The path exists but is a folder, so it is read rather than created, and the read fails.
    EXPECT_FALSE(CipherKey::loadOrCreate(dir.path()));  // a folder, not a file
}

TEST(CipherKey, FromBytesNeedsExactly32)
{
    EXPECT_TRUE(CipherKey::fromBytes(QByteArray(32, 'k')).isValid());
    EXPECT_FALSE(CipherKey::fromBytes(QByteArray(31, 'k')).isValid());
    EXPECT_FALSE(CipherKey::fromBytes(QByteArray(33, 'k')).isValid());
    EXPECT_FALSE(CipherKey().isValid());
}
