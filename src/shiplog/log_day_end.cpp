#include "shiplog/log_day_end.h"

#include "dispatch/queue_ledger.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/record_view.h"
#include "platform/cp949.h"
#include "platform/files.h"
#include "shiplog/archive_loads.h"
#include "shiplog/log_corrections.h"
#include "shiplog/log_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace shiplog {

namespace {

using R = ShipmentRecord;
using namespace archiveloads;
constexpr int Length = RecordLayout<R>::length;
constexpr recordview::FieldPlace DateAt = recordview::place(&R::ShipDate);
constexpr recordview::FieldPlace TimeAt = recordview::place(&R::ShipTime);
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

// The log screen's order: the date, then the time, as their bytes compare
// (eight at a time, the first byte weighing most).
bool before(const char* a, const char* b)
{
    static_assert(DateAt.width + TimeAt.width == 18);
    const auto word = [](const char* p, int at) {
        std::uint64_t w;
        std::memcpy(&w, p + DateAt.offset + at, sizeof w);
        return qFromBigEndian(w);
    };
    for (int at : {0, 8}) {
        if (const std::uint64_t x = word(a, at), y = word(b, at); x != y)
            return x < y;
    }
    const auto last = [](const char* p) { return qFromBigEndian<quint16>(p + DateAt.offset + 16); };
    return last(a) < last(b);
}
QString whenText(const char* record)
{
    return cp949::decode(QByteArrayView(record + DateAt.offset, DateAt.width)) + u' '
        + cp949::decode(QByteArrayView(record + TimeAt.offset, TimeAt.width));
}

// The log (53 when missing) and the archive (none when missing) as they
// stand, each stamped before it was read.
struct DayEndFiles {
    QString logPath, archivePath;
    files::Stamp logStamp, archiveStamp;
    QByteArray log, archive;

