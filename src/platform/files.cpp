/*
 * Wraps file and folder operations so that a failure throws AppError with the office's error
 * number. The number comes from checking the path first (a missing folder is 76, a missing file
 * 53, a folder in the file's place 75), and otherwise from errno or from QFile's error. Whole-file
 * saves go through a temporary file that is synced and then renamed over the target, after which
 * the folder is synced. Shared test switches reach the write and sync paths through these helpers:
 * a byte budget for writes, a refused folder, and failing or observed syncs. RandomFile keeps one
 * QFile open read-write for access at byte offsets.
 */
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString parentOf(const QString& hostPath) { return QFileInfo(hostPath).absolutePath(); }

bool parentMissing(const QString& hostPath) { return !QFileInfo(parentOf(hostPath)).isDir(); }

// The office's error number for a failed system call, from errno.
int numberFromErrno(int e, int fallback)
{
    // Several errno values share one number: any refusal is 70, any kind of out-of-space 61, and a
    // missing or unready device 71.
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
    // Any other errno, 0 included, takes the caller's fallback.
    default: return fallback;
    }
}

[[noreturn]] void fail(const QFile& file) { throw AppError(files::errorNumber(file)); }

// Bytes the program may still write (limitWritesForTesting); -1: no limit.
std::atomic<qint64> writeLimit{-1};

// How many of `wanted` bytes may be written now; takes them off the limit.
qint64 allowedBytes(qint64 wanted)
{
    qint64 left = writeLimit.load();
    // Worked: with 10 bytes left and 25 wanted, 10 are granted and the limit drops to 0, so every
    // later call is granted 0. compare_exchange_weak reloads left when another thread changed it
    // first, and the loop retries with the new value.
    while (left >= 0) {
        const qint64 granted = std::min(left, wanted);
        if (writeLimit.compare_exchange_weak(left, left - granted))
            return granted;
    }
    return wanted;
}

void writeAll(QFile& file, const QByteArray& bytes)
{
    const qint64 allowed = allowedBytes(bytes.size());
    // Fewer bytes than allowed were written, so QFile's own error gives the number.
    if (file.write(bytes.first(allowed)) != allowed)
        fail(file);
    // Bytes were cut by the limit: what was written is flushed first, then the write fails as a
    // full disk (61).
    if (allowed < bytes.size()) {
        file.flush();
        throw AppError(err::DiskFull);
    }
}

// Writes every byte to the descriptor; a failure throws its error number.
void writeAll(int fd, const QByteArray& bytes)
{
    const qint64 allowed = allowedBytes(bytes.size());
    qint64 done = 0;
    while (done < allowed) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(allowed - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a full disk; a negative result uses its errno, with
        // DeviceIO as the fallback.
        if (n <= 0)
            throw AppError(numberFromErrno(n < 0 ? errno : ENOSPC, err::DeviceIO));
        done += n;
    }
    if (allowed < bytes.size())
        throw AppError(err::DiskFull);
}

// Whether the syncs are skipped (skipSyncsForTesting).
std::atomic<bool> syncsSkipped{false};

// fsync, or fdatasync when only the data is wanted; 0 at once while the syncs are skipped.
int syncDescriptor(int fd, bool dataOnly)
{
    if (syncsSkipped.load())
        return 0;
    // fdatasync skips metadata such as times when only the bytes matter.
    return dataOnly ? ::fdatasync(fd) : ::fsync(fd);
}

// What observeSyncsForTesting was given.
std::function<void(const QString&)>& syncObserver()
{
    static std::function<void(const QString&)> seen;
    return seen;
}

// What failSyncsForTesting was given.
std::function<bool(const QString&)>& syncFailure()
{
    static std::function<bool(const QString&)> fails;
    return fails;
}

// Whether a sync of the file is to fail as a device error would (tests).
bool syncRefused(const QString& hostPath)
{
    const auto& fails = syncFailure();
    if (fails && fails(hostPath)) {
        // Sets EIO so that the caller's numberFromErrno reports a device error (57), as a real
        // failed sync would.
        errno = EIO;
        return true;
    }
    return false;
}

void synced(const QString& hostPath)
{
    if (syncObserver())
        syncObserver()(hostPath);
}

// The folder refuseWritesForTesting named, cleaned; empty: none.
QString& refusedFolder()
{
    static QString folder;
    return folder;
}

