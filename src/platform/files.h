#pragma once
// Byte-level file services. Every failure throws AppError with the office's
// number: 76 for a missing folder, 53 for a missing file, and so on.
#include "platform/file_error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

// A random-access file opened for reading and writing, created when missing.
// Open for one operation only (RAII).
class RandomFile {
public:
    explicit RandomFile(const QString& hostPath);  // throws 76 when the folder is missing
    ~RandomFile();
    RandomFile(const RandomFile&) = delete;
    RandomFile& operator=(const RandomFile&) = delete;

    qint64 length() const;
    // Reads up to len bytes at offset; what lies past the end is not returned.
    QByteArray read(qint64 offset, qint64 len);
    // Writes at offset; a gap between the end and offset is filled with blanks (0x20).
    void write(qint64 offset, const QByteArray& bytes);
    const QString& path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QFile> file_;
};

namespace files {
bool exists(const QString& hostPath);
bool folderExists(const QString& hostPath);
qint64 length(const QString& hostPath);       // 53 when missing
QByteArray readAll(const QString& hostPath);  // 53 when missing
// The file's bytes, read without asking for write access: a missing file, or
// a missing folder on its path, gives none and nothing is made. Other
// failures throw as readAll's do (76 for a file in the place of a folder on
// the path, 75 for a folder in the file's place).
QByteArray readIfPresent(const QString& hostPath);
// Up to `length` bytes of the file at `offset`, by one positioned read and
// without asking for write access or reading the rest of the file: fewer
// where the file ends, none beyond it. A missing file reads as
// readIfPresent's (nothing, and nothing is made); other failures throw as
// readAll's do. A negative offset or length fails with 63.
QByteArray readAt(const QString& hostPath, qint64 offset, qint64 length);
// Whether the program may write the file, or make, replace and remove files
// in the folder, as the system answers without anything being written
// (access(2)): false for a missing one, on a read-only file system, or
// without permission.
bool writable(const QString& hostPath);
void copy(const QString& from, const QString& to);  // 53 / 76; replaces the target
void remove(const QString& hostPath);               // 53 when missing
void makeFolder(const QString& hostPath);           // 76 when the parent is missing, 75 when it exists
// Replaces the whole file in one rename: the bytes go to a temporary file
// beside it (temporaryPathFor), which is synced to disk and renamed over the
// file; the folder is synced after the rename. A crash or a failure at any
// point leaves the old file or the new one, never a mix; a temporary file
// left by a crash is replaced by the next save of the same file.
void writeWhole(const QString& hostPath, const QByteArray& bytes);
// The temporary file writeWhole uses for hostPath: a hidden name in the same
// folder ending in ".tmp", which no data-file name matches.
QString temporaryPathFor(const QString& hostPath);
// Renames a file or folder, replacing a file of the new name; the folder is
// synced after it.
void rename(const QString& from, const QString& to);
// Renames a file, never over another: 75 when a file or folder of the new
// name is there. The folder is synced after it.
void renameKeeping(const QString& from, const QString& to);
// Gives a file a second name in its folder, never over another (75 when a
// file or folder of that name is there), and syncs the folder: the file keeps
// its first name until a save replaces it. A file system without second names
// gets a synced copy under the new name.
void linkKeeping(const QString& from, const QString& to);
// Text files: truncate-and-write, and append. Lines are written as given.
void writeText(const QString& hostPath, const QByteArray& bytes);
void appendText(const QString& hostPath, const QByteArray& bytes);
// Makes what was written to the file (through any handle) reach the disk
// before it returns (fdatasync); 53 when missing.
void syncToDisk(const QString& hostPath);
// Makes the folder's entries reach the disk: a file made, renamed or deleted
// in it stays so after a power cut. File systems that cannot sync a folder
// are left as they are.
void syncFolder(const QString& hostFolder);
// Maps a QFileDevice error (and the path) to the office's error number.
int errorNumber(const QFile& file);

// What tells whether a file changed since it was last looked at: its length,
// the time of its last change (to the nanosecond) and its identity on the
// disk (a file renamed over it is another). A missing file (or a folder in
// its place) has the stamp of no file; nothing is made by looking.
struct Stamp {
    bool file = false;
    qint64 size = 0;
    qint64 changedNs = 0;
    quint64 device = 0, inode = 0;
    bool operator==(const Stamp&) const = default;
};
Stamp stampOf(const QString& hostPath);

// For tests: every file write of the program stops once `bytes` more bytes
// have been written, as at a full disk or a crash: the write that reaches the
// limit writes only the bytes up to it and fails with 61. Negative: no limit.
void limitWritesForTesting(qint64 bytes);
// For tests: each sync of a file (syncToDisk, writeWhole) for which `fails`
// answers true fails as a device error would (57); an empty function stops it.
void failSyncsForTesting(std::function<bool(const QString& hostPath)> fails);
// For tests: from now on each file synced by syncToDisk or writeWhole, and
// each folder synced, is passed to `seen` after its sync; an empty function
// stops it.
void observeSyncsForTesting(std::function<void(const QString& hostPath)> seen);
// For tests: the folder (a host path) and everything below it act as on a
// disk mounted read-only: each open for writing, each file or folder made,
// renamed or removed there fails with 70, and writable() answers false; reads
// go on. An empty path stops it.
void refuseWritesForTesting(const QString& hostFolder);
// For tests whose files need not outlive a power cut: while on, syncToDisk,
// writeWhole and syncFolder make no fsync or fdatasync call, and do all else
// they do (open, write, rename, the observer, the error of a missing file or
// of a sync failSyncsForTesting refuses).
void skipSyncsForTesting(bool skip);
}  // namespace files
