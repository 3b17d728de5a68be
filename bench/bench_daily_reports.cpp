// Every daily report over a day of 999 loads, the most the day lists show:
// the nine reports and the chronological report with panel totals, built
// from the log as the daily-report and log screens build them and from the
// same day's archive as the archived-day screen does. Each is measured beside
// its floor (report_floor.h): the same lines built by hand from the same
// bytes. The read of the log through the record layer is set beside a raw
// read() of it. Mixes, trucks, order lines, names and weights differ from
// load to load.
#include "bench_support.h"
#include "dailyreports/daily_detail_report.h"
#include "dailyreports/daily_report.h"
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "platform/clock.h"
#include "report_floor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::digits;
using benchsupport::FixedClock;

constexpr int Loads = 999;
const QString Day = u"20240517"_s;

// A temporary work folder holding 60 trucks, 20 order lines and `loads` loads. The same records
// are written to both the log and the day's archive, so the Log and Archive builds read identical
// loads. Only the SiteDetail floor treats the two sources differently.
struct Folder {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;
    FixedClock clock{u"2024-05-17"_s, u"18:00:00"_s};

    explicit Folder(int loads)
    {
        QDir(home.path()).mkpath(u"c/zir/ye"_s);
        QDir(home.path()).mkpath(u"c/zir/il"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = Day;
        // Twenty syllables that drivers, customers and sites are cut from. Driver i takes
        // syllables i%20, i*7%20 and i*3%20, so truck 1's driver is names[1]+names[7]+names[3].
        static const QString names = u"김이박최정강조윤장임한오서신권황안송류홍"_s;
        {
            // The inner scope ends the truck and schedule files' lifetime before the log and
            // archive are opened.
            auto trucks = datafiles::openTruckFile(paths, state);
            // The trucks are numbered 1 to 60 and each load's truck is i%60+1, so every truck a
            // load names has a record with a driver.
            for (int i = 1; i <= 60; ++i) {
                TruckRecord t = blankRecord<TruckRecord>();
                t.DriverName = QString(names[i % 20]) + names[(i * 7) % 20] + names[(i * 3) % 20];
                trucks.write(i, t);
            }
            auto schedule = datafiles::openScheduleFile(paths, state);
            // The order lines are numbered 1 to 20 and each load's ScheduleNo and SiteNo are
            // i%20+1, so every load finds its order line. OrderKind 1+i%3 stays within '1'..'3',
            // the range the office report names.
            for (int i = 1; i <= 20; ++i) {
                ScheduleRecord r = blankRecord<ScheduleRecord>();
                r.OrderKind = QString::number(1 + i % 3);
                r.OrderNo = u"A-"_s + digits(i, 4);
                r.CustomerNo = digits(i, 3);
                // mid(i%10, 8) starts at most at syllable 9 and ends by syllable 16, so it stays
                // inside the twenty.
                r.CustomerName = u"(주)"_s + names.mid(i % 10, 8) + u"건설"_s;
                r.SiteNo = digits(i, 3);
                r.SiteName = names.mid(i % 12, 6) + u" 현장"_s;
                r.MixNo = digits(i % 12 + 1, 3);
                r.ProductName = u"25-21-15"_s;
                r.AdmixtureName = u"AE감수제"_s;
                schedule.write(i, r);
            }
        }
        auto log = datafiles::openShipmentLog(paths, state);
        auto archive = datafiles::openDailyArchive(paths, state, Day);
        for (int i = 1; i <= loads; ++i) {
            ShipmentRecord r = blankRecord<ShipmentRecord>();
            r.ShipDate = u"2024-05-17"_s;
            // This spreads the loads from 07:00 to 19:00 with integer division. Load 1 gives
            // 420+720/999 = 420 (07:00), and load 999 gives 420+720 = 1140 (19:00). The seconds
            // i*7%60 keep neighbouring loads' times apart.
            const int minute = 7 * 60 + i * 12 * 60 / loads;  // from 07:00 to 19:00
            r.ShipTime
                = digits(minute / 60, 2) + u':' + digits(minute % 60, 2) + u':' + digits(i * 7 % 60, 2);
            r.MixNo = digits(i % 12 + 1, 3);
            r.ProductName = u"보통"_s + digits(i % 30, 2) + u"-21"_s;
            // Every fifth load carries 3.25, the rest 6.00, so volume sums are not plain multiples
            // of one figure.
            r.LoadVolume = i % 5 ? u"6.00"_s : u"3.25"_s;
            r.TruckNo = digits(i % 60 + 1, 3);
            r.ScheduleNo = digits(i % 20 + 1, 2);
            r.SiteNo = digits(i % 20 + 1, 3);
            QString weights;
            // There are thirteen five-character weights. Field 6 is 012.5, fields 9 to 12 are
            // 01.25, and the rest come from (i*37+k*101)%99999. For load 1, field 0 is 37, written
            // 00037.
            for (int k = 0; k < 13; ++k)
                weights += k == 6 ? u"012.5"_s : k >= 9 ? u"01.25"_s : digits((i * 37 + k * 101) % 99999, 5);
            r.MaterialWeights = weights;
            // Odd loads go to panel A and even loads to panel B. The chronological report sums
            // each panel apart.
            r.Panel = i % 2 ? u"A"_s : u"B"_s;
            r.OrderKind = u"1"_s;
            // The same record goes under the same number in the log and in the archive.
            log.write(i, r);
            archive.write(i, r);
        }
    }
};

// Every report build and every floor reads this one folder of Loads loads.
Folder& folder() { return benchsupport::ofSize<Folder>(Loads); }

// The nine reports of daily_report.h, then the chronological one.
constexpr int Chronological = int(DailyReport::Office) + 1;
// The names are indexed like the report numbers: 0 to Office are DailyReport values, and
// Chronological, the next index, is "Detail".
const char* const ReportNames[] = {"MixDetail",  "TruckDetail", "SiteDetail",    "CustomerDetail", "MixTotal",
                                   "TruckTotal", "SiteTotal",   "CustomerTotal", "Office",         "Detail"};

// Where a build reads: the log of the daily-report screen, or the archive of
// the archived-day screen.
enum Source { Log, Archive };

// Builds one report's lines as the screens do. The chronological report comes from
// DailyDetailReport over the opened log or archive. The others come from BuildDailyReport with the
// options of the chosen source.
QStringList buildReport(int report, Source source)
{
    Folder& f = folder();
    if (report == Chronological) {
        ShipmentFile file = source == Log ? datafiles::openShipmentLog(f.paths, f.state)
                                          : datafiles::openDailyArchive(f.paths, f.state, Day);
        return DailyDetailReport(f.state, f.clock, file,
                                 source == Log ? DailyDetailReportOptions::currentDay()
                                               : DailyDetailReportOptions::archivedDay(Day));
    }
    const DailyReportOptions options = source == Log ? DailyReportOptions::currentLog(f.paths, f.state)
                                                     : DailyReportOptions::archivedDay(f.paths, f.state, Day);
    return BuildDailyReport(DailyReport(report), options, f.paths, f.state, f.clock);
}

// ---------------------------------------------------------------------------
// The floor.

using namespace reportfloor;
using R = ShipmentRecord;
using S = ScheduleRecord;
// The record lengths let the floor step through the raw bytes: record n starts at (n-1) times its
// length.
constexpr int LoadLength = RecordLayout<R>::length;
constexpr int LineLength = RecordLayout<S>::length;
constexpr int TruckLength = RecordLayout<TruckRecord>::length;

// Each field's place inside its record, as reportfloor::place finds it. The floor reads fields
// straight from the raw bytes at these offsets.
struct Places {
    Place date = place(&R::ShipDate), time = place(&R::ShipTime), mix = place(&R::MixNo),
          product = place(&R::ProductName), volume = place(&R::LoadVolume), truck = place(&R::TruckNo),
          line = place(&R::ScheduleNo), site = place(&R::SiteNo), weights = place(&R::MaterialWeights),
          panel = place(&R::Panel);
    Place kind = place(&S::OrderKind), orderNo = place(&S::OrderNo), customer = place(&S::CustomerNo),
          customerName = place(&S::CustomerName), lineSite = place(&S::SiteNo),
          siteName = place(&S::SiteName), lineMix = place(&S::MixNo), lineProduct = place(&S::ProductName),
          admixture = place(&S::AdmixtureName);
    Place driver = place(&TruckRecord::DriverName);
};
const Places& at()
{
    // Built on the first call and shared by every floor after it.
    static const Places p;
    return p;
}

// One report's floor: the files read raw, then the lines.
class DailyFloor {
public:
    // The files' bytes, kept from build to build.
    struct Buffers {
        QByteArray log, schedule, trucks;
    };

