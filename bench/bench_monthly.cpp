// Each monthly report over a month of 31 day archives of 300 and of 900 loads
// (9,300 and 27,900 loads, near the 30,000 the reports take), beside its floor
// (report_floor.h): the same lines built by hand from the same bytes. Reading
// the same records with the record layer alone (whole records, and field
// views of the same bytes) is set beside a raw read() of the archives. Codes,
// names and weights vary from load to load as in a plant's month.
#include "bench_support.h"
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "monthlyreports/monthly_report.h"
#include "platform/clock.h"
#include "report_floor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::digits;
using benchsupport::FixedClock;

// Number of day archives built, one for each day of March 2024; every benchmark below walks days 1
// to 31.
constexpr int Days = 31;
// Each benchmark is registered once per value here, and s.range(0) carries it back as the loads in
// each day's archive.
constexpr int LoadsPerDay[] = {300, 900};

// Builds a three-syllable name by reading n in base k over the table; the third syllable adds n
// back so neighbouring numbers differ there too. For n = 1: syllables 1, 0 and (0 + 1) % k = 1.
QString hangulName(int n)
{
    static const QString syllables
        = u"김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성"_s;
    const qsizetype k = syllables.size();
    return QString(syllables[n % k]) + syllables[(n / k) % k] + syllables[(n / k / k + n) % k];
}

// A temporary work folder holding the truck, site and customer files, 31 schedules and 31
// archives, all for the report month 2024-03.
struct Month {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;
    // The clock handed to BuildMonthlyReport, set to one fixed moment so every build sees the same
    // date and time.
    FixedClock clock{u"2024-04-02"_s, u"09:15:00"_s};

