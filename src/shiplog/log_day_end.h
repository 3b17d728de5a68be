#pragma once
// The day end of the shipment log: the archive copy for the monthly reports
// and the once-a-day delete-all, which deletes only a log that was archived.
#include "dispatch/queue_ledger.h"
#include "shiplog/log_corrections.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MachinePaths;
struct ProgramState;

namespace shiplog {

// The whole records of "ha.dat" as it stands (0 for a missing log). The day-end work asks the log itself,
// never its list: a day too long to list is still reported, archived, backed up and cleared.
int logRecordCount(const MachinePaths& paths, const ProgramState& state);

// Some loads of a day archive, each told by its identity as the dispatch link
// tells a batch (ShipmentLogIndex::identity). A load the archive holds twice
// is two loads.
struct ArchivedLoads {
    QByteArray identities;  // one after another, IdentityLength bytes each, in the archive's order
    QString first, last;    // the first and last by date and time, "yyyy-mm-dd hh:mm:ss"
    int count() const;
};

// What an archive copy to "il\<day>.dat" finds there.
struct ArchiveCheck {
    // A file in the archive's place that does not read as whole shipment
    // records of real dates and times (nor as such records and a cut tail):
    // never merged, never deleted, but kept aside under `asideName` (in "il\")
    // before the copy. Nothing else is told.
    struct NotAnArchive {
        qint64 size = 0;
        QString asideName;
    };
    std::optional<NotAnArchive> notAnArchive;
    // An archive cut short (a copy or disk that failed while it was written):
    // whole records of real dates and times, then part of one. Its whole
    // loads are the archive's loads, told below as any archive's are; the
    // file itself is kept under `asideName` (in "il\") before the archive is
    // written, the cut tail only there.
    struct CutArchive {
        qint64 size = 0;
        int wholeLoads = 0;
        qint64 cutBytes = 0;
        QString asideName;
    };
    std::optional<CutArchive> cutArchive;
    // The archive's loads that "ha.dat" lacks (none for a missing archive or
    // "il" folder): a load the archive holds more often than the log, as
    // many times more.
    ArchivedLoads notInLog;
    // Of those, the earlier forms of loads of the log: loads the log screen
    // corrected since they were archived (in any field of their identity,
    // the date and time included: corrections::noted), and the clerk's hand
    // entries whose batch the panel reported after all (its record took the
    // entry's place in the log). Kept beside the log's form, such a load
    // counts twice.
    ArchivedLoads earlierForms;
    // Why "corrections.dat" cannot be read, where the archive holds loads the
    // log lacks: which of them are earlier forms is then not known (none is
    // told in earlierForms), and the copy archives nothing.
    std::optional<corrections::Trouble> correctionsUnreadable;
    // The first and last date of the log's loads ("yyyy-mm-dd"), where the
    // archive holds loads the log lacks.
    QString logFirstDate, logLastDate;
    // Whether those loads and the log's are not of the same dates (another
    // day's date typed at the prompt, as a rule).
    bool datesDiffer() const;
};
// Reads the log and the archive for the question before a copy. day must be
// a real yyyymmdd date. Throws AppError: 53 for a missing log, 76 for a file
// in the place of "il".
ArchiveCheck checkArchive(const MachinePaths& paths, const ProgramState& state, const QString& day);

// Writes "il\<day>.dat" in one rename and returns the log's bytes as read.
// Where the archive holds no load the log lacks but those of `letGo`
// (identities one after another; one named twice goes twice), it is the
// log's copy, byte for byte; otherwise it holds the archive's loads the log
// lacks (but those of letGo) and every load of the log, in date and time
// order, each record as it stood. A file that is no archive is first renamed
// to its aside name (ArchiveCheck::NotAnArchive); a cut archive first gets its
// aside name as a second name (ArchiveCheck::CutArchive). day must be a real
// yyyymmdd date. Throws AppError: 53 for a missing log, 76 for a missing
// "il" folder.
QByteArray archiveLog(const MachinePaths& paths, const ProgramState& state, const QString& day,
                      QByteArrayView letGo = {});

// The clerk's answer to a check that found loads the log lacks, a cut archive
// or a file that is no archive: the loads to let go (as archiveLog takes them), or
// nothing to stop the copy. With the corrections unreadable it only tells the
// clerk: the copy stops whatever it answers.
using ArchiveAnswer = std::function<std::optional<QByteArray>(const ArchiveCheck&)>;
// The archive copy of the log screen: checkArchive, the answer asked only
// where the check found something to ask about, then archiveLog. The files
// are read once more after the answer only where either changed meanwhile
// (the link records loads while a box waits). Returns the log's bytes as
// archived, nothing when the answer stopped the copy or the check found the
// corrections unreadable (the answer then only tells the clerk): both files
// stay as they were, so no earlier form of a corrected load is kept as a load
// of its own.
std::optional<QByteArray> copyToArchive(const MachinePaths& paths, const ProgramState& state,
                                        const QString& day, const ArchiveAnswer& answer);

// Whether the delete-all may go on: "ha.dat" is missing or empty, or holds
// exactly the bytes the last archive copy took of it (none when nothing was
// copied), whether the archive became its copy or holds more.
bool logIsArchived(const MachinePaths& paths, const ProgramState& state,
                   const std::optional<QByteArray>& lastArchived);

// Batch reports the dispatch link received and has not yet wholly taken to
// disk (recorded and counted): the delete-all waits for them, since one
// recorded after the log was cleared would be in neither day's archive.
queueledger::BatchesOnTheirWay batchesOnTheirWay(const MachinePaths& paths, const ProgramState& state);
// What waits, in the delete-all's words: the record in the log, or only the
// count on its order line.
QString batchesWaitingText(const queueledger::BatchesOnTheirWay& waiting);

// The delete-all's file steps after the check: empties "msg.dat" (synced),
// deletes "ha.dat" (a missing one counts as deleted) and syncs the work
// folder, so that neither comes back after a power cut, and writes record 1
// of "chong.dat" as "000", "000", "0000.00" in one synced rename.
void emptyMessageLog(const MachinePaths& paths, const ProgramState& state);
// Deleting "ha.dat" also tells the dispatch link which hand entries went to
// the archived day with it, so a late report of their batch is not recorded
// in the next day's log as well; then the log screen's corrections are
// forgotten (corrections::forget).
void deleteLog(const MachinePaths& paths, const ProgramState& state);
void resetTotalsFile(const MachinePaths& paths, const ProgramState& state);

}  // namespace shiplog
