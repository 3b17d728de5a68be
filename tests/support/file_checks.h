#pragma once
// Small checks of file operations shared by the file tests.
#include "platform/file_error.h"
#include "platform/files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

}  // namespace filechecks
