#pragma once
// The log screen's working copy of "ha.dat": the sorted day list, filled from
// the file, changed by the commits and written back whole. It remembers the
// records it was filled from, so records the link engine appends meanwhile
// are taken in before a rewrite instead of being lost.
#include "dailyreports/shipment_log_line.h"
#include "foundation/program_state.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

class MachinePaths;

class ShipmentLogList {
public:
    struct Loaded {
        // Listed, NoRecords (no whole record) or TooMany (more than the
        // three-digit record numbers can show: the list stays empty and
        // refuses every merge, so no rewrite can lose those records).
        ShipmentLogListing::Outcome outcome = ShipmentLogListing::NoRecords;
        qint64 length = 0;  // bytes of "ha.dat"; 0 for an empty log
    };
    // LoadShipmentList: the list from "ha.dat" (created empty when missing),
    // one line per whole record, sorted.
    Loaded load(const MachinePaths& paths, const ProgramState& state);

    const QStringList& lines() const { return lines_; }
    int size() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }

    // Puts a line at its sorted place (after equal lines); returns its row.
    int add(const QString& line);
    int add(KeyedLogLine keyed);
    // Takes out the first line equal to this one; false when there is none.
    bool remove(const QString& line);
    int indexOf(const QString& line) const { return int(lines_.indexOf(line)); }

    // Takes in the records appended to "ha.dat" since the list was filled
    // (numbered after the ones filled). False, with the list unchanged, when
    // the records the list was filled from no longer stand at the file's start.
    bool mergeAppended(const MachinePaths& paths, const ProgramState& state);

    // The log the list stands for: one record per line in list order.
    QByteArray logBytes() const;
    // Writes it over "ha.dat" in one rename (temporary file, synced, renamed),
    // then becomes the list a fill from the new file gives, without reading
    // it back: record n of the file is line n, so the lines take the record
    // numbers 1, 2, 3 ... down the list. Returns what that fill returns.
    Loaded saveLog(const MachinePaths& paths, const ProgramState& state);

private:
    Loaded takeWritten(const QByteArray& bytes);

    QStringList lines_;
    QByteArrayList keys_;  // ShipmentLogLineKey of each line, in list order
    bool usable_ = true;
    // The whole-record bytes of "ha.dat" the lines stand for.
    QByteArray filled_;
};