    explicit Month(int loadsPerDay)
    {
        // The archives go under "il" and the schedules under "ye", so both folders must exist
        // before any file is opened.
        QDir(home.path()).mkpath(u"c/zir/il"_s);
        QDir(home.path()).mkpath(u"c/zir/ye"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20240402"_s;
        state.ReportMonth = u"202403"_s;
        {
            auto trucks = datafiles::openTruckFile(paths, state);
            auto sites = datafiles::openSiteFile(paths, state);
            auto customers = datafiles::openCustomerFile(paths, state);
            // Records 1 to 999 cover every three-digit code, so each truck (001 to 060), site (001
            // to 080) and customer (001 to 120) used below has a name record.
            for (int i = 1; i <= 999; ++i) {
                TruckRecord t = blankRecord<TruckRecord>();
                t.DriverName = hangulName(i);
                trucks.write(i, t);
                SiteRecord s = blankRecord<SiteRecord>();
                s.SiteName = hangulName(i) + u" 아파트 신축현장"_s;
                sites.write(i, s);
                CustomerRecord c = blankRecord<CustomerRecord>();
                // Offset by 3 so a customer's name differs from the driver and site names of the
                // same number.
                c.CustomerName = hangulName(i + 3) + u"건설 주식회사"_s;
                customers.write(i, c);
            }
        }
        for (int day = 1; day <= Days; ++day) {
            const QString date = u"2024-03-"_s + digits(day, 2);
            auto schedule = datafiles::openScheduleFile(paths, state, u"202403"_s + digits(day, 2));
            for (int line = 1; line <= 30; ++line) {
                ScheduleRecord r = blankRecord<ScheduleRecord>();
                r.OrderKind = u"1"_s;
                r.CustomerNo = digits((day * 7 + line * 13) % 120 + 1, 3);
                schedule.write(line, r);
            }
            auto archive = datafiles::openDailyArchive(paths, state, u"202403"_s + digits(day, 2));
            // k runs through the month without repeating, and every code and weight below is
            // derived from it.
            for (int i = 1; i <= loadsPerDay; ++i) {
                const int k = day * loadsPerDay + i;
                ShipmentRecord r;
                r.ShipDate = date;
                // Spreads the loads from 07:00 to 19:00 with integer division; with 300 loads, i =
                // 1 gives 420 + 2 = 422 minutes (07:02) and i = 300 gives 1140 (19:00).
                const int minute = 7 * 60 + i * 12 * 60 / loadsPerDay;  // from 07:00 to 19:00
                r.ShipTime = digits(minute / 60, 2) + u":"_s + digits(minute % 60, 2) + u":00"_s;
                // 40 is a multiple of 5 and 10, so each mix code always comes with the same
                // product name and the mix reports have 40 codes.
                r.MixNo = digits(k % 40 + 1, 3);
                r.ProductName = k % 5 == 0 ? u"고강도-24"_s : u"25-21-1%1"_s.arg(k % 40 % 10);
                r.AdmixtureClass = u"1"_s;
                r.LoadVolume = k % 3 ? u"6.00"_s : u"4.50"_s;
                r.TruckNo = digits(k % 60 + 1, 3);
                // Only 1 to 30 match a schedule line, so loads with 00 or 31 fall to the customer
                // code "999" in the floor.
                r.ScheduleNo = digits(k % 32, 2);  // 00 and 31 name no line
                r.SiteNo = digits(k % 80 + 1, 3);
                QString weights;
                // Materials 0 to 8 are five-digit integers and the rest five-wide numbers with two
                // decimals; for k = 301, m = 0 gives "11137", and m = 9 gives 12046 % 999 = 58, so
                // " 0.58".
                for (int m = 0; m < MaterialCount; ++m)
                    weights += m >= 9 ? u"%1"_s.arg((k * 37 + m * 101) % 999 / 100.0, 5, 'f', 2)
                                      : digits((k * 37 + m * 101) % 99999, 5);
                r.MaterialWeights = weights;
                r.Panel = i % 2 ? u"A"_s : u"B"_s;
                r.OrderKind = u"1"_s;
                archive.write(i, r);
            }
        }
    }
};

// The baseline: the 31 archives read raw.
void BM_MonthRaw(benchmark::State& s)
{
    // Fetches the month built for this load count.
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    QStringList paths;
    for (int day = 1; day <= Days; ++day)
        paths << datafiles::dailyArchivePath(m.paths, m.state, u"202403"_s + digits(day, 2));
    benchsupport::rawRead(s, paths);
}

// The record layer alone: every record of the 31 archives read whole.
void BM_MonthRecordsRead(benchmark::State& s)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    // Record numbers start at 1, as when the archives were written.
    for (auto _ : s) {
        for (int day = 1; day <= Days; ++day) {
            auto archive = datafiles::openDailyArchive(m.paths, m.state, u"202403"_s + digits(day, 2));
            for (int n = 1; n <= archive.count(); ++n)
                benchmark::DoNotOptimize(archive.read(n));
        }
    }
}

// The same through field views: the bytes of the fields a report uses.
void BM_MonthRecordsViewed(benchmark::State& s)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    for (auto _ : s) {
        for (int day = 1; day <= Days; ++day) {
            auto archive = datafiles::openDailyArchive(m.paths, m.state, u"202403"_s + digits(day, 2));
            for (int n = 1; n <= archive.count(); ++n) {
                // A view reads field bytes in place without decoding the record; touching only the
                // date and the weights stands for what a report reads.
                const auto v = archive.view(n);
                benchmark::DoNotOptimize(v.field(&ShipmentRecord::ShipDate).data());
                benchmark::DoNotOptimize(v.field(&ShipmentRecord::MaterialWeights).data());
            }
        }
    }
}

// Reads the month's loads, then builds the report's lines from them. An empty list means the month
// was not read, and both callers treat that as failure.
QStringList buildMonthlyReport(Month& m, MonthlyReport report)
{
    const monthly::MonthLoads loads = monthly::ReadMonthLoads(m.paths, m.state, report);
    if (loads.status != monthly::MonthLoads::Read)
        return {};
    return monthly::BuildMonthlyReport(m.paths, m.state, m.clock, report, loads.lines);
}

