/*
 * Builds the monthly shipment reports in two passes. ReadMonthLoads tries each day 01..31 of
 * ReportMonth. For every load in that day's archive it packs one fixed-width byte line: the group
 * code, ship date, load volume and material weights. It then stably sorts the line order on the
 * first keyLength bytes. BuildMonthlyReport walks the sorted lines and adds each load to the group
 * and grand totals. It writes a group line whenever the key changes, and it ends with two grand
 * total lines and a group count. The report number chooses an Items entry, and Names caches the
 * name lookups for truck, site and customer groups.
 */
#include "monthlyreports/monthly_report.h"

#include "foundation/data_files.h"
#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"
#include "foundation/record_view.h"
#include "foundation/report_page.h"
#include "platform/files.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace monthly {
namespace {

// What a report groups by: the code at the front of its lines.
enum class Group { Mix, Truck, Date, Site, Customer };

struct Items {
    Group group;
    bool perDate;   // one line per group and ship date: 7-column materials
    int keyLength;  // bytes of a line that form the group key
    QString title;
    QString heading;
    QString status;
    QString phrase;
};

const Items& itemsOf(MonthlyReport report)
{
    // Per-date keys cover the code and the date, for example mix 13 + 10 = 23 or truck 3 + 10 =
    // 13. Total keys cover only the code (13 or 3), except the date total, whose key is the date
    // itself.
    static const Items items[] = {
        {Group::Mix, true, 23,
         u"                 **  출    하    월    보  ( 배합,일자별  세부 )   **                   "_s,
         u" 배합  제 품 명      날      짜      적재     S1     S2     S3     G1     G2     C1     C2     W1     W2     A1     A2     A3     A4"_s,
         u"배합,일자별 내역 출력중. 기다려 주십시요."_s, u" 배합이  출하되었습니다."_s},
        {Group::Truck, true, 13,
         u"                 **  출    하    월    보  ( 차량,일자별  세부 )   **                   "_s,
         u" 차량  기 사 명      날      짜      적재     S1     S2     S3     G1     G2     C1     C2     W1     W2     A1     A2     A3     A4"_s,
         u"차량,일자별 내역 출력중. 기다려 주십시요."_s, u" 차량이  수고하셨습니다."_s},
        {Group::Site, true, 13,
         u"                **  출    하    월    보  ( 납품처,일자별  세부 )   **                  "_s,
         u"납 품 처 명          날      짜      적재     S1     S2     S3     G1     G2     C1     C2     W1     W2     A1     A2     A3     A4"_s,
         u"납품처,일자별 내역 출력중. 기다려 주십시요."_s, u" 납품처에 출하되었습니다."_s},
        {Group::Customer, true, 13,
         u"                **  출    하    월    보  ( 거래처,일자별  세부 )   **                  "_s,
         u"거 래 처 명          날      짜      적재     S1     S2     S3     G1     G2     C1     C2     W1     W2     A1     A2     A3     A4"_s,
         u"거래처,일자별 내역 출력중. 기다려 주십시요."_s, u" 거래처에 출하되었습니다."_s},
        {Group::Date, false, 10,
         u"                 **  출    하    월    보  ( 일 자 별   TOTAL  )   **                   "_s,
         u"  일      자            적재      S1      S2      S3      G1      G2      C1      C2      W1      W2      A1      A2      A3      A4"_s,
         u"일자 TOTAL 출력중. 기다려 주십시요."_s, u" 일  출하되었습니다."_s},
        {Group::Mix, false, 13,
         u"                 **  출    하    월    보  ( 배 합 별   TOTAL  )   **                   "_s,
         u" 배합  제 품 명         적재      S1      S2      S3      G1      G2      C1      C2      W1      W2      A1      A2      A3      A4"_s,
         u"배합 TOTAL 출력중. 기다려 주십시요."_s, u" 배합이  출하되었습니다."_s},
        {Group::Truck, false, 3,
         u"                 **  출    하    월    보  ( 차 량 별   TOTAL  )   **                   "_s,
         u" 차량  기 사 명         적재      S1      S2      S3      G1      G2      C1      C2      W1      W2      A1      A2      A3      A4"_s,
         u"차량 TOTAL 출력중. 기다려 주십시요."_s, u" 차량이  수고하셨습니다."_s},
        {Group::Site, false, 3,
         u"                 **  출    하    월    보  ( 납품처별   TOTAL  )   **                   "_s,
         u"납 품 처 명             적재      S1      S2      S3      G1      G2      C1      C2      W1      W2      A1      A2      A3      A4"_s,
         u"납품처 TOTAL 출력중. 기다려 주십시요."_s, u" 납품처에 출하되었습니다."_s},
        {Group::Customer, false, 3,
         u"                 **  출    하    월    보  ( 거래처별   TOTAL  )   **                   "_s,
         u"거 래 처 명             적재      S1      S2      S3      G1      G2      C1      C2      W1      W2      A1      A2      A3      A4"_s,
         u"거래처 TOTAL 출력중. 기다려 주십시요."_s, u" 거래처에 출하되었습니다."_s},
    };
    // The table follows MonthlyReport's numbering from 1, so report 1 is the mix-by-date entry.
    return items[int(report) - 1];
}

// Bytes in front of the ship date: mix number and product name, a truck,
// site or customer number, or nothing.
int codeWidth(Group group)
{
    // The mix code is the 3-byte mix number followed by the 10-byte product name, which is how
    // groupLabel slices it.
    switch (group) {
    case Group::Mix: return 13;
    case Group::Date: return 0;
    default: return 3;
    }
}

constexpr int DateWidth = 10;
constexpr int LoadWidth = 4;
constexpr int WeightsWidth = MaterialCount * MaterialFieldWidth;

// Decimals of a material's mask: C2 "0.0", A1-A4 "0.00", the others "0".
int decimalsOf(int material) { return material == 7 ? 1 : material >= 10 ? 2 : 0; }

QString blanks(int n) { return QString(n, u' '); }

// The group's customer: the customer number of order line ScheduleNo in the
// archive day's schedule, "999" when the schedule has no such line.
QByteArrayView customerOf(const RecordView<ShipmentRecord>& load, ScheduleFile& schedule)
{
    // The returned view points into this static, so its bytes outlive the call.
    static const QByteArray none = QByteArrayLiteral("999");
    const int n = RecordCodeNumber(load.field(&ShipmentRecord::ScheduleNo));
    // A ScheduleNo outside 1..count() files the load under "999". All such loads then form one
    // group.
    if (n < 1 || n > schedule.count())
        return none;
    return schedule.view(n).field(&ScheduleRecord::CustomerNo);
}

// The name file of a report, open from the first group line to the last.
class Names {
public:
    Names(const MachinePaths& paths, const ProgramState& state, Group group)
    {
        // At most one name file is opened. Mix and date reports open none, and groupLabel calls
        // of() only for truck, site and customer groups.
        if (group == Group::Truck)
            trucks_.emplace(datafiles::openTruckFile(paths, state));
        else if (group == Group::Site)
            sites_.emplace(datafiles::openSiteFile(paths, state));
        else if (group == Group::Customer)
            customers_.emplace(datafiles::openCustomerFile(paths, state));
    }

