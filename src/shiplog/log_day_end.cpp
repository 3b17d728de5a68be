#include "shiplog/log_day_end.h"

#include "dispatch/queue_ledger.h"
#include "dispatch/shipment_log_index.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/record_view.h"
#include "platform/cp949.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace shiplog {

namespace {

using R = ShipmentRecord;
constexpr int Length = RecordLayout<R>::length;
constexpr recordview::FieldPlace DateAt = recordview::place(&R::ShipDate);
constexpr recordview::FieldPlace TimeAt = recordview::place(&R::ShipTime);
constexpr recordview::FieldPlace PanelAt = recordview::place(&R::Panel);
static_assert(TimeAt.offset == DateAt.offset + DateAt.width, "the date and time stand together");

QString logPath(const MachinePaths& paths, const ProgramState& state)
{
    return datafiles::workPath(paths, state, QString::fromUtf16(datafiles::ShipmentLogName));
}

// The archive a copy writes; a day that is not a real date names none.
QString archivePath(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    if (!isValidDate8(day))
        throw AppError(err::FileNotFound);
    return datafiles::dailyArchivePath(paths, state, day);
}

// The whole records of a file's bytes, in order (a cut tail is no record).
QList<QByteArrayView> recordsOf(QByteArrayView bytes)
{
    QList<QByteArrayView> out;
    out.reserve(bytes.size() / Length);
    for (qsizetype at = 0; at + Length <= bytes.size(); at += Length)
        out.append(bytes.sliced(at, Length));
    return out;
}

// The log screen's order: the date, then the time.
QByteArrayView whenOf(QByteArrayView record)
{
    return record.sliced(DateAt.offset, DateAt.width + TimeAt.width);
}
bool before(QByteArrayView a, QByteArrayView b) { return whenOf(a) < whenOf(b); }

// One batch of one panel: a load changed on the log screen keeps it unless
// its date, time or panel was changed.
QByteArray batchOf(QByteArrayView record)
{
    return whenOf(record).toByteArray().append(record.sliced(PanelAt.offset, PanelAt.width));
}

// The archive's records whose identity no record of the log has, each
// identity once, in the archive's order.
QList<QByteArrayView> notInLog(QByteArrayView archive, QByteArrayView log)
{
    QSet<QByteArray> seen;
    for (QByteArrayView r : recordsOf(log))
        seen.insert(ShipmentLogIndex::identity(r));
    QList<QByteArrayView> out;
    for (QByteArrayView r : recordsOf(archive)) {
        const qsizetype known = seen.size();
        seen.insert(ShipmentLogIndex::identity(r));
        if (seen.size() > known)
            out.append(r);
    }
    return out;
}

// The log (53 when missing) and the archive (none when missing) as they stand.
struct DayEndFiles {
    QString archivePath;
    QByteArray log, archive;
};
DayEndFiles readDayEndFiles(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    DayEndFiles f;
    f.archivePath = archivePath(paths, state, day);
    f.log = files::readAll(logPath(paths, state));
    f.archive = files::readIfPresent(f.archivePath);
    return f;
}

ArchivedLoads describe(const QList<QByteArrayView>& records)
{
    ArchivedLoads loads;
    if (records.isEmpty())
        return loads;
    const auto [first, last] = std::minmax_element(records.cbegin(), records.cend(), before);
    const auto timeOf = [](QByteArrayView r) { return cp949::decode(r.sliced(TimeAt.offset, TimeAt.width)); };
    loads.firstTime = timeOf(*first);
    loads.lastTime = timeOf(*last);
    for (QByteArrayView r : records)
        loads.identities.append(ShipmentLogIndex::identity(r));
    return loads;
}

}  // namespace

int logRecordCount(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = logPath(paths, state);
    if (!files::exists(path))
        return 0;
    return int(files::length(path) / RecordLayout<ShipmentRecord>::length);
}

ArchiveCheck checkArchive(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    const DayEndFiles f = readDayEndFiles(paths, state, day);
    QSet<QByteArray> batches;
    for (QByteArrayView r : recordsOf(f.log))
        batches.insert(batchOf(r));
    const QList<QByteArray> reported = queueledger::handEntriesReported(paths, state);
    const QSet<QByteArray> replaced(reported.cbegin(), reported.cend());
    const QList<QByteArrayView> missing = notInLog(f.archive, f.log);
    QList<QByteArrayView> earlier;
    for (QByteArrayView r : missing) {
        if (batches.contains(batchOf(r)) || replaced.contains(ShipmentLogIndex::identity(r)))
            earlier.append(r);
    }
    return {describe(missing), describe(earlier)};
}

QByteArray archiveLog(const MachinePaths& paths, const ProgramState& state, const QString& day,
                      const QList<QByteArray>& letGo)
{
    const DayEndFiles f = readDayEndFiles(paths, state, day);
    const QSet<QByteArray> gone(letGo.cbegin(), letGo.cend());
    QList<QByteArrayView> records;
    for (QByteArrayView r : notInLog(f.archive, f.log)) {
        if (!gone.contains(ShipmentLogIndex::identity(r)))
            records.append(r);
    }
    if (records.isEmpty()) {
        files::writeWhole(f.archivePath, f.log);
        return f.log;
    }
    // Kept loads first, so that at an equal time the one archived before
    // stays before the log's.
    records.append(recordsOf(f.log));
    std::stable_sort(records.begin(), records.end(), before);
    QByteArray merged;
    merged.reserve(records.size() * Length);
    for (QByteArrayView r : records)
        merged.append(r);
    files::writeWhole(f.archivePath, merged);
    return f.log;
}

bool logIsArchived(const MachinePaths& paths, const ProgramState& state,
                   const std::optional<QByteArray>& lastArchived)
{
    const QString path = logPath(paths, state);
    if (!files::exists(path))
        return true;
    const QByteArray now = files::readAll(path);
    if (now.isEmpty())
        return true;
    return lastArchived && *lastArchived == now;
}

void emptyMessageLog(const MachinePaths& paths, const ProgramState& state)
{
    datafiles::clearMessageLog(paths, state);
    files::syncToDisk(datafiles::workPath(paths, state, QString::fromUtf16(datafiles::MessageLogName)));
}

queueledger::BatchesOnTheirWay batchesOnTheirWay(const MachinePaths& paths, const ProgramState& state)
{
    return queueledger::batchesOnTheirWay(paths, state);
}

QString batchesWaitingText(const queueledger::BatchesOnTheirWay& waiting)
{
    QString text;
    if (waiting.unrecorded > 0)
        text += u"출하 일보에 아직 기록하지 못한 판넬 배합 기록이 "_s + QString::number(waiting.unrecorded)
            + u"건 있습니다. "_s;
    if (waiting.uncounted > 0)
        text += u"출하 일보에는 기록하였으나 예정 집계를 아직 하지 못한 판넬 배합 기록이 "_s
            + QString::number(waiting.uncounted) + u"건 있습니다. "_s;
    return text;
}

void deleteLog(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = logPath(paths, state);
    queueledger::logCleared(paths, state);
    if (files::exists(path))
        files::remove(path);
    // A log that came back after a power cut would be archived again the
    // next day and count its loads twice in the month.
    files::syncFolder(QFileInfo(path).absolutePath());
}

void resetTotalsFile(const MachinePaths& paths, const ProgramState& state)
{
    datafiles::saveTotals(paths, state, TotalsRecord{u"000"_s, u"000"_s, u"0000.00"_s});
}

}  // namespace shiplog
