#include "platform/home_lock.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

HomeLock::HomeLock(const QString& home) : home_(home), lock_(home + u"/shipoffice.lock"_s)
{
    // The lock lasts as long as the program: its age says nothing.
    lock_.setStaleLockTime(0);
}

HomeLock::Result HomeLock::take()
{
    if (!QDir().mkpath(home_))
        return Result::Failed;
    if (lock_.tryLock(0))
        return Result::Taken;
    return lock_.error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::Failed;
}

qint64 HomeLock::holder() const
{
    qint64 pid = 0;
    QString host, app;
    return lock_.getLockInfo(&pid, &host, &app) ? pid : 0;
}

QString HomeLock::refusalText(Result result)
{
    if (result == Result::HeldElsewhere) {
        return u"이 사무실 폴더의 프로그램이 이미 실행 중입니다. "_s + u"\r\r"_s
            + u"실행 중인 프로그램에서 작업하시기 바랍니다."_s + u"\r\r"_s;
    }
    return u"사무실 폴더에 잠금 파일을 만들 수 없습니다. "_s + u"\r\r"_s
        + u"폴더와 사용 권한을 확인하시기 바랍니다."_s + u"\r\r"_s;
}

QString HomeLock::refusalTitle(Result result)
{
    return result == Result::HeldElsewhere ? u"중복 실행 메세지"_s : u"사무실 폴더 ERROR"_s;
}