// The report kind is bound when the benchmark is registered, so one function serves all nine
// reports.
void BM_MonthlyReport(benchmark::State& s, MonthlyReport report)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    for (auto _ : s) {
        const QStringList lines = buildMonthlyReport(m, report);
        if (lines.isEmpty()) {
            s.SkipWithError("the month was not read");
            break;
        }
        benchmark::DoNotOptimize(lines);
    }
}

// ---------------------------------------------------------------------------
// The floor (report_floor.h): the 31 archives read raw, each load's weights
// summed into its group (found by the group's bytes in a hash table), the
// groups sorted and the same lines written.

using namespace reportfloor;
using R = ShipmentRecord;
// Bytes per shipment record; the floor walks each archive's raw bytes in steps of this.
constexpr int LoadLength = RecordLayout<R>::length;

// What a report groups by and how its lines look.
struct Shape {
    // What the groups are keyed by; perDate adds the date to the key, and phrase ends the count
    // line.
    enum Group { Mix, Truck, Site, Customer, Date } group;
    bool perDate;
    QString phrase;
};

// CustomerTotal, and any value not listed, leaves the switch and gets the customer-total shape.
Shape shapeOf(MonthlyReport report)
{
    switch (report) {
    case MonthlyReport::MixByDate: return {Shape::Mix, true, u" 배합이  출하되었습니다."_s};
    case MonthlyReport::TruckByDate: return {Shape::Truck, true, u" 차량이  수고하셨습니다."_s};
    case MonthlyReport::SiteByDate: return {Shape::Site, true, u" 납품처에 출하되었습니다."_s};
    case MonthlyReport::CustomerByDate: return {Shape::Customer, true, u" 거래처에 출하되었습니다."_s};
    case MonthlyReport::DateTotal: return {Shape::Date, false, u" 일  출하되었습니다."_s};
    case MonthlyReport::MixTotal: return {Shape::Mix, false, u" 배합이  출하되었습니다."_s};
    case MonthlyReport::TruckTotal: return {Shape::Truck, false, u" 차량이  수고하셨습니다."_s};
    case MonthlyReport::SiteTotal: return {Shape::Site, false, u" 납품처에 출하되었습니다."_s};
    case MonthlyReport::CustomerTotal: break;
    }
    return {Shape::Customer, false, u" 거래처에 출하되었습니다."_s};
}

// Builds a report's lines straight from raw bytes. One instance serves a single build, since the
// groups' keys and decoded names live in it, while the Buffers passed in outlive it so their
// memory is reused.
class MonthFloor {
public:
    // The files' bytes, kept from build to build: an archive, a schedule
    // and the name file.
    struct Buffers {
        QByteArray day, schedule, names;
    };

    // The header is the real report's first nine lines, so the floor's pages begin exactly as the
    // report's do.
    MonthFloor(Month& m, MonthlyReport report, const QStringList& header, Buffers& buffers)
        : m_(m), shape_(shapeOf(report)), pages_(header), buffers_(buffers)
    {
    }