    // Reads the log or archive, the schedule of Day and, for TruckTotal only, the truck file, raw
    // into the caller's buffers. Repeated builds therefore reuse the same storage. The page header
    // is the report's own, passed in by the caller.
    DailyFloor(int report, Source source, const QStringList& header, Buffers& buffers)
        : report_(report), pages_(header), log_(buffers.log), schedule_(buffers.schedule),
          trucks_(buffers.trucks)
    {
        Folder& f = folder();
        readRaw(source == Log ? datafiles::workPath(f.paths, f.state, u"ha.dat"_s)
                              : datafiles::dailyArchivePath(f.paths, f.state, Day),
                log_);
        // A trailing partial record is dropped by the integer division.
        count_ = int(log_.size() / LoadLength);
        readRaw(datafiles::schedulePath(f.paths, f.state, Day), schedule_);
        if (report == int(DailyReport::TruckTotal))
            readRaw(datafiles::workPath(f.paths, f.state, u"cha.dat"_s), trucks_);
        // Reading the archive, SiteDetail groups by the order line's site rather than the load's
        // own site.
        sitesFromSchedule_ = source == Archive;
    }

    QStringList build()
    {
        if (report_ == Chronological)
            chronological();
        else
            grouped();
        return pages_.lines;
    }

private:
    // Loads are numbered from 1, as the record layer numbers them.
    const char* load(int n) const { return log_.constData() + qsizetype(n - 1) * LoadLength; }
    const char* orderLine(const char* load) const
    {
        static const QByteArray blank(LineLength, ' ');
        const int n = recordNumber(load + at().line.at, 2);
        return n >= 1 && n <= schedule_.size() / LineLength
            ? schedule_.constData() + qsizetype(n - 1) * LineLength
            : blank.constData();
    }
    // Clears w, then fills it from the load's weight and volume fields. w[0] is printed with two
    // decimals, and 1 to MaterialCount are the materials.
    static void weights(Sums& w, const char* load)
    {
        w = {};
        addWeights(w, load + at().weights.at, load + at().volume.at);
    }
    static void add(Sums& to, const Sums& w)
    {
        // Index 0 is summed as well, so the totals carry w[0] alongside the materials.
        for (int m = 0; m <= MaterialCount; ++m)
            to[m] += w[m];
    }
    static void materials(Line& l, const Sums& w, int width)
    {
        for (int m = 1; m <= MaterialCount; ++m)
            l.number(w[m], decimalsOf(m), width);
    }

