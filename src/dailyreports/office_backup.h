#pragma once
// The office backup "a:\faout.dat": every load of a shipment file (a day
// archive or the current log) as one fixed-width text line, for the head
// office's own computer.
#include "foundation/data_files.h"
#include "foundation/record_view.h"

#include <QByteArray>

class MachinePaths;

namespace officebackup {
// Where the backup goes.
inline constexpr char16_t FileName[] = u"a:\\faout.dat";
// Bytes of a line without its CR LF.
inline constexpr int LineLength = 111;
}  // namespace officebackup

// The 111 bytes of one load, fields as stored and without separators:
// ShipDate, ShipTime, MixNo, ProductName, LoadVolume, TruckNo, ScheduleNo,
// SiteNo, MaterialWeights, Panel, OrderKind and, last, AdmixtureClass.
QByteArray OfficeBackupLine(const RecordView<ShipmentRecord>& record);

// The whole backup of a shipment file: one line and CR LF per record, in
// record-number order.
QByteArray OfficeBackupContent(ShipmentFile& source);

// Replaces "a:\faout.dat" with the backup of the source in one rename: the
// content goes to a temporary file in the floppy folder first, so a failed
// backup leaves the previous file as it was. Throws AppError on failure.
// Returns the number of lines written.
int WriteOfficeBackup(const MachinePaths& paths, ShipmentFile& source);
