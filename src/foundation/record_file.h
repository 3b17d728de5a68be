#pragma once
// A file of fixed-length records, opened for one operation (RAII).
//
// Record n (from 1) occupies bytes (n-1)*L .. n*L-1. The count is the number of
// whole records at open time (a partial tail is not counted) and changes only
// when the file is opened again, or when recount() is called: the schedule
// file's close takes the count again that way, so lines appended meanwhile
// are included.
#include "foundation/record_view.h"
#include "foundation/records.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <memory>

// How a record file is opened. ReadWrite makes a missing file (a missing
// folder fails with 76). Read never asks the system for write access, so a
// read-only file or folder reads as any other: a missing file, or a missing
// folder on its path, reads as an empty file and nothing is made, and a
// write fails with 70.
enum class RecordAccess { ReadWrite, Read };

// The byte-level part, shared by every record type.
class RawRecordFile {
public:
    // Opens hostPath (a resolved path) as `access` says.
    RawRecordFile(const QString& hostPath, int recordLength, RecordAccess access = RecordAccess::ReadWrite);
    RawRecordFile(RawRecordFile&&) noexcept;
    RawRecordFile& operator=(RawRecordFile&&) noexcept;
    ~RawRecordFile();

    int recordLength() const { return length_; }
    // Whole records at open (or at the last recount()).
    int count() const { return count_; }
    // Takes the count again from the file's length and returns it.
    int recount();
    const QString& path() const;

    // Record n's bytes: exactly L bytes, blanks where the file ends before.
    // n < 1 fails with 63 (bad record number).
    QByteArray readBytes(int n);
    // The same bytes as they stand in the file, without copying: fewer than L
    // (none beyond the end) where the file ends; valid until the next write.
    QByteArrayView view(int n);
    // The file's bytes as they stand, without copying; valid until the next
    // write.
    QByteArrayView bytes();
    // The bytes of records 1..count(): the file's bytes themselves, shared
    // and not copied, when it holds no more than them.
    QByteArray wholeRecords();
    // Writes L bytes as record n. Records skipped between the last whole
    // record and n are written as blanks; a partial tail is overwritten.
    void writeBytes(int n, const QByteArray& bytes);

private:
    void loadCache();

    // None where the file is open for reading only: its bytes are read whole
    // from path_ instead.
    std::unique_ptr<RandomFile> file_;
    QString path_;
    int length_ = 0;
    int count_ = 0;
    // The file's bytes, taken whole on the first read and kept up to date by
    // this file's writes; a record write through any other handle makes them
    // be taken again. (A whole-file copy or rewrite happens between
    // operations, never while a record file of the same name is open.)
    QByteArray cache_;
    bool cached_ = false;
    quint64 cacheGeneration_ = 0;
};

template <class R>
class RecordFile {
public:
    static constexpr int Length = RecordLayout<R>::length;

    explicit RecordFile(const QString& hostPath, RecordAccess access = RecordAccess::ReadWrite)
        : raw_(hostPath, Length, access)
    {
    }

    int count() const { return raw_.count(); }
    int recount() { return raw_.recount(); }
    const QString& path() const { return raw_.path(); }

    // Record n; beyond the end an all-blank record. n < 1 fails with 63.
    R read(int n) { return decodeRecord<R>(raw_.view(n)); }
    // Record n's bytes as a view, valid until the next write through this
    // file; beyond the end all blanks. n < 1 fails with 63.
    RecordView<R> view(int n) { return RecordView<R>(raw_.view(n)); }
    // Views of records 1..count() in order, valid until the next write
    // through this file: for (RecordView<R> v : file.views()).
    RecordViews<R> views() { return RecordViews<R>(raw_.bytes(), count()); }
    // Writes record n: count+1 appends; further on, the records between are
    // written as blanks. n < 1 fails with 63.
    void write(int n, const R& record) { raw_.writeBytes(n, encodeRecord(record)); }

    RawRecordFile& raw() { return raw_; }

private:
    RawRecordFile raw_;
};

// Record n of the file at hostPath by one positioned read (files::readAt),
// without asking for write access or reading the rest of the file: one
// record of a long file. As RecordFile::read: beyond the end an all-blank
// record, a partial tail filled with blanks; a missing file reads as an
// empty one and nothing is made. n < 1 fails with 63.
template <class R>
R readRecordAt(const QString& hostPath, int n)
{
    constexpr int Length = RecordLayout<R>::length;
    if (n < 1)
        throw AppError(err::BadRecordNumber);
    return decodeRecord<R>(files::readAt(hostPath, qint64(n - 1) * Length, Length));
}

// The records of a file as they stood when it was read, read once without
// asking for write access: for looking only. A missing file, or a missing
// folder on its path, holds no record and nothing is made; other failures
// throw AppError (as files::readIfPresent).
template <class R>
class RecordSnapshot {
public:
    static constexpr int Length = RecordLayout<R>::length;

    explicit RecordSnapshot(const QString& hostPath) : bytes_(files::readIfPresent(hostPath)) { }

    // Whole records (a partial tail is not counted).
    int count() const { return int(bytes_.size() / Length); }
    // Record n; beyond the end an all-blank record. n < 1 fails with 63.
    R read(int n) const
    {
        if (n < 1)
            throw AppError(err::BadRecordNumber);
        const qint64 offset = qint64(n - 1) * Length;
        if (offset >= bytes_.size())
            return blankRecord<R>();
        return decodeRecord<R>(
            QByteArrayView(bytes_).sliced(offset, std::min<qint64>(Length, bytes_.size() - offset)));
    }

private:
    QByteArray bytes_;
};
