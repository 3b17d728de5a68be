// One program per home, with the real program: a second start on the same
// home is refused before it touches any file, and a program that was killed
// does not keep the next one out.
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every file and folder below the home, with its size, time and content.
QMap<QString, QString> snapshot(const QString& home)
{
    QMap<QString, QString> entries;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString state
            = QString::number(info.size()) + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
        if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                state += u' '
                    + QString::fromLatin1(
                             QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        entries.insert(QDir(home).relativeFilePath(info.filePath()), state);
    }
    return entries;
}

bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class HomeLockTest : public ::testing::Test {
protected:
    // Starts the program on the home, without a window system.
    void start(QProcess& program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"SHIPOFFICE_HOME"_s, home);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        program.setProcessEnvironment(env);
        program.start(QString::fromLocal8Bit(SHIPOFFICE_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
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
