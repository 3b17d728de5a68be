// The printed master lists: header, record lines, count line, exact bytes.
#include "foundation/report_page.h"
#include "masterdata/master_lists.h"
#include "masterdata/master_printouts.h"
#include "masterdata_fixture.h"
#include "platform/file_error.h"
#include "support/sample_records.h"

using namespace masterprint;

namespace {

// A rule is 132 dashes, the full print width; BoxRow is one row of the approval box at the right
// of the header.
const QString Rule = QString(132, u'-');
const QString BoxRow = u"|      |      |      |      |      |      |"_s;

// A mix record with 13 five-character material amounts (65 characters in all), a second remark and
// values that mix integers, decimals and a trailing blank, so every amount column format is
// exercised.
MixRecord sampleMix()
{
    MixRecord mix = sample::mix();
    mix.Remarks2 = u"R2"_s;
    // S1 S2 S3 G1 G2 C1 C2 W1 W2 A1 A2 A3 A4
    mix.MaterialAmounts = u"01234"_s + u"00000"_s + u"00000"_s + u"00000"_s + u"00000"_s + u"00003"_s
        + u"012.5"_s + u"00010"_s + u"001.0"_s + u"01.25"_s + u"00000"_s + u"0000 "_s + u"12.50"_s;
    return mix;
}

}  // namespace

class MasterPrintTest : public MasterdataTest {
protected:
    // Every print call reads the work files through these paths and state, and stamps the header
    // from the clock.
    PrintSources sources() { return {app.paths, app.state, app.clock}; }

    // The header lines that precede every list, with one or two headings.
    QStringList header(const QString& title, const QStringList& headings)
    {
        // Seven fixed lines: the top of the approval box, the title with the box's captions, its
        // divider, two empty box rows, and the line with the print moment, work date and a box
        // row. A rule follows.
        QStringList lines{blanks(89) + QString(41, u'-') + u" "_s,
                          title + u"|담  당|과  장|      |      |      |사  장|"_s,
                          blanks(88) + u"|"_s + QString(41, u'-') + u"|"_s,
                          blanks(88) + BoxRow,
                          blanks(88) + BoxRow,
                          u" 2026-12-13    09:05:07"_s + blanks(41) + u"2026 년 12 월 12 일자   "_s + BoxRow,
                          Rule};
        // The list's one or two heading lines come next, then a closing rule.
        return lines + headings + QStringList{Rule};
    }
};

TEST_F(MasterPrintTest, HeaderColumnsLineUpUnderTheApprovalBox)
{
    const QStringList lines = ListPageHeader(
        masterlists::mixListTitle(), {masterlists::mixListHeading1(), masterlists::mixListHeading2()},
        PrintMoment{u"2026-12-13"_s, u"09:05:07"_s}, u"20261212"_s, app.state.ApprovalTitles);
    ASSERT_EQ(lines.size(), 10);
    const int widths[] = {131, 131, 131, 131, 131, 131, 132, 131, 131, 132};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cp949::width(lines[i]), widths[i]) << i;
    expectLines(lines,
                header(masterlists::mixListTitle(),
                       {masterlists::mixListHeading1(), masterlists::mixListHeading2()}));
    // The titles and headings of every list have their fixed widths.
    EXPECT_EQ(cp949::width(masterlists::truckListTitle()), 88);
    EXPECT_EQ(cp949::width(masterlists::customerListTitle()), 88);
    EXPECT_EQ(cp949::width(masterlists::siteListTitle()), 88);
    EXPECT_EQ(cp949::width(masterlists::sitesByCustomerTitle()), 88);
    EXPECT_EQ(cp949::width(masterlists::truckListHeading()), 130);
    EXPECT_EQ(cp949::width(masterlists::customerListHeading1()), 106);
    EXPECT_EQ(cp949::width(masterlists::customerListHeading2()), 106);
    EXPECT_EQ(cp949::width(masterlists::siteListHeading1()), 109);
    EXPECT_EQ(cp949::width(masterlists::siteListHeading2()), 109);
    EXPECT_EQ(cp949::width(masterlists::sitesByCustomerHeading()), 128);
}

