// Byte-level file services and the office's error numbers.
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/file_checks.h"
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using filechecks::contents;
using filechecks::errorOf;

// Each number in the table must give the same text through errorDescription and through an
// AppError built from the number alone, while an AppError given its own text keeps that text
// instead.
TEST(ErrorTextsTest, NumbersAndReportText)
{
    const std::pair<int, QString> cases[] = {
        {53, u"파일을 찾을 수 없습니다."_s},
        {76, u"경로를 찾을 수 없습니다."_s},
        {57, u"장치 입출력 오류입니다."_s},
        {61, u"디스크가 꽉 찼습니다."_s},
        {70, u"사용 권한이 없습니다."_s},
        {71, u"디스크가 준비되지 않았습니다."_s},
        {75, u"경로/파일 액세스 오류입니다."_s},
        {63, u"레코드 번호가 잘못되었습니다."_s},
        {59, u"레코드 길이가 잘못되었습니다."_s},
        {68, u"장치를 사용할 수 없습니다."_s},
        {52, u"파일 이름 또는 번호가 잘못되었습니다."_s},
        {51, u"내부 오류입니다."_s},
        {8002, u"포트 번호가 잘못되었습니다."_s},
        {8005, u"포트가 이미 열려 있습니다."_s},
        {8010, u"하드웨어를 사용할 수 없습니다."_s},
        {8012, u"포트가 열려 있을 때만 할 수 있는 작업입니다."_s},
        {8015, u"통신 상태를 설정할 수 없습니다."_s},
    };
    for (const auto& [number, text] : cases) {
        // The number is streamed with each failure so that a broken row can be told apart, since
        // the texts alone do not show which case failed.
        EXPECT_EQ(errorDescription(number), text) << number;
        const AppError e(number);
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), text);
    }
    EXPECT_EQ(AppError(53, u"Other"_s).description(), u"Other"_s);
    // The report text is the description, three blanks and the number, then two carriage returns
    // and a fixed closing sentence.
    EXPECT_EQ(errorReportText(53, errorDescription(53)),
              u"파일을 찾을 수 없습니다.   53\r\r작업 중 중대한 ERROR가 생겼습니다."_s);
    // The title must end in exactly eleven blanks, so trimming it in the code under test would
    // fail this check.
    EXPECT_EQ(errorReportTitle(), u"Error Message"_s + QString(11, u' '));
}

TEST(RandomFileTest, CreatesReadsAndWritesAtOffsets)
{
    TempMachine m;
    const QString path = m.workPath() + u"/bai.dat"_s;
    {
        // Constructing a RandomFile on a path that does not exist makes an empty file at once,
        // before any write.
        RandomFile f(path);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(f.length(), 0);
        EXPECT_TRUE(f.read(0, 10).isEmpty());
        f.write(0, "abc");
        // A write past the end fills the gap with blanks.
        f.write(6, "xy");
        // Worked through: "abc" at offset 0 gives length 3, and "xy" at offset 6 leaves offsets 3
        // to 5 as a gap, so the length becomes 8 and the gap reads as three blanks.
        EXPECT_EQ(f.length(), 8);
        EXPECT_EQ(f.read(0, 8), QByteArray("abc   xy"));
        // Reading past the end returns what is there, no more.
        EXPECT_EQ(f.read(6, 10), QByteArray("xy"));
        // Offset 20 lies past the 8-byte end, so the read gives nothing rather than an error.
        EXPECT_TRUE(f.read(20, 4).isEmpty());
        // Overwriting byte 1 replaces 'b' in place without changing the length, as the 8-byte
        // check after the block shows.
        f.write(1, "Z");
    }
    EXPECT_EQ(contents(path), QByteArray("aZc   xy"));
    RandomFile again(path);  // an existing file is kept
    EXPECT_EQ(again.length(), 8);
}

TEST(RandomFileTest, MissingFolderIsPathNotFound)
{
    TempMachine m;
    // A missing parent folder gives 76, while a path that names an existing folder gives 75.
    EXPECT_EQ(errorOf([&] { RandomFile f(m.home() + u"/c/nowhere/bai.dat"_s); }), 76);
    EXPECT_EQ(errorOf([&] { RandomFile f(m.workPath()); }), 75);  // a folder, not a file
}

