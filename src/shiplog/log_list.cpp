#include "shiplog/log_list.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/files.h"
#include "shiplog/log_lines.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RecordLength = RecordLayout<ShipmentRecord>::length;

QString logPath(const MachinePaths& paths, const ProgramState& state)
{
    return datafiles::workPath(paths, state, QString::fromUtf16(datafiles::ShipmentLogName));
}

// The whole records of "ha.dat" as they stand ("" when the file is missing).
QByteArray wholeRecords(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = logPath(paths, state);
    if (!files::exists(path))
        return {};
    QByteArray bytes = files::readAll(path);
    bytes.truncate(bytes.size() / RecordLength * RecordLength);
    return bytes;
}

}  // namespace

qint64 ShipmentLogList::load(const MachinePaths& paths, const ProgramState& state)
{
    lines_.clear();
    filled_.clear();
    {
        // The open creates a missing log, as the original's did.
        ShipmentFile log = datafiles::openShipmentLog(paths, state);
    }
    const qint64 length = files::length(logPath(paths, state));
    filled_ = wholeRecords(paths, state);
    const int count = int(filled_.size() / RecordLength);
    QStringList lines;
    lines.reserve(count);
    for (int n = 1; n <= count; ++n) {
        const auto bytes = QByteArrayView(filled_).sliced((n - 1) * RecordLength, RecordLength);
        lines.append(shiplog::logListLine(decodeRecord<ShipmentRecord>(bytes), n));
    }
    std::stable_sort(lines.begin(), lines.end(), shiplog::logLineLess);
    lines_ = lines;
    return length;
}

int ShipmentLogList::add(const QString& line)
{
    const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, shiplog::logLineLess);
    const int row = int(at - lines_.begin());
    lines_.insert(row, line);
    return row;
}

bool ShipmentLogList::remove(const QString& line)
{
    const qsizetype i = lines_.indexOf(line);
    if (i < 0)
        return false;
    lines_.removeAt(i);
    return true;
}

bool ShipmentLogList::mergeAppended(const MachinePaths& paths, const ProgramState& state)
{
    const QByteArray now = wholeRecords(paths, state);
    if (!now.startsWith(filled_))
        return false;
    const int from = int(filled_.size() / RecordLength) + 1;
    const int to = int(now.size() / RecordLength);
    for (int n = from; n <= to; ++n) {
        const auto bytes = QByteArrayView(now).sliced((n - 1) * RecordLength, RecordLength);
        add(shiplog::logListLine(decodeRecord<ShipmentRecord>(bytes), n));
    }
    filled_ = now;
    return true;
}

QByteArray ShipmentLogList::logBytes() const
{
    QByteArray bytes;
    bytes.reserve(lines_.size() * RecordLength);
    for (const QString& line : lines_)
        bytes += encodeRecord(shiplog::recordOfLine(line));
    return bytes;
}

void ShipmentLogList::saveLog(const MachinePaths& paths, const ProgramState& state) const
{
    files::writeWhole(logPath(paths, state), logBytes());
}

QString logCountText(int n) { return u"전체"_s + NumberText(n) + u"건"_s; }
