#include "shiplog/log_list.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"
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

// True when the bytes decode to exactly this text.
bool givesBack(const QByteArray& bytes, const QString& text)
{
    return cp949::isAscii(bytes) ? text == QLatin1StringView(bytes) : cp949::decode(bytes) == text;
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
        // Looking only: a read-only log lists as any other. A missing log is
        // made where the folder takes writes, as it always was.
        ShipmentFile log = datafiles::openShipmentLog(paths, state, RecordAccess::Read);
        ShipmentLogListing listing = ListShipmentLog(log);
        loaded.outcome = listing.outcome;
        if (loaded.outcome == ShipmentLogListing::TooMany) {
            usable_ = false;
        } else {
            // Sorted by the listing, with the keys it sorted by.
            lines_ = std::move(listing.lines);
            keys_ = std::move(listing.keys);
            filled_ = log.raw().wholeRecords();
        }
        loaded.length = log.raw().bytes().size();
    }
    return loaded;
}

int ShipmentLogList::add(const QString& line) { return add({line, ShipmentLogLineKey(line)}); }

int ShipmentLogList::add(KeyedLogLine keyed)
{
    const int row = int(std::upper_bound(keys_.cbegin(), keys_.cend(), keyed.key) - keys_.cbegin());
    keys_.insert(row, std::move(keyed.key));
    lines_.insert(row, std::move(keyed.line));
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
        add(KeyedShipmentLogLine(RecordView<ShipmentRecord>(bytes), n));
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

ShipmentLogList::Loaded ShipmentLogList::saveLog(const MachinePaths& paths, const ProgramState& state)
{
    const QByteArray bytes = logBytes();
    files::writeWhole(logPath(paths, state), bytes);
    return takeWritten(bytes);
}

// A line whose text its CP949 bytes give back unchanged reads back from the
// record written from it as the same line with the new record number. Every
// line of the list was built field by field (ShipmentLogLine, entryLine), so
// its fields stand at their columns: a whole line of 127 columns or an entry
// line of 123.
ShipmentLogList::Loaded ShipmentLogList::takeWritten(const QByteArray& bytes)
{
    constexpr int EntryWidth = logline::Width - 4;  // without " nnn"
    Loaded loaded;
    loaded.length = bytes.size();
    if (lines_.size() > logline::MaxRecords) {
        lines_.clear();
        keys_.clear();
        filled_.clear();
        usable_ = false;
        loaded.outcome = ShipmentLogListing::TooMany;
        return loaded;
    }
    loaded.outcome = lines_.isEmpty() ? ShipmentLogListing::NoRecords : ShipmentLogListing::Listed;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        QString& line = lines_[i];
        QByteArray& key = keys_[i];
        const int recordNo = int(i) + 1;
        const bool whole = key.size() == logline::Width;
        if ((whole || key.size() == EntryWidth) && givesBack(key, line)) {
            const QString number = ZeroPad(recordNo, 3);
            if (whole)
                line.chop(4);
            line += u' ' + number;
            key.truncate(EntryWidth);
            key += ' ' + number.toLatin1();
        } else {
            // A character without a CP949 form (bytes the codec could not
            // read) went to the file as "?": the line is the one the record
            // gives. Its key was already those bytes, so it keeps its place.
            const auto record = QByteArrayView(bytes).sliced(i * RecordLength, RecordLength);
            KeyedLogLine keyed = KeyedShipmentLogLine(RecordView<ShipmentRecord>(record), recordNo);
            line = std::move(keyed.line);
            key = std::move(keyed.key);
        }
    }
    filled_ = bytes;
    usable_ = true;
    return loaded;
}
