#include "platform/home_lock.h"

#include "platform/dialogs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a lock file of QLockFile says, one item a line: the process number,
// the program's file name, the computer's name, its machine id and its boot id.
struct LockOwner {
    qint64 pid = 0;
    QString program, computer;
    QByteArray machineId, bootId;
};

std::optional<LockOwner> ownerOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    LockOwner owner;
    bool number = false;
    owner.pid = lines.value(0).toLongLong(&number);
    if (!number || owner.pid <= 0 || owner.pid > std::numeric_limits<pid_t>::max() || lines.size() < 2)
        return std::nullopt;
    owner.program = QString::fromUtf8(lines.value(1));
    owner.computer = QString::fromUtf8(lines.value(2));
    owner.machineId = lines.value(3);
    owner.bootId = lines.value(4);
    return owner;
}

// Whether the lock names this computer, as QLockFile decides it: by the
// machine id where both are known, else by the computer's name.
bool isThisComputer(const LockOwner& owner)
{
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!owner.machineId.isEmpty() && !ours.isEmpty())
        return owner.machineId == ours;
    return owner.computer.isEmpty() || owner.computer == QSysInfo::machineHostName();
}

// Whether the process the lock names runs as that program since this boot.
// nullopt: it exists but belongs to another account, whose program cannot be
// seen.
std::optional<bool> ownerRuns(const LockOwner& owner)
{
    if (!owner.bootId.isEmpty() && owner.bootId != QSysInfo::bootUniqueId())
        return false;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno == ESRCH)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%lld/exe", static_cast<long long>(owner.pid));
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return std::nullopt;
    QByteArray exe(target, n);
    if (exe.endsWith(" (deleted)"))
        exe.chop(10);
    // Another program may have got the number since.
    return QFileInfo(QFile::decodeName(exe)).fileName() == owner.program;
}

// Whether a program holds the lock file open with its lock (QLockFile keeps
// an exclusive flock on it as long as it holds it). nullopt: it cannot be
// opened to look.
std::optional<bool> lockHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // releases the shared lock when it was taken
    return held;
}

// A computer's name as it may be shown: printable characters only.
QString shownName(const QString& name)
{
    QString shown;
    for (const QChar c : name) {
        if (c.isPrint())
            shown += c;
    }
    return shown.left(64);
}

}  // namespace

HomeLock::HomeLock(const QString& home) : home_(home), lock_(home + u"/shipoffice.lock"_s)
{
    // The lock lasts as long as the program: its age says nothing.
    lock_.setStaleLockTime(0);
}

HomeLock::Result HomeLock::take()
{
    if (!QDir().mkpath(home_))
        return Result::Failed;
    // A program starting at the same moment leaves the lock file empty for
    // an instant after making it, or is taking over a dead program's lock:
    // only a lock that stays unreadable or dead this long is unusable.
    const QDeadlineTimer patience(1000);
    for (;;) {
        if (lock_.tryLock(0))
            return Result::Taken;
        if (lock_.error() != QLockFile::LockFailedError)
            return Result::Failed;
        const QFileInfo file(path());
        if (file.exists() && !file.isFile())
            return Result::Unusable;
        if (file.exists()) {
            const std::optional<LockOwner> owner = ownerOf(path());
            if (owner && !isThisComputer(*owner)) {
                otherComputer_ = shownName(owner->computer);
                return Result::OtherComputer;
            }
            if (lockHeld(path()) == true || (owner && ownerRuns(*owner) == true))
                return Result::HeldElsewhere;
        }
        if (patience.hasExpired())
            return Result::Unusable;
        QThread::msleep(20);
    }
}

qint64 HomeLock::holder() const
{
    qint64 pid = 0;
    QString host, app;
    return lock_.getLockInfo(&pid, &host, &app) ? pid : 0;
}

QString HomeLock::refusalText(Result result) const
{
    switch (result) {
    case Result::HeldElsewhere:
        return u"이 사무실 폴더의 프로그램이 이미 실행 중입니다. "_s + CR2
            + u"실행 중인 프로그램에서 작업하시기 바랍니다."_s + CR2;
    case Result::OtherComputer:
        return u"다른 컴퓨터("_s + otherComputer_ + u")의 프로그램이 이 사무실 폴더를 잠갔습니다. "_s + CR2
            + u"그 컴퓨터에서 작업하시기 바랍니다. 그 프로그램이 실행 중이 아닌 것이 확실하면 "_s
            + u"잠금 파일을 직접 삭제한 뒤 다시 시작하시기 바랍니다."_s + CR2 + u"잠금 파일: "_s + path()
            + CR2;
    case Result::Unusable:
        return u"이 사무실 폴더의 잠금 파일을 읽거나 바꿀 수 없습니다. "_s + CR2
            + u"실행 중인 프로그램이 없는 것을 확인한 뒤 잠금 파일을 직접 삭제하고 "_s
            + u"다시 시작하시기 바랍니다."_s + CR2 + u"잠금 파일: "_s + path() + CR2;
    case Result::Taken:
    case Result::Failed: break;
    }
    return u"사무실 폴더에 잠금 파일을 만들 수 없습니다. "_s + CR2
        + u"폴더와 사용 권한을 확인하시기 바랍니다."_s + CR2;
}

QString HomeLock::refusalTitle(Result result)
{
    switch (result) {
    case Result::HeldElsewhere:
    case Result::OtherComputer: return u"중복 실행 메세지"_s;
    case Result::Unusable: return u"잠금 파일 ERROR"_s;
    case Result::Taken:
    case Result::Failed: break;
    }
    return u"사무실 폴더 ERROR"_s;
}
