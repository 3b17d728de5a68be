#include "dailyreports/daily_report.h"

#include "dailyreports/report_columns.h"
#include "foundation/data_files.h"
#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"
#include "foundation/record_view.h"
#include "foundation/report_totals.h"
#include "platform/cp949.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Load = RecordView<ShipmentRecord>;
using OrderLine = RecordView<ScheduleRecord>;

QString blanks(int n) { return QString(n, u' '); }

// Record n of a file for a record number taken from data (RecordCodeNumber,
// 0 for a code that names none): outside 1..999 or beyond the file it is the
// blank record.
template <class R>
RecordView<R> lookUp(RecordFile<R>& file, int n)
{
    if (n < 1 || n > file.count())
        return RecordView<R>();
    return file.view(n);
}

// The files a build reads besides its source.
struct Lookups {
    std::optional<ScheduleFile> schedule;
    std::optional<TruckFile> trucks;

    OrderLine orderLine(int lineNo) { return schedule ? lookUp(*schedule, lineNo) : OrderLine(); }
    OrderLine orderLineOf(const Load& load)
    {
        return orderLine(RecordCodeNumber(load.field(&ShipmentRecord::ScheduleNo)));
    }
    QString driverName(const QString& truckCode)
    {
        return FixedColumns(lookUp(*trucks, RecordCodeNumber(truckCode)).text(&TruckRecord::DriverName), 8);
    }
};

// What pass 2 knows of a load besides its bytes: its sums, read once.
struct LoadSums {
    MaterialUnits materials;
    qint64 volume;
};

// A group as pass 2 finishes it.
struct Group {
    QString code;                // the group code
    QString name;                // by site and customer: the name of its first load's order line
    QByteArrayView productName;  // of the group's last load in file order, as stored
    int number = 0;              // its number in a TOTAL report
    int loads = 0;
};

struct Definition {
    QString busyText;
    QString title;
    QString heading;
    bool detail = true;
    int groupColumns = 3;
    bool readsSchedule = false;
    bool readsTrucks = false;
    // The stored bytes of a load's group code: a field of the load or of its
    // order line, groupColumns bytes. The code is their text in exactly
    // groupColumns columns (AppendStored).
    std::function<QByteArrayView(const Load&, Lookups&)> codeField;
    // The reports by site and customer: the order line's name field, the
    // group's name.
    QString ScheduleRecord::*nameField = nullptr;
    // Detail reports: the load's line.
    std::function<QString(const Load&, int recordNo, const QString& group, const LoadSums&)> detailLine;
    // The finished group's block.
    std::function<QStringList(const Group&, const TotalsSet&, Lookups&)> groupBlock;
    // The grand line(s) between the two rules of the closing lines.
    std::function<QStringList(const TotalsSet&, int loads)> grandLines;
    QString footer;
};

// ---------------------------------------------------------------------------
// Texts.

QString title(const QString& words)
{
    return blanks(18) + u"**  출    하    일    보  ( "_s + words + u"  **"_s + blanks(21);
}

const QString materialHeadings
    = u"    S1    S2    S3    G1    G2    C1    C2    W1    W2    A1    A2    A3    A4"_s;
const QString totalMaterialHeadings
    = u"      S1      S2      S3      G1      G2      C1      C2      W1      W2     AD1     AD2     AD3     AD4"_s;

QString detailLabel(int lead, const QString& word, int gap, int tail)
{
    return blanks(lead) + word + blanks(gap) + u"TOTAL"_s + blanks(tail);
}

const QString countLead = u"   총 "_s;
const QString loadsFooter = u" 차량이  출하되었습니다."_s;

// ---------------------------------------------------------------------------
// Detail reports.

void appendField(QString& line, const Load& load, QString ShipmentRecord::*member, int width)
{
    AppendStored(line, load.field(member), width);
}

// NO and, by truck, site and customer, the group code after a blank.
QString lineStart(int recordNo, const QString& group)
{
    QString line;
    line.reserve(140);
    AppendMasked(line, qint64(recordNo) * DecimalUnitsPerOne, 0, 3);
    if (!group.isNull()) {
        line += u' ';
        line += group;
    }
    return line;
}

