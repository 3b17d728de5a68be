/*
 * Maps the office's drive-letter paths and device names to host paths under one home folder. The
 * constructor reads device overrides from the home's ini file. lookUp sends "a:" paths to the
 * floppy folder and every other drive letter to a folder of that letter in the home, matching
 * existing names regardless of case. While a ResolveScope lives, resolve keeps each answer and
 * reuses it for the same string.
 */
#include "platform/machine_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A relative setting (e.g. "lpt1.prn") names a file in the home folder.
QString settingPath(const QSettings& ini, const QString& key, const QString& home, const QString& fallback)
{
    // An absent or blank key gives the fallback. A relative value is joined to the home, so
    // "lpt1.prn" becomes <home>/lpt1.prn.
    const QString value = ini.value(key).toString().trimmed();
    if (value.isEmpty())
        return fallback;
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::cleanPath(home + u'/' + value);
}

// Splits a path given with "\" or "/" into its names, resolving "." and ".."
// the way a drive's paths resolve: ".." at the root of a drive stays there.
QStringList components(const QString& path)
{
    QStringList out;
    // Backslashes become slashes and empty parts are skipped, so "\\data\\x.dat" gives ["data",
    // "x.dat"].
    const QStringList parts = QString(path).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        const QString name = p.trimmed();
        if (name.isEmpty() || name == u"."_s)
            continue;
        if (name == u".."_s) {
            // A ".." with nothing before it is dropped: "\..\x" gives ["x"].
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(name);
    }
    return out;
}

// Appends each name to base; where the exact name does not exist, an existing
// entry that differs only in case is taken instead (the office's file system
// did not tell case apart).
QString joinMatchingCase(const QString& base, const QStringList& names)
{
    QString path = base;
    // parentExists tracks whether the path built so far exists. Once one name is missing, every
    // later name is appended exactly as given.
    bool parentExists = QFileInfo::exists(base);
    for (const QString& name : names) {
        QString candidate = path + u'/' + name;
        // Below a missing folder nothing exists: no look-up is needed.
        bool exists = parentExists && QFileInfo::exists(candidate);
        if (parentExists && !exists) {
            const QStringList entries
                = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                // The first entry whose name matches without regard to case wins, and its
                // existence decides the next step.
                if (e.compare(name, Qt::CaseInsensitive) == 0) {
                    candidate = path + u'/' + e;
                    exists = QFileInfo::exists(candidate);
                    break;
                }
            }
        }
        parentExists = exists;
        path = candidate;
    }
    return path;
}

bool isDeviceName(const QString& text, const QString& device)
{
    QString t = text.trimmed();
    // A trailing colon is ignored, so "LPT1:" and "lpt1" both name the printer.
    if (t.endsWith(u':'))
        t.chop(1);
    return t.compare(device, Qt::CaseInsensitive) == 0;
}

}  // namespace

MachinePaths::MachinePaths(QString home) : home_(QDir::cleanPath(std::move(home)))
{
    const QSettings ini(settingsFile(), QSettings::IniFormat);
    printer_ = settingPath(ini, u"devices/printer"_s, home_, home_ + u"/lpt1.prn"_s);
    com1_ = settingPath(ini, u"devices/com1"_s, home_, u"/dev/ttyS0"_s);
    com2_ = settingPath(ini, u"devices/com2"_s, home_, u"/dev/ttyS1"_s);
    floppy_ = settingPath(ini, u"devices/floppy"_s, home_, home_ + u"/a"_s);
}

QString MachinePaths::homeFromEnvironment()
{
    QString home = qEnvironmentVariable("SHIPOFFICE_HOME");
    if (home.trimmed().isEmpty()) {
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/shipoffice"_s;
    }
    return QDir(home).absolutePath();
}

MachinePaths MachinePaths::fromEnvironment()
{
    const QString home = homeFromEnvironment();
    // The machine's drive c: always exists, so "c:\btdir.dat" can be made.
    QDir().mkpath(home + u"/c"_s);
    return MachinePaths(home);
}

QString MachinePaths::settingsFile() const { return home_ + u"/shipoffice.ini"_s; }

MachinePaths::ResolveScope::ResolveScope(const MachinePaths& paths) : paths_(paths)
{
    // Scopes nest through this counter, and the cache is shared by all of them.
    ++paths_.resolved_.scopes;
}

MachinePaths::ResolveScope::~ResolveScope()
{
    // Only the outermost scope's end clears the cache.
    if (--paths_.resolved_.scopes == 0)
        paths_.resolved_.paths.clear();
}

QString MachinePaths::resolve(const QString& windowsPath) const
{
    // Without a scope no answer is kept, so each call looks at the disk again.
    if (resolved_.scopes == 0)
        return lookUp(windowsPath);
    auto it = resolved_.paths.constFind(windowsPath);
    if (it == resolved_.paths.cend())
        it = resolved_.paths.insert(windowsPath, lookUp(windowsPath));
    return it.value();
}

QString MachinePaths::lookUp(const QString& windowsPath) const
{
    const QString path = windowsPath.trimmed();
    if (isDeviceName(path, u"lpt1"_s) || isDeviceName(path, u"prn"_s))
        return printerPath();
    if (isDeviceName(path, u"com1"_s))
        return com1_;
    if (isDeviceName(path, u"com2"_s))
        return com2_;

    QString drive = u"c"_s;
    QString rest = path;
    // "A:\DATA\X.DAT" gives drive "a" and rest "\DATA\X.DAT". A path with no drive letter is taken
    // as drive c.
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter()) {
        drive = path.left(1).toLower();
        rest = path.mid(2);
    }
    const QStringList names = components(rest);
    if (drive == u"a"_s)
        return joinMatchingCase(floppy_, names);
    return joinMatchingCase(home_ + u'/' + drive, names);
}

QString MachinePaths::printerPath() const { return printer_; }

QString MachinePaths::serialDevice(int port) const
{
    if (port == 1)
        return com1_;
    if (port == 2)
        return com2_;
    // Ports other than 1 and 2 follow the host naming: port 3 gives /dev/ttyS2.
    return u"/dev/ttyS"_s + QString::number(port - 1);
}

QString MachinePaths::floppyFolder() const { return floppy_; }

// A floppy setting of "a" is cleaned to the same path, so it also answers true.
bool MachinePaths::floppyIsHomeFolder() const { return floppy_ == home_ + u"/a"_s; }
