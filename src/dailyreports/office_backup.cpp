/*
 * Writes each record of a shipment file as one line of its stored field bytes in a fixed order.
 * The lines go in record-number order, each ended by CR LF. The whole content goes to
 * files::writeWhole at the resolved backup path, and the record count is returned.
 */
#include "dailyreports/office_backup.h"

#include "platform/files.h"
#include "platform/machine_paths.h"

namespace {

// The line's fields in their order; the admixture class moves to the end.
constexpr QString ShipmentRecord::*LineFields[] = {
    &ShipmentRecord::ShipDate,    &ShipmentRecord::ShipTime,   &ShipmentRecord::MixNo,
    &ShipmentRecord::ProductName, &ShipmentRecord::LoadVolume, &ShipmentRecord::TruckNo,
    &ShipmentRecord::ScheduleNo,  &ShipmentRecord::SiteNo,     &ShipmentRecord::MaterialWeights,
    &ShipmentRecord::Panel,       &ShipmentRecord::OrderKind,  &ShipmentRecord::AdmixtureClass,
};

}  // namespace

QByteArray OfficeBackupLine(const RecordView<ShipmentRecord>& record)
{
    QByteArray line;
    line.reserve(officebackup::LineLength);
    // Bytes are appended as stored, with no decoding or separators, so the line is as long as the
    // listed fields together.
    for (auto member : LineFields)
        line.append(record.field(member));
    return line;
}

QByteArray OfficeBackupContent(ShipmentFile& source)
{
    const int count = source.count();
    QByteArray content;
    content.reserve(qsizetype(count) * (officebackup::LineLength + 2));
    for (int n = 1; n <= count; ++n) {
        content.append(OfficeBackupLine(source.view(n)));
        content.append("\r\n");
    }
    return content;
}

int WriteOfficeBackup(const MachinePaths& paths, ShipmentFile& source)
{
    const QByteArray content = OfficeBackupContent(source);
    files::writeWhole(paths.resolve(QString::fromUtf16(officebackup::FileName)), content);
    return source.count();
}