    // The driver, site or customer name of a code; a code that names no
    // record gives the blank name. The files do not change while a report is
    // built, so each code's name is read once.
    QString of(QByteArrayView code)
    {
        const int n = RecordCodeNumber(code);
        // A three-byte code gives a number in 0..999, inside read_.
        QString& name = read_[n];
        if (name.isNull()) {
            if (trucks_)
                name = nameIn(*trucks_, n, &TruckRecord::DriverName);
            else if (sites_)
                name = nameIn(*sites_, n, &SiteRecord::SiteName);
            else
                name = nameIn(*customers_, n, &CustomerRecord::CustomerName);
        }
        return name;
    }

private:
    template <class R>
    static QString nameIn(RecordFile<R>& file, int n, QString R::*member)
    {
        // A number of 0 or below reads a default view instead of the file.
        return (n > 0 ? file.view(n) : RecordView<R>()).text(member);
    }

    std::optional<TruckFile> trucks_;
    std::optional<SiteFile> sites_;
    std::optional<CustomerFile> customers_;
    // Names by record number (0: no record); null until read.
    std::array<QString, 1000> read_;
};

QString textOf(QByteArrayView bytes) { return decodeField(bytes); }

// The label part of a group line, from the group's key.
QString groupLabel(const Items& it, QByteArrayView key, Names& names)
{
    const int code = codeWidth(it.group);
    const auto date = [&] { return textOf(key.sliced(code, DateWidth)); };
    switch (it.group) {
    case Group::Mix:
        return u"  "_s + textOf(key.first(3)) + u"  "_s + textOf(key.sliced(3, 10))
            + (it.perDate ? blanks(4) + date() : blanks(1));
    case Group::Truck:
        return u"  "_s + textOf(key.first(3)) + u"  "_s + names.of(key.first(3))
            + (it.perDate ? blanks(6) + date() : blanks(3));
    case Group::Date: return u"  "_s + date() + blanks(6);
    case Group::Site:
    case Group::Customer: break;
    }
    // The name is cut to 20 bytes per date or 18 for totals, so the value columns line up with the
    // heading.
    const QString name = CutToByteWidth(names.of(key.first(3)), it.perDate ? 20 : 18);
    return it.perDate ? name + u" "_s + date() : name;
}

QString groupLine(const Items& it, QByteArrayView key, Names& names, const TotalsSet& sums)
{
    // Per-date headings use 7-character material columns, and totals headings use 8.
    const int w = it.perDate ? 7 : 8;
    QString line = groupLabel(it, key, names);
    line.reserve(report::LineWidth);
    // The volume column always uses two decimals in ten characters.
    AppendMasked(line, sums.Volume, 2, 10);
    for (int m = 1; m <= MaterialCount; ++m)
        AppendMasked(line, sums.Materials[m], decimalsOf(m), w);
    return line;
}

// The two grand total lines: the label, the load and the odd materials, then
// the even ones, each ending in its material's column.
QStringList grandLines(const Items& it, const TotalsSet& grand)
{
    const int w = it.perDate ? 7 : 8;
    const QString label = it.perDate                               ? u"           GRAND   TOTAL       "_s
        : (it.group == Group::Site || it.group == Group::Customer) ? u"GRAND   TOTAL     "_s
                                                                   : u"  GRAND   TOTAL   "_s;
    QString first = label;
    AppendMasked(first, grand.Volume, 2, 10);
    // The first line skips every even material, so after its first column each odd value takes a
    // double-width field, 2 * w.
    for (int m = 1; m <= MaterialCount; m += 2)
        AppendMasked(first, grand.Materials[m], decimalsOf(m), m == 1 ? w : 2 * w);
    // The second line starts with 36 blanks, and its first even column is 19 or 8 wide, so each
    // even value ends under its own heading column.
    QString second = blanks(36);
    for (int m = 2; m < MaterialCount; m += 2)
        AppendMasked(second, grand.Materials[m], decimalsOf(m), m == 2 ? (it.perDate ? 19 : 8) : 2 * w);
    return {first, second};
}

// Sets ReportDate to the month's day 31 when reading ends, however it ends.
struct LastDay {
    ProgramState& state;
    // Only a return that comes after this guard exists sets ReportDate. The bad-month return
    // leaves ReportDate unchanged.
    ~LastDay() { state.ReportDate = state.ReportMonth + u"31"_s; }
};

}  // namespace