    // Writes one line per load in file order. Every load adds to the grand total, and only panels
    // A and B have totals of their own.
    void chronological()
    {
        Sums all{}, a{}, b{}, w;
        for (int n = 1; n <= count_; ++n) {
            const char* r = load(n);
            pages_.beginRecord();
            weights(w, r);
            add(all, w);
            if (r[at().panel.at] == 'A')
                add(a, w);
            else if (r[at().panel.at] == 'B')
                add(b, w);
            Line l;
            // With at most 999 loads, n%1000 is n itself and fits the three-digit count.
            l.count(n % 1000, 3).number(units(r + at().mix.at, 3), 0, 4);
            l.blanks(1).cp949(r + at().product.at, 10).blanks(1).ascii(r + at().date.at, 10);
            l.blanks(1).ascii(r + at().time.at, 8).number(w[0], 2, 5).blanks(1).ascii(r + at().truck.at, 3);
            l.blanks(1).ascii(r + at().site.at, 3).blanks(1).ascii(r + at().panel.at, 1).blanks(1);
            materials(l, w, 6);
            pages_.addBody(l.take());
        }
        QStringList& out = pages_.lines;
        out << Pages::rule();
        staggered(out, u"           GRAND   TOTAL           "_s, all, 8, 17);
        out << Pages::rule();
        staggered(out, u"      A -  PANEL   TOTAL           "_s, a, 8, 17);
        out << Pages::rule();
        staggered(out, u"      B -  PANEL   TOTAL           "_s, b, 8, 17);
        out << Pages::rule() << countLine(count_, u" 차량이  출하되었습니다."_s) << Pages::pageBreak();
    }