    QStringList build()
    {
        // Each Place gives a field's offset (at) and width inside its record's bytes.
        const Place date = place(&R::ShipDate), mix = place(&R::MixNo), product = place(&R::ProductName);
        const Place line = place(&R::ScheduleNo), customer = place(&ScheduleRecord::CustomerNo);
        const Place truck = place(&R::TruckNo), site = place(&R::SiteNo);
        // The code in front of the date: mix and name, or a truck, site or customer.
        const int codeWidth = shape_.group == Shape::Mix ? 13 : shape_.group == Shape::Date ? 0 : 3;
        // MixByDate needs 13 + 10 = 23 bytes, the longest key, which fits the 24-byte arrays;
        // TruckTotal uses just 3.
        const int keyLength = codeWidth + (shape_.perDate || shape_.group == Shape::Date ? 10 : 0);
        // One group per key: its sums and loads.
        struct Group {
            std::array<char, 24> key;
            Sums sums;
            int loads;
        };
        std::vector<Group> groups;
        // The map's views cannot point into the groups' own keys, because the vector moves them
        // when it grows and when it is sorted.
        std::unordered_map<std::string_view, size_t> index;
        const Place weights = place(&R::MaterialWeights), volume = place(&R::LoadVolume);
        Sums grand{};
        for (int day = 1; day <= Days; ++day) {
            const QString dd = u"202403"_s + digits(day, 2);
            // One buffer is refilled for each day, so after the first day no new allocation is
            // needed.
            QByteArray& bytes = buffers_.day;
            readRaw(datafiles::dailyArchivePath(m_.paths, m_.state, dd), bytes);
            const QByteArray& schedule = buffers_.schedule;
            // Only the customer reports need the schedule; for the others its buffer is never
            // read.
            if (shape_.group == Shape::Customer)
                readRaw(datafiles::schedulePath(m_.paths, m_.state, dd), buffers_.schedule);
            // Stepping by whole records leaves out any partial record at the end of the file.
            for (qsizetype at = 0; at + LoadLength <= bytes.size(); at += LoadLength) {
                const char* r = bytes.constData() + at;
                std::array<char, 24> key;
                char* k = key.data();
                switch (shape_.group) {
                case Shape::Mix:
                    std::memcpy(k, r + mix.at, 3);
                    std::memcpy(k + 3, r + product.at, 10);
                    break;
                case Shape::Truck: std::memcpy(k, r + truck.at, 3); break;
                case Shape::Site: std::memcpy(k, r + site.at, 3); break;
                case Shape::Customer: {
                    // The load's two-digit schedule line picks a record in that day's schedule,
                    // whose customer code becomes the key; a line outside 1 to the record count
                    // gives "999".
                    const int n = recordNumber(r + line.at, 2);
                    const bool known = n >= 1 && n <= schedule.size() / RecordLayout<ScheduleRecord>::length;
                    std::memcpy(k,
                                known ? schedule.constData()
                                        + qsizetype(n - 1) * RecordLayout<ScheduleRecord>::length
                                        + customer.at
                                      : "999",
                                3);
                    break;
                }
                case Shape::Date: break;
                }
                // The date is always copied after the code, but for the total reports other than
                // DateTotal the key length stops before it, so it plays no part in hashing or
                // sorting.
                std::memcpy(k + codeWidth, r + date.at, 10);
                auto it = index.find(std::string_view(k, size_t(keyLength)));
                if (it == index.end()) {
                    // A new key is first copied into keys_, and the map holds a view of that copy.
                    keys_.push_back(key);
                    it = index
                             .emplace(std::string_view(keys_.back().data(), size_t(keyLength)), groups.size())
                             .first;
                    groups.push_back({key, {}, 0});
                }
                Group& g = groups[it->second];
                // addWeights fills slots 0 to MaterialCount, which is why the loop runs to
                // MaterialCount inclusive.
                Sums w{};
                addWeights(w, r + weights.at, r + volume.at);
                for (int m = 0; m <= MaterialCount; ++m) {
                    g.sums[m] += w[m];
                    grand[m] += w[m];
                }
                ++g.loads;
            }
        }
        // Sorting by key bytes orders the lines by code, then by date when the date is part of the
        // key.
        std::sort(groups.begin(), groups.end(), [keyLength](const Group& a, const Group& b) {
            return std::memcmp(a.key.data(), b.key.data(), size_t(keyLength)) < 0;
        });
        // The page test comes before each load: before a group's first load
        // (then the line of the group before), and before its second.
        for (size_t k = 0; k < groups.size(); ++k) {
            // A group of five loads makes two calls, the same as a group of two.
            pages_.beginRecord();
            if (k > 0)
                pages_.addBody(groupLine(groups[k - 1].key.data(), groups[k - 1].sums));
            if (groups[k].loads > 1)
                pages_.beginRecord();
        }
        QStringList& out = pages_.lines;
        // Each group's line is added on the next group's turn, so the last group's line is written
        // here.
        out << groupLine(groups.back().key.data(), groups.back().sums) << Pages::rule();
        grandLines(grand);
        // The count line counts groups, not loads.
        out << Pages::rule() << countLine(int(groups.size()), shape_.phrase) << Pages::pageBreak();
        return out;
    }

private:
    // The name of a truck, site or customer code, decoded once per code.
    const QString& nameOf(const char* code)
    {
        // The code's three digits index names_ (0 to 999); a null entry marks a name not yet
        // decoded, and the name file is read only the first time any name is needed.
        const int n = recordNumber(code, 3);
        QString& name = names_[size_t(n)];
        if (name.isNull()) {
            if (!namesRead_) {
                const char16_t* file = shape_.group == Shape::Truck ? u"cha.dat"
                    : shape_.group == Shape::Site                   ? u"nab.dat"
                                                                    : u"go.dat";
                readRaw(datafiles::workPath(m_.paths, m_.state, QString::fromUtf16(file)), buffers_.names);
                namesRead_ = true;
            }
            const QByteArray& file = buffers_.names;
            Place p;
            int length;
            if (shape_.group == Shape::Truck) {
                p = place(&TruckRecord::DriverName);
                length = RecordLayout<TruckRecord>::length;
            } else if (shape_.group == Shape::Site) {
                p = place(&SiteRecord::SiteName);
                length = RecordLayout<SiteRecord>::length;
            } else {
                p = place(&CustomerRecord::CustomerName);
                length = RecordLayout<CustomerRecord>::length;
            }
            // A code past the file's last record reads its name from spaces, so it gets a blank
            // name.
            static const QByteArray blank(256, ' ');
            const char* r = n >= 1 && n <= file.size() / length ? file.constData() + qsizetype(n - 1) * length
                                                                : blank.constData();
            Line l;
            // Column widths: 8 for a driver, 20 for a site or customer name on a by-date report,
            // and 18 on a total report.
            const int width = shape_.group == Shape::Truck ? 8 : shape_.perDate ? 20 : 18;
            l.fitted(r + p.at, p.width, width);
            name = l.take();
        }
        return name;
    }

