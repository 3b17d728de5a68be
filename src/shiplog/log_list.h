#pragma once
// The log screen's working copy of "ha.dat": the sorted day list, filled from
// the file, changed by the commits and written back whole. It remembers the
// records it was filled from, so records the link engine appends meanwhile
// are taken in before a rewrite instead of being lost.
#include "foundation/program_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class MachinePaths;

class ShipmentLogList {
public:
    // LoadShipmentList: the list from "ha.dat" (created empty when missing),
    // one line per whole record, sorted. Returns the file's length in bytes
    // (a file shorter than one record gives an empty list, but is not empty).
    qint64 load(const MachinePaths& paths, const ProgramState& state);

    const QStringList& lines() const { return lines_; }
    int size() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }

    // Puts a line at its sorted place (after equal lines); returns its row.
    int add(const QString& line);
    // Takes out the first line equal to this one; false when there is none.
    bool remove(const QString& line);
    int indexOf(const QString& line) const { return int(lines_.indexOf(line)); }

    // Takes in the records appended to "ha.dat" since the list was filled
    // (numbered after the ones filled). False, with the list unchanged, when
    // the records the list was filled from no longer stand at the file's start.
    bool mergeAppended(const MachinePaths& paths, const ProgramState& state);

    // The log the list stands for: one record per line in list order.
    QByteArray logBytes() const;
    // Writes it over "ha.dat" in one rename (temporary file, synced, renamed).
    void saveLog(const MachinePaths& paths, const ProgramState& state) const;

private:
    QStringList lines_;
    // The whole-record bytes of "ha.dat" the lines stand for.
    QByteArray filled_;
};

// "전체" & Str(n) & "건".
QString logCountText(int n);