    // The group code's three (the office: two) bytes of a load.
    const char* codeOf(const char* r) const
    {
        // Office falls through to the load's two-byte ScheduleNo.
        switch (DailyReport(report_)) {
        case DailyReport::MixDetail:
        case DailyReport::MixTotal: return r + at().mix.at;
        case DailyReport::TruckDetail:
        case DailyReport::TruckTotal: return r + at().truck.at;
        case DailyReport::SiteDetail:
            // On the log, SiteDetail groups by the load's own SiteNo. On the archive, it groups by
            // the order line's.
            return sitesFromSchedule_ ? orderLine(r) + at().lineSite.at : r + at().site.at;
        case DailyReport::SiteTotal: return orderLine(r) + at().lineSite.at;
        case DailyReport::CustomerDetail:
        case DailyReport::CustomerTotal: return orderLine(r) + at().customer.at;
        case DailyReport::Office: break;
        }
        return r + at().line.at;
    }

    // Packs the code's bytes with the first byte highest, so comparing keys orders codes byte by
    // byte. "012" gives 0x303132.
    static quint32 codeKey(const char* code, int width)
    {
        const auto* c = reinterpret_cast<const uchar*>(code);
        return width == 3 ? quint32(c[0] << 16 | c[1] << 8 | c[2]) : quint32(c[0] << 8 | c[1]);
    }

    void grouped()
    {
        // This relies on the four detail reports coming first in DailyReport's order.
        if (report_ <= int(DailyReport::CustomerDetail))
            detailed();
        else
            totals();
    }

