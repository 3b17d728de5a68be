/*
 * Gives each test a temporary home folder and points SHIPOFFICE_HOME at it for the object's
 * lifetime, restoring or unsetting the old value on destruction. The file helpers map
 * Windows-style paths to host paths through MachinePaths. Construction throws if the temporary
 * folder cannot be made.
 */
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <stdexcept>

TempMachine::TempMachine()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    // A test's child process works on the machine of the test that started it.
    const QString given = qEnvironmentVariable("SHIPOFFICE_TEST_HOME");
    // When SHIPOFFICE_TEST_HOME is given, it becomes home, though dir_ is still created.
    home_ = given.isEmpty() ? dir_.path() : given;
    // The old value is read before it is overwritten, so the destructor can put it back.
    hadHome_ = qEnvironmentVariableIsSet("SHIPOFFICE_HOME");
    savedHome_ = qgetenv("SHIPOFFICE_HOME");
    qputenv("SHIPOFFICE_HOME", QFile::encodeName(home_));
    QDir().mkpath(home_ + QStringLiteral("/c/zir"));
}

TempMachine::~TempMachine()
{
    if (hadHome_)
        qputenv("SHIPOFFICE_HOME", savedHome_);
    else
        qunsetenv("SHIPOFFICE_HOME");
}

void TempMachine::writeFile(const QString& windowsPath, const QByteArray& bytes) const
{
    const QString path = host(windowsPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write throws just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray TempMachine::readFile(const QString& windowsPath) const
{
    QFile file(host(windowsPath));
    // A missing file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempMachine::exists(const QString& windowsPath) const { return QFileInfo::exists(host(windowsPath)); }

void TempMachine::setSetting(const QString& key, const QString& value) const
{
    QSettings ini(paths().settingsFile(), QSettings::IniFormat);
    ini.setValue(key, value);
    // Synced at once so the program reading the file sees the key.
    ini.sync();
}
