/*
 * Builds the day schedule as text: one review line per order line, and the printed schedule's
 * title, column heading and body. kindName turns order kinds into names for both outputs. The body
 * skips blanked lines, those whose kind is a single blank, and sums planned volumes as it goes. It
 * closes with a total line between rules.
 */
#include "schedule/schedule_report.h"

#include "foundation/formatting.h"
#include "foundation/report_page.h"
#include "platform/printer.h"

using namespace Qt::Literals::StringLiterals;

namespace schedule {

QString PrintoutTitle()
{
    return u"                                  출  하    예  정  표                                  "_s;
}

QString PrintoutColumnHeading()
{
    return u"번호         거 래 처 명              현 장 명                  규  격        수  량    단가량  혼화제     비 고"_s;
}

namespace {

// "관수", "그룹" or "민수" for order kind "1", "2" or "3"; empty for any other.
QString kindName(const QString& kind)
{
    if (kind == u"1"_s)
        return u"관수"_s;
    if (kind == u"2"_s)
        return u"그룹"_s;
    if (kind == u"3"_s)
        return u"민수"_s;
    return {};
}

}  // namespace

QString ScheduleReviewLine(int n, const ScheduleRecord& line)
{
    // The kind name is empty for an unknown kind, leaving only the spaces around it; the planned
    // volume is read as a number and right-aligned in seven columns with two decimals, e.g. 12.5
    // becomes "  12.50".
    return u' ' + FormatRightAligned(n, 2) + u"  "_s + kindName(line.OrderKind) + u' ' + line.CustomerName
        + u' ' + line.SiteName + line.MixNo + u"  "_s + line.ProductName + u' '
        + RightAlign(FormatTwoDecimals(NumericValue(line.PlannedVolume)), 7);
}

namespace {

QString kindText(const QString& kind)
{
    const QString name = kindName(kind);
    // Unlike the review line, an unknown kind takes no columns at all here, not even its spaces.
    return name.isEmpty() ? QString() : u"  "_s + name + u"  "_s;
}

QString printoutLine(int n, const ScheduleRecord& line)
{
    // The site name is cut to 24 bytes before printing; the planned and balance volumes each take
    // ten right-aligned columns.
    QString text = RightAlign(QString::number(n), 3) + u"  "_s + kindText(line.OrderKind)
        + printableText(line.CustomerName) + u' ' + printableText(CutToByteWidth(line.SiteName, 24)) + u"  "_s
        + printableText(line.ProductName)
        + RightAlign(FormatTwoDecimals(NumericValue(line.PlannedVolume)), 10)
        + RightAlign(FormatTwoDecimals(NumericValue(line.BalanceVolume)), 10) + u"  "_s
        + printableText(line.AdmixtureName);
    // Only the first three characters are compared, so "YES" followed by padding still prints the
    // KS mark.
    if (line.KsFlag.left(3) == u"YES"_s)
        text += u" KS"_s;
    return text;
}

}  // namespace

QStringList PrintoutBody(const std::vector<NumberedLine>& lines)
{
    QStringList out;
    // Only shown lines are counted, so blanked lines move neither the rule grouping nor the total.
    int printed = 0;
    double planned = 0;
    for (const NumberedLine& l : lines) {
        if (l.line.OrderKind == u" "_s)
            continue;
        out.append(printoutLine(l.n, l.line));
        ++printed;
        planned += NumericValue(l.line.PlannedVolume);
        // With exactly three or six shown lines, the group rule and the closing rule below come
        // one after the other.
        if (printed % 3 == 0)
            out.append(report::RuleLine());
    }
    out.append(report::RuleLine());
    // An empty day gives a count of 0 and a total of 0.00 between two rules.
    out.append(u"      TOTAL "_s + RightAlign(QString::number(printed), 4) + u" 건"_s + QString(55, u' ')
               + RightAlign(FormatTwoDecimals(planned), 10));
    out.append(report::RuleLine());
    return out;
}

}  // namespace schedule
