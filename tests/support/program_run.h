#pragma once
// Runs the built program itself (a test names it SHIPOFFICE_PROGRAM) on a
// home of the test's, without a window system, and looks at what it left
// in the home.
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <functional>

namespace programrun {

// Every file and folder below the home, with its size, time and content.
inline QMap<QString, QString> snapshot(const QString& home)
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

// Polls until done() holds; false when `ms` pass first.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Starts the program on the home with these arguments, without a window
// system (or on the given Qt platform plugin).
inline bool start(QProcess& program, const QString& path, const QString& home, const QStringList& args = {},
                  const QString& platform = QStringLiteral("offscreen"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SHIPOFFICE_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    program.setProcessEnvironment(env);
    program.start(path, args);
    return program.waitForStarted();
}

struct Finished {
    bool ended = false;  // it ended by itself within the time
    int exitCode = -1;
    QByteArray out, err;
};

// Runs the program to its end (20 s at most) with these arguments, giving it
// `input` on its standard input; a program still running then is killed.
inline Finished run(const QString& path, const QString& home, const QStringList& args,
                    const QByteArray& input = {}, const QString& platform = QStringLiteral("offscreen"))
{
    QProcess program;
    Finished result;
    if (!start(program, path, home, args, platform))
        return result;
    program.write(input);
    program.closeWriteChannel();
    result.ended = program.waitForFinished(20000) && program.exitStatus() == QProcess::NormalExit;
    if (!result.ended) {
        program.kill();
        program.waitForFinished();
    }
    result.exitCode = program.exitCode();
    result.out = program.readAllStandardOutput();
    result.err = program.readAllStandardError();
    return result;
}

}  // namespace programrun
