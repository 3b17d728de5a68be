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

// Skipping the syncs (tests whose files need not outlive a power cut) leaves
// everything else as it is: the file replaced in one rename, no temporary file
// left, the syncs told to the observer in their order, a missing file's error.
TEST(SyncToDiskTest, SkippedSyncsLeaveWritesRenamesErrorsAndTheObserverAsTheyAre)
{
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "syncs skipped" : "syncs made");
        TempMachine m;
        files::skipSyncsForTesting(skip);
        QStringList synced;
        files::observeSyncsForTesting(
            [&](const QString& path) { synced << QDir(m.home()).relativeFilePath(path); });
        const QString queue = m.home() + u"/c/queue.dat"_s;
        const QString log = m.home() + u"/c/ha.dat"_s;
        files::writeWhole(queue, "one");
        files::writeWhole(queue, "two");
        files::appendText(log, "record");
        files::syncToDisk(log);
        const int missing = errorOf([&] { files::syncToDisk(m.home() + u"/c/none.dat"_s); });
        files::observeSyncsForTesting({});
        files::skipSyncsForTesting(false);

        EXPECT_EQ(contents(queue), "two");
        EXPECT_EQ(contents(log), "record");
        EXPECT_EQ(QDir(m.home() + u"/c"_s).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{u"ha.dat"_s, u"queue.dat"_s}));
        EXPECT_EQ(synced, (QStringList{u"c/queue.dat"_s, u"c"_s, u"c/queue.dat"_s, u"c"_s, u"c/ha.dat"_s}));
        EXPECT_EQ(missing, err::FileNotFound);
    }
}

}  // namespace
