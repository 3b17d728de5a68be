#include "shiplog/log_day_end.h"

#include "dispatch/queue_ledger.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/files.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace shiplog {

namespace {

QString logPath(const MachinePaths& paths, const ProgramState& state)
{
    return datafiles::workPath(paths, state, QString::fromUtf16(datafiles::ShipmentLogName));
}

}  // namespace

int logRecordCount(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = logPath(paths, state);
    if (!files::exists(path))
        return 0;
    return int(files::length(path) / RecordLayout<ShipmentRecord>::length);
}

QByteArray archiveLog(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    if (!isValidDate8(day))
        throw AppError(err::FileNotFound);
    const QByteArray bytes = files::readAll(logPath(paths, state));
    files::writeWhole(datafiles::dailyArchivePath(paths, state, day), bytes);
    return bytes;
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