    // The detail reports: the loads in code order (file order within a code),
    // a line each, a block after each code.
    void detailed()
    {
        struct Entry {
            quint32 code;
            int n;
        };
        // Each load is keyed by its code. The stable sort keeps file order among loads of one
        // code.
        std::vector<Entry> entries(static_cast<size_t>(count_));
        for (int n = 1; n <= count_; ++n)
            entries[size_t(n - 1)] = {codeKey(codeOf(load(n)), 3), n};
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& x, const Entry& y) { return x.code < y.code; });
        Sums group{}, grand{}, w;
        for (size_t k = 0; k < entries.size(); ++k) {
            const char* r = load(entries[k].n);
            pages_.beginRecord();
            // When the code changes, the finished group's lines are written and counted into body
            // before its sums restart.
            if (k > 0 && entries[k].code != entries[k - 1].code) {
                pages_.body += groupBlock(nullptr, nullptr, group, 0, 0);
                group = {};
            }
            weights(w, r);
            add(group, w);
            add(grand, w);
            pages_.addBody(detailLine(r, entries[k].n, w));
        }
        // The last group's block follows the final load, and no further page test comes after it
        // to count its lines.
        groupBlock(nullptr, nullptr, group, 0, 0);
        closing(grand, count_, count_);
    }

    // The TOTAL and office reports: the loads summed per code, then a line
    // per code in code order.
    void totals()
    {
        // The office report's code is the two-byte ScheduleNo; the other codes are three bytes.
        const int width = report_ == int(DailyReport::Office) ? 2 : 3;
        struct Group {
            quint32 code;
            int first, last, loads;
            Sums sums;
        };
        std::vector<Group> groups;
        std::unordered_map<quint32, size_t> index;
        Sums grand{}, w;
        for (int n = 1; n <= count_; ++n) {
            const char* r = load(n);
            const quint32 code = codeKey(codeOf(r), width);
            // A code seen for the first time gets the next slot. Its first load is set once, while
            // its last load and count grow with every later load.
            const auto [at, made] = index.try_emplace(code, groups.size());
            if (made)
                groups.push_back({code, n, n, 0, {}});
            Group& g = groups[at->second];
            g.last = n;
            ++g.loads;
            weights(w, r);
            add(g.sums, w);
            add(grand, w);
        }
        // Groups come in first-seen order until this sort by code.
        std::sort(groups.begin(), groups.end(),
                  [](const Group& x, const Group& y) { return x.code < y.code; });
        // The page test comes before each load: before a group's first load
        // (then the line of the group before), and before its second.
        for (size_t k = 0; k < groups.size(); ++k) {
            pages_.beginRecord();
            if (k > 0)
                pages_.body += groupBlock(load(groups[k - 1].first), load(groups[k - 1].last),
                                          groups[k - 1].sums, int(k), groups[k - 1].loads);
            if (groups[k].loads > 1)
                pages_.beginRecord();
        }
        // The last group's line is written after the loop and numbered groups.size().
        const Group& g = groups.back();
        groupBlock(load(g.first), load(g.last), g.sums, int(groups.size()), g.loads);
        // The totals reports count the codes shipped, not the loads.
        closing(grand, count_, int(groups.size()));
    }

    // MixDetail leaves out the code column, since its code is the mix already printed, and shows
    // truck and site instead. TruckDetail shows the site, and the other detail reports show the
    // truck.
    QString detailLine(const char* r, int n, const Sums& w) const
    {
        Line l;
        l.count(n, 3);
        const auto report = DailyReport(report_);
        if (report != DailyReport::MixDetail)
            l.blanks(1).ascii(codeOf(r), 3);
        l.number(units(r + at().mix.at, 3), 0, 4).blanks(1).cp949(r + at().product.at, 10);
        l.blanks(1).ascii(r + at().date.at, 10).blanks(1).ascii(r + at().time.at, 8).number(w[0], 2, 5);
        if (report == DailyReport::MixDetail)
            l.blanks(1).ascii(r + at().truck.at, 3).blanks(1).ascii(r + at().site.at, 3);
        else
            l.blanks(1).ascii(r + (report == DailyReport::TruckDetail ? at().site.at : at().truck.at), 3);
        l.blanks(1).ascii(r + at().panel.at, 1).blanks(1);
        materials(l, w, 6);
        return l.take();
    }

    static void totalCells(Line& l, const Sums& s)
    {
        l.number(s[0], 2, 8);
        materials(l, s, 8);
    }
    // The truck total shows the trip count in parentheses. Materials 10 and up get seven columns
    // instead of eight.
    static void truckCells(Line& l, const Sums& s, int trips)
    {
        l.number(s[0], 2, 7).ascii("(").count(trips, 3).ascii(")");
        for (int m = 1; m <= MaterialCount; ++m)
            l.number(s[m], decimalsOf(m), m >= 10 ? 7 : 8);
    }

    // The finished group's lines; returns how many.
    int groupBlock(const char* first, const char* last, const Sums& s, int number, int loads)
    {
        QStringList& out = pages_.lines;
        Line l;
        switch (DailyReport(report_)) {
        case DailyReport::MixDetail:
        case DailyReport::TruckDetail:
        case DailyReport::SiteDetail:
        case DailyReport::CustomerDetail:
            out << Pages::rule();
            // The staggered total and its two rules make four lines, the count returned for the
            // page test.
            staggered(out, detailLabel(), s, 8, report_ == int(DailyReport::MixDetail) ? 17 : 13);
            out << Pages::rule();
            return 4;
        case DailyReport::MixTotal:
            l.count(number, 3)
                .blanks(3)
                .ascii(codeOf(first), 3)
                .blanks(1)
                .fitted(last + at().product.at, 10, 10);
            totalCells(l, s);
            break;
        case DailyReport::TruckTotal: {
            static const QByteArray blank(TruckLength, ' ');
            // The truck's driver is looked up by the three-digit code. A number outside the truck
            // file gives a blank name.
            const int t = recordNumber(codeOf(first), 3);
            const char* truck = t >= 1 && t <= trucks_.size() / TruckLength
                ? trucks_.constData() + qsizetype(t - 1) * TruckLength
                : blank.constData();
            l.count(number, 3)
                .blanks(3)
                .ascii(codeOf(first), 3)
                .blanks(2)
                .fitted(truck + at().driver.at, 8, 8);
            truckCells(l.blanks(1), s, loads);
            break;
        }
        case DailyReport::SiteTotal:
        case DailyReport::CustomerTotal: {
            const Place name = report_ == int(DailyReport::SiteTotal) ? at().siteName : at().customerName;
            l.fitted(orderLine(first) + name.at, 24, 20);
            totalCells(l, s);
            break;
        }
        case DailyReport::Office: {
            const char* o = orderLine(first);
            static const QString kinds[] = {u"관수   "_s, u"그룹   "_s, u"민수   "_s};
            const char kind = o[at().kind.at];
            l.count(number, 3).blanks(3).ascii(codeOf(first), 2).blanks(4);
            // Kinds '1' to '3' pick the seven-character names. Any other kind gets seven blanks,
            // so the columns after it stay in place.
            if (kind >= '1' && kind <= '3')
                l.text(kinds[kind - '1']);
            else
                l.blanks(7);
            l.fitted(o + at().orderNo.at, 10, 10).blanks(1).fitted(o + at().customerName.at, 24, 20);
            l.fitted(o + at().siteName.at, 24, 20).fitted(o + at().lineProduct.at, 10, 10).ascii("(");
            l.fitted(o + at().lineMix.at, 3, 3).ascii(")").number(s[0], 2, 10).blanks(2);
            l.fitted(o + at().admixture.at, 10, 10).blanks(2).count(loads, 6);
            break;
        }
        }
        out << l.take();
        return 1;
    }

    QString detailLabel() const
    {
        switch (DailyReport(report_)) {
        case DailyReport::MixDetail: return u"           배합    TOTAL           "_s;
        case DailyReport::TruckDetail: return u"                차량    TOTAL          "_s;
        case DailyReport::SiteDetail: return u"                납품처  TOTAL          "_s;
        default: return u"                거래처  TOTAL          "_s;
        }
    }

    // Writes the grand total, then the count line and page break. Only the totals and office
    // reports add the one-line total built in l. The phrase is picked by report number 0 to 8.
    // `items` is the count the closing line reports.
    void closing(const Sums& grand, int loads, int items)
    {
        static const QString phrases[] = {
            u" 차량이  출하되었습니다."_s,  u" 차량이  출하되었습니다."_s,  u" 차량이  출하되었습니다."_s,
            u" 차량이  출하되었습니다."_s,  u" 제품이  출하되었습니다."_s,  u" 차량이  수고하셨습니다."_s,
            u" 납품처에 출하되었습니다."_s, u" 거래처에 출하되었습니다."_s, u" 예정이 출하되었습니다."_s,
        };
        QStringList& out = pages_.lines;
        out << Pages::rule();
        Line l;
        switch (DailyReport(report_)) {
        case DailyReport::MixDetail:
            staggered(out, u"           GRAND   TOTAL           "_s, grand, 8, 17);
            break;
        case DailyReport::TruckDetail:
        case DailyReport::SiteDetail:
        case DailyReport::CustomerDetail:
            staggered(out, u"                GRAND   TOTAL          "_s, grand, 8, 13);
            break;
        case DailyReport::MixTotal: totalCells(l.text(u"      GRAND   TOTAL "), grand); break;
        case DailyReport::TruckTotal: truckCells(l.text(u"      GRAND   TOTAL "), grand, loads); break;
        case DailyReport::SiteTotal:
        case DailyReport::CustomerTotal: totalCells(l.text(u"GRAND   TOTAL       "), grand); break;
        case DailyReport::Office:
            l.text(u"GRAND   TOTAL       ").number(grand[0], 2, 75).count(loads, 20);
            break;
        }
        if (report_ > int(DailyReport::CustomerDetail))
            out << l.take();
        out << Pages::rule() << countLine(items, phrases[report_]) << Pages::pageBreak();
    }

    int report_;
    Pages pages_;
    // These refer to the caller's Buffers, which must outlive the floor.
    QByteArray &log_, &schedule_, &trucks_;
    int count_ = 0;
    bool sitesFromSchedule_ = false;
};

