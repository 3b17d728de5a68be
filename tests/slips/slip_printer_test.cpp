// PrintDeliverySlip: the printed stream byte for byte, previews, reissues from
// a day archive, and the refusals.
#include "platform/file_error.h"
#include "slip_fixture.h"
#include "slips/slip_printer.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace slipfixture;

namespace {

// Line ending that every expected printed line ends with, control lines included.
const QByteArray CRLF("\r\n");
// Builds the page-length control line: an escape byte, "C", then n as one raw byte, so
// pageLength(64) sends 0x40 and pageLength(10) sends 0x0A, followed by CRLF.
QByteArray pageLength(char n)
{
    return QByteArray("\x1b"
                      "C")
        + n + CRLF;
}
// Every printed slip closes this way: a form feed on its own line, then the page length set back
// to 66.
const QByteArray SlipEnd = QByteArray("\x0c") + CRLF + pageLength(66);

// Drives PrintDeliverySlip through SlipWorld's shared state, layout file, printer file and
// dialogs, so every test reads its results from those same objects.
class SlipPrinterTest : public ::testing::Test, public SlipWorld {
protected:
    // The print mode travels in the state rather than in the options, so it is stored before the
    // call and stays there afterwards.
    bool slip(const QString& mode, const SlipPrintOptions& options = {})
    {
        state.SlipPrintMode = mode;
        return PrintDeliverySlip(ctx(), options);
    }
    // Preview mode is chosen by handing a SlipPreviewLines through the options: the lines are
    // collected there, and the printer file is never opened.
    QStringList preview(const QString& mode = u"N"_s)
    {
        SlipPreviewLines lines;
        SlipPrintOptions options;
        options.preview = &lines;
        EXPECT_TRUE(slip(mode, options));
        return lines.lines;
    }
    // Makes the archive folder under the work path first, then writes the records as numbers 1, 2,
    // … in the given order; a reissue's SlipRecordNo picks one of these numbers.
    void archive(const QString& day, const std::vector<ShipmentRecord>& records)
    {
        QDir().mkpath(machine.workPath() + u"/il"_s);
        ShipmentFile file = datafiles::openDailyArchive(paths, state, day);
        int n = 0;
        for (const ShipmentRecord& r : records)
            file.write(++n, r);
    }
    // The printer file only comes into being once a slip is sent, so its absence shows that
    // nothing was opened or written.
    bool printerUntouched() const { return !QFile::exists(printer.path()); }
};

}  // namespace