    // Lays out one group's line for its shape, then slot 0 in ten columns with two decimals, then
    // each material in w columns.
    QString groupLine(const char* key, const Sums& s)
    {
        Line l;
        const int w = shape_.perDate ? 7 : 8;
        switch (shape_.group) {
        case Shape::Mix:
            l.blanks(2).ascii(key, 3).blanks(2).cp949(key + 3, 10);
            if (shape_.perDate)
                l.blanks(4).ascii(key + 13, 10);
            else
                l.blanks(1);
            break;
        case Shape::Truck:
            l.blanks(2).ascii(key, 3).blanks(2).text(nameOf(key));
            if (shape_.perDate)
                l.blanks(6).ascii(key + 3, 10);
            else
                l.blanks(3);
            break;
        // For DateTotal the key is the date itself.
        case Shape::Date: l.blanks(2).ascii(key, 10).blanks(6); break;
        case Shape::Site:
        case Shape::Customer:
            l.text(nameOf(key));
            if (shape_.perDate)
                l.blanks(1).ascii(key + 3, 10);
            break;
        }
        l.number(s[0], 2, 10);
        for (int m = 1; m <= MaterialCount; ++m)
            l.number(s[m], decimalsOf(m), w);
        return l.take();
    }

    // The first line holds slot 0 and the odd materials, the second the even ones, each at double
    // width so the two lines share one set of columns. On a by-date report, the 31-character label
    // plus 10 plus 7 ends material 1 at column 48; 36 blanks plus 19 end material 2 at 55, one
    // width further on.
    void grandLines(const Sums& s)
    {
        const int w = shape_.perDate ? 7 : 8;
        Line first, second;
        first.text(shape_.perDate ? u"           GRAND   TOTAL       "
                       : shape_.group == Shape::Site || shape_.group == Shape::Customer
                       ? u"GRAND   TOTAL     "
                       : u"  GRAND   TOTAL   ");
        first.number(s[0], 2, 10);
        for (int m = 1; m <= MaterialCount; m += 2)
            first.number(s[m], decimalsOf(m), m == 1 ? w : 2 * w);
        second.blanks(36);
        for (int m = 2; m < MaterialCount; m += 2)
            second.number(s[m], decimalsOf(m), m == 2 ? (shape_.perDate ? 19 : 8) : 2 * w);
        pages_.lines << first.take() << second.take();
    }

