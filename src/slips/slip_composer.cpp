/*
 * Turns a slip layout and the current load's records into printable text lines. composeSlip walks
 * the layout lines in order: it expands "77" lines into blank lines, drops lines whose first cell
 * is empty and stops at the first "99" line. For every other line it asks slipItemText for each
 * cell's text and pads with blanks up to that cell's column. rawItemText maps each two-digit item
 * code to a field of the load, schedule, mix, truck or print moment. Two codes sum over the queued
 * loads. slipPageLength and slipPageLengthCommand build the page-length prefix on their own.
 */
#include "slips/slip_composer.h"

#include "foundation/formatting.h"
#include "platform/cp949.h"
#include "platform/printer.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A column or count as a whole number of blanks (a negative one counts 0).
int wholeCount(double value)
{
    // The negated test also sends NaN to 0. Values are capped at 1000 before rounding, so under
    // the default half-to-even mode 12.5 gives 12 and 1e9 gives 1000.
    if (!(value > 0))
        return 0;
    return static_cast<int>(std::nearbyint(std::min(value, 1000.0)));
}

// Items "62" and "65": the order line's shipped volume and loads so far plus
// the loads still queued for it.
QString volumeSoFar(const SlipInputs& in)
{
    // Starts from the order line's shipped volume and adds each queued load whose order line
    // equals the current schedule number as text. For example, 12 shipped plus queued 6 and 6
    // gives the two-decimal text of 24, right-aligned to 7.
    double sum = NumericValue(in.schedule.ShippedVolume);
    for (const QueuedLoad& q : in.queued) {
        if (q.OrderLine == in.load.ScheduleNo)
            sum += NumericValue(q.LoadVolume);
    }
    return RightAlign(FormatTwoDecimals(sum), 7);
}

QString loadsSoFar(const SlipInputs& in)
{
    // Matches queued loads the same way, but each match counts one: 3 shipped loads and 2 queued
    // give 5, returned as a blank followed by the trimmed number text.
    double count = NumericValue(in.schedule.ShippedLoads);
    for (const QueuedLoad& q : in.queued) {
        if (q.OrderLine == in.load.ScheduleNo)
            count += 1;
    }
    return u" "_s + NumberText(count).trimmed();
}

std::optional<QString> rawItemText(const QString& code, const SlipInputs& in)
{
    const ScheduleRecord& s = in.schedule;
    const MixRecord& m = in.mix;
    // Anything other than exactly two digit characters maps to -1 and falls to the default case,
    // so "1" prints nothing while "01" selects case 1.
    const int c = code.size() == 2 && code[0].isDigit() && code[1].isDigit() ? code.toInt() : -1;
    switch (c) {
    case 1:
        // A mix whose KS flag starts with "YES" prints nothing for item "01"; any other flag
        // prints the rule of equals signs.
        if (s.KsFlag.left(3) == u"YES"_s)
            return std::nullopt;
        return u"======"_s;
    case 2: return in.load.QueueNote;
    case 3: return in.load.ShipperName;
    case 12: return in.load.MixNo;
    case 13: return in.load.ProductName;
    case 21: return m.MaxAggregateSize;
    case 22:
        // A nominal strength starting "00.0" prints as the Korean word for mortar instead of the
        // number.
        if (m.NominalStrength.left(4) == u"00.0"_s)
            return u"몰탈"_s;
        return m.NominalStrength;
    case 23: return m.Slump;
    case 24: return m.OrderType;
    case 25: return m.CementName;
    // Splits the stored air content into its first three characters and the next three, so
    // "4.51.5" prints as "4.5+/-1.5".
    case 26: return m.AirContent.left(3) + u"+/-"_s + m.AirContent.mid(3, 3);
    case 31: return m.Remarks1;
    case 32: return m.Remarks2;
    case 33: return m.Remarks3;
    case 34: return m.Remarks4;
    case 41: return s.CustomerNo;
    case 42: return s.CustomerName;
    case 51: return s.SiteName;
    case 52:
        // Takes the year, month and day by position from "yyyy-mm-dd" and drops the dashes at
        // positions 4 and 7; each gap becomes four blanks.
        return in.printDate.left(4) + u"    "_s + in.printDate.mid(5, 2) + u"    "_s + in.printDate.mid(8, 2);
    // Hour and minute come from fixed positions of "hh:mm:ss"; the seconds are not printed.
    case 55: return in.printTime.left(2);
    case 56: return in.printTime.mid(3, 2);
    case 57: return s.SiteDistance;
    case 61: return in.load.Volume;
    case 62: return volumeSoFar(in);
    case 63: return in.load.TruckNo;
    case 64: return in.truck.DriverName;
    case 65: return loadsSoFar(in);
    default: return std::nullopt;  // "11", "77", "88", "99" as items, unknown codes
    }
}

}  // namespace