TEST_F(SlipPrinterTest, PrintsTheComposedSlipBetweenPageLengthCommands)
{
    // Each layout line holds item-code and column pairs; a column gives how many characters come
    // before the field, and blank means 0. For example, 42 at 10 follows an 8-column note and 2
    // blanks.
    writeLayout(layoutOf({{u"77"_s, u"02"_s},
                          {u"02"_s, u"  "_s, u"42"_s, u"10"_s, u"64"_s, u"36"_s},
                          {u"12"_s, u"05"_s, u"63"_s, u"12"_s},
                          {u"99"_s, u"11"_s}}));
    setCurrentLoad();
    // An entry of 99 with 11 becomes the opening pageLength(64); in the control-character test
    // below, 99 with 2 becomes pageLength(10).
    ASSERT_TRUE(slip(u"Y"_s));

    // Customer field padded to 24 columns: 12 bytes plus 12 blanks.
    const QByteArray customer = QByteArray::fromHex("b4ebc7d1b0c7bcb328c1d629") + QByteArray(12, ' ');
    const QByteArray driver = QByteArray::fromHex("b1e8c3b6bcf6") + QByteArray(2, ' ');
    const QByteArray note = QByteArray::fromHex("41202d20c1f6b1dd");  // "A - 지금", 8 columns
    QByteArray expected = pageLength(64);                             // 11 inches: 64 lines, "@"
    // The 77 entry with 02 gives two lines, each a single blank.
    expected += " " + CRLF + " " + CRLF;
    // Padding to the column in front of each field: 8 + 2 puts the customer at 10, and 10 + 24 + 2
    // puts the driver at 36.
    expected += note + QByteArray(2, ' ') + customer + QByteArray(2, ' ') + driver + CRLF;
    // 12 at 05 gives 5 blanks and then "005", which ends at column 8; 63 at 12 then needs 4 more
    // blanks before "012".
    expected += "     005    012" + CRLF;
    expected += SlipEnd;
    EXPECT_EQ(printer.bytes().toHex(' '), expected.toHex(' '));
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_F(SlipPrinterTest, PreviewListsTheLinesAndFiftyStarsWithoutControlLines)
{
    writeLayout(layoutOf({{u"77"_s, u"02"_s}, {u"12"_s, u"05"_s, u"63"_s, u"12"_s}, {u"99"_s, u"11"_s}}));
    setCurrentLoad();
    // The preview leaves out the page-length, form-feed and reset lines and ends with a row of 50
    // stars instead.
    const QStringList expected{u" "_s, u" "_s, u"     005    012"_s, QString(50, u'*')};
    EXPECT_EQ(preview(u"N"_s), expected);
    EXPECT_EQ(preview(u"y"_s), expected);  // the mode compare is exact
    EXPECT_EQ(state.SlipPrintMode, u"y"_s);
    EXPECT_TRUE(printerUntouched());
}

TEST_F(SlipPrinterTest, LayoutIsReadAgainOnEveryCall)
{
    setCurrentLoad();
    writeLayout(layoutOf({{u"12"_s, u"  "_s}}));
    // 12 with a blank column starts at column 0; after the rewrite, 63 at 02 shifts "012" by two
    // blanks, which shows the new file was read.
    EXPECT_EQ(preview().first(), u"005"_s);
    writeLayout(layoutOf({{u"63"_s, u"02"_s}}));
    EXPECT_EQ(preview().first(), u"  012"_s);
}

TEST_F(SlipPrinterTest, LayoutWithoutUsablePaperLengthIsRefusedBeforeThePrinterOpens)
{
    setCurrentLoad();
    // Four layouts, each refused for printing: one has no 99 line, and the others have 99 with 43,
    // " 0" and "-1".
    for (const SlipLayout& layout :
         {layoutOf({{u"12"_s, u"  "_s}}), layoutOf({{u"12"_s, u"  "_s}, {u"99"_s, u"43"_s}}),
          layoutOf({{u"99"_s, u" 0"_s}}), layoutOf({{u"99"_s, u"-1"_s}})}) {
        writeLayout(layout);
        EXPECT_FALSE(slip(u"Y"_s));
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.last().title, u"납품서 양식 없음 메세지"_s);
        EXPECT_TRUE(dialogs.last().text.contains(u"기타 관리 업무 -> 납품서 발행 양식"_s));
        EXPECT_TRUE(printerUntouched());
    }
    // A preview needs no paper length: all 40 lines are listed.
    writeLayout(layoutOf({{u"12"_s, u"  "_s}}));
    // The same layout without a 99 line still previews, because the page length matters only to
    // the printer.
    EXPECT_EQ(preview(), (QStringList{u"005"_s, QString(50, u'*')}));
}

TEST_F(SlipPrinterTest, NothingToPrintBeforeAnyLoadHasBeenSet)
{
    writeLayout(layoutOf({{u"12"_s, u"  "_s}, {u"99"_s, u"11"_s}}));
    // Both modes refuse in the same way, and the preview list stays empty rather than being filled
    // in part.
    for (const QString& mode : {u"Y"_s, u"N"_s}) {
        SlipPreviewLines lines;
        SlipPrintOptions options;
        options.preview = &lines;
        EXPECT_FALSE(slip(mode, options));
        EXPECT_TRUE(lines.lines.isEmpty());
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, u"출력하실 납품서 자료가 없습니다.\r\r"_s);
        EXPECT_EQ(dialogs.last().style, 64);
        EXPECT_EQ(dialogs.last().title, u"출력 자료 없음"_s);
        // Cleared so that the next mode's check counts only its own box.
        dialogs.clear();
    }
    EXPECT_TRUE(printerUntouched());
}

