#pragma once
// Composing a delivery slip: a pure function of the layout, the load and its
// records, the loads still queued for the same order line and the print moment.
#include "foundation/records.h"
#include "slips/slip_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The current load as the printer reads it.
struct SlipLoad {
    QString MixNo;        // item "12"; record number in "bai.dat"
    QString ProductName;  // item "13"
    QString Volume;       // item "61"
    QString TruckNo;      // item "63"; record number in "cha.dat"
    QString ScheduleNo;   // the order line; key of the queued loads
    QString QueueNote;    // item "02"
    QString ShipperName;  // item "03"
};

// A queue row as items "62"/"65" count it.
struct QueuedLoad {
    QString OrderLine;   // compared as text with SlipLoad::ScheduleNo
    QString LoadVolume;  // its number value is added
};

struct SlipInputs {
    SlipLoad load;
    ScheduleRecord schedule;
    MixRecord mix;
    TruckRecord truck;
    QString printDate;  // "yyyy-mm-dd"
    QString printTime;  // "hh:mm:ss"
    // Rows of panel A then panel B (any status, the just-reserved load included).
    std::vector<QueuedLoad> queued;
};

struct ComposedSlip {
    // The slip's lines in layout order: " " for each blank line of a "77"
    // line, one composed line per item line; nothing after the first "99" line.
    QStringList lines;
    // ESC "C" n before the slip (see slipPageLength).
    std::optional<int> pageLength;
};

// The page length n of ESC "C" n before a slip: 6 lines per inch less 2, the
// paper length being the column of cell 1 of the last "99" line. nullopt when
// the layout has no "99" line or its length lies outside 1 to 42 inches (n
// outside 4 to 250).
std::optional<int> slipPageLength(const SlipLayout& layout);

// The text a cell's item code prints; nullopt when it prints nothing ("11",
// "77"/"88"/"99" as items, unknown codes, and "01" for a KS mix). Control
// characters in field texts are returned as blanks.
std::optional<QString> slipItemText(const QString& code, const SlipInputs& in);

ComposedSlip composeSlip(const SlipLayout& layout, const SlipInputs& in);

// The preview list lines: the slip's lines, then 50 "*".
QStringList slipPreviewLines(const ComposedSlip& slip);

// ESC "C" n: the printer's page length in lines.
QByteArray slipPageLengthCommand(int lines);