TEST(FilesTest, CopyRemoveAndFolders)
{
    TempMachine m;
    const QString src = m.workPath() + u"/cha.dat"_s;
    const QString floppy = m.home() + u"/a"_s;
    files::writeText(src, "truck data");

    // The source is checked first: a missing source gives 53 even though the floppy folder does
    // not exist yet, and only an existing source with a missing target folder gives 76.
    EXPECT_EQ(errorOf([&] { files::copy(m.workPath() + u"/none.dat"_s, floppy + u"/x.dat"_s); }), 53);
    EXPECT_EQ(errorOf([&] { files::copy(src, floppy + u"/cha.dat"_s); }), 76);

    // makeFolder refuses a name that already exists with 75, and it gives 76 for a two-level path
    // whose parent is missing, so it does not make parents.
    files::makeFolder(floppy);
    EXPECT_EQ(errorOf([&] { files::makeFolder(floppy); }), 75);
    EXPECT_EQ(errorOf([&] { files::makeFolder(m.home() + u"/x/y"_s); }), 76);
    // The target is first written longer than the source, so the check proves that copy replaces
    // the whole file rather than overwriting its start.
    files::writeText(floppy + u"/cha.dat"_s, "old and longer contents");
    files::copy(src, floppy + u"/cha.dat"_s);
    EXPECT_EQ(contents(floppy + u"/cha.dat"_s), QByteArray("truck data"));

    EXPECT_EQ(files::length(src), 10);
    EXPECT_EQ(errorOf([&] { files::length(m.workPath() + u"/none.dat"_s); }), 53);
    EXPECT_EQ(files::readAll(src), QByteArray("truck data"));
    EXPECT_EQ(errorOf([&] { files::readAll(m.workPath() + u"/none.dat"_s); }), 53);
    // A missing folder on the way to the file gives 76, not 53.
    EXPECT_EQ(errorOf([&] { files::readAll(m.home() + u"/q/none.dat"_s); }), 76);

    files::remove(src);
    EXPECT_FALSE(files::exists(src));
    // Removing a file that is already gone is an error, 53, not a silent no-op.
    EXPECT_EQ(errorOf([&] { files::remove(src); }), 53);
    EXPECT_TRUE(files::folderExists(floppy));
}

TEST(FilesTest, TextOutputAppendAndWholeRewrite)
{
    TempMachine m;
    const QString path = m.workPath() + u"/msg.dat"_s;
    // appendText makes the file on first use and adds to its end afterwards, keeping the CR LF
    // endings exactly as given.
    files::appendText(path, "one\r\n");
    files::appendText(path, "two\r\n");
    EXPECT_EQ(contents(path), QByteArray("one\r\ntwo\r\n"));
    // writeText replaces all earlier contents, here ten bytes with one.
    files::writeText(path, "x");
    EXPECT_EQ(contents(path), QByteArray("x"));
    files::writeWhole(path, "whole");
    EXPECT_EQ(contents(path), QByteArray("whole"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m.workPath()).entryList(QDir::Files), QStringList{u"msg.dat"_s});

    const QString lost = m.home() + u"/nowhere/x.dat"_s;
    // Each of the three writers reports a missing parent folder as 76 rather than making it.
    EXPECT_EQ(errorOf([&] { files::appendText(lost, "a"); }), 76);
    EXPECT_EQ(errorOf([&] { files::writeText(lost, "a"); }), 76);
    EXPECT_EQ(errorOf([&] { files::writeWhole(lost, "a"); }), 76);
}