TEST_F(SlipPrinterTest, QueuedLoadsOfTheSameLineCountInPrintAndPreview)
{
    writeLayout(layoutOf({{u"62"_s, u"  "_s, u"65"_s, u"08"_s}, {u"99"_s, u"11"_s}}));
    setCurrentLoad();
    // Each queue entry is panel, slot, order-line code, volume and, optionally, schedule day.
    queue(state.QueueA, 1, u"01"_s, u"5.00"_s);
    queue(state.QueueA, 2, u"03"_s, u"6.00"_s);  // the load just reserved
    queue(state.QueueB, 1, u"03"_s, u"4.50"_s);
    queue(state.QueueB, 2, u"3"_s, u"6.00"_s);                  // "3" is not "03"
    queue(state.QueueB, 3, u"03"_s, u"6.00"_s, u"20261211"_s);  // another day's schedule
    // Item 62 prints 7 columns wide and item 65 two columns right-aligned, so the count 4 appears
    // as " 4" at column 8.
    EXPECT_EQ(preview().first(), u"  22.50  4"_s);
    ASSERT_TRUE(slip(u"Y"_s));
    EXPECT_EQ(printer.lines().at(1), QByteArray("  22.50  4"));
}

TEST_F(SlipPrinterTest, ScheduleDayOfTheCallerIsRead)
{
    // The dispatch screen prints from its own confirmed day, whatever WorkDate says.
    writeLayout(layoutOf({{u"41"_s, u"  "_s, u"65"_s, u"04"_s}}));
    setCurrentLoad();
    ScheduleRecord other = orderLine();
    other.CustomerNo = u"077"_s;
    other.ShippedLoads = u"0009"_s;
    writeOrderLine(u"20261211"_s, 3, other);
    SlipPreviewLines lines;
    SlipPrintOptions options;
    options.preview = &lines;
    options.scheduleDay = u"20261211"_s;
    state.SlipPrintMode = u"N"_s;
    ASSERT_TRUE(PrintDeliverySlip(ctx(), options));
    // ShippedLoads "0009" is printed by item 65 as " 9", two columns wide at column 4, right after
    // "077" and a blank.
    EXPECT_EQ(lines.lines.first(), u"077  9"_s);
}

TEST_F(SlipPrinterTest, NumbersThatNameNoRecordReadBlankRecords)
{
    writeLayout(layoutOf({{u"01"_s, u"  "_s, u"62"_s, u"06"_s, u"65"_s, u"13"_s, u"64"_s, u"15"_s}}));
    // Neither "00" nor "  " names an order line, and truck 999 or 000 names no truck record.
    setCurrentLoad(u"00"_s);
    state.CurrentLoadTruckNo = u"999"_s;  // beyond the truck file
    // Blank records read as: "======" for item 01, "   0.00" for 62 and " 0" for 65, with the
    // driver field as 8 blanks.
    EXPECT_EQ(preview().first(), u"======   0.00 0"_s + QString(8, u' '));
    setCurrentLoad(u"  "_s);
    state.CurrentLoadTruckNo = u"000"_s;
    EXPECT_EQ(preview().first(), u"======   0.00 0"_s + QString(8, u' '));
}

// The order line, mix and truck codes of the load name records only as
// blank-padded digits 1..999, like every other reader of codes taken from data.
TEST_F(SlipPrinterTest, LoadCodesNameRecordsOnlyAsDigits)
{
    // Record 7 and record 100 are written to the order-line, mix and truck files; 100 % 100 gives
    // a strength of "00.5", so the two can be told apart.
    for (const int n : {7, 100}) {
        ScheduleRecord line = orderLine();
        line.CustomerNo = ZeroPad(n, 3);
        writeOrderLine(Day, n, line);
        MixRecord mix = blankRecord<MixRecord>();
        mix.NominalStrength = ZeroPad(n % 100, 2) + u".5"_s;
        datafiles::openMixFile(paths, state).write(n, mix);
        TruckRecord truck = blankRecord<TruckRecord>();
        truck.DriverName = n == 7 ? u"칠번"_s : u"백번"_s;
        datafiles::openTruckFile(paths, state).write(n, truck);
    }
    writeLayout(layoutOf({{u"41"_s, u"  "_s, u"22"_s, u"06"_s, u"64"_s, u"12"_s}}));
    const QString seven = u"007   07.5  칠번"_s;
    const QString hundred = u"100   00.5  백번"_s;
    const struct {
        QString code;
        QString line;  // trimmed; empty: every record read blank
    } cases[] = {
        {u"007"_s, seven}, {u"  7"_s, seven}, {u"7  "_s, seven}, {u"100"_s, hundred},
        {u"1E2"_s, {}},    {u"1e2"_s, {}},    {u" 1.5"_s, {}},   {u"7.0"_s, {}},
        {u"0"_s, {}},      {u"000"_s, {}},    {u"1000"_s, {}},   {u"-7"_s, {}},
        {u"+7"_s, {}},     {u"0x7"_s, {}},    {u""_s, {}},       {u"   "_s, {}},
    };
    // The order-line, mix and truck codes are all set to the same text, so one case checks all
    // three parsers at once.
    for (const auto& c : cases) {
        setCurrentLoad(c.code);
        state.CurrentLoadMixNo = c.code;
        state.CurrentLoadTruckNo = c.code;
        EXPECT_EQ(preview().first().trimmed(), c.line) << '"' << c.code.toStdString() << '"';
    }
}

