#pragma once
// The log list line: one shipment record as a line of 127 display columns,
// a blank, fields 1 to 12 of the record each followed by a blank, then the
// record number in three digits. The lists of the log and of a day archive
// show it, and the log maintenance screen rewrites the log from these lines.
//
// The line is built and taken apart by display columns, so a Hangul product
// name never moves the fields after it.
//
// columns  field            columns  field
//   2-11   ShipDate           48-49  ScheduleNo
//  13-20   ShipTime           51-53  SiteNo
//  22-24   MixNo              55-119 MaterialWeights
//  26-35   ProductName          121  Panel
//     37   AdmixtureClass       123  OrderKind
//  39-42   LoadVolume       125-127  record number ("001")
//  44-46   TruckNo
#include "foundation/data_files.h"
#include "foundation/record_view.h"
#include "foundation/records.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace logline {
inline constexpr int Width = 127;
// The record number has three digits: a list covers at most this many records.
inline constexpr int MaxRecords = 999;
}  // namespace logline

// The line of record `recordNo` (1..999). Each field is its stored text cut or
// blank-filled to exactly its width in display columns.
QString ShipmentLogLine(const ShipmentRecord& record, int recordNo);
// The same line from the record's bytes, with its key (ShipmentLogLineKey of
// the line) made from the same bytes: a field of whole CP949 characters is
// taken into the key as stored, so the line is never encoded again.
struct KeyedLogLine {
    QString line;
    QByteArray key;
};
KeyedLogLine KeyedShipmentLogLine(const RecordView<ShipmentRecord>& record, int recordNo);

// Fields 1 to 12 of a line, each exactly its width as stored (trailing blanks
// kept); Reserved is blank. A line shorter than 127 columns reads as if
// filled with blanks.
ShipmentRecord ParseShipmentLogLine(const QString& line);
// The stored bytes of the record a line stands for, from the line's CP949
// bytes (ShipmentLogLineKey): encodeRecord(ParseShipmentLogLine(line)),
// without decoding the fields that are ASCII.
QByteArray ShipmentLogLineRecordBytes(QByteArrayView lineBytes);
// The record number: the last three characters of the line, as text ("007")
// and as a number.
QString ShipmentLogLineRecordText(const QString& line);
int ShipmentLogLineRecordNo(const QString& line);

// The key the day lists sort a line by: its CP949 bytes, compared as unsigned
// bytes (QByteArray's order), so date and time first and ties by the rest of
// the line, whatever the locale.
QByteArray ShipmentLogLineKey(const QString& line);

// Sorts log list lines as the day lists show them: by their keys, equal keys
// keeping their order. keys[i] is the key of lines[i], before and after.
void SortShipmentLogLines(QStringList& lines, QByteArrayList& keys);

// Every record of an open log or day archive as a log list line, sorted as
// the list shows them (SortShipmentLogLines).
struct ShipmentLogListing {
    enum Outcome {
        Listed,     // lines holds one line per whole record (none for a file
                    // shorter than one record: an empty list, no message)
        NoRecords,  // an empty file: the no-data message
        TooMany,    // more records than three digits can number: refused
    };
    Outcome outcome = NoRecords;
    QStringList lines;
    QByteArrayList keys;  // the key of each line, in list order
};
ShipmentLogListing ListShipmentLog(ShipmentFile& file);

// The messages of the list loaders (text, title; information icon 64).
namespace logline {
QString noDataMessage();   // "확인하실 자료가 없습니다." and two CRs
QString noDataTitle();     // "확인 자료 없음"
QString tooManyMessage();  // the log holds more than 999 records
QString tooManyTitle();
// "전체" + the count with its leading blank + "건".
QString countLabel(int count);
}  // namespace logline