// Three mixes are written. Record 9's name starts with four blanks, so it is skipped and the count
// line says 2.
TEST_F(MasterPrintTest, MixListPrintsNamedMixesWithMaskedColumns)
{
    {
        // The file goes out of scope at the end of this block, before printing reads it.
        auto file = datafiles::openMixFile(app.paths, app.state);
        file.write(7, sampleMix());
        MixRecord hidden = sampleMix();
        hidden.ProductName = u"    X"_s;  // four leading blanks: not listed
        file.write(9, hidden);
        MixRecord big = sampleMix();
        // S1's amount is 99999, the widest five-digit value; the other 60 characters are zeros.
        big.MaterialAmounts = u"99999"_s + QString(60, u'0');
        file.write(123, big);
    }
    printMixList(sources());

    // Amounts are reformatted per material. For example, C2 012.5 prints as "  12.5", W1 00010 as
    // "  10.0", and A1 01.25 as "   1.25". The A amounts take two decimals in 7 columns, the
    // others one or none in 6.
    const QString line1 = u"   7"_s + u"  "_s + u"25-12.0-40"_s + u"   12.0"_s + u"        25"_s + blanks(8)
        + u"0"_s + blanks(5) + u"포클랜드"_s + blanks(10) + u" 1234"_s + u"     0"_s + u"     0"_s
        + u"     0"_s + u"     0"_s + u"     3"_s + u"  12.5"_s + u"  10.0"_s + u"   1.0"_s + u"   1.25"_s
        + u"   0.00"_s;
    // The second line holds the remaining values and A3 and A4; A3 "0000 " with its trailing blank
    // prints as "   0.00".
    const QString line2 = blanks(19) + u" 40"_s + u"   4.5"_s + u"+_"_s + u"1.5"_s + blanks(7) + u"2"_s
        + blanks(24) + u"가수 금지"_s + blanks(16) + u" "_s + u"R2"_s + blanks(23) + u" "_s + u"   0.00"_s
        + u"  12.50"_s;
    // The two line widths pin the layout: 132 and 131 columns.
    ASSERT_EQ(cp949::width(line1), 132);
    ASSERT_EQ(cp949::width(line2), 131);

    QStringList expected = header(masterlists::mixListTitle(),
                                  {masterlists::mixListHeading1(), masterlists::mixListHeading2()});
    expected << line1 << line2;
    // The big record is formatted through mixPrintLines directly and spliced into the expected
    // output, so only its distinctive columns need spelling out.
    const QStringList big
        = masterlists::mixPrintLines(123, datafiles::openMixFile(app.paths, app.state).read(123));
    EXPECT_TRUE(big[0].startsWith(u" 123  25-12.0-40"_s));
    EXPECT_TRUE(big[0].contains(u"포클랜드          99999     0"_s));  // fills S1's five columns exactly
    expected << big << Rule << u"  총  2 제품이 있습니다."_s << Rule;
    expectLines(printed(), expected);

    // CP949 lines ended by CR LF, no form feed anywhere.
    const QByteArray bytes = app.printer.bytes();
    // Output is CP949 text with CR LF line ends and no form feed. It ends with the count line and
    // a closing rule.
    EXPECT_FALSE(bytes.contains('\x0c'));
    EXPECT_TRUE(bytes.endsWith(cp949::encode(u"  총  2 제품이 있습니다.\r\n"_s + Rule + u"\r\n"_s)));
}

TEST_F(MasterPrintTest, MaskedValueOverflowIsPrintedWhole)
{
    // maskedColumn(value, decimals, width) right-aligns the value in the given width. 99999.5 with
    // one decimal needs 7 characters, more than the width of 6, so it is printed whole rather than
    // cut.
    EXPECT_EQ(masterlists::maskedColumn(7, 0, 4), u"   7"_s);
    EXPECT_EQ(masterlists::maskedColumn(12, 1, 7), u"   12.0"_s);
    EXPECT_EQ(masterlists::maskedColumn(1.25, 2, 7), u"   1.25"_s);
    EXPECT_EQ(masterlists::maskedColumn(0, 2, 7), u"   0.00"_s);
    EXPECT_EQ(masterlists::maskedColumn(99999.5, 1, 6), u"99999.5"_s);
}