    // The whole records of each (a cut tail is no record).
    QByteArrayView logRecords() const { return QByteArrayView(log).first(log.size() / Length * Length); }
    QByteArrayView archiveRecords() const
    {
        return QByteArrayView(archive).first(archive.size() / Length * Length);
    }
    const char* archived(quint32 place) const { return archive.constData() + qsizetype(place) * Length; }
    bool changed() const
    {
        return files::stampOf(logPath) != logStamp || files::stampOf(archivePath) != archiveStamp;
    }
};
DayEndFiles readDayEndFiles(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    DayEndFiles f;
    f.archivePath = archivePath(paths, state, day);
    f.logPath = logPath(paths, state);
    f.logStamp = files::stampOf(f.logPath);
    f.log = files::readAll(f.logPath);
    f.archiveStamp = files::stampOf(f.archivePath);
    f.archive = files::readIfPresent(f.archivePath);
    return f;
}

// What the archive holds beyond the log.
struct Beyond {
    bool notAnArchive = false;
    qint64 cutBytes = 0;          // a cut record at the archive's end, after its whole ones
    std::vector<quint32> places;  // the archive's records the log lacks, in the archive's order
    bool asks() const { return notAnArchive || cutBytes > 0 || !places.empty(); }
};
Beyond notAnArchive()
{
    Beyond b;
    b.notAnArchive = true;
    return b;
}

bool realWhen(const char* record)
{
    return logentry::realDate({record + DateAt.offset, DateAt.width})
        && logentry::realTime({record + TimeAt.offset, TimeAt.width});
}

// An archive that is the log's copy, or one the log has grown from since,
// holds nothing more: told by its bytes before any load is looked at. A cut
// archive (whole records of real dates and times, then part of one) holds
// its whole records as any archive does.
Beyond beyondLog(const DayEndFiles& f)
{
    if (f.archive.isEmpty() || f.log.startsWith(f.archive))
        return {};
    const QByteArrayView whole = f.archiveRecords();
    Beyond b;
    b.cutBytes = f.archive.size() - whole.size();
    if (b.cutBytes > 0) {
        bool loads = !whole.isEmpty();
        for (qsizetype at = 0; loads && at < whole.size(); at += Length)
            loads = realWhen(whole.data() + at);
        if (!loads)
            return notAnArchive();
    }
    const Counts counts = countIn(KeyOrder(whole, RecordIdentity), KeyOrder(f.logRecords(), RecordIdentity));
    for (quint32 place = 0; place < quint32(counts.held.size()); ++place) {
        if (counts.rank[place] >= counts.held[place])
            b.places.push_back(place);
    }
    for (quint32 place : b.places) {
        if (!realWhen(f.archived(place)))
            return notAnArchive();
    }
    return b;
}

// The first name "<archive>.bad", "<archive>.bad2", ... that nothing in the
// folder has.
QString asideName(const QString& archivePath)
{
    const QFileInfo archive(archivePath);
    const QString base = archive.fileName() + u".bad"_s;
    QString name = base;
    for (int n = 2; QFileInfo(archive.dir(), name).exists() || QFileInfo(archive.dir(), name).isSymLink();
         ++n)
        name = base + QString::number(n);
    return name;
}

ArchivedLoads describe(const DayEndFiles& f, const std::vector<quint32>& places)
{
    ArchivedLoads loads;
    if (places.empty())
        return loads;
    loads.identities.resize(qsizetype(places.size()) * Identity.stride);
    char* out = loads.identities.data();
    const char* first = f.archived(places.front());
    const char* last = first;
    for (quint32 place : places) {
        const char* r = f.archived(place);
        for (const Run& run : RecordIdentity.runs) {
            std::memcpy(out, r + run.at, std::size_t(run.width));
            out += run.width;
        }
        if (before(r, first))
            first = r;
        if (!before(r, last))
            last = r;
    }
    loads.first = whenText(first);
    loads.last = whenText(last);
    return loads;
}

// For each of the archive's loads beyond the log (at `places`): whether the
// log screen corrected it since the last delete-all into a load the log
// holds, or into one corrected again into such a load. Of loads entered
// alike, as many as were corrected.
std::vector<bool> correctedSince(const DayEndFiles& f, const std::vector<quint32>& places,
                                 const QByteArray& pairs)
{
    std::vector<bool> corrected(places.size());
    const int pairLength = corrections::pairLength();
    const auto count = quint32(pairs.size() / pairLength);
    if (count == 0 || places.empty())
        return corrected;
    const KeyShape before = identityAt(0, pairLength);
    const KeyOrder after(pairs, identityAt(Identity.stride, pairLength));
    const std::vector<quint32> inLog = countIn(after, KeyOrder(f.logRecords(), RecordIdentity)).held;
    std::vector<bool> leads(count);
    for (quint32 i = 0; i < count; ++i)
        leads[i] = inLog[i] > 0;
    // A correction leads to the log where the form it made was corrected
    // again by one that does: taken in rounds, a chain of corrections a step
    // a round.
    std::vector<quint32> leading;
    for (bool grew = true; grew;) {
        leading.clear();
        for (quint32 i = 0; i < count; ++i) {
            if (leads[i])
                leading.push_back(i);
        }
        const std::vector<quint32> further = countIn(after, KeyOrder(pairs, before, leading)).held;
        grew = false;
        for (quint32 i = 0; i < count; ++i) {
            if (!leads[i] && further[i] > 0)
                leads[i] = grew = true;
        }
    }
    const Counts earlier
        = countIn(KeyOrder(f.archive, RecordIdentity, places), KeyOrder(pairs, before, leading));
    for (std::size_t i = 0; i < places.size(); ++i)
        corrected[i] = earlier.rank[i] < earlier.held[i];
    return corrected;
}

// What the check tells the clerk of what the archive holds beyond the log:
// a file that is no archive, a cut one, the loads the log lacks with the
// log's dates, and which of them are earlier forms of the log's loads.
ArchiveCheck describeBeyondLog(const MachinePaths& paths, const ProgramState& state, const DayEndFiles& f,
                               const Beyond& b)
{
    ArchiveCheck check;
    if (b.notAnArchive) {
        check.notAnArchive = ArchiveCheck::NotAnArchive{f.archive.size(), asideName(f.archivePath)};
        return check;
    }
    if (b.cutBytes > 0)
        check.cutArchive = ArchiveCheck::CutArchive{f.archive.size(), int(f.archiveRecords().size() / Length),
                                                    b.cutBytes, asideName(f.archivePath)};
    if (b.places.empty())
        return check;
    check.notInLog = describe(f, b.places);

    // The log's dates.
    const QByteArrayView log = f.logRecords();
    QByteArrayView firstDate, lastDate;
    for (qsizetype at = 0; at < log.size(); at += Length) {
        const QByteArrayView date = log.sliced(at + DateAt.offset, DateAt.width);
        if (firstDate.isNull() || date < firstDate)
            firstDate = date;
        if (lastDate.isNull() || lastDate < date)
            lastDate = date;
    }
    check.logFirstDate = cp949::decode(firstDate);
    check.logLastDate = cp949::decode(lastDate);

    // Earlier forms: loads the log screen corrected since they were
    // archived, and hand entries whose place the panel's record took.
    const corrections::Noted noted = corrections::noted(paths, state);
    if (noted.trouble) {
        check.correctionsUnreadable = noted.trouble;
        return check;
    }
    const std::vector<bool> corrected = correctedSince(f, b.places, noted.pairs);
    QByteArray hands;
    for (const QByteArray& identity : queueledger::handEntriesReported(paths, state)) {
        if (identity.size() == Identity.stride)
            hands += identity;
    }
    const std::vector<quint32> replaced = hands.isEmpty()
        ? std::vector<quint32>(b.places.size())
        : countIn(KeyOrder(f.archive, RecordIdentity, b.places), KeyOrder(hands, Identity)).held;
    std::vector<quint32> earlier;
    for (std::size_t i = 0; i < b.places.size(); ++i) {
        if (corrected[i] || replaced[i] > 0)
            earlier.push_back(b.places[i]);
    }
    check.earlierForms = describe(f, earlier);
    return check;
}

// The kept records and the log's, each in time order, merged: at an equal
// time the one archived before stays before the log's.
QByteArray merged(const DayEndFiles& f, const std::vector<quint32>& kept)
{
    const auto inTimeOrder = [](std::vector<const char*>& records) {
        if (!std::is_sorted(records.begin(), records.end(), before))
            std::stable_sort(records.begin(), records.end(), before);
    };
    std::vector<const char*> older, newer;
    older.reserve(kept.size());
    for (quint32 place : kept)
        older.push_back(f.archived(place));
    const QByteArrayView log = f.logRecords();
    newer.reserve(std::size_t(log.size() / Length));
    for (qsizetype at = 0; at < log.size(); at += Length)
        newer.push_back(log.data() + at);
    inTimeOrder(older);
    inTimeOrder(newer);
    QByteArray out(qsizetype(older.size() + newer.size()) * Length, Qt::Uninitialized);
    char* to = out.data();
    auto o = older.cbegin(), n = newer.cbegin();
    for (; o != older.cend() || n != newer.cend(); to += Length) {
        const bool takeNewer = o == older.cend() || (n != newer.cend() && before(*n, *o));
        std::memcpy(to, takeNewer ? *n++ : *o++, Length);
    }
    return out;
}

QByteArray writeArchive(const DayEndFiles& f, const Beyond& b, QByteArrayView letGo)
{
    const auto aside
        = [&] { return QFileInfo(f.archivePath).absoluteDir().filePath(asideName(f.archivePath)); };
    if (b.notAnArchive) {
        files::renameKeeping(f.archivePath, aside());
        files::writeWhole(f.archivePath, f.log);
        return f.log;
    }
    // A cut archive is kept under a second name, its whole loads under the
    // archive's own until the new archive takes its place.
    if (b.cutBytes > 0)
        files::linkKeeping(f.archivePath, aside());
    std::vector<quint32> kept = b.places;
    if (!kept.empty() && !letGo.isEmpty()) {
        const Counts named
            = countIn(KeyOrder(f.archive, RecordIdentity, b.places), KeyOrder(letGo, Identity));
        kept.clear();
        for (std::size_t i = 0; i < b.places.size(); ++i) {
            if (named.rank[i] >= named.held[i])
                kept.push_back(b.places[i]);
        }
    }
    files::writeWhole(f.archivePath, kept.empty() ? f.log : merged(f, kept));
    return f.log;
}

}  // namespace

