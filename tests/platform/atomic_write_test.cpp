// The whole-file writer and the sync to disk.
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/file_checks.h"
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using filechecks::contents;
using filechecks::errorOf;

TEST(WriteWholeTest, KeepsThePermissionsAndTheLinkOfTheFileItReplaces)
{
    TempMachine m;
    const QString file = m.home() + u"/c/private.dat"_s;
    files::writeWhole(file, "one");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    files::writeWhole(file, "two");
    EXPECT_EQ(contents(file), "two");
    EXPECT_EQ(QFile::permissions(file) & 0x7077 /* owner, group, others */,
              QFile::ReadOwner | QFile::WriteOwner);

    // A link (a floppy copy pointed elsewhere) stays a link; its target changes.
    const QString link = m.home() + u"/c/link.dat"_s;
    ASSERT_TRUE(QFile::link(file, link));
    files::writeWhole(link, "three");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(file), "three");
    EXPECT_EQ(QDir(m.home() + u"/c"_s).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(SyncToDiskTest, SyncsAWrittenFileAndNamesAMissingOne)
{
    TempMachine m;
    const QString file = m.home() + u"/c/ha.dat"_s;
    files::appendText(file, "record");
    EXPECT_EQ(errorOf([&] { files::syncToDisk(file); }), 0);
    EXPECT_EQ(errorOf([&] { files::syncToDisk(m.home() + u"/c/none.dat"_s); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { files::syncToDisk(m.home() + u"/none/ha.dat"_s); }), err::PathNotFound);
}

}  // namespace