std::optional<QString> slipItemText(const QString& code, const SlipInputs& in)
{
    // Only text that is present goes through printableText; nullopt reaches composeSlip unchanged.
    std::optional<QString> text = rawItemText(code, in);
    if (text)
        *text = printableText(*text);
    return text;
}

std::optional<int> slipPageLength(const SlipLayout& layout)
{
    // The paper length comes from the last "99" line; printing stops at the first.
    std::optional<double> inches;
    for (int n = 1; n <= SlipLayout::Lines; ++n) {
        if (layout.itemCode(1, n) == QString::fromUtf16(slipcode::End))
            inches = NumericValue(layout.column(1, n));
    }
    if (!inches)
        return std::nullopt;
    // Six lines per inch less two: 11 inches gives 64. A column that is not a number, or below 1
    // or above 42 inches, fails the range test, and NaN fails both comparisons.
    const double n = *inches * 6 - 2;
    if (!(n >= 4 && n <= 250))
        return std::nullopt;
    return static_cast<int>(std::nearbyint(n));
}

ComposedSlip composeSlip(const SlipLayout& layout, const SlipInputs& in)
{
    ComposedSlip slip;
    // The page length comes from the whole layout, including any "99" line after the first, even
    // though composing stops at the first.
    slip.pageLength = slipPageLength(layout);
    const QString empty = QString::fromUtf16(slipcode::Empty);
    const QString end = QString::fromUtf16(slipcode::End);

    for (int n = 1; n <= SlipLayout::Lines; ++n) {
        const QString& first = layout.itemCode(1, n);
        // Only cell 1 is tested for "99" and "77". In cells 2 to 4 these codes reach rawItemText,
        // which prints nothing for them.
        if (first == end)
            break;
        if (first == QString::fromUtf16(slipcode::BlankLines)) {
            // As many as the whole number the column spells ("2.5" gives two).
            const double count = NumericValue(layout.column(1, n));
            // The i <= 1000 guard caps the blank lines; a NaN or negative count adds none.
            for (int i = 1; i <= count && i <= 1000; ++i)
                slip.lines.append(u" "_s);
            continue;
        }
        // A line whose first cell is empty is dropped entirely, with no blank line, even when
        // later cells hold codes.
        if (first == empty)
            continue;

        QString line;
        for (int k = 1; k <= SlipLayout::Cells; ++k) {
            const QString& code = layout.itemCode(k, n);
            if (k > 1 && code == empty)
                break;  // an empty cell ends the line
            const std::optional<QString> text = slipItemText(code, in);
            if (!text)
                continue;  // prints nothing and takes no room
            // Padding uses cp949::width of the text so far. If the line already reaches the
            // column, the text follows with no blank; column 10 after a 6-wide line adds 4 blanks.
            const int column = wholeCount(NumericValue(layout.column(k, n)));
            const int w = cp949::width(line);
            if (column > w)
                line += QString(column - w, u' ');
            line += *text;
        }
        // A line whose cells all print nothing is still appended, as an empty string.
        slip.lines.append(line);
    }
    return slip;
}

QStringList slipPreviewLines(const ComposedSlip& slip)
{
    QStringList lines = slip.lines;
    lines.append(QString(50, u'*'));
    return lines;
}

QByteArray slipPageLengthCommand(int lines)
{
    QByteArray bytes("\x1b"
                     "C");
    // The cast keeps the low eight bits, so the 4 to 250 that slipPageLength allows arrives as a
    // single byte after ESC "C".
    bytes.append(static_cast<char>(lines));
    return bytes;
}