TEST_F(SlipPrinterTest, ControlCharactersInFieldsPrintAsBlanks)
{
    TruckRecord truck = blankRecord<TruckRecord>();
    // The driver name carries an escape and a carriage return, the two bytes that could disturb
    // the printer.
    truck.DriverName = u"AB\x1b"
                       "CD\rEF"_s;
    datafiles::openTruckFile(paths, state).write(12, truck);
    writeLayout(layoutOf({{u"64"_s, u"  "_s, u"12"_s, u"10"_s}, {u"99"_s, u" 2"_s}}));
    setCurrentLoad();
    ASSERT_TRUE(slip(u"Y"_s));
    // Each control character becomes one blank and the 8-column width is kept; 12 at 10 then
    // follows after 2 blanks.
    EXPECT_EQ(printer.bytes(), pageLength(10) + "AB CD EF  005" + CRLF + SlipEnd);
}

TEST_F(SlipPrinterTest, ReissuePrintsAnArchivedLoadAndMakesItTheCurrentLoad)
{
    writeLayout(layoutOf({{u"12"_s, u"  "_s, u"61"_s, u"04"_s, u"63"_s, u"09"_s, u"65"_s, u"13"_s},
                          {u"52"_s, u"  "_s, u"55"_s, u"17"_s, u"56"_s, u"20"_s},
                          {u"99"_s, u"11"_s}}));
    // SlipRecordNo "002" below picks the second archived load, truck 012 with 6.50, not the first.
    archive(u"20261210"_s, {archivedLoad(u"007"_s, u"5.00"_s), archivedLoad(u"012"_s, u"6.50"_s)});
    state.WorkDate = u"20261210"_s;
    machine.writeFile(u"c:\\zir\\ye\\20261210.dat"_s, {});
    writeOrderLine(u"20261210"_s, 3, orderLine());
    state.ReportDate = u"20261210"_s;
    state.SlipRecordNo = u"002"_s;
    queue(state.QueueA, 1, u"03"_s, u"6.00"_s, u"20261210"_s);  // today's queue is not counted

    // "YY" asks for a reissue; after success the mode reads "Y", and the archived load's fields
    // become the current load.
    ASSERT_TRUE(slip(u"YY"_s));
    EXPECT_EQ(printer.bytes(),
              pageLength(64) + "005 6.50 012  2" + CRLF + "2026    12    12 09 05" + CRLF + SlipEnd);
    EXPECT_EQ(state.SlipPrintMode, u"Y"_s);
    EXPECT_EQ(state.CurrentLoadTruckNo, u"012"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"6.50"_s);
    EXPECT_EQ(state.CurrentLoadScheduleNo, u"03"_s);
    EXPECT_EQ(state.CurrentLoadSiteNo, u"003"_s);
    EXPECT_EQ(state.CurrentLoadAdmixtureClass, u"1"_s);
    EXPECT_EQ(state.CurrentLoadOrderKind, u"3"_s);
    EXPECT_EQ(state.CurrentLoadProductName, u"25-21-12  "_s);
}