// Mix, name, date and time, then the volume in 5.
void appendMixToVolume(QString& line, const Load& load, const LoadSums& sums)
{
    AppendMasked(line, DecimalUnits(load.field(&ShipmentRecord::MixNo)), 0, 4);
    line += u' ';
    appendField(line, load, &ShipmentRecord::ProductName, 10);
    line += u' ';
    appendField(line, load, &ShipmentRecord::ShipDate, 10);
    line += u' ';
    appendField(line, load, &ShipmentRecord::ShipTime, 8);
    AppendMasked(line, sums.volume, 2, 5);
}

void appendPanelAndMaterials(QString& line, const Load& load, const LoadSums& sums)
{
    line += u' ';
    appendField(line, load, &ShipmentRecord::Panel, 1);
    line += u' ';
    AppendMaterialColumns(line, sums.materials);
}

// By mix: NO, mix, name, date, time, volume (39-43), truck, site, panel.
QString mixDetailLine(const Load& load, int recordNo, const QString&, const LoadSums& sums)
{
    QString line = lineStart(recordNo, QString());
    appendMixToVolume(line, load, sums);
    line += u' ';
    appendField(line, load, &ShipmentRecord::TruckNo, 3);
    line += u' ';
    appendField(line, load, &ShipmentRecord::SiteNo, 3);
    appendPanelAndMaterials(line, load, sums);
    return line;
}

// By truck, site and customer: NO, the group code (5-7), then mix to time 4
// columns further right (volume 43-47), then one stored code (49-51).
QString groupedDetailLine(const Load& load, int recordNo, const QString& group, const LoadSums& sums,
                          QString ShipmentRecord::*code)
{
    QString line = lineStart(recordNo, group);
    appendMixToVolume(line, load, sums);
    line += u' ';
    appendField(line, load, code, 3);
    appendPanelAndMaterials(line, load, sums);
    return line;
}

Definition detailReport(const QString& titleWords, const QString& headingStart, const QString& productLabel,
                        const QString& headingEnd, const QString& groupWord, int labelWidth)
{
    Definition d;
    d.title = title(titleWords);
    d.heading = headingStart + productLabel + headingEnd + materialHeadings;
    d.detail = true;
    // The label and the first sum together end in column 60.
    const int w1 = 60 - 8 - labelWidth;
    const bool wide = labelWidth == 39;
    const QString groupLabel = wide ? detailLabel(16, groupWord, 8 - cp949::width(groupWord), 10)
                                    : detailLabel(11, groupWord, 4, 11);
    const QString grandLabel = wide ? detailLabel(16, u"GRAND"_s, 3, 10) : detailLabel(11, u"GRAND"_s, 3, 11);
    d.groupBlock = [=, rule = report::RuleLine()](const Group&, const TotalsSet& sums, Lookups&) {
        const QStringList totals = StaggeredTotalLines(groupLabel, sums, 8, w1);
        return QStringList{rule, totals[0], totals[1], rule};
    };
    d.grandLines = [=](const TotalsSet& sums, int) { return StaggeredTotalLines(grandLabel, sums, 8, w1); };
    d.footer = loadsFooter;
    return d;
}

// Pass 1 packs a code field's length and bytes into one 64-bit key, the
// length in the top byte: a code field may have at most this many bytes.
constexpr int PackedCodeBytes = 7;

// A group code field of the load itself, or of its order line; its width in
// the record layout must fit the packed key.
template <QString ShipmentRecord::*Member>
auto loadField()
{
    static_assert(recordview::place(Member).width <= PackedCodeBytes,
                  "code field too wide for its packed key");
    return [](const Load& load, Lookups&) { return load.field(Member); };
}
template <QString ScheduleRecord::*Member>
auto orderLineField()
{
    static_assert(recordview::place(Member).width <= PackedCodeBytes,
                  "code field too wide for its packed key");
    return [](const Load& load, Lookups& l) { return l.orderLineOf(load).field(Member); };
}