// ---------------------------------------------------------------------------
// Benchmarks.

void BM_LogRaw(benchmark::State& s)
{
    // The floor of the log read: the log file's bytes read raw, with no records made.
    Folder& f = folder();
    benchsupport::rawRead(
        s, {datafiles::workPath(f.paths, f.state, QString::fromUtf16(datafiles::ShipmentLogName))});
}

// The same records read through the record layer.
void BM_ReadLog(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s) {
        // The log is opened within each iteration, so opening it is part of the time.
        auto log = datafiles::openShipmentLog(f.paths, f.state);
        for (int n = 1; n <= log.count(); ++n)
            benchmark::DoNotOptimize(log.read(n));
    }
}

void BM_Report(benchmark::State& s, int report, Source source)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(buildReport(report, source));
}

void BM_Floor(benchmark::State& s, int report, Source source)
{
    // The report is built once untimed. Its first nine lines are the header the floor copies, and
    // the floor must give exactly the report's lines or the figure is dropped.
    const QStringList lines = buildReport(report, source);
    const QStringList header = lines.mid(0, 9);
    DailyFloor::Buffers buffers;
    if (DailyFloor(report, source, header, buffers).build() != lines) {
        s.SkipWithError("the floor's lines differ from the report's");
        return;
    }
    // The buffers outlive each floor, so later iterations read into storage already sized.
    for (auto _ : s)
        benchmark::DoNotOptimize(DailyFloor(report, source, header, buffers).build());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<benchsupport::Pair> pairs;
    benchmark::RegisterBenchmark("BM_LogRaw", BM_LogRaw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ReadLog", BM_ReadLog)->Unit(benchmark::kMicrosecond);
    pairs.push_back({"BM_ReadLog", "BM_LogRaw", ""});
    // Each of the ten reports is registered for the log and for the archive, beside its floor, and
    // summed as a pair expected within 3x.
    for (Source source : {Log, Archive}) {
        const std::string screen = source == Log ? "Daily" : "ArchivedDay";
        for (int k = 0; k <= Chronological; ++k) {
            const std::string report = "BM_" + screen + "Report/" + ReportNames[k];
            const std::string floor = "BM_" + screen + "Floor/" + ReportNames[k];
            benchmark::RegisterBenchmark(report.c_str(), BM_Report, k, source)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(floor.c_str(), BM_Floor, k, source)->Unit(benchmark::kMicrosecond);
            pairs.push_back({report, floor, "within 3x"});
        }
    }
    return benchsupport::runWithSummary(argc, argv, pairs);
}
