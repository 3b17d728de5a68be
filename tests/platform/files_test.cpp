// Byte-level file services and the original's error numbers.
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the call and returns the error number it threw (0 when none).
template <typename F> int errorOf(F&& call)
{
    try {
        call();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ErrorTexts, NumbersAndReportText)
{
    const std::pair<int, const char*> cases[] = {
        { 53, "File not found" },
        { 76, "Path not found" },
        { 57, "Device I/O error" },
        { 61, "Disk full" },
        { 70, "Permission denied" },
        { 71, "Disk not ready" },
        { 75, "Path/File access error" },
        { 63, "Bad record number" },
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(errorDescription(number), QString::fromLatin1(text)) << number;
        const AppError e(number);
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), QString::fromLatin1(text));
    }
    EXPECT_EQ(AppError(53, u"Other"_s).description(), u"Other"_s);
    EXPECT_EQ(errorReportText(53, errorDescription(53)),
        u"File not found   53\r\r작업 중 중대한 ERROR가 생겼습니다."_s);
    EXPECT_EQ(errorReportTitle(), u"Error Message"_s + QString(11, u' '));
}

TEST(RandomFile, CreatesReadsAndWritesAtOffsets)
{
    TempMachine m;
    const QString path = m.workPath() + u"/bai.dat"_s;
    {
        RandomFile f(path);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(f.length(), 0);
        EXPECT_TRUE(f.read(0, 10).isEmpty());
        f.write(0, "abc");
        // A write past the end fills the gap with blanks.
        f.write(6, "xy");
        EXPECT_EQ(f.length(), 8);
        EXPECT_EQ(f.read(0, 8), QByteArray("abc   xy"));
        // Reading past the end returns what is there, no more.
        EXPECT_EQ(f.read(6, 10), QByteArray("xy"));
        EXPECT_TRUE(f.read(20, 4).isEmpty());
        f.write(1, "Z");
    }
    EXPECT_EQ(contents(path), QByteArray("aZc   xy"));
    RandomFile again(path);  // an existing file is kept
    EXPECT_EQ(again.length(), 8);
}

TEST(RandomFile, MissingFolderIsPathNotFound)
{
    TempMachine m;
    EXPECT_EQ(errorOf([&] { RandomFile f(m.home() + u"/c/nowhere/bai.dat"_s); }), 76);
    EXPECT_EQ(errorOf([&] { RandomFile f(m.workPath()); }), 75);  // a folder, not a file
}

TEST(Files, CopyRemoveAndFolders)
{
    TempMachine m;
    const QString src = m.workPath() + u"/cha.dat"_s;
    const QString floppy = m.home() + u"/a"_s;
    files::writeText(src, "truck data");

    EXPECT_EQ(errorOf([&] { files::copy(m.workPath() + u"/none.dat"_s, floppy + u"/x.dat"_s); }), 53);
    EXPECT_EQ(errorOf([&] { files::copy(src, floppy + u"/cha.dat"_s); }), 76);

    files::makeFolder(floppy);
    EXPECT_EQ(errorOf([&] { files::makeFolder(floppy); }), 75);
    EXPECT_EQ(errorOf([&] { files::makeFolder(m.home() + u"/x/y"_s); }), 76);
    files::writeText(floppy + u"/cha.dat"_s, "old and longer contents");
    files::copy(src, floppy + u"/cha.dat"_s);
    EXPECT_EQ(contents(floppy + u"/cha.dat"_s), QByteArray("truck data"));

    EXPECT_EQ(files::length(src), 10);
    EXPECT_EQ(errorOf([&] { files::length(m.workPath() + u"/none.dat"_s); }), 53);
    EXPECT_EQ(files::readAll(src), QByteArray("truck data"));
    EXPECT_EQ(errorOf([&] { files::readAll(m.workPath() + u"/none.dat"_s); }), 53);
    EXPECT_EQ(errorOf([&] { files::readAll(m.home() + u"/q/none.dat"_s); }), 76);

    files::remove(src);
    EXPECT_FALSE(files::exists(src));
    EXPECT_EQ(errorOf([&] { files::remove(src); }), 53);
    EXPECT_TRUE(files::folderExists(floppy));
}

TEST(Files, TextOutputAppendAndWholeRewrite)
{
    TempMachine m;
    const QString path = m.workPath() + u"/msg.dat"_s;
    files::appendText(path, "one\r\n");
    files::appendText(path, "two\r\n");
    EXPECT_EQ(contents(path), QByteArray("one\r\ntwo\r\n"));
    files::writeText(path, "x");
    EXPECT_EQ(contents(path), QByteArray("x"));
    files::writeWhole(path, "whole");
    EXPECT_EQ(contents(path), QByteArray("whole"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m.workPath()).entryList(QDir::Files), QStringList { u"msg.dat"_s });

    const QString lost = m.home() + u"/nowhere/x.dat"_s;
    EXPECT_EQ(errorOf([&] { files::appendText(lost, "a"); }), 76);
    EXPECT_EQ(errorOf([&] { files::writeText(lost, "a"); }), 76);
    EXPECT_EQ(errorOf([&] { files::writeWhole(lost, "a"); }), 76);
}

TEST(Files, ReadOnlyFolderIsPermissionDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write everywhere";
    TempMachine m;
    const QString folder = m.home() + u"/ro"_s;
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(errorOf([&] { RandomFile f(folder + u"/x.dat"_s); }), 70);
    EXPECT_EQ(errorOf([&] { files::appendText(folder + u"/x.dat"_s, "a"); }), 70);
    EXPECT_EQ(errorOf([&] { files::writeWhole(folder + u"/x.dat"_s, "a"); }), 70);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(Files, FullDeviceIsDiskFull)
{
    if (!QFileInfo(u"/dev/full"_s).exists())
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(errorOf([&] { files::appendText(u"/dev/full"_s, QByteArray(70000, 'x')); }), 61);
}

}  // namespace