// Whether a write at the path is refused as on a read-only disk (tests).
bool writeRefused(const QString& hostPath)
{
    const QString& folder = refusedFolder();
    if (folder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QFileInfo(hostPath).absoluteFilePath());
    // The '/' keeps a sibling such as /data/ab outside a refused /data/a.
    return path == folder || path.startsWith(folder + u'/');
}

void checkWriteAllowed(const QString& hostPath)
{
    if (writeRefused(hostPath))
        throw AppError(err::PermissionDenied);
}

// The file a save of hostPath replaces: a symbolic link's target, so the link stays.
QString replacedFile(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    // symLinkTarget is absolute, so the temporary file and the rename land beside the real file
    // and the link itself stays in place.
    return info.isSymLink() ? info.symLinkTarget() : hostPath;
}

// Opens a file for writing with the usual checks: a missing folder is 76,
// a folder in the file's place 75.
void openForWriting(QFile& file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
    // The path checks come first, so a missing folder or a folder in the file's place gets its own
    // number instead of a generic open failure.
    if (parentMissing(path))
        throw AppError(err::PathNotFound);
    if (QFileInfo(path).isDir())
        throw AppError(err::PathFileAccess);
    checkWriteAllowed(path);
    // Cleared so that errorNumber reads errno from this open and not from an earlier call.
    errno = 0;
    if (!file.open(mode))
        fail(file);
}

// A path with nothing there reads as no bytes, unless a file stands in the
// place of a folder on it (76).
void nothingThere(const QString& hostPath)
{
    QFileInfo above(parentOf(hostPath));
    // Walks up to the nearest existing ancestor, and isRoot stops the walk at the root. Worked:
    // for /a/f/x/y where /a/f is a file, /a/f/x is missing and /a/f exists but is no folder, so
    // the result is 76.
    while (!above.exists() && !above.isRoot())
        above = QFileInfo(above.absolutePath());
    if (!above.isDir())
        throw AppError(err::PathNotFound);
}

void openForReading(QFile& file)
{
    const QString path = file.fileName();
    if (parentMissing(path))
        throw AppError(err::PathNotFound);
    // A missing file is reported as 53 only once its folder is known to exist; otherwise it is 76.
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
    // The flush is checked before closing, so the bytes have reached the system when the call
    // returns; they are not synced to disk.
    file.close();
}

}  // namespace

RandomFile::RandomFile(const QString& hostPath) : path_(hostPath), file_(std::make_unique<QFile>(hostPath))
{
    // ReadWrite creates a missing file and keeps the bytes of an existing one; the same checks as
    // for any write apply.
    openForWriting(*file_, QIODevice::ReadWrite);
}

RandomFile::~RandomFile() = default;

qint64 RandomFile::length() const { return file_->size(); }

QByteArray RandomFile::read(qint64 offset, qint64 len)
{
    if (offset < 0 || len < 0)
        throw AppError(err::BadRecordNumber);
    // Reading at or past the end gives no bytes rather than an error; the read below may return
    // fewer than len bytes where the file ends first.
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
    // Writing past the end first fills the gap with blanks. Worked: with a 100-byte file, a write
    // at 120 puts 20 blanks at 100 to 119 and then the bytes from 120.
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

QByteArray readIfPresent(const QString& hostPath)
{
    // Nothing at the path reads as no bytes; only a file standing where a folder should be throws.
    if (!QFileInfo::exists(hostPath)) {
        nothingThere(hostPath);
        return {};
    }
    return readAll(hostPath);
}

QByteArray readAt(const QString& hostPath, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0)
        throw AppError(err::BadRecordNumber);
    errno = 0;
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT goes through nothingThere, so a missing file gives no bytes but a file in a
        // folder's place still throws 76.
        if (errno != ENOENT)
            throw AppError(numberFromErrno(errno, err::PathFileAccess));
        nothingThere(hostPath);
        return {};
    }
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 got = 0;
    int failed = 0;
    // one read; another only where the system hands over fewer bytes than asked
    while (got < length) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(length - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        // n == 0 is the end of the file: the loop stops with no error, and the bytes are cut to
        // what was read.
        if (n <= 0) {
            failed = n < 0 ? errno : 0;  // a folder in the file's place fails here (EISDIR)
            break;
        }
        got += n;
    }
    ::close(fd);
    if (failed != 0)
        throw AppError(numberFromErrno(failed, err::DeviceIO));
    bytes.truncate(got);
    return bytes;
}

