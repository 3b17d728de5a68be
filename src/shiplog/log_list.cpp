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

ShipmentLogList::Loaded ShipmentLogList::load(const MachinePaths& paths, const ProgramState& state)
{
    lines_.clear();
    filled_.clear();
    usable_ = true;
    Loaded loaded;
    {
        // The open creates a missing log, as the original's did.
        ShipmentFile log = datafiles::openShipmentLog(paths, state);
        ShipmentLogListing listing = ListShipmentLog(log);
        loaded.outcome = listing.outcome;
        lines_ = std::move(listing.lines);
    }
    loaded.length = files::length(logPath(paths, state));
    if (loaded.outcome == ShipmentLogListing::TooMany) {
        usable_ = false;
        return loaded;
    }
    std::stable_sort(lines_.begin(), lines_.end(), shiplog::logLineLess);
    filled_ = wholeRecords(paths, state);
    return loaded;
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
    bytes.reserve(lines_.size() * RecordLength);
    for (const QString& line : lines_)
        bytes += encodeRecord(ParseShipmentLogLine(line));
    return bytes;
}

void ShipmentLogList::saveLog(const MachinePaths& paths, const ProgramState& state) const
{
    files::writeWhole(logPath(paths, state), logBytes());
}
