#pragma once
// The rules of the log entry editor that do not need a screen: what a key
// release leaves in a date, time or weight box, the weight masks, the check
// of a gathered entry, and the pick lists.
#include "foundation/records.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

class MachinePaths;
struct ProgramState;

namespace logentry {

// Box widths.
inline constexpr int DateWidth = 10;
inline constexpr int TimeWidth = 8;
inline constexpr int WeightWidth = 5;

// What a key release leaves in a box and whether the box is complete (its
// text exactly the box's width, so the focus moves on).
struct KeyUpResult {
    QString text;
    bool complete = false;
};

// Date and time boxes: a key other than Enter removes a last character that
// is not a digit, ".", ":" or "-"; Enter fills with blanks on the right up to
// the width. An empty box stays as it is.
KeyUpResult dateTimeKeyUp(const QString& text, int width, bool enter);
// Weight box k (1..13): a key other than Enter removes a last character that
// is not a digit or "."; Enter fills with "0" on the left up to 5. A box that
// then holds five characters is complete and, in the boxes 7..13, rewritten
// by its mask, whichever key completed it.
KeyUpResult weightKeyUp(const QString& text, int k, bool enter);
// The mask rewrite of box k: C2, W1, W2 "000.0", A1..A4 "00.00", right-aligned
// in 5 (longer when the value does not fit); the other boxes unchanged. The
// value is read from the leading digits and the first "." (leading blanks
// skipped); halves round away from zero.
QString maskWeight(const QString& text, int k);

// Whether a date "yyyy-mm-dd" names a real day and a time "hh:mm:ss" a real
// time of day, as the log holds them.
bool realDate(QByteArrayView date);
bool realTime(QByteArrayView time);

// Completion at the commit: date and time filled with blanks on the right,
// weights with "0" on the left; a longer text is left as it is.
QString completeDateTime(const QString& text, int width);
QString completeWeight(const QString& text);

// The check of a new or modified entry: true when it may be stored. Each of
// the twelve fields must hold CP949 characters only and fill its record width
// exactly; no placeholder ("*"
// at the start of the date or time, "?" at the start of another field) nor a
// leading blank; the date a real yyyy-mm-dd day, the time hh:mm:ss; each
// weight five characters of digits and blanks with at most one ".".
bool entryAcceptable(const ShipmentRecord& entry);

// Whether a log record is an unplanned load: one a panel reported that no
// queued load named, recorded with its order line blank (ScheduleNo only
// blanks). Its modification gives it its order line.
bool isUnplannedLoad(const ShipmentRecord& record);
// The entry after a pick of order line scheduleNo ("05"): it takes the line's
// number, site, order kind and admixture class, and its mix and product. The
// completion of an unplanned load keeps the mix and product the panel
// reported, since they are what was batched.
ShipmentRecord withOrderLine(ShipmentRecord entry, const QString& scheduleNo, const ScheduleRecord& line,
                             bool completion);

// The 108 load volumes of the volume pick list, in their four runs.
QStringList loadVolumeItems();
// "001".."999".
QStringList truckNumberItems();
// The order-line item of line n (52 columns).
QString orderLineItem(int n, const ScheduleRecord& line);
// Whether an order line takes loads: not blanked (its site name does not
// start with four blanks).
bool orderLineOffered(const ScheduleRecord& line);
// The items of a day's order lines that take loads, in line order, and in
// *count the file's records. A file that is there is only read, so a
// read-only one is listed as any other and left as it is; a day without its
// file gets it made empty (76 when the "ye" folder is missing, other errors
// of making it as AppError) where the folder can be written, and has no lines
// where it cannot. nullopt when the file is there but cannot be read (a
// folder in its place, no permission to read it).
std::optional<QStringList> orderLineItems(const MachinePaths& paths, const ProgramState& state,
                                          const QString& day, int* count = nullptr);
// Whether the day's schedule has line scheduleNo ("05") and it takes loads,
// read without asking for write access (a missing file has no lines).
bool orderLineExists(const MachinePaths& paths, const ProgramState& state, const QString& day,
                     const QString& scheduleNo);

}  // namespace logentry
