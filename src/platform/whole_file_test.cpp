/*
 * Tests ReplaceWholeFile in a fresh temporary directory. A second write replaces the content,
 * keeps permissions set between the writes, and leaves no other file. Through a symbolic link, the
 * target gets the content and the link stays.
 */
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class WholeFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // QDir::System also lists broken links and special files, so any leftover entry shows up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System); }
    QTemporaryDir dir;
};

// An installer's permissions stay, and nothing is left beside the file.
TEST_F(WholeFileTest, ReplacesContentKeepsPermissionsLeavesNoTemporary)
{
    const QString file = path(QStringLiteral("KUECHE.TXT"));
    // The first content is longer than the second, so tail bytes would remain if the file were
    // rewritten in place.
    ASSERT_TRUE(ReplaceWholeFile(file, "first, and longer\r\n").isEmpty());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QFile::Permissions installed = QFile::permissions(file);

    ASSERT_TRUE(ReplaceWholeFile(file, "second\r\n").isEmpty());

    EXPECT_EQ(readFile(file), "second\r\n");
    EXPECT_EQ(QFile::permissions(file), installed);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("KUECHE.TXT")});
}

// An archive name may be a link to where another program picks the file up.
TEST_F(WholeFileTest, LinkIsFollowedNotReplaced)
{
    const QString target = path(QStringLiteral("spool.txt"));
    const QString link = path(QStringLiteral("BON.TXT"));
    ASSERT_TRUE(ReplaceWholeFile(target, "old").isEmpty());
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(ReplaceWholeFile(link, "new").isEmpty());

    // The link still points at the target, so it was not replaced by a regular file.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), "new");
}

}  // namespace
