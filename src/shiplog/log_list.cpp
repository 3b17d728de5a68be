#include "shiplog/log_list.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/files.h"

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

ShipmentLogList::Loaded ShipmentLogList::load(const MachinePaths& paths, const ProgramState& state)
{
    lines_.clear();
    keys_.clear();
    filled_.clear();
    usable_ = true;
    Loaded loaded;
    {
        // The open creates a missing log, as the original's did.
        ShipmentFile log = datafiles::openShipmentLog(paths, state);
        ShipmentLogListing listing = ListShipmentLog(log);
        loaded.outcome = listing.outcome;
        if (loaded.outcome == ShipmentLogListing::TooMany) {
            usable_ = false;
        } else {
            // Sorted by the listing, with the keys it sorted by.
            lines_ = std::move(listing.lines);
            keys_ = std::move(listing.keys);
            filled_ = log.raw().bytes().first(qsizetype(log.count()) * RecordLength).toByteArray();
        }
    }
    loaded.length = files::length(logPath(paths, state));
    return loaded;
}

int ShipmentLogList::add(const QString& line)
{
    QByteArray key = ShipmentLogLineKey(line);
    const int row = int(std::upper_bound(keys_.cbegin(), keys_.cend(), key) - keys_.cbegin());
    keys_.insert(row, std::move(key));
    lines_.insert(row, line);
    return row;
}

bool ShipmentLogList::remove(const QString& line)
{
    const qsizetype i = lines_.indexOf(line);
    if (i < 0)
        return false;
    lines_.removeAt(i);
    keys_.removeAt(i);
    return true;
}

bool ShipmentLogList::mergeAppended(const MachinePaths& paths, const ProgramState& state)
{
    const QByteArray now = wholeRecords(paths, state);
    if (!usable_ || !now.startsWith(filled_) || now.size() / RecordLength > logline::MaxRecords)
        return false;
    const int from = int(filled_.size() / RecordLength) + 1;
    const int to = int(now.size() / RecordLength);
    for (int n = from; n <= to; ++n) {
        const auto bytes = QByteArrayView(now).sliced((n - 1) * RecordLength, RecordLength);
        add(ShipmentLogLine(RecordView<ShipmentRecord>(bytes), n));
    }
    filled_ = now;
    return true;
}

QByteArray ShipmentLogList::logBytes() const
{
    QByteArray bytes;
    bytes.reserve(keys_.size() * RecordLength);
    for (const QByteArray& key : keys_)
        bytes += ShipmentLogLineRecordBytes(key);
    return bytes;
}

void ShipmentLogList::saveLog(const MachinePaths& paths, const ProgramState& state) const
{
    files::writeWhole(logPath(paths, state), logBytes());
}