TEST_F(MasterPrintTest, EmptyListsPrintHeaderRuleCountRule)
{
    struct Case {
        void (*print)(const PrintSources&);
        QString title;
        QStringList headings;
        QString count;
    };
    // An empty list still prints the header, a rule, the count line with 0 and a closing rule. The
    // mix count line starts with two blanks, the others with three.
    const Case cases[] = {
        {printMixList,
         masterlists::mixListTitle(),
         {masterlists::mixListHeading1(), masterlists::mixListHeading2()},
         u"  총  0 제품이 있습니다."_s},
        {printTruckList,
         masterlists::truckListTitle(),
         {masterlists::truckListHeading()},
         u"   총  0 차량이 있습니다."_s},
        {printCustomerList,
         masterlists::customerListTitle(),
         {masterlists::customerListHeading1(), masterlists::customerListHeading2()},
         u"   총  0 거래처가 있습니다."_s},
        {printSiteList,
         masterlists::siteListTitle(),
         {masterlists::siteListHeading1(), masterlists::siteListHeading2()},
         u"   총  0 납품처가 있습니다."_s},
    };
    for (const Case& c : cases) {
        // The printer is cleared for each case so printed() holds only this list.
        app.printer.clear();
        c.print(sources());
        const QStringList expected = header(c.title, c.headings) + QStringList{Rule, c.count, Rule};
        SCOPED_TRACE(c.count.toStdString());
        expectLines(printed(), expected);
    }
}

// The 13-digit ID number is printed as 6-7 with a dash, and the 12-digit phone numbers as 4-4-4.
// The name is padded to 8 columns: three Hangul characters take 6, plus 2 blanks. Record 13's name
// starts with four blanks, so it is left out.
TEST_F(MasterPrintTest, TruckListGroupsPhoneAndIdNumbers)
{
    datafiles::openTruckFile(app.paths, app.state)
        .write(12, {u"홍길동"_s, u"7001011234567"_s, u"123456789012"_s, u"010012345678"_s, u"서울"_s, {}});
    datafiles::openTruckFile(app.paths, app.state).write(13, {u"    X"_s, {}, {}, {}, {}, {}});  // not listed
    printTruckList(sources());
    const QString line = u"   12"_s + blanks(7) + u"홍길동  "_s + blanks(4) + u"700101-1234567"_s + blanks(4)
        + u"1234-5678-9012"_s + blanks(4) + u"0100-1234-5678"_s + blanks(4) + u"서울"_s + blanks(46);
    EXPECT_EQ(cp949::width(line), 128);
    const QStringList expected = header(masterlists::truckListTitle(), {masterlists::truckListHeading()})
        + QStringList{line, Rule, u"   총  1 차량이 있습니다."_s, Rule};
    expectLines(printed(), expected);
}

// Each customer prints two lines and a blank line. The phone is grouped with spaced dashes (1234 -
// 5678 - 9012). The 10-digit business number becomes 123-45-67890 and the ID number
// 600101-1234567.
TEST_F(MasterPrintTest, CustomerListPrintsThreeLinesPerCustomer)
{
    datafiles::openCustomerFile(app.paths, app.state)
        .write(3,
               {u"C-01"_s,
                u"대한건설"_s,
                u"123456789012"_s,
                u"부산"_s,
                u"1234567890"_s,
                u"김대표"_s,
                u"6001011234567"_s,
                u"건설"_s,
                u"토목"_s,
                {}});
    printCustomerList(sources());
    const QString line1 = u"    3"_s + blanks(5) + u"대한건설"_s + blanks(16) + u"부산"_s + blanks(46)
        + u"김대표  "_s + blanks(8) + u"건설"_s + blanks(20);
    const QString line2 = blanks(10) + u"1234 - 5678 - 9012"_s + blanks(6) + u"123-45-67890"_s + blanks(13)
        + u"C-01"_s + blanks(10) + blanks(11) + u"600101-1234567"_s + blanks(2) + u"토목"_s + blanks(20);
    EXPECT_EQ(cp949::width(line1), 124);
    EXPECT_EQ(cp949::width(line2), 124);
    const QStringList expected
        = header(masterlists::customerListTitle(),
                 {masterlists::customerListHeading1(), masterlists::customerListHeading2()})
        + QStringList{line1, line2, u" "_s, Rule, u"   총  1 거래처가 있습니다."_s, Rule};
    expectLines(printed(), expected);
}

