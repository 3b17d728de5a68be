#pragma once
// Small checks of file operations shared by the file tests.
#include "platform/file_error.h"
#include "platform/files.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

namespace filechecks {

// Runs the call and returns the error number it threw (0 when none).
template <typename F>
int errorOf(F&& call)
{
    try {
        call();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// The file's bytes; empty when it cannot be read.
inline QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, the folder and everything below it act as on a disk
// mounted read-only (files::refuseWritesForTesting): root, as the tests run,
// writes through a folder's permissions.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& hostFolder) { files::refuseWritesForTesting(hostFolder); }
    ~ReadOnlyFolder() { files::refuseWritesForTesting({}); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

// Every file and folder below the folder, hidden ones too, by its path
// relative to it: a file's bytes, a folder's name with "/" and no bytes.
// Equal trees: nothing was made, changed or removed below it.
inline QMap<QString, QByteArray> treeContents(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = root.relativeFilePath(info.filePath());
        if (info.isDir())
            tree.insert(name + u'/', {});
        else
            tree.insert(name, contents(info.filePath()));
    }
    return tree;
}

// While it lives, the folder, its folders and its files have no write
// permission, as the clerk's account finds a folder it may only read, and
// (root, as the tests run, writes through permissions) every write below it
// is refused as ReadOnlyFolder refuses it. The permissions are put back after.
class ReadOnlyTree {
public:
    explicit ReadOnlyTree(const QString& hostFolder) : refused_(hostFolder)
    {
        const auto take = [this](const QString& path) {
            const QFileDevice::Permissions was = QFile::permissions(path);
            held_.append({path, was});
            QFile::setPermissions(path,
                                  was
                                      & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                          | QFileDevice::WriteGroup | QFileDevice::WriteOther));
        };
        QDirIterator it(hostFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList below;
        while (it.hasNext())
            below.append(it.next());
        for (const QString& path : below)
            take(path);
        take(hostFolder);
    }
    ~ReadOnlyTree()
    {
        for (auto it = held_.crbegin(); it != held_.crend(); ++it)
            QFile::setPermissions(it->first, it->second);
    }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

private:
    ReadOnlyFolder refused_;
    QList<std::pair<QString, QFileDevice::Permissions>> held_;
};

}  // namespace filechecks
