// One program per home, with the real program: a second start on the same
// home is refused before it touches any file, and a program that was killed
// does not keep the next one out.
#include "support/program_run.h"

#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using programrun::snapshot;
using programrun::waitFor;

namespace {

class HomeLockTest : public ::testing::Test {
protected:
    // Starts the program on the home, without a window system.
    void start(QProcess& program)
    {
        ASSERT_TRUE(programrun::start(program, QString::fromLocal8Bit(SHIPOFFICE_PROGRAM), home));
    }
    // The process the home's lock file names.
    qint64 lockHolder() const
    {
        qint64 pid = 0;
        QString host, app;
        return QLockFile(home + u"/shipoffice.lock"_s).getLockInfo(&pid, &host, &app) ? pid : 0;
    }
    static void stop(QProcess& program)
    {
        program.kill();
        program.waitForFinished();
    }

    QTemporaryDir dir;
    // Not made yet: the first start makes it.
    const QString home = dir.path() + u"/office"_s;
};

TEST_F(HomeLockTest, SecondStartIsRefusedAndAKilledProgramDoesNotKeepTheNextOneOut)
{
    QProcess first;
    start(first);
    // The start-up is over once the truck file of the start-up tick is there.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(home + u"/c/cha.dat"_s); }));
    EXPECT_EQ(lockHolder(), first.processId());
    EXPECT_TRUE(QFileInfo(home + u"/a"_s).isDir());
    const QMap<QString, QString> before = snapshot(home);

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(said.contains(u"이 사무실 폴더의 프로그램이 이미 실행 중입니다."_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"(pid "_s + QString::number(first.processId()) + u')')) << said.toStdString();
    EXPECT_EQ(snapshot(home), before);
    EXPECT_FALSE(first.waitForFinished(0));  // still running

    // SIGKILL leaves the lock file behind; the next start takes it over.
    stop(first);
    ASSERT_TRUE(QFile::exists(home + u"/shipoffice.lock"_s));
    QProcess third;
    start(third);
    EXPECT_TRUE(waitFor([&] { return lockHolder() == third.processId(); }));
    EXPECT_FALSE(third.waitForFinished(200)) << third.readAllStandardError().toStdString();
    stop(third);
}

}  // namespace