// A site's customer number is used to read that customer record for the printed name and phone.
// Number 000 finds no customer, so 24 blanks and blank phone groups are printed. A site named with
// four blanks is not counted.
TEST_F(MasterPrintTest, SiteListReadsTheSitesCustomerAndBlanksAnUnknownOne)
{
    datafiles::openCustomerFile(app.paths, app.state)
        .write(5, {{}, u"대한건설"_s, u"021234567800"_s, {}, {}, {}, {}, {}, {}, {}});
    auto sites = datafiles::openSiteFile(app.paths, app.state);
    sites.write(2, {u"005"_s, u"현장A"_s, u"111122223333"_s, u"대구"_s, {}});
    sites.write(4, {u"000"_s, u"현장B"_s, {}, {}, {}});  // no customer: blank name and phone
    sites.write(6, {u"005"_s, u"    "_s, {}, {}, {}});   // unnamed: not listed
    printSiteList(sources());
    const QString a1 = u"    2"_s + blanks(5) + u"현장A"_s + blanks(19) + u"대구"_s + blanks(46) + u"005"_s
        + blanks(7) + u"대한건설"_s + blanks(16);
    const QString a2
        = blanks(10) + u"1111 - 2222 - 3333"_s + blanks(66) + u"0212 - 3456 - 7800"_s + blanks(6);
    const QString b1
        = u"    4"_s + blanks(5) + u"현장B"_s + blanks(19) + blanks(50) + u"000"_s + blanks(7) + blanks(24);
    // A blank phone still keeps its separators: three groups of four blanks joined by " - ".
    const QString b2 = blanks(10) + blanks(4) + u" - "_s + blanks(4) + u" - "_s + blanks(4) + blanks(66)
        + blanks(4) + u" - "_s + blanks(4) + u" - "_s + blanks(4) + blanks(6);
    EXPECT_EQ(cp949::width(a1), 118);
    EXPECT_EQ(cp949::width(b2), 118);
    const QStringList expected = header(masterlists::siteListTitle(),
                                        {masterlists::siteListHeading1(), masterlists::siteListHeading2()})
        + QStringList{a1, a2, u" "_s, b1, b2, u" "_s, Rule, u"   총  2 납품처가 있습니다."_s, Rule};
    expectLines(printed(), expected);
}

