/*
 * Holds the rules for one order line of the day schedule that need no screen: entry-box kinds and
 * padding, the balance volume, the admixture text after a mix pick, the values of a new or blanked
 * line, the completeness check, the merge of counters from the stored line and whether a queued
 * load still names a line. The save and blank steps of the schedule use blankedLineValues and
 * takeStoredCounters, so the screen and the file code apply the same values.
 */
#include "schedule/order_line.h"

#include "foundation/admixture_class.h"
#include "foundation/formatting.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace schedule {

// Box 0 feeds the order number and box 8 the remarks; all other boxes hold numbers.
bool isTextBox(int index) { return index == 0 || index == 8; }

fieldinput::Field boxField(int index)
{
    using fieldinput::Content;
    Content content = Content::Digits;
    if (isTextBox(index))
        content = Content::Text;
    else if (index == 1 || index == 2 || index == 7)
        content = Content::Decimal;  // volumes in cubic metres, the distance in km
    // at() throws std::out_of_range for an index outside 0..11.
    return {NumberBoxLength.at(index), content};
}

QString padBoxText(int index, const QString& text)
{
    const int length = NumberBoxLength.at(index);
    // An empty box stays empty, so an untouched box is not filled with zeros or blanks.
    if (text.isEmpty())
        return text;
    if (isTextBox(index))
        return fieldinput::padToWidth(text, length);
    // Number text already at or over the width is left as is, not cut; "12.5" in box 1 (width 7)
    // becomes "00012.5".
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), u'0') + text;
}

QString padNameText(const QString& text)
{
    if (text.isEmpty())
        return text;
    return fieldinput::padToWidth(text, NameBoxLength);
}

QString balanceVolumeText(const QString& unitPrice, const QString& balance, const QString& current)
{
    const double price = NumericValue(unitPrice);
    const double owed = NumericValue(balance);
    if (!(price > 0 && owed > 0))
        return current;
    // For example a balance of 1000000 at a price of 65000 gives floor(15.38...), so "15".
    return QString::number(std::floor(owed / price), 'f', 0);
}

QString admixtureTextForPick(bool newLine, const QString& lineName, const QString& lineClass,
                             const QString& k)
{
    const QString blanks(AdmixtureNameWidth, u' ');
    // A class with a name of its own always decides the text; without one a new line shows blanks.
    if (const QString name = admixtureClassName(k); !name.isEmpty())
        return name;
    if (newLine)
        return blanks;
    // Picking class 4 on a line stored with another class clears the text; a line already of class
    // 4 keeps its stored name.
    if (k == u"4"_s && lineClass != u"4"_s)
        return blanks;
    return lineName;
}

namespace {

// A line with zero counters and a blank order number, remarks and prices:
// what both a new line and a deleted one start from.
ScheduleRecord zeroedLineValues()
{
    ScheduleRecord r;
    r.OrderNo = QString(10, u' ');
    r.OrderedVolume = u"0000000"_s;
    r.ShippedVolume = u"0000000"_s;
    r.ShippedLoads = u"0000"_s;
    r.StartTime = u"0000"_s;
    r.IntervalMinutes = u"00"_s;
    r.SiteDistance = u"000"_s;
    r.Remarks = QString(24, u' ');
    r.UnitPrice = QString(7, u' ');
    r.BalanceVolume = QString(7, u' ');
    r.Balance = QString(10, u' ');
    return r;
}

}  // namespace

ScheduleRecord newLineValues(const ScheduleRecord& before)
{
    ScheduleRecord r = zeroedLineValues();
    // Only KsFlag carries over; every other field is zeroed or keeps ScheduleRecord's default.
    r.KsFlag = before.KsFlag;
    return r;
}

ScheduleRecord blankedLineValues()
{
    ScheduleRecord r = zeroedLineValues();
    // Kind " " is what ReviewList skips, so a blanked line drops out of the review.
    r.OrderKind = u" "_s;
    r.CustomerNo = QString(3, u' ');
    r.CustomerName = QString(24, u' ');
    r.SiteNo = QString(3, u' ');
    r.SiteName = QString(24, u' ');
    r.MixNo = QString(3, u' ');
    r.ProductName = QString(10, u' ');
    r.AdmixtureClass = u" "_s;
    r.AdmixtureName = QString(10, u' ');
    r.KsFlag = QString(3, u' ');
    r.PlannedVolume = QString(7, u' ');
    return r;
}

int firstMissingField(const ScheduleRecord& line)
{
    // The index returned follows this order, e.g. 0 OrderKind, 2 OrderNo, 17 Remarks; UnitPrice,
    // Balance and BalanceVolume are not checked.
    const std::array<const QString*, 18> checked{
        &line.OrderKind,     &line.KsFlag,         &line.OrderNo,       &line.CustomerNo,
        &line.CustomerName,  &line.SiteNo,         &line.SiteName,      &line.MixNo,
        &line.ProductName,   &line.AdmixtureClass, &line.PlannedVolume, &line.OrderedVolume,
        &line.ShippedVolume, &line.ShippedLoads,   &line.StartTime,     &line.IntervalMinutes,
        &line.SiteDistance,  &line.Remarks,
    };
    for (int i = 0; i < int(checked.size()); ++i) {
        if (checked[i]->isEmpty())
            return i;
    }
    return -1;
}

void takeStoredCounters(ScheduleRecord& line, const ScheduleRecord& stored, bool shippedTyped,
                        bool loadsTyped)
{
    line.OrderedVolume = stored.OrderedVolume;
    if (!shippedTyped)
        line.ShippedVolume = stored.ShippedVolume;
    if (!loadsTyped)
        line.ShippedLoads = stored.ShippedLoads;
}

bool lineHeldByQueue(const ProgramState& state, int n, const QString& day)
{
    // Both queues, rows 1 to Rows, are scanned, and the first match ends the search.
    for (const DispatchQueue* queue : {&state.QueueA, &state.QueueB}) {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            const QueueRow& row = queue->row(r);
            bool ok = false;
            // A row without its own day works on the shared work date.
            const bool sameDay = row.Day.isEmpty() || row.Day == day;
            // The ok flag keeps a blank or non-numeric order line, whose toInt gives 0, from
            // matching; " 7" trims to "7" and matches n = 7.
            if (row.occupied() && sameDay && row.OrderLine.trimmed().toInt(&ok) == n && ok)
                return true;
        }
    }
    return false;
}

QString mixPickItem(int i, const LookupEntry& mix)
{
    // Mix 5 named "C25" of class "4" gives "005", a blank, "C25" with seven blanks, a blank and
    // "4": 3 + 1 + 10 + 1 + 1 characters.
    return ZeroPad(i, 3) + u' ' + mix.Name.leftJustified(10, u' ', true) + u' '
        + mix.AdmixtureClass.leftJustified(1, u' ', true);
}

}  // namespace schedule
