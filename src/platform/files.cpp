#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace {

QString parentOf(const QString& hostPath) { return QFileInfo(hostPath).absolutePath(); }

bool parentMissing(const QString& hostPath) { return !QFileInfo(parentOf(hostPath)).isDir(); }

// The original's number for a failed system call, from errno.
int numberFromErrno(int e, int fallback)
{
    switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return err::DiskFull;
    case EIO: return err::DeviceIO;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return err::DiskNotReady;
    case EISDIR:
    case EBUSY:
    case EEXIST:
    case ENAMETOOLONG: return err::PathFileAccess;
    default: return fallback;
    }
}

[[noreturn]] void fail(const QFile& file) { throw AppError(files::errorNumber(file)); }

void writeAll(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size())
        fail(file);
}

// Opens a file for writing with the usual checks: a missing folder is 76,
// a folder in the file's place 75.
void openForWriting(QFile& file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
    if (parentMissing(path))
        throw AppError(err::PathNotFound);
    if (QFileInfo(path).isDir())
        throw AppError(err::PathFileAccess);
    errno = 0;
    if (!file.open(mode))
        fail(file);
}

void openForReading(QFile& file)
{
    const QString path = file.fileName();
    if (parentMissing(path))
        throw AppError(err::PathNotFound);
    if (!QFileInfo::exists(path))
        throw AppError(err::FileNotFound);
    if (QFileInfo(path).isDir())
        throw AppError(err::PathFileAccess);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        fail(file);
}

// Opens the file in the mode, writes the bytes and flushes them, each failure
// as its error number.
void writeOpened(const QString& hostPath, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(hostPath);
    openForWriting(file, mode);
    writeAll(file, bytes);
    if (!file.flush())
        fail(file);
    file.close();
}

}  // namespace

RandomFile::RandomFile(const QString& hostPath) : path_(hostPath), file_(std::make_unique<QFile>(hostPath))
{
    openForWriting(*file_, QIODevice::ReadWrite);
}

RandomFile::~RandomFile() = default;

qint64 RandomFile::length() const { return file_->size(); }

QByteArray RandomFile::read(qint64 offset, qint64 len)
{
    if (offset < 0 || len < 0)
        throw AppError(err::BadRecordNumber);
    if (offset >= file_->size() || len == 0)
        return {};
    errno = 0;
    if (!file_->seek(offset))
        fail(*file_);
    QByteArray bytes = file_->read(len);
    if (bytes.isNull() && file_->error() != QFileDevice::NoError)
        fail(*file_);
    return bytes;
}

void RandomFile::write(qint64 offset, const QByteArray& bytes)
{
    if (offset < 0)
        throw AppError(err::BadRecordNumber);
    const qint64 end = file_->size();
    errno = 0;
    if (offset > end) {
        if (!file_->seek(end))
            fail(*file_);
        writeAll(*file_, QByteArray(offset - end, ' '));
    } else if (!file_->seek(offset)) {
        fail(*file_);
    }
    writeAll(*file_, bytes);
    if (!file_->flush())
        fail(*file_);
}

namespace files {

bool exists(const QString& hostPath) { return QFileInfo(hostPath).isFile(); }

bool folderExists(const QString& hostPath) { return QFileInfo(hostPath).isDir(); }

qint64 length(const QString& hostPath)
{
    if (parentMissing(hostPath))
        throw AppError(err::PathNotFound);
    const QFileInfo info(hostPath);
    if (!info.exists())
        throw AppError(err::FileNotFound);
    return info.size();
}

QByteArray readAll(const QString& hostPath)
{
    QFile file(hostPath);
    openForReading(file);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file);
    return bytes;
}

void copy(const QString& from, const QString& to)
{
    const QByteArray bytes = readAll(from);
    writeWhole(to, bytes);
}

void remove(const QString& hostPath)
{
    if (parentMissing(hostPath))
        throw AppError(err::PathNotFound);
    const QFileInfo info(hostPath);
    if (!info.exists() && !info.isSymLink())
        throw AppError(err::FileNotFound);
    if (info.isDir())
        throw AppError(err::PathFileAccess);
    QFile file(hostPath);
    errno = 0;
    if (!file.remove())
        fail(file);
}

void makeFolder(const QString& hostPath)
{
    QString path = hostPath;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (parentMissing(path))
        throw AppError(err::PathNotFound);
    if (QFileInfo::exists(path))
        throw AppError(err::PathFileAccess);
    errno = 0;
    if (!QDir().mkdir(path))
        throw AppError(numberFromErrno(errno, err::PathFileAccess));
}

void writeWhole(const QString& hostPath, const QByteArray& bytes)
{
    if (parentMissing(hostPath))
        throw AppError(err::PathNotFound);
    if (QFileInfo(hostPath).isDir())
        throw AppError(err::PathFileAccess);
    QSaveFile file(hostPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(numberFromErrno(errno, err::PathFileAccess));
    if (file.write(bytes) != bytes.size()) {
        const int number = numberFromErrno(errno, err::DeviceIO);
        file.cancelWriting();
        throw AppError(number);
    }
    if (!file.commit())
        throw AppError(numberFromErrno(errno, err::DeviceIO));
}

void writeText(const QString& hostPath, const QByteArray& bytes)
{
    writeOpened(hostPath, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

void appendText(const QString& hostPath, const QByteArray& bytes)
{
    writeOpened(hostPath, bytes, QIODevice::WriteOnly | QIODevice::Append);
}

int errorNumber(const QFile& file)
{
    const int saved = errno;
    const QString path = file.fileName();
    switch (file.error()) {
    case QFileDevice::NoError: return numberFromErrno(saved, err::DeviceIO);
    case QFileDevice::OpenError:
        if (parentMissing(path))
            return err::PathNotFound;
        return numberFromErrno(saved, err::PathFileAccess);
    case QFileDevice::PermissionsError: return err::PermissionDenied;
    case QFileDevice::ResourceError: return numberFromErrno(saved, err::DiskFull);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError:
    case QFileDevice::CopyError: return numberFromErrno(saved, err::DeviceIO);
    }
    return err::DeviceIO;
}

}  // namespace files
