#pragma once
// Saves that replace more than one record of a file at once. The new whole
// file is written beside the old one and renamed over it (files::writeWhole),
// so a crash or a failed write leaves the old records or the new ones, never
// a mix. No RecordFile of the same name may be open meanwhile.
#include "foundation/records.h"

#include <QByteArray>
#include <QString>

// Replaces the file's first bytes.size() bytes by these; what follows them
// in the file stays. A missing file is created; a missing folder fails with 76.
void replaceLeadingBytes(const QString& hostPath, const QByteArray& bytes);

// Replaces records 1..count of the file by record(1)..record(count); later
// records stay as they were.
template <class R, class MakeRecord>
void replaceLeadingRecords(const QString& hostPath, int count, MakeRecord record)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * RecordLayout<R>::length);
    for (int n = 1; n <= count; ++n)
        bytes += encodeRecord<R>(record(n));
    replaceLeadingBytes(hostPath, bytes);
}