char* MonthSortLines::append()
{
    // count() is read before the bytes grow, so the index recorded is the new line's position.
    order_.push_back(count());
    // Capacity at least doubles, and never drops below 1024 lines. The returned pointer is valid
    // only until the next append, because a reserve may move the bytes.
    if (bytes_.size() + length_ > bytes_.capacity())
        bytes_.reserve(std::max<qsizetype>(2 * bytes_.capacity(), qsizetype(1024) * length_));
    bytes_.resize(bytes_.size() + length_);
    return bytes_.data() + bytes_.size() - length_;
}

void MonthSortLines::clear()
{
    bytes_.clear();
    order_.clear();
}

void MonthSortLines::sort()
{
    const char* bytes = bytes_.constData();
    // Only the indexes move. The stable sort keeps loads with equal keys in day-then-record order,
    // and memcmp compares the keys as unsigned bytes.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return std::memcmp(bytes + qsizetype(a) * length_, bytes + qsizetype(b) * length_, size_t(keyLength_))
            < 0;
    });
}

MonthLoads ReadMonthLoads(const MachinePaths& paths, ProgramState& state, MonthlyReport report)
{
    MonthLoads out;
    const Items& items = itemsOf(report);
    // Example: a truck-by-date report has lines of 3 + 10 + 4 + WeightsWidth bytes, and its
    // 13-byte key is the truck number plus the ship date.
    out.lines
        = MonthSortLines(codeWidth(items.group) + DateWidth + LoadWidth + WeightsWidth, items.keyLength);
    // A bad month returns before any archive is touched.
    if (!isValidMonth6(state.ReportMonth)) {
        out.status = MonthLoads::BadMonth;
        return out;
    }
    LastDay lastDay{state};
    const Group group = items.group;
    for (int day = 1; day <= 31; ++day) {
        state.ReportDate = state.ReportMonth + ZeroPad(day, 2);
        const QString path = datafiles::dailyArchivePath(paths, state, state.ReportDate);
        if (!files::exists(path))
            continue;
        if (files::length(path) == 0) {
            // An empty archive is removed, as if the day had none.
            files::remove(path);
            continue;
        }
        ShipmentFile archive(path);
        const int count = archive.count();
        // An archive with no records is kept but adds nothing.
        if (count == 0)
            continue;
        std::optional<ScheduleFile> schedule;
        // The customer comes from each day's own schedule, so the schedule is reopened for every
        // archive day and only for customer reports.
        if (group == Group::Customer)
            schedule.emplace(datafiles::openScheduleFile(paths, state, state.ReportDate));
        for (int n = 1; n <= count; ++n) {
            // The limit is checked before each append. Reaching it throws away every line read so
            // far and reports TooMany.
            if (out.lines.count() >= SortLineLimit) {
                out.status = MonthLoads::TooMany;
                out.lines.clear();
                return out;
            }
            const RecordView<ShipmentRecord> load = archive.view(n);
            // put copies a field and advances, so the field widths written must add up to the line
            // length given above.
            char* at = out.lines.append();
            const auto put = [&at](QByteArrayView field) {
                std::memcpy(at, field.data(), size_t(field.size()));
                at += field.size();
            };
            switch (group) {
            case Group::Mix:
                put(load.field(&ShipmentRecord::MixNo));
                put(load.field(&ShipmentRecord::ProductName));
                break;
            case Group::Truck: put(load.field(&ShipmentRecord::TruckNo)); break;
            case Group::Site: put(load.field(&ShipmentRecord::SiteNo)); break;
            case Group::Customer: put(customerOf(load, *schedule)); break;
            case Group::Date: break;
            }
            put(load.field(&ShipmentRecord::ShipDate));
            put(load.field(&ShipmentRecord::LoadVolume));
            put(load.field(&ShipmentRecord::MaterialWeights));
        }
    }
    // With no loads the lines stay unsorted and the status stays as MonthLoads starts it.
    if (out.lines.count() > 0) {
        out.lines.sort();
        out.status = MonthLoads::Read;
    }
    return out;
}