Definition mixDetail(const DailyReportOptions& o)
{
    Definition d = detailReport(u"배 합 별  세부 ) "_s, u" NO 배합 "_s, o.productLabel,
                                u"날   짜   시  각  적재  차  납 BT"_s, u"배합"_s, 35);
    d.busyText = u"배합별 세부 내역 출력중. 기다려 주십시요."_s;
    d.codeField = loadField<&ShipmentRecord::MixNo>();
    d.detailLine = mixDetailLine;
    return d;
}

Definition truckDetail(const DailyReportOptions& o)
{
    Definition d = detailReport(u"차 량 별  세부 ) "_s, u" NO  차 배합 "_s, o.productLabel,
                                u"날   짜   시  각  적재  납 BT"_s, u"차량"_s, 39);
    d.busyText = u"차량별 세부 내역 출력중. 기다려 주십시요."_s;
    d.codeField = loadField<&ShipmentRecord::TruckNo>();
    d.detailLine = [](const Load& load, int n, const QString& group, const LoadSums& sums) {
        return groupedDetailLine(load, n, group, sums, &ShipmentRecord::SiteNo);
    };
    return d;
}

Definition siteDetail(const DailyReportOptions& o)
{
    Definition d = detailReport(u"납품처별  세부 ) "_s, u" NO  납 배합 "_s, o.productLabel,
                                u"날   짜   시  각  적재  차 BT"_s, u"납품처"_s, 39);
    d.busyText = u"납품처별 세부 내역 출력중. 기다려 주십시요."_s;
    d.readsSchedule = o.siteFrom == DailyReportOptions::SiteFrom::Schedule;
    if (d.readsSchedule)
        d.codeField = orderLineField<&ScheduleRecord::SiteNo>();
    else
        d.codeField = loadField<&ShipmentRecord::SiteNo>();
    d.detailLine = [](const Load& load, int n, const QString& group, const LoadSums& sums) {
        return groupedDetailLine(load, n, group, sums, &ShipmentRecord::TruckNo);
    };
    return d;
}

Definition customerDetail(const DailyReportOptions& o)
{
    Definition d = detailReport(u"거래처별  세부 ) "_s, u" NO  거 배합 "_s, o.productLabel,
                                u"날   짜   시  각  적재  차 BT"_s, u"거래처"_s, 39);
    d.busyText = u"거래처별 세부 내역 출력중. 기다려 주십시요."_s;
    d.readsSchedule = true;
    d.codeField = orderLineField<&ScheduleRecord::CustomerNo>();
    d.detailLine = [](const Load& load, int n, const QString& group, const LoadSums& sums) {
        return groupedDetailLine(load, n, group, sums, &ShipmentRecord::TruckNo);
    };
    return d;
}

// ---------------------------------------------------------------------------
// TOTAL reports.

// The volume and the 13 sums in cells of 8 (columns 21-132).
QString totalCells(const TotalsSet& sums)
{
    QString cells = MaskedColumn(sums.Volume, 2, 8);
    for (int i = 1; i <= MaterialCount; ++i)
        cells += MaterialColumn(i, sums.Materials[i], 8);
    return cells;
}

const QString grandLead = u"      GRAND   TOTAL "_s;
const QString grandTrail = u"GRAND   TOTAL       "_s;

Definition totalReport(const QString& busyText, const QString& titleWords, const QString& heading,
                       const QString& footer)
{
    Definition d;
    d.busyText = busyText;
    d.title = title(titleWords);
    d.heading = heading;
    d.detail = false;
    d.footer = footer;
    return d;
}

Definition mixTotal()
{
    Definition d = totalReport(u"배합별 TOTAL 내역 출력중. 기다려 주십시요."_s, u"배 합 별  TOTAL )"_s,
                               u"번호 배합 제 품 명      적재"_s + totalMaterialHeadings,
                               u" 제품이  출하되었습니다."_s);
    d.codeField = loadField<&ShipmentRecord::MixNo>();
    d.groupBlock = [](const Group& g, const TotalsSet& sums, Lookups&) {
        return QStringList{MaskedCount(g.number, 3) + blanks(3) + g.code + u' '
                           + FixedColumns(decodeField(g.productName), 10) + totalCells(sums)};
    };
    d.grandLines = [](const TotalsSet& sums, int) { return QStringList{grandLead + totalCells(sums)}; };
    return d;
}