bool writable(const QString& hostPath)
{
    if (writeRefused(hostPath))
        return false;
    // A folder needs search as well as write permission to take a new entry; AT_EACCESS checks
    // with the effective user and group.
    const int mode = QFileInfo(hostPath).isDir() ? W_OK | X_OK : W_OK;
    return ::faccessat(AT_FDCWD, QFile::encodeName(hostPath).constData(), mode, AT_EACCESS) == 0;
}

void copy(const QString& from, const QString& to)
{
    const QByteArray bytes = readAll(from);
    // writeWhole saves the copy through a temporary file, so the target is either replaced whole
    // or left as it was.
    writeWhole(to, bytes);
}

void remove(const QString& hostPath)
{
    if (parentMissing(hostPath))
        throw AppError(err::PathNotFound);
    const QFileInfo info(hostPath);
    // A dangling symbolic link does not exist for QFileInfo but can still be removed, so it passes
    // this check.
    if (!info.exists() && !info.isSymLink())
        throw AppError(err::FileNotFound);
    if (info.isDir())
        throw AppError(err::PathFileAccess);
    checkWriteAllowed(hostPath);
    QFile file(hostPath);
    errno = 0;
    if (!file.remove())
        fail(file);
}

void makeFolder(const QString& hostPath)
{
    QString path = hostPath;
    // Trailing slashes are dropped so the parent and existence checks see the folder itself; a
    // lone "/" is kept.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (parentMissing(path))
        throw AppError(err::PathNotFound);
    if (QFileInfo::exists(path))
        throw AppError(err::PathFileAccess);
    checkWriteAllowed(path);
    errno = 0;
    if (!QDir().mkdir(path))
        throw AppError(numberFromErrno(errno, err::PathFileAccess));
}

QString temporaryPathFor(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    // Worked: /home/x/data.dat gives /home/x/.data.dat.tmp, in the same folder, so the later
    // rename stays on one file system.
    return info.absolutePath() + u"/."_s + info.fileName() + u".tmp"_s;
}

void writeWhole(const QString& hostPath, const QByteArray& bytes)
{
    if (parentMissing(hostPath))
        throw AppError(err::PathNotFound);
    if (QFileInfo(hostPath).isDir())
        throw AppError(err::PathFileAccess);
    const QString target = replacedFile(hostPath);
    checkWriteAllowed(target);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray tempName = QFile::encodeName(temporaryPathFor(target));

    // A leftover of an interrupted save is truncated and written over; the
    // new file keeps the permissions of the one it replaces.
    errno = 0;
    // O_NOFOLLOW makes the open fail when the temporary name is a symbolic link, so the bytes
    // never go anywhere else.
    int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        throw AppError(numberFromErrno(errno, err::PathFileAccess));
    try {
        struct stat old { };
        // fchmod sets the old mode exactly, which the 0666 create mode would otherwise leave to
        // the umask; a new target keeps the mode the umask gives.
        if (::stat(targetName.constData(), &old) == 0)
            ::fchmod(fd, old.st_mode & 07777);
        writeAll(fd, bytes);
        // The bytes reach the disk before the rename, so a crash leaves under the target name
        // either the old file or the whole new one.
        if (syncRefused(target) || syncDescriptor(fd, false) != 0)
            throw AppError(numberFromErrno(errno, err::DeviceIO));
        synced(target);  // its new bytes, still under the temporary name
        const int closed = ::close(fd);
        // Marked closed before the check, so the catch block does not close it a second time.
        fd = -1;
        if (closed != 0)
            throw AppError(numberFromErrno(errno, err::DeviceIO));
        if (::rename(tempName.constData(), targetName.constData()) != 0)
            throw AppError(numberFromErrno(errno, err::PathFileAccess));
    } catch (...) {
        // On any failure the temporary file is removed and the target is left untouched.
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempName.constData());
        throw;
    }
    // Syncing the folder makes the rename itself durable; a folder that cannot be opened is
    // skipped without an error.
    files::syncFolder(parentOf(target));
}

void rename(const QString& from, const QString& to)
{
    if (parentMissing(from) || parentMissing(to))
        throw AppError(err::PathNotFound);
    checkWriteAllowed(from);
    checkWriteAllowed(to);
    errno = 0;
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw AppError(numberFromErrno(errno, err::PathFileAccess));
    files::syncFolder(parentOf(to));
}