int ArchivedLoads::count() const { return int(identities.size() / Identity.stride); }

bool ArchiveCheck::datesDiffer() const
{
    return notInLog.first.left(DateAt.width) != logFirstDate
        || notInLog.last.left(DateAt.width) != logLastDate;
}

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
    return describeBeyondLog(paths, state, f, beyondLog(f));
}

QByteArray archiveLog(const MachinePaths& paths, const ProgramState& state, const QString& day,
                      QByteArrayView letGo)
{
    const DayEndFiles f = readDayEndFiles(paths, state, day);
    return writeArchive(f, beyondLog(f), letGo);
}

std::optional<QByteArray> copyToArchive(const MachinePaths& paths, const ProgramState& state,
                                        const QString& day, const ArchiveAnswer& answer)
{
    DayEndFiles f = readDayEndFiles(paths, state, day);
    Beyond b = beyondLog(f);
    std::optional<QByteArray> letGo;
    if (b.asks()) {
        const ArchiveCheck check = describeBeyondLog(paths, state, f, b);
        letGo = answer(check);
        if (!letGo || check.correctionsUnreadable)
            return std::nullopt;
        if (f.changed()) {
            f = readDayEndFiles(paths, state, day);
            b = beyondLog(f);
        }
    }
    return writeArchive(f, b, letGo.value_or(QByteArray()));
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
    // Forgotten only once the log is gone: a log still there keeps them. A
    // file that cannot be removed is left: its corrected forms were loads
    // of the cleared log, which no later log holds, so they name no load.
    try {
        corrections::forget(paths, state);
    } catch (const AppError&) {
    }
}

void resetTotalsFile(const MachinePaths& paths, const ProgramState& state)
{
    datafiles::saveTotals(paths, state, TotalsRecord{u"000"_s, u"000"_s, u"0000.00"_s});
}

}  // namespace shiplog
