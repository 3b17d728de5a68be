/*
 * Holds the screen-free rules of the log entry editor and the lookups its pick lists need. Key
 * handlers pass each key release to dateTimeKeyUp or weightKeyUp, which trim a bad last character,
 * pad on Enter and report whether the box is complete, and weight boxes 7..13 are then rewritten
 * by maskWeight. At the commit, completeDateTime and completeWeight pad the boxes, and
 * entryAcceptable checks the gathered record against the record layout widths, CP949, a real date
 * and time, and the weight form. The order-line functions read the day's schedule file through
 * datafiles: orderLineItems may create a missing file, while orderLineExists only reads.
 */
#include "shiplog/log_entry.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"
#include "platform/field_input.h"
#include "platform/file_error.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace logentry {

namespace {

// Accepts ASCII 0-9 only, unlike QChar::isDigit, which also accepts decimal digits of other
// scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters a date or time box keeps on a key release.
bool dateTimeChar(QChar c) { return isDigit(c) || c == u'.' || c == u':' || c == u'-'; }
bool weightChar(QChar c) { return isDigit(c) || c == u'.'; }

// Digits and separators at fixed places: "dddd-dd-dd", "dd:dd:dd".
bool matchesForm(QByteArrayView text, QByteArrayView form)
{
    // A length mismatch fails before the loop, so every text[i] below is in range.
    if (text.size() != form.size())
        return false;
    for (qsizetype i = 0; i < form.size(); ++i) {
        // A 'd' in the form wants any digit, and any other form character must appear literally at
        // that place.
        if (form[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != form[i])
            return false;
    }
    return true;
}

// The value of digits already checked to be digits.
int number(QByteArrayView digits)
{
    // Has no overflow guard; the callers pass at most four checked digits, so the value stays
    // within 9999.
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

}  // namespace

bool realDate(QByteArrayView date)
{
    // matchesForm runs first, so the slices are known to be digits at the right places;
    // QDate::isValid then rejects a day past the month's end or a month of 00 or 13.
    return matchesForm(date, "dddd-dd-dd")
        && QDate::isValid(number(date.first(4)), number(date.sliced(5, 2)), number(date.sliced(8, 2)));
}

bool realTime(QByteArrayView time)
{
    // Hours must be below 24 and minutes and seconds below 60, so "24:00:00" and "12:60:00" fail
    // and "23:59:59" passes.
    return matchesForm(time, "dd:dd:dd") && number(time.first(2)) < 24 && number(time.sliced(3, 2)) < 60
        && number(time.sliced(6, 2)) < 60;
}

namespace {

bool weightText(const QString& weight)
{
    // A weight must be exactly WeightWidth (5) characters long.
    if (weight.size() != WeightWidth)
        return false;
    int points = 0;
    // Blanks are accepted at any place, not only in front, so "1 2.3" passes; any other non-digit
    // except one "." fails.
    for (QChar c : weight) {
        if (c == u'.')
            ++points;
        else if (!isDigit(c) && c != u' ')
            return false;
    }
    return points <= 1;
}

// Looks up the width that the record layout gives a member. Unknown members get 0, which no
// non-empty text can match, so such a field fails entryAcceptable.
int fieldWidth(QString ShipmentRecord::*member)
{
    for (const auto& f : RecordLayout<ShipmentRecord>::fields) {
        if (f.member == member)
            return f.width;
    }
    return 0;
}

// Mask of a weight box: integer digits and decimals; 0 when it has none.
struct Mask {
    int integers = 0;
    int decimals = 0;
};

// Boxes 7..9 get the form "000.0" and boxes 10..13 get "00.00". Any other k gets integers 0, which
// maskWeight takes to mean no rewrite.
Mask maskOf(int k)
{
    if (k >= 7 && k <= 9)
        return {3, 1};
    if (k >= 10 && k <= 13)
        return {2, 2};
    return {};
}

}  // namespace

KeyUpResult dateTimeKeyUp(const QString& text, int width, bool enter)
{
    if (text.isEmpty())
        return {text, false};
    // Only the last character is examined, and at most that one character is removed.
    if (!enter) {
        if (!dateTimeChar(text.back()))
            return {text.chopped(1), false};
        // Complete means exactly width characters; a longer text is kept but stays incomplete.
        return {text, text.size() == width};
    }
    // Enter pads with blanks on the right. For example, "12:3" in the 8-wide time box becomes
    // "12:3    " and is complete.
    const QString filled = text.size() < width ? text.leftJustified(width, u' ') : text;
    return {filled, filled.size() == width};
}

KeyUpResult weightKeyUp(const QString& text, int k, bool enter)
{
    if (text.isEmpty())
        return {text, false};
    if (!enter && !weightChar(text.back()))
        return {text.chopped(1), false};
    // Whatever key completes the box, a complete box is rewritten by its mask.
    const QString filled = enter && text.size() < WeightWidth ? text.rightJustified(WeightWidth, u'0') : text;
    // Without Enter, a text shorter than 5 stays incomplete and unmasked; a text longer than 5
    // also stays incomplete in either case.
    if (filled.size() != WeightWidth)
        return {filled, false};
    // For example, Enter on "12.3" in box 10 pads it to "012.3", and the mask then gives "12.30".
    return {maskWeight(filled, k), true};
}

QString maskWeight(const QString& text, int k)
{
    const Mask mask = maskOf(k);
    // Boxes 1..6 and any k outside 7..13 come back unchanged.
    if (mask.integers == 0)
        return text;
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QString integers, fraction;
    // Reading stops at the first character that is not a digit, so anything after the fraction
    // digits is ignored.
    while (i < text.size() && isDigit(text[i]))
        integers += text[i++];
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            fraction += text[i++];
    }
    // Rounded to the mask's decimals in decimal digits, halves away from zero.
    QString digits = integers + fraction.leftJustified(mask.decimals, u'0').left(mask.decimals);
    // Only the one digit after the kept decimals decides. For example, box 7 with "12.35": digits
    // "123", the next digit is '5', so it rounds to "124" and the result is "012.4".
    const bool roundUp = fraction.size() > mask.decimals && fraction[mask.decimals] >= u'5';
    if (roundUp) {
        // The carry runs left through trailing 9s. For example, box 7 with "99.99": "999" becomes
        // "000", then "1000", and the result is "100.0".
        int j = int(digits.size()) - 1;
        while (j >= 0 && digits[j] == u'9')
            digits[j--] = u'0';
        if (j >= 0)
            digits[j] = QChar(digits[j].unicode() + 1);
        else
            digits.prepend(u'1');
    }
    // Leading zeros are dropped except one, then the part is padded back to the mask's integer
    // digits. A box of blanks gives "00.00" in boxes 10..13. A whole part wider than the mask,
    // such as "123.4" in box 10, gives "123.40", six characters.
    QString whole = digits.left(digits.size() - mask.decimals);
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    whole = whole.rightJustified(mask.integers, u'0');
    return RightAlign(whole + u'.' + digits.right(mask.decimals), WeightWidth);
}

QString completeDateTime(const QString& text, int width)
{
    return text.size() < width ? text.leftJustified(width, u' ') : text;
}

QString completeWeight(const QString& text)
{
    return text.size() < WeightWidth ? text.rightJustified(WeightWidth, u'0') : text;
}

bool entryAcceptable(const ShipmentRecord& e)
{
    // The twelve stored fields of the record, checked in this order.
    constexpr QString ShipmentRecord::*fields[] = {
        &ShipmentRecord::ShipDate,        &ShipmentRecord::ShipTime,       &ShipmentRecord::MixNo,
        &ShipmentRecord::ProductName,     &ShipmentRecord::AdmixtureClass, &ShipmentRecord::LoadVolume,
        &ShipmentRecord::TruckNo,         &ShipmentRecord::ScheduleNo,     &ShipmentRecord::SiteNo,
        &ShipmentRecord::MaterialWeights, &ShipmentRecord::Panel,          &ShipmentRecord::OrderKind,
    };
    for (auto member : fields) {
        const QString& text = e.*member;
        // A character CP949 lacks (a damaged byte read from a file) would be
        // stored as "?".
        if (!fieldinput::isRepresentable(text) || cp949::width(text) != fieldWidth(member) || text.isEmpty())
            return false;
        const bool dateOrTime = member == &ShipmentRecord::ShipDate || member == &ShipmentRecord::ShipTime;
        // A new entry's weights start as "*****", which does not begin with '?', so the weightText
        // check below is what rejects them.
        if (text.front() == (dateOrTime ? u'*' : u'?') || text.front() == u' ')
            return false;
    }
    // QString::toLatin1 turns a character outside Latin-1 into '?', which then fails the digit
    // form.
    if (!realDate(e.ShipDate.toLatin1()) || !realTime(e.ShipTime.toLatin1()))
        return false;
    for (int k = 1; k <= MaterialCount; ++k) {
        if (!weightText(materialGroup(e.MaterialWeights, k)))
            return false;
    }
    return true;
}

// An empty ScheduleNo also counts as unplanned, since all_of is true on an empty range.
bool isUnplannedLoad(const ShipmentRecord& record)
{
    return std::all_of(record.ScheduleNo.cbegin(), record.ScheduleNo.cend(),
                       [](QChar c) { return c == u' '; });
}

ShipmentRecord withOrderLine(ShipmentRecord entry, const QString& scheduleNo, const ScheduleRecord& line,
                             bool completion)
{
    entry.ScheduleNo = scheduleNo;
    entry.SiteNo = line.SiteNo;
    entry.OrderKind = line.OrderKind;
    entry.AdmixtureClass = line.AdmixtureClass;
    // A completion keeps the mix and product already in the entry; any other pick takes them from
    // the line.
    if (!completion) {
        entry.MixNo = line.MixNo;
        entry.ProductName = line.ProductName;
    }
    return entry;
}

// Builds four runs, each counting down: whole 6..1 (6 items), tenths of 6..0 (63), whole 9..7 (3)
// and tenths of 9..6 (36), 108 in all.
QStringList loadVolumeItems()
{
    QStringList items;
    auto whole = [&](int from, int to) {
        for (int w = from; w >= to; --w)
            items.append(ZeroPad(w, 1) + u".00"_s);
    };
    auto fractions = [&](int from, int to) {
        for (int w = from; w >= to; --w) {
            // Nine fractions, .90 down to .10, for each whole number. Because the first whole run
            // stops at 1, 0.00 is never offered.
            for (int f = 90; f >= 10; f -= 10)
                items.append(ZeroPad(w, 1) + u'.' + ZeroPad(f, 2));
        }
    };
    whole(6, 1);
    fractions(6, 0);
    whole(9, 7);
    fractions(9, 6);
    return items;
}

QStringList truckNumberItems()
{
    QStringList items;
    items.reserve(999);
    for (int i = 1; i <= 999; ++i)
        items.append(ZeroPad(i, 3));
    return items;
}

QString orderLineItem(int n, const ScheduleRecord& line)
{
    // Each column is cut to its CP949 width and then padded with blanks to that width, so the
    // columns line up whatever characters the names hold.
    auto columns = [](const QString& text, int width) {
        const QString cut = CutToByteWidth(text, width);
        return cut + QString(width - cp949::width(cut), u' ');
    };
    // Columns add up to 52: a 2-digit line number, blanks, site 3, name 24, kind 1, mix 3, " (",
    // product 10, ")" and admixture 1. Combo1_Click reads the number back from the first two
    // characters.
    return ZeroPad(n, 2) + u' ' + columns(line.SiteNo, 3) + u' ' + columns(line.SiteName, 24) + u' '
        + columns(line.OrderKind, 1) + u' ' + columns(line.MixNo, 3) + u" ("_s + columns(line.ProductName, 10)
        + u')' + u' ' + columns(line.AdmixtureClass, 1);
}

bool orderLineOffered(const ScheduleRecord& line)
{
    // Padding to 4 first means an empty or all-blank site name counts as blanked, while a short
    // name such as "AB" becomes "AB  " and is offered.
    return !line.SiteName.leftJustified(4, u' ').startsWith(u"    "_s);
}

std::optional<QStringList> orderLineItems(const MachinePaths& paths, const ProgramState& state,
                                          const QString& day, int* count)
{
    // A missing day file is made empty, as opening a record file makes it,
    // where the folder can be written (a read-only one lists no lines); one
    // that is there is not opened for writing, which a read-only one refuses.
    if (!QFileInfo::exists(datafiles::schedulePath(paths, state, day))) {
        try {
            datafiles::openScheduleFile(paths, state, day);
        } catch (const AppError& e) {
            // Only a refused permission is swallowed, so a read-only folder still goes on to the
            // read below; any other error of making the file goes to the caller.
            if (e.number() != err::PermissionDenied)
                throw;
        }
    }
    std::optional<ScheduleSnapshot> file;
    try {
        // The file is built inside the try so that only a failed read turns into nullopt, and the
        // optional lets it be used after the try.
        file.emplace(datafiles::readScheduleFile(paths, state, day));
    } catch (const AppError&) {
        return std::nullopt;
    }
    const int n = file->count();
    // *count is the file's record count, including blanked lines, so it can be larger than the
    // number of items returned.
    if (count)
        *count = n;
    QStringList items;
    for (int i = 1; i <= n; ++i) {
        const ScheduleRecord line = file->read(i);
        if (orderLineOffered(line))
            items.append(orderLineItem(i, line));
    }
    return items;
}

bool orderLineExists(const MachinePaths& paths, const ProgramState& state, const QString& day,
                     const QString& scheduleNo)
{
    // scheduleNo must be exactly two ASCII digits; "00" passes this check but fails the range
    // check below.
    if (!isValidDate8(day) || scheduleNo.size() != 2 || !isDigit(scheduleNo[0]) || !isDigit(scheduleNo[1]))
        return false;
    const int n = scheduleNo.toInt();
    // looking only: a read-only order-line file answers as any other
    const ScheduleSnapshot file = datafiles::readScheduleFile(paths, state, day);
    // Line numbers are 1-based, from 1 to the file's record count.
    if (n < 1 || n > file.count())
        return false;
    return orderLineOffered(file.read(n));
}

}  // namespace logentry
