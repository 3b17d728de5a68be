// One program per home, with the real program: a second start on the same
// home is refused before it touches any file, a program that was killed does
// not keep the next one out, of many started at once exactly one runs, and a
// lock file that no running program holds but that cannot be taken over is
// reported as what it is, with its path, never as a running program.
#include "platform/home_lock.h"
#include "support/program_run.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

const QString AlreadyRunning = u"이 사무실 폴더의 프로그램이 이미 실행 중입니다."_s;

TEST_F(HomeLockTest, OfTwentyStartedAtOnceExactlyOneRunsAlsoOverAKilledProgramsLock)
{
    const QString program = QString::fromLocal8Bit(SHIPOFFICE_PROGRAM);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round == 1 ? "a fresh home" : "a killed program's lock");
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 20; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            ASSERT_TRUE(programrun::start(*starts.back(), program, home));
        }
        // All but one end.
        std::vector<QProcess*> running;
        const bool settled = waitFor(
            [&] {
                running.clear();
                for (const auto& p : starts) {
                    if (p->state() != QProcess::NotRunning && !p->waitForFinished(1))
                        running.push_back(p.get());
                }
                return running.size() <= 1;
            },
            60000);
        ASSERT_TRUE(settled) << running.size() << " programs run";
        ASSERT_EQ(running.size(), 1u);
        for (const auto& p : starts) {
            if (p.get() == running.front())
                continue;
            const QString said = QString::fromUtf8(p->readAllStandardError());
            EXPECT_EQ(p->exitCode(), 1);
            EXPECT_TRUE(said.contains(AlreadyRunning)) << said.toStdString();
        }
        // It stays.
        EXPECT_FALSE(running.front()->waitForFinished(500))
            << running.front()->readAllStandardError().toStdString();
        EXPECT_TRUE(waitFor([&] { return lockHolder() == running.front()->processId(); }));
        stop(*running.front());  // leaves its lock behind for the next round
    }
}

// A program starting at the same moment has made the lock file but not yet
// written it: the start waits for it instead of calling it unusable.
TEST_F(HomeLockTest, ALockFileBeingWrittenIsWaitedFor)
{
    ASSERT_TRUE(QDir().mkpath(home));
    const QString path = home + u"/shipoffice.lock"_s;
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    const QString self = QFileInfo(QFile::symLinkTarget(u"/proc/self/exe"_s)).fileName();
    std::thread other([&] {
        QThread::msleep(300);
        QFile lock(path);
        if (lock.open(QIODevice::WriteOnly))
            lock.write(QByteArray::number(::getpid()) + '\n' + self.toUtf8() + '\n'
                       + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                       + QSysInfo::bootUniqueId() + '\n');
    });
    QElapsedTimer waited;
    waited.start();
    HomeLock lock(home);
    const HomeLock::Result result = lock.take();
    other.join();
    EXPECT_EQ(result, HomeLock::Result::HeldElsewhere);
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_EQ(lock.holder(), ::getpid());
}

// Runs the program as the account "nobody" (the test runs as root).
void runAsNobody(QProcess& program)
{
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    program.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
    });
}

// A lock file at the home's lock, made by hand, and what a start says of it.
struct LockFileCase {
    const char* name;
    enum Account {
        Self,            // the program runs as the test
        Nobody,          // it runs as another account: root only
        SelfUnlessRoot,  // as the test, or as "nobody" when the test runs as root
    } account;
    // Makes the lock file (and sets the home's rights) in the made home.
    std::function<void(const QString& home, bool asNobody)> make;
    QString said;  // the start of the refusal
    bool namesTheLockFile;
};

void PrintTo(const LockFileCase& c, std::ostream* os) { *os << c.name; }

const QString Unusable = u"이 사무실 폴더의 잠금 파일을 읽거나 바꿀 수 없습니다."_s;

// A process number that surely ran and ended.
qint64 deadProcess()
{
    QProcess gone;
    gone.start(u"/bin/true"_s, {});
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

void writeLock(const QString& home, qint64 pid, const QByteArray& computer, const QByteArray& machineId)
{
    QFile lock(home + u"/shipoffice.lock"_s);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nshipoffice\n" + computer + '\n' + machineId + '\n'
               + QSysInfo::bootUniqueId() + '\n');
}