// The truck report's cells: volume in 7, the trips in parentheses, S1 to W2
// in 8 and A1 to A4 in 7.
QString truckCells(const TotalsSet& sums, int trips)
{
    QString cells = MaskedColumn(sums.Volume, 2, 7) + u'(' + MaskedCount(trips, 3) + u')';
    for (int i = 1; i <= MaterialCount; ++i)
        cells += MaterialColumn(i, sums.Materials[i], i >= 10 ? 7 : 8);
    return cells;
}

Definition truckTotal()
{
    Definition d = totalReport(
        u"차량별 TOTAL 내역 출력중. 기다려 주십시요."_s, u"차 량 별  TOTAL )"_s,
        u"번호 차량  기 사 명    적재 (회)      S1      S2      S3      G1      G2      C1      C2      W1      W2    AD1    AD2    AD3    AD4"_s,
        u" 차량이  수고하셨습니다."_s);
    d.readsTrucks = true;
    d.codeField = loadField<&ShipmentRecord::TruckNo>();
    d.groupBlock = [](const Group& g, const TotalsSet& sums, Lookups& l) {
        return QStringList{MaskedCount(g.number, 3) + blanks(3) + g.code + blanks(2) + l.driverName(g.code)
                           + u' ' + truckCells(sums, g.loads)};
    };
    d.grandLines
        = [](const TotalsSet& sums, int loads) { return QStringList{grandLead + truckCells(sums, loads)}; };
    return d;
}

// By site or customer: the order line's code, and the name of the group's
// first load's order line.
template <QString ScheduleRecord::*Code>
Definition nameTotal(const QString& busyText, const QString& titleWords, const QString& nameHeading,
                     const QString& footer, QString ScheduleRecord::*name)
{
    Definition d = totalReport(busyText, titleWords,
                               nameHeading + blanks(13) + u"적재"_s + totalMaterialHeadings, footer);
    d.readsSchedule = true;
    d.codeField = orderLineField<Code>();
    d.nameField = name;
    d.groupBlock = [](const Group& g, const TotalsSet& sums, Lookups&) {
        return QStringList{FixedColumns(g.name, 20) + totalCells(sums)};
    };
    d.grandLines = [](const TotalsSet& sums, int) { return QStringList{grandTrail + totalCells(sums)}; };
    return d;
}

Definition siteTotal()
{
    return nameTotal<&ScheduleRecord::SiteNo>(u"납품처별 TOTAL 내역 출력중. 기다려 주십시요."_s,
                                              u"납품처별  TOTAL )"_s, u"납 품 처 명"_s,
                                              u" 납품처에 출하되었습니다."_s, &ScheduleRecord::SiteName);
}

Definition customerTotal()
{
    return nameTotal<&ScheduleRecord::CustomerNo>(
        u"거래처별 TOTAL 내역 출력중. 기다려 주십시요."_s, u"거래처별  TOTAL )"_s, u"거 래 처 명"_s,
        u" 거래처에 출하되었습니다."_s, &ScheduleRecord::CustomerName);
}

// "관수", "그룹" or "민수" and 3 blanks for order kind 1, 2 or 3; 7 blanks otherwise.
QString orderKindCell(const QString& kind)
{
    if (kind == u"1"_s)
        return u"관수   "_s;
    if (kind == u"2"_s)
        return u"그룹   "_s;
    if (kind == u"3"_s)
        return u"민수   "_s;
    return blanks(7);
}

