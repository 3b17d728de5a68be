/*
 * Builds the chronological daily report. DailyDetailReport walks the shipment file in record order
 * and reads each load's weights and volume once. It adds them to the day's sums and, for panel A
 * or B, to that panel's sums. It then hands the same values to DailyDetailLine for the body line.
 * ReportPage supplies the page headers and breaks, with the variant, column heading and day taken
 * from the options. After the records come three total blocks between rules, then the count line.
 */
#include "dailyreports/daily_detail_report.h"

#include "dailyreports/report_columns.h"
#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"
#include "foundation/report_totals.h"
#include "platform/cp949.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The heading after the product column's title, the same on both screens.
const QString HeadingTail
    = u"날   짜   시  각  적재  차  납 BT    S1    S2    S3    G1    G2    C1    C2    W1    W2    A1    A2    A3    A4"_s;

}  // namespace

QString dailydetail::Title()
{
    return u"                    **     출        하        일        보     **                      "_s;
}

QString dailydetail::ArchivedDayHeading() { return u" NO 배합 제 품 명    "_s + HeadingTail; }

QString dailydetail::CurrentDayHeading() { return u" NO 배합 제  품  명  "_s + HeadingTail; }

DailyDetailReportOptions DailyDetailReportOptions::archivedDay(const QString& day)
{
    return {PageHeaderVariant::ArchivedDay, dailydetail::ArchivedDayHeading(), day};
}

DailyDetailReportOptions DailyDetailReportOptions::currentDay()
{
    return {PageHeaderVariant::CurrentDay, dailydetail::CurrentDayHeading(), {}};
}

QString DailyDetailLine(int position, const RecordView<ShipmentRecord>& r, const MaterialUnits& weights,
                        qint64 volume)
{
    using R = ShipmentRecord;
    // Each stored text as it reads, after a blank.
    const auto text = [&](QString& line, QString R::*member) {
        // Each text field follows a blank. A field that is all ASCII is appended as Latin-1
        // directly; any other field goes through decodeField.
        line += u' ';
        const QByteArrayView field = r.field(member);
        if (cp949::isAscii(field))
            line += QLatin1StringView(field);
        else
            line += decodeField(field);
    };
    QString line;
    line.reserve(report::LineWidth);
    // NO is the position modulo 1000 in 3 columns, so record 1234 prints as 234. The position is
    // scaled by DecimalUnitsPerOne because AppendMasked takes decimal units, here with no
    // decimals.
    AppendMasked(line, qint64(position % 1000) * DecimalUnitsPerOne, 0, 3);
    AppendMasked(line, DecimalUnits(r.field(&R::MixNo)), 0, 4);
    text(line, &R::ProductName);
    text(line, &R::ShipDate);
    text(line, &R::ShipTime);
    // The load volume prints with 2 decimals in 5 columns.
    AppendMasked(line, volume, 2, 5);
    text(line, &R::TruckNo);
    text(line, &R::SiteNo);
    text(line, &R::Panel);
    line += u' ';
    AppendMaterialColumns(line, weights);
    return line;
}

QStringList DailyDetailReport(const ProgramState& state, const Clock& clock, ShipmentFile& source,
                              const DailyDetailReportOptions& options)
{
    using R = ShipmentRecord;
    ReportPage page(state, clock, options.variant, dailydetail::Title(), options.columnHeading, options.day);
    // The whole day is summed on level T; the grand level is not used.
    ReportTotals totals;
    // Every record is counted, whatever its panel; the count line at the end prints this number.
    int ReportItemCount = 0;

    const int count = source.count();
    for (int i = 1; i <= count; ++i) {
        const RecordView<R> r = source.view(i);
        page.beginRecord();
        const MaterialUnits weights = MaterialUnitsOf(r.field(&R::MaterialWeights));
        const qint64 volume = DecimalUnits(r.field(&R::LoadVolume));
        totals.Group.add(weights, volume);
        // Only the exact letters count for a panel.
        const QByteArrayView panel = r.field(&R::Panel);
        if (panel == QByteArrayView("A"))
            totals.PanelA.add(weights, volume);
        else if (panel == QByteArrayView("B"))
            totals.PanelB.add(weights, volume);
        ++ReportItemCount;
        // The position passed is the record number itself, so NO follows file order.
        page.addBody(DailyDetailLine(i, r, weights, volume));
    }

    const std::pair<QString, const TotalsSet*> blocks[] = {
        {u"           GRAND   TOTAL           "_s, &totals.Group},
        {u"      A -  PANEL   TOTAL           "_s, &totals.PanelA},
        {u"      B -  PANEL   TOTAL           "_s, &totals.PanelB},
    };
    // One rule opens the blocks and each block ends with its own, so every block sits between two
    // rules.
    page.add(report::RuleLine());
    for (const auto& [label, sums] : blocks) {
        for (const QString& l : StaggeredTotalLines(label, *sums))
            page.add(l);
        page.add(report::RuleLine());
    }
    // The count line names all records of the file, e.g. "총 12" followed by CountPhrase for twelve
    // loads.
    page.add(u"   총 "_s + NumberText(ReportItemCount) + QString::fromUtf16(dailydetail::CountPhrase));
    page.finish();
    return page.lines();
}