void renameKeeping(const QString& from, const QString& to)
{
    if (parentMissing(from) || parentMissing(to))
        throw AppError(err::PathNotFound);
    checkWriteAllowed(from);
    checkWriteAllowed(to);
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    errno = 0;
    // RENAME_NOREPLACE fails with EEXIST when the destination exists, which comes out as 75. In
    // every branch the thrown number comes from the errno of whichever call failed: renameat2,
    // link or unlink.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        // A file system that cannot rename so: a second name, then the first one gone.
        if ((errno != EINVAL && errno != ENOSYS) || ::link(source.constData(), target.constData()) != 0
            || ::unlink(source.constData()) != 0)
            throw AppError(numberFromErrno(errno, err::PathFileAccess));
    }
    files::syncFolder(parentOf(to));
}

void linkKeeping(const QString& from, const QString& to)
{
    if (parentMissing(from) || parentMissing(to))
        throw AppError(err::PathNotFound);
    checkWriteAllowed(to);
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    errno = 0;
    // A hard link gives the file a second name without copying; it also fails when the destination
    // exists, which keeps that file.
    if (::link(source.constData(), target.constData()) != 0) {
        // Only a file system without hard links, or a pair of paths on different devices, falls
        // back to a copy; any other failure throws.
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV)
            throw AppError(numberFromErrno(errno, err::PathFileAccess));
        // No second names here: a copy, made only where no file of the name is.
        const QByteArray bytes = readAll(from);
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            throw AppError(numberFromErrno(errno, err::PathFileAccess));
        try {
            writeAll(fd, bytes);
            // Only the data is synced here; the folder sync at the end makes the new name durable.
            if (syncRefused(to) || syncDescriptor(fd, true) != 0)
                throw AppError(numberFromErrno(errno, err::DeviceIO));
        } catch (...) {
            ::close(fd);
            ::unlink(target.constData());
            throw;
        }
        ::close(fd);
        synced(to);
    }
    files::syncFolder(parentOf(to));
}

void writeText(const QString& hostPath, const QByteArray& bytes)
{
    // Unlike writeWhole, this truncates and writes in place, with no temporary file and no sync.
    writeOpened(hostPath, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

void appendText(const QString& hostPath, const QByteArray& bytes)
{
    writeOpened(hostPath, bytes, QIODevice::WriteOnly | QIODevice::Append);
}

void syncToDisk(const QString& hostPath)
{
    if (parentMissing(hostPath))
        throw AppError(err::PathNotFound);
    errno = 0;
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw AppError(numberFromErrno(errno, err::FileNotFound));
    const int done = syncRefused(hostPath) ? -1 : syncDescriptor(fd, true);
    // errno is saved before close, which may overwrite it.
    const int saved = errno;
    ::close(fd);
    if (done != 0)
        throw AppError(numberFromErrno(saved, err::DeviceIO));
    synced(hostPath);
}

void syncFolder(const QString& hostFolder)
{
    const int fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // A failed folder sync is not reported; only a successful one is passed to the observer.
    const int done = syncDescriptor(fd, false);
    ::close(fd);
    if (done == 0)
        synced(hostFolder);
}

int errorNumber(const QFile& file)
{
    // errno is saved first, since the calls below may change it.
    const int saved = errno;
    const QString path = file.fileName();
    switch (file.error()) {
    case QFileDevice::NoError: return numberFromErrno(saved, err::DeviceIO);
    case QFileDevice::OpenError:
        // An open that failed because the folder is missing is 76, whatever errno says.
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

Stamp stampOf(const QString& hostPath)
{
    struct stat st { };
    // A missing path, or anything other than a regular file, gives a default Stamp.
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // The time is in nanoseconds since the epoch: seconds × 10⁹ plus the nanosecond part.
    return {true, static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

void limitWritesForTesting(qint64 bytes) { writeLimit = bytes < 0 ? -1 : bytes; }

void failSyncsForTesting(std::function<bool(const QString& hostPath)> fails)
{
    syncFailure() = std::move(fails);
}

void observeSyncsForTesting(std::function<void(const QString& hostPath)> seen)
{
    syncObserver() = std::move(seen);
}

void skipSyncsForTesting(bool skip) { syncsSkipped = skip; }

void refuseWritesForTesting(const QString& hostFolder)
{
    // Stored cleaned and absolute, in the same form that writeRefused compares against; an empty
    // folder clears the refusal.
    refusedFolder()
        = hostFolder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
}

}  // namespace files
