/*
 * Builds the fixed-column text lines of the master lists. Helpers cut stored digit strings and mix
 * amounts into parts. Screen-line functions give one line per record for the list views, and
 * print-line functions give two or three lines, or one for trucks. Titles and headings give the
 * fixed lines above them. Stored text fields are joined without padding or cutting, so columns
 * line up only as far as the stored fields keep their widths.
 */
#include "masterdata/master_lists.h"

#include "foundation/formatting.h"

using namespace Qt::Literals::StringLiterals;

namespace masterlists {

namespace {

QString blanks(int n) { return QString(n, u' '); }

// Amount k (1..13) of a mix's design amounts as a number.
double amountValue(const MixRecord& mix, int k)
{
    // MaterialAmounts holds five characters per material, and amount k starts at (k-1)*5. For
    // example, k=3 reads characters 10 to 14.
    return NumericValue(mix.MaterialAmounts.mid((k - 1) * 5, 5));
}

// AirContent holds the value and its tolerance side by side, three characters each: the mix blank
// "4.51.5" gives "4.5" here and "1.5" from airTolerance.
QString airContent(const MixRecord& mix) { return mix.AirContent.left(3); }

QString airTolerance(const MixRecord& mix) { return mix.AirContent.mid(3, 3); }

}  // namespace

// Only the first four characters count. A name with four leading blanks and text after them reads
// as absent. A name shorter than four characters, even an empty one, never equals four blanks, so
// it reads as present.
bool isNamed(const QString& name) { return name.left(4) != u"    "_s; }

QString maskedColumn(double value, int decimals, int width)
{
    // QString::number rounds to the given decimals, and RightAlign pads to the width. For example,
    // 1.5 with 1 decimal in width 6 gives "   1.5".
    return RightAlign(QString::number(value, 'f', decimals), width);
}

QString phoneWithDash(const QString& phone)
{
    // Cuts 4-4-4 by position. mid past the end gives an empty string, so "021234" becomes
    // "0212-34-".
    return phone.mid(0, 4) + u'-' + phone.mid(4, 4) + u'-' + phone.mid(8, 4);
}

QString phoneWithSpacedDash(const QString& phone)
{
    return phone.mid(0, 4) + u" - "_s + phone.mid(4, 4) + u" - "_s + phone.mid(8, 4);
}

QString idNumber(const QString& id) { return id.mid(0, 6) + u'-' + id.mid(6, 7); }

QString businessNumber(const QString& number)
{
    return number.mid(0, 3) + u'-' + number.mid(3, 2) + u'-' + number.mid(5, 5);
}

QString mixScreenLine(int n, const MixRecord& mix)
{
    // The air column joins value and tolerance with "+_", so the mix blank shows "4.5+_1.5".
    return FormatRightAligned(n, 3) + blanks(2) + mix.ProductName + blanks(1) + mix.MaxAggregateSize
        + blanks(1) + mix.NominalStrength + blanks(1) + mix.Slump + blanks(3) + mix.OrderType + blanks(1)
        + airContent(mix) + u"+_"_s + airTolerance(mix) + blanks(2) + mix.AdmixtureClass + blanks(2)
        + mix.CementName + blanks(1) + mix.Remarks1;
}

QString truckScreenLine(int n, const TruckRecord& truck)
{
    return FormatRightAligned(n, 3) + blanks(3) + truck.DriverName + blanks(2) + truck.IdNumber + blanks(2)
        + truck.Phone + blanks(2) + truck.MobilePhone;
}

QString customerScreenLine(int n, const CustomerRecord& customer)
{
    return FormatRightAligned(n, 3) + blanks(3) + customer.CustomerCode + blanks(2) + customer.CustomerName
        + blanks(2) + customer.Phone;
}

QString siteScreenLine(int n, const SiteRecord& site, const CustomerRecord& customer)
{
    // Customer name and phone, and site name and phone, are joined with no blank between them.
    return FormatRightAligned(n, 3) + blanks(3) + site.CustomerNo + blanks(2) + customer.CustomerName
        + customer.Phone + blanks(2) + site.SiteName + site.Phone;
}

QStringList mixPrintLines(int n, const MixRecord& mix)
{
    // The record number and the numeric fields pass through maskedColumn and are reformatted; text
    // fields are copied as stored.
    QString line1 = maskedColumn(n, 0, 4) + blanks(2) + mix.ProductName
        + maskedColumn(NumericValue(mix.NominalStrength), 1, 7)
        + maskedColumn(NumericValue(mix.MaxAggregateSize), 0, 10) + blanks(8) + mix.OrderType + blanks(5)
        + mix.CementName + maskedColumn(amountValue(mix, 1), 0, 5);
    for (int k = 2; k <= 6; ++k)  // S2 S3 G1 G2 C1
        line1 += maskedColumn(amountValue(mix, k), 0, 6);
    for (int k = 7; k <= 9; ++k)  // C2 W1 W2
        line1 += maskedColumn(amountValue(mix, k), 1, 6);
    for (int k = 10; k <= 11; ++k)  // A1 A2
        line1 += maskedColumn(amountValue(mix, k), 2, 7);

    const QString line2 = blanks(19) + maskedColumn(NumericValue(mix.Slump), 0, 3)
        + maskedColumn(NumericValue(airContent(mix)), 1, 6) + u"+_"_s
        + maskedColumn(NumericValue(airTolerance(mix)), 1, 3) + blanks(7) + mix.AdmixtureClass + blanks(24)
        + mix.Remarks1 + blanks(1) + mix.Remarks2 + blanks(1) + maskedColumn(amountValue(mix, 12), 2, 7)
        + maskedColumn(amountValue(mix, 13), 2, 7);
    return {line1, line2};
}

QString truckPrintLine(int n, const TruckRecord& truck)
{
    return maskedColumn(n, 0, 5) + blanks(7) + truck.DriverName + blanks(4) + idNumber(truck.IdNumber)
        + blanks(4) + phoneWithDash(truck.Phone) + blanks(4) + phoneWithDash(truck.MobilePhone) + blanks(4)
        + truck.Address;
}

QStringList customerPrintLines(int n, const CustomerRecord& customer)
{
    // The third line is a single blank that spaces the records apart; sitePrintLines does the
    // same.
    return {maskedColumn(n, 0, 5) + blanks(5) + customer.CustomerName + customer.Address
                + customer.Representative + blanks(8) + customer.BusinessType,
            blanks(10) + phoneWithSpacedDash(customer.Phone) + blanks(6)
                + businessNumber(customer.BusinessNumber) + blanks(13) + customer.CustomerCode + blanks(11)
                + idNumber(customer.IdNumber) + blanks(2) + customer.BusinessItem,
            blanks(1)};
}

QStringList sitePrintLines(int n, const SiteRecord& site, const CustomerRecord& customer)
{
    return {maskedColumn(n, 0, 5) + blanks(5) + site.SiteName + site.Address + site.CustomerNo + blanks(7)
                + customer.CustomerName,
            blanks(10) + phoneWithSpacedDash(site.Phone) + blanks(6) + blanks(60)
                + phoneWithSpacedDash(customer.Phone) + blanks(6),
            blanks(1)};
}

// The customer number text comes first, then the site number zero-padded to three. For example,
// customer "012" and site 7 give "012007", so a binary sort groups sites by customer and orders
// them by site number within each customer.
QString siteByCustomerKey(int siteNo, const SiteRecord& site) { return site.CustomerNo + ZeroPad(siteNo, 3); }

QString siteByCustomerLine(int position, const QString& key, const CustomerRecord& customer,
                           const SiteRecord& site)
{
    // Splits the key back: the first three characters are the customer number and the next three
    // the site number. The site number is printed without leading zeros, so "007" prints as "  7".
    return maskedColumn(position, 0, 8) + blanks(12) + key.left(3) + blanks(6) + customer.CustomerName
        + phoneWithDash(customer.Phone) + blanks(13) + maskedColumn(NumericValue(key.mid(3, 3)), 0, 3)
        + blanks(6) + site.SiteName + phoneWithDash(site.Phone);
}

QString countLine(const QString& leadIn, int count, const QString& phrase)
{
    // The count gets no padding, so its width varies with the number of digits. The blanks around
    // it come from the lead-in, this one blank and the phrase.
    return leadIn + blanks(1) + QString::number(count) + phrase;
}

QString mixListTitle() { return blanks(30) + u"**  배  합"_s + blanks(6) + u"L I S T  **"_s + blanks(31); }

QString mixListHeading1()
{
    QString heading = u"번호  제 품 명  지정강도  골재치수  표준.특주 시멘트"_s + blanks(15) + u"S1"_s;
    for (const auto& name : {u"S2"_s, u"S3"_s, u"G1"_s, u"G2"_s, u"C1"_s, u"C2"_s, u"W1"_s, u"W2"_s})
        heading += blanks(4) + name;
    return heading + blanks(5) + u"A1"_s + blanks(5) + u"A2"_s;
}

QString mixListHeading2()
{
    // A3 and A4 close the second heading in 7 columns each, to match the two-decimal amounts that
    // end the second print line.
    return blanks(17) + u"슬럼프"_s + blanks(5) + u"공기량  혼합 구분"_s + blanks(20) + u"내역비고 1"_s
        + blanks(16) + u"내역비고 2"_s + blanks(21) + u"A3"_s + blanks(5) + u"A4"_s;
}

QString truckListTitle() { return blanks(30) + u"**  차  량"_s + blanks(6) + u"L I S T  **"_s + blanks(31); }

QString truckListHeading()
{
    return blanks(2) + u"번호"_s + blanks(6) + u"기사명"_s + blanks(6) + u"주민등록번호"_s + blanks(6)
        + u"전  화  번  호"_s + blanks(4) + u"핸 드 폰 번 호"_s + blanks(4) + u"주"_s + blanks(15) + u"소"_s
        + blanks(33);
}

QString customerListTitle()
{
    return blanks(30) + u"**  거 래 처"_s + blanks(4) + u"L I S T  **"_s + blanks(31);
}

QString customerListHeading1()
{
    return blanks(2) + u"번호"_s + blanks(4) + u"거  래  처  명"_s + blanks(10) + u"주"_s + blanks(12)
        + u"소"_s + blanks(34) + u"대표자"_s + blanks(10) + u"업  태"_s;
}

QString customerListHeading2()
{
    return blanks(10) + u"전  화  번  호"_s + blanks(10) + u"사업자 번호"_s + blanks(14) + u"거래처  코드"_s
        + blanks(13) + u"주민등록번호"_s + blanks(4) + u"업  종"_s;
}

QString siteListTitle() { return blanks(30) + u"**  납 품 처"_s + blanks(4) + u"L I S T  **"_s + blanks(31); }

QString siteListHeading1()
{
    return blanks(2) + u"번호"_s + blanks(4) + u"납  품  처  명"_s + blanks(10) + u"주"_s + blanks(12)
        + u"소"_s + blanks(31) + u"거래처번호"_s + blanks(3) + u"거  래  처  명"_s + blanks(1);
}

QString siteListHeading2()
{
    return blanks(10) + u"전  화  번  호"_s + blanks(70) + u"전  화  번  호"_s + blanks(1);
}

QString sitesByCustomerTitle()
{
    return blanks(21) + u"**  거 래 처 별"_s + blanks(4) + u"납 품 처"_s + blanks(5) + u"L I S T  **"_s
        + blanks(24);
}

QString sitesByCustomerHeading()
{
    return blanks(2) + u"일련번호"_s + blanks(5) + u"거래처번호"_s + blanks(4) + u"거  래  처  명"_s
        + blanks(10) + u"거래처 전화번호"_s + blanks(7) + u"납품처번호"_s + blanks(4) + u"납  품  처  명"_s
        + blanks(10) + u"납품처 전화번호"_s;
}

}  // namespace masterlists