Definition office()
{
    Definition d;
    d.busyText = u"예정번호별 내역 출력중. 기다려 주십시요."_s;
    d.title = blanks(21) + u"**   출     하     일     보  (예정별)   **"_s + blanks(24);
    d.heading
        = u"번호 예정 민관구분 주문서NO   거래처명            현장명              제 품 명           수  량  혼화제      차량대수  비   고  "_s;
    d.detail = false;
    d.groupColumns = 2;
    d.readsSchedule = true;
    d.codeField = loadField<&ShipmentRecord::ScheduleNo>();
    // The order line is read when its line is written.
    d.groupBlock = [](const Group& g, const TotalsSet& sums, Lookups& l) {
        const OrderLine line = l.orderLine(RecordCodeNumber(g.code));
        auto text = [&](QString ScheduleRecord::*m, int w) { return FixedColumns(line.text(m), w); };
        return QStringList{MaskedCount(g.number, 3) + blanks(3) + g.code + blanks(4)
                           + orderKindCell(line.text(&ScheduleRecord::OrderKind))
                           + text(&ScheduleRecord::OrderNo, 10) + u' '
                           + text(&ScheduleRecord::CustomerName, 20) + text(&ScheduleRecord::SiteName, 20)
                           + text(&ScheduleRecord::ProductName, 10) + u'(' + text(&ScheduleRecord::MixNo, 3)
                           + u')' + MaskedColumn(sums.Volume, 2, 10) + blanks(2)
                           + text(&ScheduleRecord::AdmixtureName, 10) + blanks(2) + MaskedCount(g.loads, 6)};
    };
    d.grandLines = [](const TotalsSet& sums, int loads) {
        return QStringList{grandTrail + MaskedColumn(sums.Volume, 2, 75) + MaskedCount(loads, 20)};
    };
    d.footer = u" 예정이 출하되었습니다."_s;
    return d;
}

Definition definitionOf(DailyReport report, const DailyReportOptions& o)
{
    switch (report) {
    case DailyReport::MixDetail: return mixDetail(o);
    case DailyReport::TruckDetail: return truckDetail(o);
    case DailyReport::SiteDetail: return siteDetail(o);
    case DailyReport::CustomerDetail: return customerDetail(o);
    case DailyReport::MixTotal: return mixTotal();
    case DailyReport::TruckTotal: return truckTotal();
    case DailyReport::SiteTotal: return siteTotal();
    case DailyReport::CustomerTotal: return customerTotal();
    case DailyReport::Office: break;
    }
    return office();
}

}  // namespace

DailyReportOptions DailyReportOptions::currentLog(const MachinePaths& paths, const ProgramState& state)
{
    DailyReportOptions o;
    o.sourcePath = datafiles::workPath(paths, state, QString::fromUtf16(datafiles::ShipmentLogName));
    o.day = state.WorkDate;
    o.header = PageHeaderVariant::CurrentDay;
    o.productLabel = u"제  품  명  "_s;
    o.siteFrom = SiteFrom::Record;
    return o;
}

DailyReportOptions DailyReportOptions::archivedDay(const MachinePaths& paths, const ProgramState& state,
                                                   const QString& day)
{
    DailyReportOptions o;
    o.sourcePath = datafiles::dailyArchivePath(paths, state, day);
    o.day = day;
    o.header = PageHeaderVariant::ArchivedDay;
    o.productLabel = u"제 품 명    "_s;
    o.siteFrom = SiteFrom::Schedule;
    return o;
}

QString DailyReportBusyText(DailyReport report)
{
    return definitionOf(report, DailyReportOptions()).busyText;
}

QString DailyReportIdleText() { return u" 출력 종류 선택후 출력가능 "_s; }