TEST_F(SlipPrinterTest, ReissueRefusesABadDayOrRecordNumberAndKeepsTheCurrentLoad)
{
    writeLayout(layoutOf({{u"12"_s, u"  "_s}, {u"99"_s, u"11"_s}}));
    archive(u"20261210"_s, {archivedLoad(u"007"_s, u"5.00"_s)});
    struct Case {
        QString reportDate, recordNo, text, title;
    };
    const QString badDay = u"일자가 올바르지 않습니다. \r\r일자를 확인하시기 바랍니다.\r\r"_s;
    const QString noRecord = u"재발행하실 납품서 자료가 없습니다.\r\r"_s;
    // The first four cases fail on the day text: 7 characters, month 13, a letter, and path
    // characters. The rest fail on the record: number 0, a number past the single record, letters,
    // or a day with no archive.
    const std::vector<Case> cases{
        {u"2026121"_s, u"001"_s, badDay, u"일자 착오 메세지"_s},
        {u"20261310"_s, u"001"_s, badDay, u"일자 착오 메세지"_s},
        {u"2026121a"_s, u"001"_s, badDay, u"일자 착오 메세지"_s},
        {u"../../x1"_s, u"001"_s, badDay, u"일자 착오 메세지"_s},
        {u"20261210"_s, u"000"_s, noRecord, u"재발행 자료 없음"_s},
        {u"20261210"_s, u"002"_s, noRecord, u"재발행 자료 없음"_s},
        {u"20261210"_s, u"abc"_s, noRecord, u"재발행 자료 없음"_s},
        {u"20261211"_s, u"001"_s, noRecord, u"재발행 자료 없음"_s},  // no archive of that day
    };
    setCurrentLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportDate.toStdString() + " " + c.recordNo.toStdString());
        state.ReportDate = c.reportDate;
        state.SlipRecordNo = c.recordNo;
        EXPECT_FALSE(slip(u"YY"_s));
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, c.text);
        EXPECT_EQ(dialogs.last().title, c.title);
        dialogs.clear();
        // The current load set before the loop, truck 012 with 6.00, survives every refusal.
        EXPECT_EQ(state.CurrentLoadTruckNo, u"012"_s);
        EXPECT_EQ(state.CurrentLoadVolume, u"6.00"_s);
    }
    EXPECT_TRUE(printerUntouched());
    // Looking for a missing day's archive does not create that archive.
    EXPECT_FALSE(machine.exists(u"c:\\zir\\il\\20261211.dat"_s));
}

TEST_F(SlipPrinterTest, ReissuePublishesNothingWhenAReadFails)
{
    writeLayout(layoutOf({{u"12"_s, u"  "_s}, {u"99"_s, u"11"_s}}));
    archive(u"20261210"_s, {archivedLoad(u"007"_s, u"5.00"_s)});
    state.ReportDate = u"20261210"_s;
    state.SlipRecordNo = u"001"_s;
    setCurrentLoad();
    // The truck file cannot be opened: a folder stands where it should be.
    QFile::remove(machine.host(u"c:\\zir\\cha.dat"_s));
    QDir().mkpath(machine.host(u"c:\\zir\\cha.dat"_s));
    // The read error propagates as an AppError, and it comes before anything is stored in the
    // state or sent to the printer.
    EXPECT_THROW(slip(u"YY"_s), AppError);
    EXPECT_EQ(state.CurrentLoadTruckNo, u"012"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"6.00"_s);
    EXPECT_TRUE(printerUntouched());
}

TEST_F(SlipPrinterTest, PrinterThatCannotBeOpenedFailsWithItsError)
{
    writeLayout(layoutOf({{u"12"_s, u"  "_s}, {u"99"_s, u"11"_s}}));
    setCurrentLoad();
    // A folder at the printer path makes the open fail, and the error is thrown to the caller
    // instead of being shown in a dialog.
    QDir().mkpath(printer.path());  // a folder where the printer should be
    EXPECT_THROW(slip(u"Y"_s), AppError);
}

TEST_F(SlipPrinterTest, ShortLayoutFileReadsBlankLinesAndIsLeftAsItWas)
{
    // Two 16-byte records, eight 2-character fields each: 12 at 05, then 99 with 11, with blanks
    // for the rest.
    const QByteArray twoLines
        = QByteArray("1205") + QByteArray(12, ' ') + QByteArray("9911") + QByteArray(12, ' ');
    machine.writeFile(u"c:\\zir\\yang.dat"_s, twoLines);
    setCurrentLoad();
    ASSERT_TRUE(slip(u"Y"_s));
    EXPECT_EQ(printer.bytes(), pageLength(64) + "     005" + CRLF + SlipEnd);
    // Reading past the end of the layout file neither extends nor rewrites it.
    EXPECT_EQ(machine.readFile(u"c:\\zir\\yang.dat"_s), twoLines);
}
