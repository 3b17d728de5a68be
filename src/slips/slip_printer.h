#pragma once
// The delivery-slip printer: composes the slip of the current load from the
// layout in "yang.dat" and prints it on "lpt1:" ("Y"), reissues a load of a day
// archive ("YY"), or lists it into a preview (any other SlipPrintMode).
#include "foundation/app_context.h"

#include <QString>
#include <QStringList>

// Where a preview goes: one list line per call (the layout editor's List2).
class SlipPreviewSink {
public:
    virtual ~SlipPreviewSink() = default;
    virtual void addLine(const QString& line) = 0;
};

// A preview kept as a list of lines (tests, callers without a list widget).
class SlipPreviewLines : public SlipPreviewSink {
public:
    void addLine(const QString& line) override { lines.append(line); }
    QStringList lines;
};

struct SlipPrintOptions {
    // Day (yyyymmdd) whose schedule file holds the load's order line; empty:
    // ProgramState::WorkDate. The dispatch screen passes its confirmed day.
    QString scheduleDay;
    // Day (yyyymmdd) of the archive a reissue ("YY") reads; empty: ReportDate.
    QString archiveDay;
    // Receives the lines of a preview; may be null (the preview then goes nowhere).
    SlipPreviewSink* preview = nullptr;
};

// Reads ctx.state: SlipPrintMode, the current-load values, QueueNote,
// ShipperName, WorkFolder, WorkDate, ReportDate, SlipRecordNo and the two
// DispatchQueues (items "62"/"65"; not in a reissue). A reissue publishes the
// archived load as the current load and leaves SlipPrintMode "Y".
// Returns true when the slip was printed or previewed, false when it was
// refused after telling the operator (no current load, a bad day or record
// number, no layout: a missing or blank "yang.dat" or one without a valid
// paper length, refused before the printer is opened, with a message naming
// where the layout is made). File and printer failures throw AppError.
bool PrintDeliverySlip(AppContext& ctx, const SlipPrintOptions& options = {});