QStringList BuildDailyReport(DailyReport report, const DailyReportOptions& options, const MachinePaths& paths,
                             const ProgramState& state, const Clock& clock)
{
    const Definition d = definitionOf(report, options);

    ShipmentFile source(options.sourcePath);
    Lookups lookups;
    if (d.readsSchedule)
        lookups.schedule.emplace(datafiles::schedulePath(paths, state, options.day));
    if (d.readsTrucks)
        lookups.trucks.emplace(datafiles::openTruckFile(paths, state));

    // Pass 1: each load's group code, made once per distinct code field.
    // Fields of other bytes that print alike (a cut double-byte character
    // prints as a blank) are one code, as their texts are one group.
    const int count = source.count();
    QStringList codes;
    QHash<QString, int> codeOfText;
    std::unordered_map<quint64, int> codeOfField;  // the field's length and bytes (PackedCodeBytes at most)
    std::vector<int> codeOfLoad(static_cast<size_t>(count), 0);
    for (int n = 1; n <= count; ++n) {
        const QByteArrayView field = d.codeField(source.view(n), lookups);
        quint64 packed = quint64(field.size());
        for (char c : field)
            packed = packed << 8 | uchar(c);
        const auto [known, added] = codeOfField.try_emplace(packed, int(codes.size()));
        if (added) {
            QString code;
            AppendStored(code, field, d.groupColumns);
            known->second = codeOfText.value(code, int(codes.size()));
            if (known->second == codes.size()) {
                codeOfText.insert(code, known->second);
                codes.append(code);
            }
        }
        codeOfLoad[size_t(n - 1)] = known->second;
    }
    // The loads sorted by code in binary order, a code's loads in file order.
    // A code fills exactly its columns, so none begins another: this is the
    // order of the texts "code, then the record number zero-padded to one
    // width" sorted as binary text.
    std::vector<int> codeRank(static_cast<size_t>(codes.size()));
    {
        std::vector<int> byText(static_cast<size_t>(codes.size()));
        std::iota(byText.begin(), byText.end(), 0);
        std::sort(byText.begin(), byText.end(), [&](int a, int b) { return codes[a] < codes[b]; });
        for (size_t rank = 0; rank < byText.size(); ++rank)
            codeRank[size_t(byText[rank])] = int(rank);
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return codeRank[size_t(codeOfLoad[size_t(a - 1)])] < codeRank[size_t(codeOfLoad[size_t(b - 1)])];
    });

    // Pass 2.
    ReportPage page(state, clock, options.header, d.title, d.heading, options.day);
    ReportTotals totals;
    totals.ResetTotals(u"G"_s);
    int itemCount = d.detail ? 0 : 1;
    int loads = 0;
    Group group;
    int groupCode = -1;
    auto addGroupBlock = [&] {
        const QStringList block = d.groupBlock(group, totals.Group, lookups);
        for (const QString& line : block)
            page.add(line);
        return int(block.size());
    };
    auto startGroup = [&](const Load& load, int code) {
        groupCode = code;
        const QString name
            = d.nameField ? FixedColumns(lookups.orderLineOf(load).text(d.nameField), 24) : QString();
        group = Group{codes[code], name, {}, itemCount, 0};
    };
    for (int n : order) {
        const Load load = source.view(n);
        const int code = codeOfLoad[size_t(n - 1)];
        if (groupCode < 0)
            startGroup(load, code);
        page.beginRecord();
        if (code != groupCode) {
            page.countLines(addGroupBlock());
            totals.ResetTotals(u"T"_s);
            if (!d.detail)
                ++itemCount;
            startGroup(load, code);
        }
        const LoadSums sums{MaterialUnitsOf(load.field(&ShipmentRecord::MaterialWeights)),
                            DecimalUnits(load.field(&ShipmentRecord::LoadVolume))};
        totals.Group.add(sums.materials, sums.volume);
        totals.Grand.add(sums.materials, sums.volume);
        group.productName = load.field(&ShipmentRecord::ProductName);
        ++group.loads;
        ++loads;
        if (d.detail) {
            page.addBody(d.detailLine(load, n, group.code, sums));
            ++itemCount;
        }
    }

    // The last group's block; a TOTAL report of no load has no group to close
    // and counts none.
    if (d.detail || count > 0)
        addGroupBlock();
    else
        itemCount = 0;
    page.add(report::RuleLine());
    for (const QString& line : d.grandLines(totals.Grand, loads))
        page.add(line);
    page.add(report::RuleLine());
    page.add(countLead + NumberText(itemCount) + d.footer);
    page.finish();
    return page.lines();
}