void writeThisComputersLock(const QString& home, qint64 pid)
{
    writeLock(home, pid, QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId());
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class LockFileTest : public HomeLockTest, public ::testing::WithParamInterface<LockFileCase> { };

TEST_P(LockFileTest, IsReportedWithItsPathAndLeftAsItIs)
{
    const LockFileCase& c = GetParam();
    const bool root = ::geteuid() == 0;
    const bool asNobody
        = c.account == LockFileCase::Nobody || (c.account == LockFileCase::SelfUnlessRoot && root);
    if (c.account == LockFileCase::Nobody && !root)
        GTEST_SKIP() << "making a file of another account needs root";
    ASSERT_TRUE(QDir().mkpath(home));
    if (asNobody)
        setMode(dir.path(), 0755);  // so that "nobody" reaches the home
    c.make(home, asNobody);
    const QMap<QString, QString> before = snapshot(home);

    QProcess start;
    if (asNobody)
        runAsNobody(start);
    const bool started = programrun::start(start, QString::fromLocal8Bit(SHIPOFFICE_PROGRAM), home);
    const bool ended = started && start.waitForFinished(20000);
    if (asNobody && (!started || (ended && start.exitCode() == 126)))
        GTEST_SKIP() << "the program cannot be started as another account here";
    ASSERT_TRUE(ended);
    const QString said = QString::fromUtf8(start.readAllStandardError());
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(start.exitCode(), 1);
    EXPECT_TRUE(said.contains(u"shipoffice: "_s + c.said)) << said.toStdString();
    if (c.namesTheLockFile)
        EXPECT_TRUE(said.contains(u"잠금 파일: "_s + home + u"/shipoffice.lock"_s)) << said.toStdString();
    EXPECT_EQ(snapshot(home), before);
    setMode(home, 0755);  // for the temporary folder's removal
}

INSTANTIATE_TEST_SUITE_P(
    LockFiles, LockFileTest,
    ::testing::Values(
        LockFileCase{"Folder", LockFileCase::Self,
                     [](const QString& home, bool) { QDir().mkpath(home + u"/shipoffice.lock"_s); }, Unusable,
                     true},
        LockFileCase{"EmptyFile", LockFileCase::Self,
                     [](const QString& home, bool) {
                         QFile lock(home + u"/shipoffice.lock"_s);
                         ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
                     },
                     Unusable, true},
        LockFileCase{"ForeignFile", LockFileCase::Self,
                     [](const QString& home, bool) {
                         QFile lock(home + u"/shipoffice.lock"_s);
                         ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
                         lock.write("backup of 2026-12-12\n");
                     },
                     Unusable, true},
        // Read-only to the program: root reads and writes anywhere, so as
        // root the program runs as "nobody" in a home of root's.
        LockFileCase{"DeadProgramsLockInAReadOnlyHome", LockFileCase::SelfUnlessRoot,
                     [](const QString& home, bool asNobody) {
                         writeThisComputersLock(home, deadProcess());
                         setMode(home, asNobody ? 0755 : 0555);
                     },
                     Unusable, true},
        // The home is the program's to write, the lock file is not.
        LockFileCase{"DeadProgramsLockOfAnotherAccount", LockFileCase::Nobody,
                     [](const QString& home, bool) {
                         writeThisComputersLock(home, deadProcess());
                         setMode(home, 0777);
                     },
                     Unusable, true},
        LockFileCase{"LockOfAProgramOnAnotherComputer", LockFileCase::Self,
                     [](const QString& home, bool) {
                         writeLock(home, 4242, "office-pc-2", "00000000000000000000000000000002");
                     },
                     u"다른 컴퓨터(office-pc-2)의 프로그램이 이 사무실 폴더를 잠갔습니다."_s, true}),
    [](const ::testing::TestParamInfo<LockFileCase>& info) { return std::string(info.param.name); });

// A program of another account holds the home: its lock cannot be read as
// that program's, but it is held, so the start says so.
TEST_F(HomeLockTest, ARunningProgramOfAnotherAccountIsARunningProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting the program as another account needs root";
    setMode(dir.path(), 0755);
    QProcess first;
    start(first);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(home + u"/c/cha.dat"_s); }));
    setMode(home, 0777);
    const QMap<QString, QString> before = snapshot(home);

    QProcess second;
    runAsNobody(second);
    if (!programrun::start(second, QString::fromLocal8Bit(SHIPOFFICE_PROGRAM), home)
        || (second.waitForFinished(20000) && second.exitCode() == 126)) {
        stop(first);
        GTEST_SKIP() << "the program cannot be started as another account here";
    }
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(said.contains(AlreadyRunning)) << said.toStdString();
    EXPECT_EQ(snapshot(home), before);
    stop(first);
}

}  // namespace