    Month& m_;
    Shape shape_;
    Pages pages_;
    Buffers& buffers_;
    // Remaining members: m_ is the month being read, shape_ the grouping and layout, and pages_
    // the output lines and their page tests.
    std::deque<std::array<char, 24>> keys_;  // the map's keys, which stay in place
    bool namesRead_ = false;
    // One slot per three-digit code, filled only for the codes that appear.
    std::array<QString, 1000> names_;
};

// Before timing, checks that the floor's lines match the report's exactly, so the two are compared
// doing the same work.
void BM_MonthlyFloor(benchmark::State& s, MonthlyReport report)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    const QStringList lines = buildMonthlyReport(m, report);
    const QStringList header = lines.mid(0, 9);
    // Shared by the check build and every timed build, so later builds reuse the grown buffers.
    MonthFloor::Buffers buffers;
    if (lines.isEmpty() || MonthFloor(m, report, header, buffers).build() != lines) {
        s.SkipWithError("the floor's lines differ from the report's");
        return;
    }
    for (auto _ : s)
        benchmark::DoNotOptimize(MonthFloor(m, report, header, buffers).build());
}

// Each name becomes the suffix of a report benchmark and its floor.
const std::pair<const char*, MonthlyReport> Reports[] = {
    {"MixByDate", MonthlyReport::MixByDate},         {"TruckByDate", MonthlyReport::TruckByDate},
    {"SiteByDate", MonthlyReport::SiteByDate},       {"CustomerByDate", MonthlyReport::CustomerByDate},
    {"DateTotal", MonthlyReport::DateTotal},         {"MixTotal", MonthlyReport::MixTotal},
    {"TruckTotal", MonthlyReport::TruckTotal},       {"SiteTotal", MonthlyReport::SiteTotal},
    {"CustomerTotal", MonthlyReport::CustomerTotal},
};

}  // namespace

int main(int argc, char** argv)
{
    using benchsupport::Bench;
    QCoreApplication app(argc, argv);
    using benchsupport::named;
    // Each entry names a measured benchmark, its baseline and an aim text; all go to
    // runWithSummary at the end.
    std::vector<benchsupport::Pair> pairs;
    for (auto [name, fn] :
         {Bench{"BM_MonthRaw", BM_MonthRaw}, Bench{"BM_MonthRecordsRead", BM_MonthRecordsRead},
          Bench{"BM_MonthRecordsViewed", BM_MonthRecordsViewed}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
        for (int n : LoadsPerDay) {
            b->Arg(n);
            // The raw read is the baseline for the other two, so it is not paired with itself.
            if (name != std::string("BM_MonthRaw"))
                pairs.push_back({named(name, n), named("BM_MonthRaw", n), ""});
        }
    }
    for (const auto& [name, report] : Reports) {
        const std::string full = std::string("BM_MonthlyReport/") + name;
        const std::string floor = std::string("BM_MonthlyFloor/") + name;
        // The report kind given after the function is passed on to it at each run.
        auto* b = benchmark::RegisterBenchmark(full.c_str(), BM_MonthlyReport, report)
                      ->Unit(benchmark::kMillisecond);
        auto* f = benchmark::RegisterBenchmark(floor.c_str(), BM_MonthlyFloor, report)
                      ->Unit(benchmark::kMillisecond);
        for (int n : LoadsPerDay) {
            b->Arg(n);
            f->Arg(n);
            // Each report is set beside its floor at the same size, with the aim of staying within
            // 3x.
            pairs.push_back({named(full.c_str(), n), named(floor.c_str(), n), "within 3x"});
        }
    }
    return benchsupport::runWithSummary(argc, argv, pairs);
}