QString StatusText(MonthlyReport report) { return itemsOf(report).status; }

QStringList BuildMonthlyReport(const MachinePaths& paths, const ProgramState& state, const Clock& clock,
                               MonthlyReport report, const MonthSortLines& loads)
{
    const Items& it = itemsOf(report);
    // Example: for a mix report the load starts at byte 23 and the weights at byte 27.
    const int loadAt = codeWidth(it.group) + DateWidth;
    const int weightsAt = loadAt + LoadWidth;

    ReportPage page(state, clock, PageHeaderVariant::Month, it.title, it.heading);
    ReportTotals totals;
    totals.ResetTotals(u"G"_s);
    // The first group counts as one, and each key change adds one, so three distinct keys give a
    // count of 3.
    int itemCount = 1;
    {
        // The block closes the name files before the grand totals are written.
        Names names(paths, state, it.group);
        QByteArrayView previous;
        for (int k = 1; k <= loads.count(); ++k) {
            const QByteArrayView line = loads.line(k);
            const QByteArrayView key = line.first(it.keyLength);
            if (k == 1)
                previous = key;
            // The page test comes first, so a group that ends here has its
            // line on the new page.
            page.beginRecord();
            // Byte views compare their contents here, not their addresses.
            if (key != previous) {
                page.addBody(groupLine(it, previous, names, totals.Group));
                totals.ResetTotals(u"T"_s);
                previous = key;
                ++itemCount;
            }
            const MaterialUnits weights = MaterialUnitsOf(line.sliced(weightsAt, WeightsWidth));
            const qint64 volume = DecimalUnits(line.sliced(loadAt, LoadWidth));
            totals.Grand.add(weights, volume);
            totals.Group.add(weights, volume);
        }
        // The last group has no key change after it, so its line is added once the loop ends.
        page.add(groupLine(it, previous, names, totals.Group));
    }
    page.add(report::RuleLine());
    for (const QString& l : grandLines(it, totals.Grand))
        page.add(l);
    page.add(report::RuleLine());
    page.add(u"   총 "_s + NumberText(itemCount) + it.phrase);
    page.finish();
    return page.lines();
}

}  // namespace monthly