// Sites are ordered by customer number, then by site number, with the blank customer number first.
// The first column is the running position 1 to 4, not the site number. The call returns true
// because something was printed.
TEST_F(MasterPrintTest, SitesByCustomerAreSortedByCustomerThenSite)
{
    datafiles::openCustomerFile(app.paths, app.state)
        .write(5, {{}, u"오건설"_s, u"055555555555"_s, {}, {}, {}, {}, {}, {}, {}});
    datafiles::openCustomerFile(app.paths, app.state)
        .write(12, {{}, u"십이건설"_s, u"012121212121"_s, {}, {}, {}, {}, {}, {}, {}});
    auto sites = datafiles::openSiteFile(app.paths, app.state);
    sites.write(3, {u"012"_s, u"삼현장"_s, u"333333333333"_s, {}, {}});
    sites.write(7, {u"005"_s, u"칠현장"_s, u"777777777777"_s, {}, {}});
    sites.write(9, {u"012"_s, u"구현장"_s, u"999999999999"_s, {}, {}});
    sites.write(10, {u"   "_s, u"무현장"_s, {}, {}, {}});  // no customer: listed first, blank customer
    EXPECT_TRUE(printSitesByCustomer(sources()));

    // Builds one record line. The position is in 8 columns and the site number in 3; phones here
    // use unspaced dashes.
    auto line = [](int p, const QString& cust, const QString& name, const QString& phone, int site,
                   const QString& siteName, const QString& sitePhone) {
        return masterlists::maskedColumn(p, 0, 8) + blanks(12) + cust + blanks(6) + name + phone + blanks(13)
            + masterlists::maskedColumn(site, 0, 3) + blanks(6) + siteName + sitePhone;
    };
    const QString noPhone = blanks(4) + u"-"_s + blanks(4) + u"-"_s + blanks(4);
    QStringList expected
        = header(masterlists::sitesByCustomerTitle(), {masterlists::sitesByCustomerHeading()});
    expected << line(1, u"   "_s, blanks(24), noPhone, 10, u"무현장"_s + blanks(18), noPhone) << u" "_s
             << line(2, u"005"_s, u"오건설"_s + blanks(18), u"0555-5555-5555"_s, 7, u"칠현장"_s + blanks(18),
                     u"7777-7777-7777"_s)
             << u" "_s
             << line(3, u"012"_s, u"십이건설"_s + blanks(16), u"0121-2121-2121"_s, 3,
                     u"삼현장"_s + blanks(18), u"3333-3333-3333"_s)
             << u" "_s
             << line(4, u"012"_s, u"십이건설"_s + blanks(16), u"0121-2121-2121"_s, 9,
                     u"구현장"_s + blanks(18), u"9999-9999-9999"_s)
             << u" "_s << Rule << u"  총  4 납품처가 있습니다."_s << Rule;
    // Index 9 is the first record line, after seven header lines, one heading and a rule. Index 11
    // is the second record line: 8 + 12 + 3 + 6 = 29 columns reach past the customer number.
    EXPECT_EQ(cp949::width(expected[9]), 127);
    EXPECT_EQ(expected[11].left(29), u"       2            005      "_s);
    expectLines(printed(), expected);
}

// With no named site, the call returns false and nothing at all reaches the printer, not even the
// header.
TEST_F(MasterPrintTest, SitesByCustomerWithoutSitesPrintsNothing)
{
    datafiles::openSiteFile(app.paths, app.state).write(1, {u"001"_s, u"    "_s, {}, {}, {}});
    EXPECT_FALSE(printSitesByCustomer(sources()));
    EXPECT_TRUE(app.printer.bytes().isEmpty());
}

// Three Hangul characters add 6 bytes, far short of a 100-byte record, so the count stays 1.
TEST_F(MasterPrintTest, PrintoutLoopsOverTheRecordCountOnly)
{
    // A partial record at the end is not a record; the list stops at the count.
    datafiles::openTruckFile(app.paths, app.state).write(1, {u"김기사"_s, {}, {}, {}, {}, {}});
    QByteArray bytes = workFile(u"cha.dat"_s);
    bytes += cp949::encode(u"박기사"_s);
    setWorkFile(u"cha.dat"_s, bytes);
    printTruckList(sources());
    EXPECT_EQ(printed().at(printed().size() - 2), u"   총  1 차량이 있습니다."_s);
}

// A tab inside a field is printed as one blank. Index 9 is the first record line after the nine
// header lines.
TEST_F(MasterPrintTest, ControlCharactersInFieldsPrintAsBlanks)
{
    datafiles::openTruckFile(app.paths, app.state).write(1, {u"A\tB"_s, {}, {}, {}, {}, {}});
    printTruckList(sources());
    EXPECT_TRUE(printed().at(9).startsWith(u"    1       A B     "_s));
}

// A work folder that does not exist makes the print throw AppError with PathNotFound before
// anything is printed.
TEST_F(MasterPrintTest, MissingWorkFolderFailsWithItsErrorNumber)
{
    app.state.WorkFolder = u"c:\\nowhere\\"_s;
    try {
        printMixList(sources());
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
}