TEST(FilesTest, ReadOnlyFolderIsPermissionDenied)
{
    // The effective user id 0 is skipped because folder rights do not stop that account, so the
    // expected 70s would not come.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write everywhere";
    TempMachine m;
    const QString folder = m.home() + u"/ro"_s;
    QDir().mkpath(folder);
    // With owner read and execute but no write, names in the folder can be looked up but none can
    // be made, so each writer below must give 70.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(errorOf([&] { RandomFile f(folder + u"/x.dat"_s); }), 70);
    EXPECT_EQ(errorOf([&] { files::appendText(folder + u"/x.dat"_s, "a"); }), 70);
    EXPECT_EQ(errorOf([&] { files::writeWhole(folder + u"/x.dat"_s, "a"); }), 70);
    EXPECT_FALSE(files::writable(folder));
    // Owner write is restored at the end so that the folder can again be changed or removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Reading what may be missing: nothing is made, and only a missing file or
// folder reads as empty.
TEST(FilesTest, ReadIfPresentMakesNothing)
{
    TempMachine m;
    const QString file = m.workPath() + u"/bai.dat"_s;
    files::writeText(file, "mix");
    EXPECT_EQ(files::readIfPresent(file), QByteArray("mix"));
    EXPECT_EQ(files::readIfPresent(m.workPath() + u"/none.dat"_s), QByteArray());
    // A missing folder on the way also reads as empty, not only a missing file.
    EXPECT_EQ(files::readIfPresent(m.workPath() + u"/ye/20261212.dat"_s), QByteArray());
    // a piece of a file by its place, by the same rules
    EXPECT_EQ(files::readAt(file, 1, 5), QByteArray("ix"));
    EXPECT_EQ(files::readAt(file, 0, 2), QByteArray("mi"));
    EXPECT_EQ(files::readAt(file, 3, 5), QByteArray());
    EXPECT_EQ(files::readAt(m.workPath() + u"/none.dat"_s, 0, 5), QByteArray());
    EXPECT_EQ(files::readAt(m.workPath() + u"/ye/20261212.dat"_s, 0, 5), QByteArray());
    // Unlike missing paths, a folder in the file's place gives 75, a file in a folder's place
    // gives 76, and a negative offset gives 63.
    EXPECT_EQ(errorOf([&] { files::readAt(m.workPath(), 0, 5); }), 75);
    EXPECT_EQ(errorOf([&] { files::readAt(file + u"/ye/20261212.dat"_s, 0, 5); }), 76);
    EXPECT_EQ(errorOf([&] { files::readAt(file, -1, 5); }), 63);
    // The listing shows that no read made the ye folder, a file or a hidden entry.
    EXPECT_EQ(QDir(m.workPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"bai.dat"_s});
    EXPECT_EQ(errorOf([&] { files::readIfPresent(m.workPath()); }), 75);  // a folder, not a file
    EXPECT_EQ(errorOf([&] { files::readIfPresent(file + u"/ye/20261212.dat"_s); }),
              76);  // a file, not a folder

    // writable holds for an existing file and for an existing folder, but not for a name that does
    // not exist.
    EXPECT_TRUE(files::writable(file));
    EXPECT_TRUE(files::writable(m.workPath()));
    EXPECT_FALSE(files::writable(m.workPath() + u"/none.dat"_s));
}

// The read-only seam: every kind of write below the folder fails as on a disk
// mounted read-only, reads go on, and a folder beside it whose name starts
// the same is not touched by it.
TEST(FilesTest, FolderRefusedForTestingActsAsReadOnly)
{
    TempMachine m;
    const QString folder = m.workPath();
    const QString file = folder + u"/bai.dat"_s;
    const QString beside = m.home() + u"/c/zir2"_s;
    files::writeText(file, "mix");
    QDir().mkpath(folder + u"/ye"_s);
    QDir().mkpath(beside);
    {
        // The refused folder is given with a trailing slash, and its sibling zir2 is checked below
        // to stay writable.
        filechecks::ReadOnlyFolder readOnly(folder + u"/"_s);
        // Each entry pairs a label with one kind of write, and the label is streamed on failure. A
        // rename out to the sibling is refused as well, because its source lies under the refused
        // folder.
        const std::pair<const char*, std::function<void()>> writes[] = {
            {"record file", [&] { RandomFile f(file); }},
            {"new file below", [&] { RandomFile f(folder + u"/ye/20261212.dat"_s); }},
            {"append", [&] { files::appendText(folder + u"/msg.dat"_s, "a"); }},
            {"text", [&] { files::writeText(file, "a"); }},
            {"whole", [&] { files::writeWhole(file, "a"); }},
            {"folder", [&] { files::makeFolder(folder + u"/il"_s); }},
            {"rename", [&] { files::rename(file, folder + u"/x.dat"_s); }},
            {"rename out", [&] { files::rename(file, beside + u"/x.dat"_s); }},
            {"rename keeping", [&] { files::renameKeeping(file, folder + u"/x.dat"_s); }},
            {"link keeping", [&] { files::linkKeeping(file, folder + u"/x.dat"_s); }},
            {"remove", [&] { files::remove(file); }},
        };
        for (const auto& [name, write] : writes)
            EXPECT_EQ(errorOf(write), 70) << name;
        EXPECT_EQ(files::readAll(file), QByteArray("mix"));
        // After all the refused writes only the original file and ye remain, and ye is still
        // empty, so no write left a partial file or folder behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{u"bai.dat"_s, u"ye"_s}));
        EXPECT_TRUE(QDir(folder + u"/ye"_s).isEmpty());
        EXPECT_FALSE(files::writable(folder));
        EXPECT_FALSE(files::writable(file));

        EXPECT_TRUE(files::writable(beside));
        files::writeText(beside + u"/x.dat"_s, "a");
        EXPECT_EQ(contents(beside + u"/x.dat"_s), QByteArray("a"));
    }
    // Once readOnly's scope has ended, the file is writable and a write succeeds again, so the
    // refusal lasts only as long as the object does.
    EXPECT_TRUE(files::writable(file));
    files::writeText(file, "new");
    EXPECT_EQ(contents(file), QByteArray("new"));
}

// A rename that keeps what it finds: a file or folder of the new name stays
// as it is and the renamed one where it was.
TEST(FilesTest, RenameKeepingNeverTakesAnothersPlace)
{
    TempMachine m;
    const QString from = m.workPath() + u"/a.dat"_s, to = m.workPath() + u"/a.dat.bad"_s;
    files::writeText(from, "odd");
    files::writeText(to, "earlier");
    // An existing file at the new name gives 75 and both files keep their bytes, and an existing
    // folder at the new name gives 75 as well.
    EXPECT_EQ(errorOf([&] { files::renameKeeping(from, to); }), 75);
    EXPECT_EQ(contents(from), QByteArray("odd"));
    EXPECT_EQ(contents(to), QByteArray("earlier"));
    QDir().mkpath(to + u"2"_s);
    EXPECT_EQ(errorOf([&] { files::renameKeeping(from, to + u"2"_s); }), 75);

    // With a free name the file moves: the old name is gone and the new one holds "odd", and
    // renaming from the now-missing old name then gives 53.
    files::renameKeeping(from, to + u"3"_s);
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(contents(to + u"3"_s), QByteArray("odd"));
    EXPECT_EQ(errorOf([&] { files::renameKeeping(from, to + u"4"_s); }), 53);
}

// A second name that keeps what it finds, and keeps the file's bytes when a
// save replaces the first name.
TEST(FilesTest, LinkKeepingGivesASecondNameNeverAnothersPlace)
{
    TempMachine m;
    const QString from = m.workPath() + u"/a.dat"_s, to = m.workPath() + u"/a.dat.bad"_s;
    files::writeText(from, "cut");
    files::writeText(to, "earlier");
    // As with renameKeeping, an existing file or folder at the second name gives 75 and leaves
    // that file's bytes alone.
    EXPECT_EQ(errorOf([&] { files::linkKeeping(from, to); }), 75);
    EXPECT_EQ(contents(to), QByteArray("earlier"));
    QDir().mkpath(to + u"2"_s);
    EXPECT_EQ(errorOf([&] { files::linkKeeping(from, to + u"2"_s); }), 75);

    QStringList synced;
    // The observer records each synced path while it is set, and an empty function clears it
    // again. A successful link must sync exactly once, and what it syncs is the work folder that
    // holds both names.
    files::observeSyncsForTesting([&](const QString& path) { synced << path; });
    files::linkKeeping(from, to + u"3"_s);
    files::observeSyncsForTesting({});
    EXPECT_EQ(synced, QStringList{m.workPath()});
    // After writeWhole replaces from, the linked name still holds "cut", so writeWhole puts new
    // bytes under the name rather than into the file the two names shared.
    files::writeWhole(from, "new");
    EXPECT_EQ(contents(from), QByteArray("new"));
    EXPECT_EQ(contents(to + u"3"_s), QByteArray("cut"));
    EXPECT_EQ(errorOf([&] { files::linkKeeping(m.workPath() + u"/none.dat"_s, to + u"4"_s); }), 53);
}

TEST(FilesTest, FullDeviceIsDiskFull)
{
    if (!QFileInfo(u"/dev/full"_s).exists())
        GTEST_SKIP() << "no /dev/full";
    // On Linux every write to /dev/full fails for lack of space, and a large append there must be
    // reported as 61.
    EXPECT_EQ(errorOf([&] { files::appendText(u"/dev/full"_s, QByteArray(70000, 'x')); }), 61);
}

}  // namespace
