// The day-schedule screen driven through its handlers: confirming a day, the
// date agreement with the dispatch screen, browsing, new, edited, blanked and
// refused lines, the site-name guard, the review list and the printout.
#include "dispatch/dispatch_registry_ui.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "masterdata/masterdata_registry_ui.h"
#include "platform/cp949.h"
#include "platform/screen_registry_ui.h"
#include "schedule/schedule_registry_ui.h"
#include "schedule/schedule_report.h"
#include "schedule/schedule_screen.h"
#include "support/app_fixture.h"
#include "support/sample_records.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The day the fixture's clock and date boxes give, and the name of the day file most tests write.
const QString Day = u"20261212"_s;

// Returns n blanks, used to write expected padded texts.
QString blanks(int n) { return QString(n, u' '); }

// Stands in for the dispatch screen: its caption and its three date boxes.
class FakeDispatch : public Screen {
public:
    // The boxes are named Text1_0 to Text1_2, the same object names the real dispatch screen's
    // boxes carry (the test at 859 finds Text1_1 on it), so the schedule screen reads them either
    // way.
    FakeDispatch(Screens& screens, Dialogs& dialogs) : Screen(screens, dialogs)
    {
        setWindowTitle(u"출하 지시 업무"_s);
        for (int i = 0; i < 3; ++i) {
            box[i] = new QLineEdit(this);
            box[i]->setObjectName(u"Text1_%1"_s.arg(i));
        }
    }
    // Sets the three boxes exactly as given, without padding, because the agreement check compares
    // the texts as typed.
    void setDate(const QString& y, const QString& m, const QString& d)
    {
        box[0]->setText(y);
        box[1]->setText(m);
        box[2]->setText(d);
    }
    // The boxes are children of the screen, so Qt deletes them with it; the array only keeps
    // pointers for setDate and for tests.
    std::array<QLineEdit*, 3> box{};
};

// Every field the screen shows is set to a known value; names are passed unpadded, and the default
// mix "001" matches mix 1 from SetUp.
ScheduleRecord sampleLine(const QString& kind, const QString& customer, const QString& site,
                          const QString& mixNo = u"001"_s)
{
    ScheduleRecord r = sample::orderLine(1);
    r.OrderKind = kind;
    r.OrderNo = u"A-100     "_s;
    r.CustomerName = customer;
    r.SiteName = site;
    r.MixNo = mixNo;
    r.PlannedVolume = u"0000030"_s;
    r.StartTime = u"0830"_s;
    r.IntervalMinutes = u"15"_s;
    r.SiteDistance = u"012"_s;
    r.Remarks = blanks(24);
    r.KsFlag = u"YES"_s;
    r.UnitPrice = u"0050000"_s;
    r.Balance = u"0001000000"_s;
    r.BalanceVolume = u"0000020"_s;
    r.AdmixtureName = u"지연제    "_s;
    return r;
}

// Sends a press and a release carrying the text; typed characters use key 0, so only the text
// decides what the box receives.
void sendKey(QWidget* w, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types into a box key by key, as the operator does (the box's events run).
void typeInto(QLineEdit* box, const QString& text)
{
    // One key event per character, so the box's own input handling and its length and digit rules
    // run for each character as typed.
    for (QChar c : text)
        sendKey(box, 0, QString(c));
}

// Enter is sent as Key_Return with "\r" text, the key the boxes' Enter handlers react to.
void pressEnter(QLineEdit* box) { sendKey(box, Qt::Key_Return, u"\r"_s); }

// A press and release at (2, 2) inside the widget, with the global position mapped, so the
// widget's own mouse handlers run as they would for a real click.
void click(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The box shown when this screen's date boxes differ from the open dispatch screen's.
const QString DateMessage
    = u"출하 지시 업무와 일자가 다릅니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r즉시 확인 하시기 바랍니다.\r\r"_s;
// The box shown when the three date boxes do not make a real day.
const QString BadDateMessage
    = u"출하 예정 일자가 올바르지 않습니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r"_s;
// The box shown when the check before a save finds a required field missing or invalid.
const QString MissingMessage = u"불충분한 자료가 있습니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r"_s;

}  // namespace

// Each test gets a fresh AppFixture with its state, clock, dialogs, screens, machine and printer,
// and the schedule screen already shown as Form7.
class ScheduleScreenTest : public testing::Test {
protected:
    // Runs timer99_Timer once after showing Form7, because the pick lists are filled from that
    // handler; the three mixes must be set before it runs.
    void SetUp() override
    {
        app.state.WorkFolder = TempMachine::workFolder();
        app.clock.setDate(u"2026-12-12"_s);
        app.clock.setTime(u"09:30:00"_s);
        setMix(1, u"25-21-150 "_s, u"1"_s, u"YES"_s);
        setMix(2, u"25-24-120 "_s, u"4"_s, u"NO "_s);
        // Mix 3's product begins with four blanks, which keeps it out of the mix pick list (Combo3
        // then holds 2 items).
        setMix(3, u"    free  "_s, u" "_s, u"YES"_s);
        registerScheduleScreens(app.ctx());
        app.screens.registerScreen(
            u"Form1"_s, [this] { return std::make_unique<FakeDispatch>(app.screens, app.dialogs); });
        app.screens.show(u"Form7"_s);
        form = &app.screens.get<Form7>(u"Form7"_s);
        form->timer99_Timer();
    }

    // The mix number is the index zero-padded to three digits, so setMix(4, ...) makes entry
    // "004".
    void setMix(int i, const QString& product, const QString& k, const QString& ks)
    {
        app.state.MixLookupTable[i] = LookupEntry{ZeroPad(i, 3), product, k, ks};
    }

    void writeDay(const QList<ScheduleRecord>& lines, const QString& day = Day)
    {
        QDir().mkpath(app.machine.workPath() + u"/ye"_s);
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, day);
        for (int n = 1; n <= lines.size(); ++n)
            file.write(n, lines[n - 1]);
    }
    // Opens the day's file on each call, so checks see what the screen wrote to disk and not the
    // screen's own copy.
    ScheduleRecord stored(int n, const QString& day = Day)
    {
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, day);
        return file.read(n);
    }
    // The number of records in a day's file, blanked ones included.
    int storedCount(const QString& day = Day)
    {
        return datafiles::openScheduleFile(app.paths, app.state, day).count();
    }
    QByteArray fileBytes(const QString& name) { return app.machine.readFile(u"c:\\zir\\"_s + name); }

    // Sets the boxes directly, with no key events, so the typing handlers that pad and set the
    // work date do not run.
    void setDateBoxes(const QString& y, const QString& m, const QString& d)
    {
        form->Text1[0]->setText(y);
        form->Text1[1]->setText(m);
        form->Text1[2]->setText(d);
    }
    // Fills the date boxes and presses the confirm button's handler; the defaults are the
    // fixture's day.
    void confirm(const QString& y = u"2026"_s, const QString& m = u"12"_s, const QString& d = u"12"_s)
    {
        setDateBoxes(y, m, d);
        form->Command95_Click();
    }
    // Shows Form1 and sets its boxes, so the schedule screen finds an open dispatch screen to
    // compare against.
    FakeDispatch& openDispatch(const QString& y, const QString& m, const QString& d)
    {
        app.screens.show(u"Form1"_s);
        auto& dispatch = app.screens.get<FakeDispatch>(u"Form1"_s);
        dispatch.setDate(y, m, d);
        return dispatch;
    }
    // setCurrentIndex alone does not emit activated, which Qt emits only on user choice, so it is
    // emitted here to run the screen's pick handler as a real choice would.
    void pick(QComboBox* combo, const QString& prefix)
    {
        const int i = combo->findText(prefix, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << prefix.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    QList<ShownBox> messages() const { return app.dialogs.messages(); }

    AppFixture app;
    Form7* form = nullptr;
};

// ---------------------------------------------------------------------------
// Confirming a day.

TEST_F(ScheduleScreenTest, OpensWithTodayInTheBoxesAndTheEntryHidden)
{
    EXPECT_EQ(form->windowTitle(), u"출하 예정 업무"_s);
    EXPECT_EQ(form->Text1[0]->text(), u"2026"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"12"_s);
    EXPECT_EQ(form->Text1[2]->text(), u"12"_s);
    // Both entry frames stay hidden until a day is confirmed.
    EXPECT_TRUE(form->Frame1->isHidden());
    EXPECT_TRUE(form->Frame2->isHidden());
    EXPECT_TRUE(form->Command97->isHidden());
    EXPECT_EQ(form->Command99->text(), u"종    료"_s);
    // Combo1 offers the three order kinds.
    EXPECT_EQ(form->Combo1->count(), 3);
    // Mix 3's product name begins with four blanks: not offered.
    EXPECT_EQ(form->Combo3->count(), 2);
    // Each mix item reads number, product and class; mix 3 is absent, so item 1 is mix 2.
    EXPECT_EQ(form->Combo3->itemText(1), u"002 25-24-120  4"_s);
}

// Without the "ye" folder, confirming shows one message, makes the folder and an empty day file,
// and enters the day with no current line (0).
TEST_F(ScheduleScreenTest, ConfirmingMakesTheMissingFolderAndAnEmptyDay)
{
    confirm();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"작업 Message           "_s);
    EXPECT_EQ(messages()[0].text, u"경로를 찾을 수 없습니다.   76\r\rDATA 보관을위한 폴더를 만듭니다."_s);
    EXPECT_EQ(messages()[0].style, 64);
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ye\\20261212.dat"_s));
    EXPECT_EQ(app.state.WorkDate, Day);
    // An empty day shows the no-line word; only the new-line button is offered, and the confirm
    // button and entry frame stay disabled.
    EXPECT_EQ(form->Label2[1]->text(), u"없음"_s);
    EXPECT_EQ(form->CurrentScheduleNo, 0);
    EXPECT_FALSE(form->Command97->isHidden());
    EXPECT_TRUE(form->Command98->isHidden());
    EXPECT_TRUE(form->Command96->isHidden());
    EXPECT_FALSE(form->Command95->isEnabled());
    EXPECT_FALSE(form->Frame2->isEnabled());
}

TEST_F(ScheduleScreenTest, ConfirmingADayWithLinesShowsLineOne)
{
    writeDay({sampleLine(u"2"_s, u"대한건설"_s, u"서울 현장"_s), sampleLine(u"1"_s, u"B"_s, u"C"_s),
              sampleLine(u"3"_s, u"D"_s, u"E"_s)});
    confirm(u"2026"_s, u"12"_s, u"12"_s);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(form->HScroll1->minimum(), 1);
    EXPECT_EQ(form->HScroll1->maximum(), 3);
    EXPECT_EQ(form->HScroll1->value(), 1);
    EXPECT_FALSE(form->HScroll1->isHidden());
    EXPECT_EQ(form->Label2[1]->text(), u"1"_s);
    EXPECT_EQ(form->Label9[1]->text(), u"1"_s);
    EXPECT_EQ(form->Combo1->currentText(), u"2 = 그룹"_s);
    EXPECT_EQ(form->Combo3->currentText().left(3), u"001"_s);
    EXPECT_EQ(form->Text3[0]->text(), u"대한건설"_s + blanks(16));
    EXPECT_EQ(form->Text2[4]->text(), u"08"_s);
    EXPECT_EQ(form->Text2[5]->text(), u"30"_s);
    EXPECT_FALSE(form->Command98->isHidden());
    EXPECT_FALSE(form->Command96->isHidden());
}

// A work folder that does not exist makes the folder message fail into a second, error box; the
// day is not entered, so confirm stays enabled.
TEST_F(ScheduleScreenTest, AMissingWorkFolderEndsTheConfirmationWithTheErrorBox)
{
    app.state.WorkFolder = u"c:\\nowhere\\"_s;
    confirm();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].title, u"작업 Message           "_s);
    EXPECT_EQ(messages()[1].title, u"Error Message           "_s);
    EXPECT_EQ(messages()[1].text, u"경로를 찾을 수 없습니다.   76\r\r작업 중 중대한 ERROR가 생겼습니다."_s);
    EXPECT_EQ(messages()[1].style, 64);
    EXPECT_TRUE(form->Command97->isHidden());
    EXPECT_TRUE(form->Command95->isEnabled());
}

// A one-digit month 5 and day 3 are padded to "05" and "03" before the work date is built from the
// three boxes.
TEST_F(ScheduleScreenTest, MonthAndDayArePaddedBeforeConfirming)
{
    confirm(u"2026"_s, u"5"_s, u"3"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"05"_s);
    EXPECT_EQ(form->Text1[2]->text(), u"03"_s);
    EXPECT_EQ(app.state.WorkDate, u"20260503"_s);
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ye\\20260503.dat"_s));
}

struct BadDate {
    QString y, m, d;
};

void PrintTo(const BadDate& c, std::ostream* os) { *os << (c.y + u'/' + c.m + u'/' + c.d).toStdString(); }

// Reuses the screen fixture with a BadDate parameter per case.
class ScheduleBadDateTest : public ScheduleScreenTest, public testing::WithParamInterface<BadDate> { };

TEST_P(ScheduleBadDateTest, IsRefusedBeforeAnyPathIsBuilt)
{
    // The work date is preset to another day, so the test can show a refused date leaves it as it
    // was.
    app.state.WorkDate = u"20261201"_s;
    confirm(GetParam().y, GetParam().m, GetParam().d);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"일자 착오 메세지"_s);
    EXPECT_EQ(messages()[0].text, BadDateMessage);
    EXPECT_EQ(messages()[0].style, 16);
    // No "ye" folder is made, which shows the refusal comes before any path is built from the
    // date.
    EXPECT_FALSE(QDir(app.machine.workPath() + u"/ye"_s).exists());
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);
    EXPECT_TRUE(form->Frame1->isHidden());
    EXPECT_TRUE(form->Command95->isEnabled());
}

// Cases cover a short or missing year, out-of-range months, a day the month lacks, non-digits, and
// a path-like year that must never reach a file name.
INSTANTIATE_TEST_SUITE_P(Dates, ScheduleBadDateTest,
                         testing::Values(BadDate{u"26"_s, u"12"_s, u"12"_s},       // short year
                                         BadDate{u""_s, u"12"_s, u"12"_s},         // no year
                                         BadDate{u"2026"_s, u"13"_s, u"01"_s},     // month 13
                                         BadDate{u"2026"_s, u"02"_s, u"30"_s},     // no such day
                                         BadDate{u"2026"_s, u"00"_s, u"10"_s},     // month 0
                                         BadDate{u"2O26"_s, u"12"_s, u"12"_s},     // a letter
                                         BadDate{u"2026"_s, u"1."_s, u"12"_s},     // a point
                                         BadDate{u"..\\x"_s, u"12"_s, u"12"_s}));  // a path

// Typing a box full sets the work date only when the three boxes make a real day: "1" then "1"
// makes month 11 with day 12 and is taken, day 31 in month 11 is not, and "5" plus Enter pads to
// "05" and with day 31 is taken.
TEST_F(ScheduleScreenTest, TypingAMonthFullSetsTheWorkDateOnlyWhenItIsARealDay)
{
    app.state.WorkDate = u"20261201"_s;
    // Clicking the month box empties it, so the first typed "1" is a one-digit month and sets
    // nothing.
    form->Text1_Click(1);
    EXPECT_TRUE(form->Command95->isEnabled());
    typeInto(form->Text1[1], u"1"_s);
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);
    typeInto(form->Text1[1], u"1"_s);
    EXPECT_EQ(app.state.WorkDate, u"20261112"_s);
    form->Text1_Click(2);
    typeInto(form->Text1[2], u"31"_s);  // 11-31 does not exist
    EXPECT_EQ(app.state.WorkDate, u"20261112"_s);
    form->Text1_Click(1);
    typeInto(form->Text1[1], u"5"_s);
    pressEnter(form->Text1[1]);
    EXPECT_EQ(form->Text1[1]->text(), u"05"_s);
    EXPECT_EQ(app.state.WorkDate, u"20260531"_s);
}

// Return sent to the confirm button confirms the day just as a click does.
TEST_F(ScheduleScreenTest, EnterOnTheConfirmButtonConfirms)
{
    form->Text1_Click(1);
    typeInto(form->Text1[1], u"12"_s);
    sendKey(form->Command95, Qt::Key_Return, u"\r"_s);
    EXPECT_FALSE(form->Command95->isEnabled());
    EXPECT_FALSE(form->Frame1->isHidden());
}

// Clicking a date box while an edit is open empties that box, hides both entry frames and the
// new-line button, and enables confirm again.
TEST_F(ScheduleScreenTest, ClickingADateBoxHidesAnOpenEntry)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    form->Command98_Click();
    form->Text1_Click(0);
    EXPECT_EQ(form->Text1[0]->text(), QString());
    EXPECT_TRUE(form->Frame1->isHidden());
    EXPECT_TRUE(form->Frame2->isHidden());
    EXPECT_TRUE(form->Command97->isHidden());
    EXPECT_TRUE(form->Command95->isEnabled());
}

// ---------------------------------------------------------------------------
// The date agreement with an open dispatch screen.

struct AgreementCase {
    // Names the case for the test name and trace.
    const char* what;
    QString dy, dm, dd;  // the dispatch screen's boxes
    QString y, m, d;     // ours
    bool refused;
};

void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.what; }

// Reuses the screen fixture with an AgreementCase parameter per case.
class ScheduleAgreementTest : public ScheduleScreenTest,
                              public testing::WithParamInterface<AgreementCase> { };

TEST_P(ScheduleAgreementTest, ConfirmAndNewLineCompareTheBoxesAsTyped)
{
    // A second day file is written for the month-5 cases, so the "padded" case can confirm a day
    // that has a line.
    const AgreementCase& c = GetParam();
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)}, u"20260512"_s);
    // The dispatch screen is opened before confirming, so the comparison runs against its boxes as
    // they stand.
    openDispatch(c.dy, c.dm, c.dd);
    confirm(c.y, c.m, c.d);
    if (c.refused) {
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].title, u"일자 착오 메세지"_s);
        EXPECT_EQ(messages()[0].text, DateMessage);
        EXPECT_EQ(messages()[0].style, 16);
        EXPECT_TRUE(form->Frame1->isHidden());
        EXPECT_TRUE(form->Command95->isEnabled());
        EXPECT_EQ(form->Text1[1]->text(), c.m);  // not padded
    } else {
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_FALSE(form->Frame1->isHidden());
    }

    // The same check guards a new line once the dispatch screen moves on.
    if (!c.refused) {
        // Moving the dispatch screen's day box makes the new-line button show the same refusal;
        // the entry stays disabled and the current line stays 1.
        app.screens.get<FakeDispatch>(u"Form1"_s).box[2]->setText(u"13"_s);
        form->Command97_Click();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, DateMessage);
        EXPECT_FALSE(form->Frame2->isEnabled());
        EXPECT_EQ(form->CurrentScheduleNo, 1);
    }
}

// Each instance is named after its what string; "typed" shows that a "5" against "05" is refused
// because the boxes are compared before padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleAgreementTest,
    testing::Values(AgreementCase{"same", u"2026"_s, u"12"_s, u"12"_s, u"2026"_s, u"12"_s, u"12"_s, false},
                    AgreementCase{"month", u"2026"_s, u"11"_s, u"12"_s, u"2026"_s, u"12"_s, u"12"_s, true},
                    AgreementCase{"typed", u"2026"_s, u"05"_s, u"12"_s, u"2026"_s, u"5"_s, u"12"_s, true},
                    AgreementCase{"padded", u"2026"_s, u"05"_s, u"12"_s, u"2026"_s, u"05"_s, u"12"_s, false},
                    AgreementCase{"year", u"2025"_s, u"12"_s, u"12"_s, u"2026"_s, u"12"_s, u"12"_s, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The real dispatch screen: its caption and date boxes are what the check reads.
TEST_F(ScheduleScreenTest, TheDispatchScreensOwnDateBoxesAreCompared)
{
    // Registers the real dispatch screens, so Form1 is shown from that registration and its own
    // month box is the one changed below.
    registerDispatchScreens(app.ctx());
    app.screens.show(u"Form1"_s);
    Screen& dispatch = app.screens.get(u"Form1"_s);
    auto* month = dispatch.findChild<QLineEdit*>(u"Text1_1"_s);
    ASSERT_NE(month, nullptr);
    month->setText(u"11"_s);
    confirm();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, DateMessage);
    // Clears the boxes shown so far; the loop then checks that no date box is among the messages
    // the second confirmation shows.
    app.dialogs.clear();
    month->setText(u"12"_s);
    confirm();
    EXPECT_FALSE(form->Frame1->isHidden());
    for (const ShownBox& box : messages())
        EXPECT_NE(box.title, u"일자 착오 메세지"_s);
}

// The date agreement guards only confirming and starting a new line: edit, save and blank run
// while the dispatch screen shows another day.
TEST_F(ScheduleScreenTest, EditBlankAndSaveAreNotCheckedAgainstTheDispatchDate)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s), sampleLine(u"1"_s, u"C"_s, u"D"_s)});
    confirm();
    FakeDispatch& dispatch = openDispatch(u"2026"_s, u"01"_s, u"01"_s);
    form->Command98_Click();
    EXPECT_TRUE(form->Frame2->isEnabled());
    form->Command1_Click();
    EXPECT_TRUE(messages().isEmpty());
    // Queues Yes as the answer to the next question box, here the blank's confirmation.
    app.dialogs.answerMessage(mb::Yes);
    form->Command96_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"삭제 메세지"_s);
    EXPECT_EQ(stored(1).OrderKind, u" "_s);
    // With the dispatch screen closed there is no check at all.
    dispatch.Unload();
    app.dialogs.clear();
    form->Command97_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(form->CurrentScheduleNo, 3);
}

// ---------------------------------------------------------------------------
// New lines and saving.

TEST_F(ScheduleScreenTest, NewLineStartsFromTheNewLineValues)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s), sampleLine(u"1"_s, u"C"_s, u"D"_s),
              sampleLine(u"1"_s, u"E"_s, u"F"_s)});
    confirm();
    form->HScroll1->setValue(2);
    form->Command97_Click();
    EXPECT_EQ(form->Label9[1]->text(), u"4"_s);
    EXPECT_EQ(form->CurrentScheduleNo, 4);
    // New-line values fill the counters with zero strings of their field widths, and leave planned
    // volume, names, admixture name and kind empty.
    EXPECT_EQ(form->Label5[5]->text(), u"0000000"_s);
    EXPECT_EQ(form->Text2[2]->text(), u"0000000"_s);
    EXPECT_EQ(form->Text2[3]->text(), u"0000"_s);
    EXPECT_EQ(form->Text2[4]->text(), u"00"_s);
    EXPECT_EQ(form->Text2[5]->text(), u"00"_s);
    EXPECT_EQ(form->Text2[6]->text(), u"00"_s);
    EXPECT_EQ(form->Text2[7]->text(), u"000"_s);
    EXPECT_EQ(form->Text2[1]->text(), QString());
    EXPECT_EQ(form->Text3[1]->text(), QString());
    EXPECT_EQ(form->Text4->text(), QString());
    EXPECT_EQ(form->Combo1->currentIndex(), -1);
    EXPECT_EQ(form->Label5[6]->text(), u"YES"_s);  // kept until a mix is picked
    EXPECT_EQ(form->Label2[1]->text(), u"2"_s);    // the browse frame keeps its line
    // While the line is open only save is enabled; the new-line button and the bar are disabled,
    // so browsing cannot change the line being entered.
    EXPECT_TRUE(form->Frame2->isEnabled());
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_FALSE(form->Command97->isEnabled());
    EXPECT_FALSE(form->HScroll1->isEnabled());

    // Cancelling shows again, as stored, the line the bar stood on.
    form->Command2_Click();
    EXPECT_EQ(form->CurrentScheduleNo, 2);
    EXPECT_EQ(form->Text3[0]->text(), u"C"_s + blanks(23));
    EXPECT_FALSE(form->Frame2->isEnabled());
    EXPECT_TRUE(form->Command97->isEnabled());
}

// A mix is picked but no order kind, so the check before a save refuses the line.
TEST_F(ScheduleScreenTest, ARefusedSaveWritesNothingAnywhere)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    form->Command97_Click();
    typeInto(form->Text3[0], u"새거래처"_s);
    typeInto(form->Text3[1], u"새현장"_s);
    typeInto(form->Text2[1], u"12"_s);
    pick(form->Combo3, u"001"_s);  // a mix, but no order kind
    form->Command1_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"자료 불충분 메세지"_s);
    EXPECT_EQ(messages()[0].text, MissingMessage);
    EXPECT_EQ(messages()[0].style, 16);
    // Nothing is written: the day keeps one record, and go.dat and nab.dat are either absent or
    // empty.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\go.dat"_s) && !fileBytes(u"go.dat"_s).isEmpty());
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\nab.dat"_s) && !fileBytes(u"nab.dat"_s).isEmpty());
    // The entry stays open with the boxes normalised.
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_EQ(form->Text2[1]->text(), u"0000012"_s);
    EXPECT_EQ(form->Text3[0]->text(), u"새거래처"_s + blanks(16));
}

TEST_F(ScheduleScreenTest, ASaveThatCannotReachTheDaysFileLeavesTheMasterFiles)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    // Edit is opened first and only then is "ye" removed, so the failure comes at the save itself.
    form->Command98->click();
    ASSERT_TRUE(QDir(app.machine.workPath() + u"/ye"_s).removeRecursively());
    form->Command1->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"Error Message           "_s);
    // The error text carries the code 76 that the path-not-found message also shows.
    EXPECT_TRUE(messages()[0].text.contains(u"76"_s));
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\go.dat"_s) && !fileBytes(u"go.dat"_s).isEmpty());
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\nab.dat"_s) && !fileBytes(u"nab.dat"_s).isEmpty());
    EXPECT_TRUE(form->Command1->isEnabled());  // the entry stays open
}

TEST_F(ScheduleScreenTest, SavingANewLineWritesTheLineAndTheMasterNames)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s), sampleLine(u"1"_s, u"C"_s, u"D"_s),
              sampleLine(u"1"_s, u"E"_s, u"F"_s), sampleLine(u"1"_s, u"G"_s, u"H"_s)});
    {
        SiteFile sites = datafiles::openSiteFile(app.paths, app.state);
        SiteRecord site;
        site.CustomerNo = u"077"_s;
        site.SiteName = u"옛 현장"_s;
        site.Phone = u"021234567   "_s;
        site.Address = u"서울"_s;
        sites.write(5, site);
        CustomerFile customers = datafiles::openCustomerFile(app.paths, app.state);
        CustomerRecord customer;
        customer.CustomerCode = u"C-77"_s;
        customer.CustomerName = u"옛 거래처"_s;
        customer.Phone = u"029999"_s;
        customers.write(5, customer);
    }
    confirm();
    form->Command97_Click();
    // Kind 3 and mix 1 are picked; mix 1's class fills the admixture name.
    pick(form->Combo1, u"3"_s);
    pick(form->Combo3, u"001"_s);
    EXPECT_EQ(form->Text4->text(), u"지연제    "_s);
    click(form->Text2[0]);
    typeInto(form->Text2[0], u"B-7"_s);
    typeInto(form->Text3[0], u"한국건설"_s);
    pressEnter(form->Text3[0]);
    // Thirteen two-column syllables are typed, but the site field holds 24 columns, so only the
    // first twelve are kept.
    typeInto(form->Text3[1], u"가나다라마바사아자차카타파"_s);  // 13 syllables
    typeInto(form->Text2[1], u"12"_s);
    pressEnter(form->Text2[1]);
    EXPECT_EQ(form->Text2[1]->text(), u"0000012"_s);
    form->Text2_Click(9);
    typeInto(form->Text2[9], u"50000"_s);
    pressEnter(form->Text2[9]);
    form->Text2_Click(10);
    typeInto(form->Text2[10], u"1000000"_s);
    pressEnter(form->Text2[10]);
    // Balance volume is derived from price and balance: 1000000 / 50000 = 20.
    EXPECT_EQ(form->Text2[11]->text(), u"20"_s);
    form->Command1_Click();
    EXPECT_TRUE(messages().isEmpty());

    ASSERT_EQ(storedCount(), 5);
    const QByteArray record = app.machine.readFile(u"c:\\zir\\ye\\20261212.dat"_s).mid(4 * 201, 201);
    const QByteArray expected = cp949::encode(
        u"3"_s + u"B-7       "_s + u"005"_s + u"한국건설"_s + blanks(16) + u"005"_s
        + u"가나다라마바사아자차카타"_s + u"001"_s + u"25-21-150 "_s + u"1"_s + u"0000012"_s + u"0000000"_s
        + u"0000000"_s + u"0000"_s + u"0000"_s + u"00"_s + u"000"_s + blanks(24) + u"YES"_s + u"0050000"_s
        + u"0001000000"_s + u"0000020"_s + u"지연제    "_s + blanks(27));
    EXPECT_EQ(record, expected);

    SiteFile sites = datafiles::openSiteFile(app.paths, app.state);
    const SiteRecord site = sites.read(5);
    // Only the site name is replaced; the site's customer number and phone stay as seeded.
    EXPECT_EQ(site.SiteName, u"가나다라마바사아자차카타"_s);
    EXPECT_EQ(site.CustomerNo, u"077"_s);
    EXPECT_EQ(site.Phone, u"021234567   "_s);
    CustomerFile customers = datafiles::openCustomerFile(app.paths, app.state);
    const CustomerRecord customer = customers.read(5);
    // The customer record gets the new name; its code and phone come back padded to their field
    // widths, 14 and 12 characters.
    EXPECT_EQ(customer.CustomerName, u"한국건설"_s + blanks(16));
    EXPECT_EQ(customer.CustomerCode, u"C-77"_s + blanks(10));
    EXPECT_EQ(customer.Phone, u"029999"_s + blanks(6));

    // The new line is shown as stored, and the entry is over.
    EXPECT_EQ(form->HScroll1->maximum(), 5);
    EXPECT_EQ(form->HScroll1->value(), 5);
    EXPECT_EQ(form->Label2[1]->text(), u"5"_s);
    EXPECT_FALSE(form->Frame2->isEnabled());
    EXPECT_FALSE(form->Command1->isEnabled());
    EXPECT_TRUE(form->HScroll1->isEnabled());
}

// On an empty day the first saved line brings the bar in as 1 to 1, with the edit and blank
// buttons.
TEST_F(ScheduleScreenTest, TheFirstLineOfAnEmptyDayBringsTheBrowseBar)
{
    confirm();
    app.dialogs.clear();
    form->Command97_Click();
    pick(form->Combo1, u"1"_s);
    // Mix 2 is class 4, so the admixture name starts as ten blanks and is typed, and its KS flag
    // "NO " goes into the line.
    pick(form->Combo3, u"002"_s);  // class 4: no fixed name
    EXPECT_EQ(form->Text4->text(), blanks(10));
    form->Text4->setText(u"AE감수제"_s);
    typeInto(form->Text2[1], u"6"_s);
    form->Command1_Click();
    EXPECT_TRUE(messages().isEmpty());
    // The typed name, 8 columns wide, is padded with 2 blanks to the 10-column field.
    EXPECT_EQ(stored(1).AdmixtureName, u"AE감수제  "_s);
    EXPECT_EQ(stored(1).KsFlag, u"NO "_s);
    EXPECT_EQ(stored(1).SiteName, blanks(24));  // an empty name passes as blanks
    EXPECT_FALSE(form->HScroll1->isHidden());
    EXPECT_EQ(form->HScroll1->minimum(), 1);
    EXPECT_EQ(form->HScroll1->maximum(), 1);
    EXPECT_FALSE(form->Command98->isHidden());
    EXPECT_FALSE(form->Command96->isHidden());
    EXPECT_EQ(form->Label2[1]->text(), u"1"_s);
}

TEST_F(ScheduleScreenTest, ALineBeyond99IsRefused)
{
    QList<ScheduleRecord> lines;
    for (int n = 1; n <= 99; ++n)
        lines.append(sampleLine(u"1"_s, u"A"_s, u"B"_s));
    writeDay(lines);
    confirm();
    form->Command97_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"예정 번호 초과 메세지"_s);
    EXPECT_EQ(messages()[0].style, 16);
    EXPECT_FALSE(form->Frame2->isEnabled());
    EXPECT_EQ(form->CurrentScheduleNo, 1);
    EXPECT_TRUE(form->Command97->isEnabled());
}

// ---------------------------------------------------------------------------
// Editing while dispatch moves the counters.

struct CounterCase {
    // Names the case for the test name and trace.
    const char* what;
    bool typeShipped, typeLoads;
    // The values the file must hold after the save.
    QString shipped, loads;  // expected in the file
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.what; }

// Reuses the screen fixture with a CounterCase parameter per case.
class ScheduleCountersTest : public ScheduleScreenTest, public testing::WithParamInterface<CounterCase> { };

TEST_P(ScheduleCountersTest, SaveKeepsDispatchCountersUnlessTyped)
{
    const CounterCase& c = GetParam();
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    form->Command98_Click();
    // Remarks are typed in every case, so each save has a change of its own apart from the
    // counters.
    click(form->Text2[8]);
    typeInto(form->Text2[8], u"비고"_s);
    if (c.typeShipped) {
        click(form->Text2[2]);
        typeInto(form->Text2[2], u"30"_s);
    }
    if (c.typeLoads) {
        click(form->Text2[3]);
        typeInto(form->Text2[3], u"5"_s);
    }
    // Meanwhile the dispatch screen reserves and completes a load on line 1.
    ScheduleRecord moved = stored(1);
    moved.OrderedVolume = u"  12.00"_s;
    moved.ShippedVolume = u"   6.00"_s;
    moved.ShippedLoads = u"0001"_s;
    writeDay({moved});

    form->Command1_Click();
    const ScheduleRecord after = stored(1);
    EXPECT_EQ(after.OrderedVolume, u"  12.00"_s);
    EXPECT_EQ(after.ShippedVolume, c.shipped);
    EXPECT_EQ(after.ShippedLoads, c.loads);
    EXPECT_EQ(after.Remarks, u"비고"_s + blanks(20));  // 22 blanks typed, cut at 24 bytes
    // After the save the screen shows the counters as stored, so the ordered volume label shows
    // the value dispatch moved.
    EXPECT_EQ(form->Label5[5]->text(), u"  12.00"_s);
    EXPECT_EQ(form->Text2[2]->text(), c.shipped);
}

// A typed "30" is stored padded as "0000030", and a typed "5" as "0005".
INSTANTIATE_TEST_SUITE_P(Cases, ScheduleCountersTest,
                         testing::Values(CounterCase{"untouched", false, false, u"   6.00"_s, u"0001"_s},
                                         CounterCase{"shipped", true, false, u"0000030"_s, u"0001"_s},
                                         CounterCase{"loads", false, true, u"   6.00"_s, u"0005"_s},
                                         CounterCase{"both", true, true, u"0000030"_s, u"0005"_s}),
                         [](const auto& info) { return std::string(info.param.what); });

// Another screen's date boxes move the shared work date while a line is open
// here: the line is still browsed, saved and blanked in the confirmed day's file.
TEST_F(ScheduleScreenTest, ALineOpenHereStaysWithTheConfirmedDay)
{
    const QString otherDay = u"20261213"_s;
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s), sampleLine(u"1"_s, u"C"_s, u"D"_s)});
    writeDay({sampleLine(u"2"_s, u"X"_s, u"Y"_s), sampleLine(u"2"_s, u"Z"_s, u"W"_s),
              sampleLine(u"2"_s, u"V"_s, u"U"_s)},
             otherDay);
    confirm();
    form->HScroll1->setValue(2);
    form->Command98_Click();
    form->Text3_Click(0);
    typeInto(form->Text3[0], u"바뀐 거래처"_s);
    // Changing the shared work date directly does what typing a full date on another screen would
    // do.
    app.state.WorkDate = otherDay;  // typed full on the dispatch screen
    form->Command1_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored(2).CustomerName, u"바뀐 거래처"_s + blanks(13));
    EXPECT_EQ(stored(2, otherDay).CustomerName, u"Z"_s + blanks(23));
    form->HScroll1->setValue(1);
    EXPECT_EQ(form->Text3[0]->text(), u"A"_s + blanks(23));
    app.dialogs.answerMessage(mb::Yes);
    form->Command96_Click();
    EXPECT_EQ(stored(1).OrderKind, u" "_s);
    EXPECT_EQ(stored(1, otherDay).OrderKind, u"2"_s);
    form->Command97_Click();
    // The new line is numbered from the confirmed day's count of 2.
    EXPECT_EQ(form->CurrentScheduleNo, 3);
    // The review list shows the work date's day, as before.
    form->mnudisplay_Click();
    // The review list, unlike the entry, reads the day the work date now names, which has three
    // lines.
    ASSERT_EQ(form->List1->count(), 3);
    EXPECT_TRUE(form->List1->item(0)->text().contains(u"X"_s));
}

// Cancel after typing keeps the typed text in the box, while the file keeps the stored name.
TEST_F(ScheduleScreenTest, CancellingAnEditKeepsTheBoxesButNotTheFile)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    form->Command98_Click();
    form->Text3_Click(0);
    typeInto(form->Text3[0], u"바뀐 이름"_s);
    form->Command2_Click();
    EXPECT_EQ(form->Text3[0]->text(), u"바뀐 이름"_s);
    EXPECT_EQ(stored(1).CustomerName, u"A"_s + blanks(23));
    EXPECT_FALSE(form->Frame2->isEnabled());
}

// ---------------------------------------------------------------------------
// Browsing.

TEST_F(ScheduleScreenTest, BrowsingTakesMixValuesAfreshAndShowsBlankedLines)
{
    ScheduleRecord first = sampleLine(u"1"_s, u"A"_s, u"B"_s);
    first.ProductName = u"OLD-PROD  "_s;
    first.KsFlag = u"NO "_s;
    // A blanked line with mix "   " matches no pick, so both combos show no choice.
    ScheduleRecord gone = sampleLine(u" "_s, u""_s, u""_s, u"   "_s);
    ScheduleRecord classFour = sampleLine(u"2"_s, u"C"_s, u"D"_s, u"002"_s);
    classFour.AdmixtureClass = u"4"_s;
    classFour.AdmixtureName = u"AE제      "_s;
    writeDay({first, gone, classFour});
    confirm();
    EXPECT_EQ(form->Label5[2]->text(), u"25-21-150 "_s);
    EXPECT_EQ(form->Label5[6]->text(), u"YES"_s);
    // line() returns the screen's own record of the line, which takes the fresh mix values while
    // the file keeps the old ones until a save.
    EXPECT_EQ(form->line().ProductName, u"25-21-150 "_s);
    EXPECT_EQ(stored(1).ProductName, u"OLD-PROD  "_s);  // the file changes only on save

    form->HScroll1->setValue(2);
    EXPECT_EQ(form->Label2[1]->text(), u"2"_s);
    EXPECT_EQ(form->Combo1->currentIndex(), -1);
    EXPECT_EQ(form->Combo3->currentIndex(), -1);

    form->HScroll1->setValue(3);
    // A class-4 line shows its stored admixture name, not the blanks a new class-4 line starts
    // with.
    EXPECT_EQ(form->Text4->text(), u"AE제      "_s);  // class 4 kept its typed name
    EXPECT_EQ(form->Combo1->currentText(), u"2 = 그룹"_s);
}

TEST_F(ScheduleScreenTest, ComingBackRebuildsThePickListsButKeepsTheLine)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    // Mix 4 is added after the day is confirmed, so only a rebuild of the pick lists can offer it.
    setMix(4, u"30-18-100 "_s, u"2"_s, u"YES"_s);
    form->Form_Activate();
    form->timer99_Timer();
    EXPECT_EQ(form->Combo3->count(), 3);
    // The rebuilt kind list shows no choice, but the screen's line still holds kind 1 and mix 001.
    EXPECT_EQ(form->Combo1->currentIndex(), -1);
    EXPECT_EQ(form->line().OrderKind, u"1"_s);
    EXPECT_EQ(form->line().MixNo, u"001"_s);
}

// ---------------------------------------------------------------------------
// Blanking.

struct BlankCase {
    // Names the case for the test name and trace.
    const char* what;
    // The queue row's line and day texts; an empty line puts no load in the queue.
    QString queuedLine, queuedDay;
    int answer;  // 0: no question expected
    bool blanked;
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.what; }

// Reuses the screen fixture with a BlankCase parameter per case.
class ScheduleBlankTest : public ScheduleScreenTest, public testing::WithParamInterface<BlankCase> { };

TEST_P(ScheduleBlankTest, BlankingLineTwo)
{
    const BlankCase& c = GetParam();
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s), sampleLine(u"2"_s, u"C"_s, u"D"_s),
              sampleLine(u"3"_s, u"E"_s, u"F"_s)});
    if (!c.queuedLine.isEmpty()) {
        // Queue A row 1 is set to hold a load for the given line and day before the day is
        // confirmed.
        QueueRow& row = app.state.QueueA.row(1);
        row.OrderLine = c.queuedLine;
        row.Day = c.queuedDay;
    }
    confirm();
    form->HScroll1->setValue(2);
    if (c.answer)
        app.dialogs.answerMessage(c.answer);
    // A line with a load queued on the same day is refused without a question; otherwise the
    // question box is shown and only Yes blanks the line.
    form->Command96_Click();
    ASSERT_EQ(messages().size(), 1);
    if (c.answer) {
        EXPECT_EQ(messages()[0].title, u"삭제 메세지"_s);
        EXPECT_EQ(messages()[0].style, 308);
        EXPECT_EQ(
            messages()[0].text,
            u"내역을 삭제합니다. \r\r삭제 후에는 입력을 하셔야 합니다.\r\r신중히 결정하시기 바랍니다.\r\r삭제 하시겠습니까?\r"_s);
    } else {
        EXPECT_EQ(messages()[0].title, u"삭제 불가 메세지"_s);
        EXPECT_EQ(messages()[0].style, 16);
    }
    const ScheduleRecord after = stored(2);
    EXPECT_EQ(storedCount(), 3);
    // A blanked line keeps its slot: kind and text fields become blanks, and number fields zero
    // strings of their widths.
    if (c.blanked) {
        EXPECT_EQ(after.OrderKind, u" "_s);
        EXPECT_EQ(after.SiteName, blanks(24));
        EXPECT_EQ(after.KsFlag, blanks(3));
        EXPECT_EQ(after.OrderedVolume, u"0000000"_s);
        EXPECT_EQ(after.ShippedLoads, u"0000"_s);
        EXPECT_EQ(after.StartTime, u"0000"_s);
        EXPECT_EQ(after.SiteDistance, u"000"_s);
        // The screen shows the blanked values at once, KS as three blanks and no kind chosen.
        EXPECT_EQ(form->Label5[6]->text(), blanks(3));
        EXPECT_EQ(form->Text4->text(), QString());
        EXPECT_EQ(form->Combo1->currentIndex(), -1);
        // The day keeps its count: a new line becomes line 4.
        form->Command97_Click();
        EXPECT_EQ(form->CurrentScheduleNo, 4);
    } else {
        EXPECT_EQ(after.OrderKind, u"2"_s);
        EXPECT_EQ(after.SiteName, u"D"_s + blanks(23));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleBlankTest,
                         testing::Values(BlankCase{"yes", QString(), QString(), mb::Yes, true},
                                         BlankCase{"no", QString(), QString(), mb::No, false},
                                         BlankCase{"queued", u"02"_s, Day, 0, false},
                                         BlankCase{"queuedOtherDay", u"02"_s, u"20261211"_s, mb::Yes, true},
                                         BlankCase{"otherLineQueued", u"03"_s, Day, mb::Yes, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// On an empty day edit and blank have no line to act on: they show nothing, open nothing and write
// nothing.
TEST_F(ScheduleScreenTest, EditAndBlankNeedALine)
{
    confirm();
    form->Command3_Click();  // closing a review shows the line buttons on an empty day
    app.dialogs.clear();
    form->Command98_Click();
    form->Command96_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(form->Frame2->isEnabled());
    EXPECT_EQ(storedCount(), 0);
}

// ---------------------------------------------------------------------------
// The site-name guard.

struct GuardCase {
    // The text the password box is answered with.
    QString answer;
    // Whether that answer must unlock the site box.
    bool opened;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << '"' << c.answer.toStdString() << '"'; }

// Reuses the screen fixture with a GuardCase parameter per case.
class ScheduleSiteGuardTest : public ScheduleScreenTest, public testing::WithParamInterface<GuardCase> { };

// A filled site box on an open line asks for a code on click; only a matching answer empties the
// box for a new name, and otherwise typing changes nothing.
TEST_P(ScheduleSiteGuardTest, ClickAsksForTheAdministratorCode)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"현장"_s)});
    confirm();
    form->Command98_Click();
    // The answer is queued before the click, because the password box is asked from within the
    // click.
    app.dialogs.answerPassword(GetParam().answer);
    click(form->Text3[1]);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().kind, ShownBox::Password);
    if (GetParam().opened) {
        EXPECT_EQ(form->Text3[1]->text(), QString());
        typeInto(form->Text3[1], u"새 현장"_s);
        EXPECT_EQ(form->Text3[1]->text(), u"새 현장"_s);
    } else {
        EXPECT_EQ(form->Text3[1]->text(), u"현장"_s + blanks(20));
        typeInto(form->Text3[1], u"X"_s);
        EXPECT_EQ(form->Text3[1]->text(), u"현장"_s + blanks(20));
    }
}

// Only the two answers marked true unlock; a trailing blank, an empty answer and a single blank
// all keep the box locked.
INSTANTIATE_TEST_SUITE_P(Answers, ScheduleSiteGuardTest,
                         testing::Values(GuardCase{u"8427"_s, true}, GuardCase{u"3051"_s, true},
                                         GuardCase{u"6237"_s, false}, GuardCase{u"8427 "_s, false},
                                         GuardCase{u""_s, false}, GuardCase{u" "_s, false}));

TEST_F(ScheduleScreenTest, KeyboardFocusIntoAFilledSiteBoxAsksToo)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"현장"_s)});
    confirm();
    form->Command98_Click();
    // The filled site box is read-only until a code unlocks it.
    EXPECT_TRUE(form->Text3[1]->isReadOnly());
    app.dialogs.answerPassword(u"1111"_s);
    QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form->Text3[1], &tabIn);
    // processEvents lets any work the focus handler queued run before the dialog count is checked.
    QApplication::processEvents();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().kind, ShownBox::Password);
    EXPECT_TRUE(form->Text3[1]->isReadOnly());

    // The second focus-in is answered with an unlocking code, which makes the box writable and
    // empties it.
    app.dialogs.answerPassword(u"3051"_s);
    QApplication::sendEvent(form->Text3[1], &tabIn);
    QApplication::processEvents();
    EXPECT_EQ(app.dialogs.count(), 2);
    EXPECT_FALSE(form->Text3[1]->isReadOnly());
    EXPECT_EQ(form->Text3[1]->text(), QString());
    // An open box asks no more on focus.
    typeInto(form->Text3[1], u"새"_s);
    QApplication::sendEvent(form->Text3[1], &tabIn);
    QApplication::processEvents();
    EXPECT_EQ(app.dialogs.count(), 2);
    // A switch to another window keeps it open ...
    QFocusEvent windowOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form->Text3[1], &windowOut);
    EXPECT_FALSE(form->Text3[1]->isReadOnly());
    // ... but leaving it for another box locks the typed name again.
    QFocusEvent tabOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form->Text3[1], &tabOut);
    EXPECT_TRUE(form->Text3[1]->isReadOnly());
    // Once locked again by leaving it, the next focus-in asks again, and a wrong answer keeps the
    // typed name.
    app.dialogs.answerPassword(u"1111"_s);
    QApplication::sendEvent(form->Text3[1], &tabIn);
    QApplication::processEvents();
    EXPECT_EQ(app.dialogs.count(), 3);
    EXPECT_EQ(form->Text3[1]->text(), u"새"_s);
}

// The customer box empties on a click without any question, and an empty site box is open to
// typing with no question.
TEST_F(ScheduleScreenTest, TheCustomerBoxEmptiesAtOnceAndAnEmptySiteBoxAsksNothing)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u""_s)});
    confirm();
    form->Command98_Click();
    click(form->Text3[0]);
    EXPECT_EQ(form->Text3[0]->text(), QString());
    form->Text3[1]->clear();
    click(form->Text3[1]);
    EXPECT_EQ(app.dialogs.count(), 0);
}

// ---------------------------------------------------------------------------
// Review list and printout.

TEST_F(ScheduleScreenTest, ReviewListSkipsBlankedLinesAndKeepsNumbers)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s), sampleLine(u" "_s, u""_s, u""_s),
              sampleLine(u"3"_s, u"C"_s, u"D"_s)});
    confirm();
    form->mnudisplay->trigger();
    // The review frame replaces the entry frame and hides the exit button until the review is
    // closed.
    EXPECT_FALSE(form->Frame3->isHidden());
    EXPECT_TRUE(form->Frame1->isHidden());
    EXPECT_TRUE(form->Command99->isHidden());
    ASSERT_EQ(form->List1->count(), 2);
    EXPECT_EQ(form->List1->item(0)->text(),
              schedule::ScheduleReviewLine(1, sampleLine(u"1"_s, u"A"_s + blanks(23), u"B"_s + blanks(23))));
    EXPECT_TRUE(form->List1->item(1)->text().startsWith(u"  3  민수 C"_s));
    form->Command3_Click();
    EXPECT_TRUE(form->Frame3->isHidden());
    EXPECT_FALSE(form->Command99->isHidden());
}

// Before any day is confirmed the review list reads the day the work date names.
TEST_F(ScheduleScreenTest, ReviewBeforeConfirmingShowsTheWorkDate)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)}, u"20261130"_s);
    app.state.WorkDate = u"20261130"_s;
    form->mnudisplay_Click();
    EXPECT_EQ(form->List1->count(), 1);
    // A seven-digit work date is no real day, so the review is refused with the bad-date box
    // before a path is built, and the list is left empty.
    app.state.WorkDate = u"2026113"_s;  // not a day: refused, no path built
    form->mnudisplay_Click();
    EXPECT_EQ(form->List1->count(), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, BadDateMessage);
}

TEST_F(ScheduleScreenTest, PrintoutBytes)
{
    ScheduleRecord one = sampleLine(u"1"_s, u"대한건설"_s, u"서울"_s);
    ScheduleRecord two = sampleLine(u"2"_s, u"B"_s, u"C"_s);
    two.PlannedVolume = u"0012.5"_s;
    two.KsFlag = u"NO "_s;
    writeDay({one, sampleLine(u" "_s, u""_s, u""_s), two});
    app.state.ApprovalTitles = {u"담당  "_s, u"계장  "_s, u"과장  "_s, u"부장  "_s, u"이사  "_s, u"사장  "_s};
    confirm();
    form->mnudisplay_Click();
    form->Command4_Click();

    const QByteArray bytes = app.printer.bytes();
    // No byte of the printout is a form feed.
    EXPECT_FALSE(bytes.contains('\x0c'));
    const QList<QByteArray> lines = app.printer.lines();
    // Nine header lines, then two printed lines, the rule, the total and the closing rule.
    ASSERT_EQ(lines.size(), 9 + 5);
    EXPECT_EQ(lines[1],
              cp949::encode(schedule::PrintoutTitle() + u"|담당  |계장  |과장  |부장  |이사  |사장  |"_s));
    // The header line shows the clock's date and time, the confirmed day, and the empty approval
    // boxes.
    EXPECT_EQ(lines[5],
              cp949::encode(u" 2026-12-12    09:30:00"_s + blanks(33) + u"2026 년 12 월 12 일자"_s
                            + blanks(11) + u"|      |      |      |      |      |      |"_s));
    EXPECT_EQ(lines[7], cp949::encode(schedule::PrintoutColumnHeading()));
    // The rest of the header: the box top, its solid separator and two empty
    // rows, and the rules around the column heading.
    EXPECT_EQ(lines[0], QByteArray(89, ' ') + QByteArray(41, '-') + ' ');
    EXPECT_EQ(lines[2], QByteArray(88, ' ') + '|' + QByteArray(41, '-') + '|');
    const QByteArray emptyRow = QByteArray(88, ' ') + "|      |      |      |      |      |      |";
    EXPECT_EQ(lines[3], emptyRow);
    EXPECT_EQ(lines[4], emptyRow);
    EXPECT_EQ(lines[6], QByteArray(132, '-'));
    EXPECT_EQ(lines[8], QByteArray(132, '-'));
    EXPECT_EQ(lines[9],
              cp949::encode(u"  1    관수  대한건설"_s + blanks(16) + u" 서울"_s + blanks(20)
                            + u"  25-21-150      30.00     20.00  지연제     KS"_s));
    EXPECT_EQ(lines[10],
              cp949::encode(u"  3    그룹  B"_s + blanks(23) + u" C"_s + blanks(23)
                            + u"  25-21-150      12.50     20.00  지연제    "_s));
    EXPECT_EQ(lines[11], QByteArray(132, '-'));
    EXPECT_EQ(lines[12], cp949::encode(u"      TOTAL    2 건"_s + blanks(55) + u"     42.50"_s));
    EXPECT_EQ(lines[13], QByteArray(132, '-'));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// Exit unloads the screen; showing it again starts from the clock's date, with only the confirm
// button enabled.
TEST_F(ScheduleScreenTest, ExitUnloadsAndTheNextOpeningStartsAgain)
{
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    form->Command99_Click();
    EXPECT_FALSE(form->isLoaded());
    app.screens.show(u"Form7"_s);
    EXPECT_TRUE(form->isLoaded());
    EXPECT_EQ(form->Text1[1]->text(), u"12"_s);
    EXPECT_TRUE(form->Frame1->isHidden());
    EXPECT_TRUE(form->Command97->isHidden());
    EXPECT_TRUE(form->Command95->isEnabled());
    // No line of the former run is left in the entry frame: an empty day
    // confirmed now shows an empty frame.
    confirm(u"2026"_s, u"12"_s, u"13"_s);
    EXPECT_FALSE(form->Frame2->isHidden());
    EXPECT_EQ(form->Label2[1]->text(), u"없음"_s);
    EXPECT_EQ(form->Label9[1]->text(), QString());
    EXPECT_EQ(form->Text3[0]->text(), QString());
    EXPECT_EQ(form->Text2[1]->text(), QString());
    EXPECT_EQ(form->Label5[2]->text(), QString());
    EXPECT_EQ(form->Combo1->currentIndex(), -1);
    EXPECT_EQ(form->HScroll1->minimum(), 0);
}

// Clicks on a label or a frame do not beep; only a press where no child widget sits, as the ASSERT
// makes sure of, beeps once.
TEST_F(ScheduleScreenTest, OnlyAClickOnTheBackgroundBeeps)
{
    click(form->Label7);
    confirm();
    click(form->Frame2);
    EXPECT_EQ(app.clock.beeps(), 0);
    const QPoint corner = form->rect().bottomRight() - QPoint(2, 2);
    ASSERT_EQ(form->childAt(corner), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(corner), form->mapToGlobal(QPointF(corner)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &press);
    EXPECT_EQ(app.clock.beeps(), 1);
}

// With no site screen registered, the menu finds no Form6, does nothing and shows nothing.
TEST_F(ScheduleScreenTest, SiteMenuDoesNothingWithoutTheSiteScreen)
{
    form->mnunabpum->trigger();
    EXPECT_EQ(app.screens.find(u"Form6"_s), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

// With the masterdata screens registered the menu shows Form6 and starts Timer99, whose handler
// rebuilds the pick lists while the line keeps its mix.
TEST_F(ScheduleScreenTest, SiteMenuShowsTheSiteScreenAndRebuildsThePickLists)
{
    registerMasterdataScreens(app.ctx());
    writeDay({sampleLine(u"1"_s, u"A"_s, u"B"_s)});
    confirm();
    setMix(4, u"30-18-100 "_s, u"2"_s, u"YES"_s);
    form->mnunabpum->trigger();
    Screen* sites = app.screens.find(u"Form6"_s);
    ASSERT_NE(sites, nullptr);
    EXPECT_TRUE(sites->isLoaded());
    EXPECT_TRUE(form->Timer99->isActive());
    form->timer99_Timer();
    EXPECT_EQ(form->Combo3->count(), 3);
    EXPECT_EQ(form->line().MixNo, u"001"_s);
}

// ---------------------------------------------------------------------------
// A working day as the operator goes through it, by clicks and keys only:
// confirm a new day, enter two lines, browse back, edit, review and print.

TEST_F(ScheduleScreenTest, AnOperatorsDayThroughTheControls)
{
    // The date: a click empties the day box, typing it full sets the work date.
    click(form->Text1[2]);
    // A click empties the day box, so typing "15" fills it and, with the month and year boxes
    // already full, sets the work date.
    EXPECT_EQ(form->Text1[2]->text(), QString());
    typeInto(form->Text1[2], u"15"_s);
    EXPECT_EQ(app.state.WorkDate, u"20261215"_s);
    form->Command95->click();
    ASSERT_EQ(messages().size(), 1);  // the folder "ye" is made
    EXPECT_EQ(form->Label2[1]->text(), u"없음"_s);
    EXPECT_FALSE(form->Command97->isHidden());
    EXPECT_FALSE(form->Command95->isEnabled());
    // The entry frame only displays until a line is started.
    click(form->Text2[1]);
    typeInto(form->Text2[1], u"9"_s);
    // Typing into the entry frame before a line is started leaves the box empty.
    EXPECT_EQ(form->Text2[1]->text(), QString());

    // First line.
    form->Command97->click();
    EXPECT_EQ(form->Label9[1]->text(), u"1"_s);
    pick(form->Combo1, u"1"_s);
    pick(form->Combo3, u"001"_s);
    EXPECT_EQ(form->Label5[2]->text(), u"25-21-150 "_s);
    EXPECT_EQ(form->Text4->text(), u"지연제    "_s);
    click(form->Text2[0]);
    typeInto(form->Text2[0], u"PO-1"_s);
    pressEnter(form->Text2[0]);
    // Enter pads the order number to its 10-character field.
    EXPECT_EQ(form->Text2[0]->text(), u"PO-1      "_s);
    click(form->Text3[0]);
    typeInto(form->Text3[0], u"한국건설"_s);
    pressEnter(form->Text3[0]);
    click(form->Text3[1]);  // empty: no code asked
    typeInto(form->Text3[1], u"서울 현장"_s);
    click(form->Text2[1]);
    typeInto(form->Text2[1], u"30"_s);
    pressEnter(form->Text2[1]);
    EXPECT_EQ(form->Text2[1]->text(), u"0000030"_s);
    form->Command1->click();
    // The count stays at the one folder message, so the save showed no box.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(storedCount(u"20261215"_s), 1);
    EXPECT_FALSE(form->HScroll1->isHidden());
    EXPECT_FALSE(form->Command98->isHidden());
    EXPECT_FALSE(form->Command1->isEnabled());

    // Second line: a class-4 mix whose admixture name is typed.
    form->Command97->click();
    EXPECT_EQ(form->Label9[1]->text(), u"2"_s);
    EXPECT_EQ(form->Label2[1]->text(), u"1"_s);
    pick(form->Combo1, u"2"_s);
    pick(form->Combo3, u"002"_s);
    // Mix 2 is class 4, so the admixture name starts as ten blanks.
    EXPECT_EQ(form->Text4->text(), blanks(10));
    // Select-all lets the typed name replace the ten blanks instead of being cut off by them.
    form->Text4->selectAll();
    typeInto(form->Text4, u"AE제"_s);
    click(form->Text3[0]);
    typeInto(form->Text3[0], u"B상사"_s);
    click(form->Text2[1]);
    typeInto(form->Text2[1], u"12.5"_s);
    form->Command1->click();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(form->HScroll1->maximum(), 2);
    EXPECT_EQ(form->Label2[1]->text(), u"2"_s);
    // "12.5" was not followed by Enter, yet the save pads it to the 7-character "00012.5".
    EXPECT_EQ(form->Text2[1]->text(), u"00012.5"_s);
    const ScheduleRecord second = stored(2, u"20261215"_s);
    EXPECT_EQ(second.AdmixtureName, u"AE제      "_s);
    // The second line names customer record 2, taken from its line number.
    EXPECT_EQ(second.CustomerNo, u"002"_s);
    EXPECT_EQ(second.KsFlag, u"NO "_s);

    // Back to line 1 with the bar's arrow, then edit its remarks.
    form->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(form->Label2[1]->text(), u"1"_s);
    EXPECT_EQ(form->Label9[1]->text(), u"1"_s);
    EXPECT_EQ(form->Combo1->currentText(), u"1 = 관수"_s);
    EXPECT_EQ(form->Text3[1]->text(), u"서울 현장"_s + blanks(15));
    form->Command98->click();
    EXPECT_FALSE(form->HScroll1->isEnabled());
    click(form->Text2[8]);
    typeInto(form->Text2[8], u"급송"_s);
    form->Command1->click();
    EXPECT_EQ(messages().size(), 1);
    const ScheduleRecord first = stored(1, u"20261215"_s);
    // The remarks are stored padded to 24 columns, and the untouched fields keep their stored
    // values.
    EXPECT_EQ(first.Remarks, u"급송"_s + blanks(20));
    EXPECT_EQ(first.SiteName, u"서울 현장"_s + blanks(15));
    EXPECT_EQ(first.OrderNo, u"PO-1      "_s);
    EXPECT_TRUE(form->HScroll1->isEnabled());
    EXPECT_EQ(form->HScroll1->value(), 1);

    // Review: both lines with their own numbers; the line buttons give way.
    form->mnudisplay->trigger();
    EXPECT_TRUE(form->Command97->isHidden());
    ASSERT_EQ(form->List1->count(), 2);
    const QString review1
        = u"  1  관수 한국건설"_s + blanks(16) + u" 서울 현장"_s + blanks(15) + u"001  25-21-150    30.00"_s;
    EXPECT_EQ(form->List1->item(0)->text(), review1);
    EXPECT_EQ(cp949::width(review1), 82);
    EXPECT_EQ(form->List1->item(1)->text(),
              u"  2  그룹 B상사"_s + blanks(19) + u" "_s + blanks(24) + u"002  25-24-120    12.50"_s);

    // Print from the review.
    form->Command4->click();
    const QList<QByteArray> lines = app.printer.lines();
    // Nine header lines, two printed lines, the rule, the total and the closing rule.
    ASSERT_EQ(lines.size(), 9 + 2 + 3);
    EXPECT_EQ(lines[5],
              cp949::encode(u" 2026-12-12    09:30:00"_s + blanks(33) + u"2026 년 12 월 15 일자"_s
                            + blanks(11) + u"|      |      |      |      |      |      |"_s));
    EXPECT_EQ(lines[9],
              cp949::encode(u"  1    관수  한국건설"_s + blanks(16) + u" 서울 현장"_s + blanks(15)
                            + u"  25-21-150      30.00      0.00  지연제     KS"_s));
    EXPECT_EQ(lines[10],
              cp949::encode(u"  2    그룹  B상사"_s + blanks(19) + u" "_s + blanks(24)
                            + u"  25-24-120      12.50      0.00  AE제      "_s));
    EXPECT_EQ(lines[12], cp949::encode(u"      TOTAL    2 건"_s + blanks(55) + u"     42.50"_s));
    // Printing shows no box, so the count is still one.
    EXPECT_EQ(messages().size(), 1);

    // Closing the review brings the buttons back; the exit unloads the screen.
    form->Command3->click();
    EXPECT_FALSE(form->Command97->isHidden());
    EXPECT_FALSE(form->Frame2->isHidden());
    form->Command99->click();
    EXPECT_FALSE(form->isLoaded());
}

// ---------------------------------------------------------------------------
// What the boxes take: only what their fields can hold, however it comes in.

TEST_F(ScheduleScreenTest, TypedBoxesHoldOnlyWhatTheirFieldsCan)
{
    click(form->Text1[0]);
    // The year box drops the letter: "20a26" becomes "2026".
    typing::keys(form->Text1[0], u"20a26"_s);  // the year box takes digits only
    EXPECT_EQ(form->Text1[0]->text(), u"2026"_s);
    confirm();
    app.dialogs.clear();
    form->Command97_Click();
    pick(form->Combo1, u"3"_s);
    pick(form->Combo3, u"002"_s);  // class 4: the admixture name is typed

    click(form->Text2[1]);  // planned volume: digits and one point
    // Planned volume takes digits and at most one point: the letter and the "x" typed at the start
    // are dropped, the committed syllable is refused, and of ".5." only the first point is kept.
    typing::keys(form->Text2[1], u"1a2"_s);
    typing::home(form->Text2[1]);
    typing::keys(form->Text2[1], u"x"_s);
    typing::commit(form->Text2[1], u"가"_s);
    QTest::keyClick(form->Text2[1], Qt::Key_End);
    typing::keys(form->Text2[1], u".5."_s);
    EXPECT_EQ(form->Text2[1]->text(), u"12.5"_s);
    typing::enter(form->Text2[1]);
    // Enter pads the planned volume to seven characters.
    EXPECT_EQ(form->Text2[1]->text(), u"00012.5"_s);

    click(form->Text2[3]);  // loads: four digits, no point
    // Loads take four digits and no point, so "1.2345" keeps "1234".
    typing::keys(form->Text2[3], u"1.2345"_s);
    EXPECT_EQ(form->Text2[3]->text(), u"1234"_s);
    click(form->Text2[7]);
    // A paste holding a character the box cannot take is refused whole, while "1.5" is taken.
    typing::paste(form->Text2[7], u"1x"_s);
    EXPECT_EQ(form->Text2[7]->text(), u""_s);
    typing::paste(form->Text2[7], u"1.5"_s);  // distance in km
    EXPECT_EQ(form->Text2[7]->text(), u"1.5"_s);
    // Text set through accessibility passes the same rule, so "ab" is refused and the box keeps
    // "00".
    typing::setByAccessibility(form->Text2[6], u"ab"_s);
    EXPECT_EQ(form->Text2[6]->text(), u"00"_s);

    click(form->Text3[0]);  // names: 24 display columns
    typing::commit(form->Text3[0], u"한국건설"_s);
    typing::enter(form->Text3[0]);
    // Enter pads the 8-column name with 16 blanks to 24 columns.
    EXPECT_EQ(form->Text3[0]->text(), u"한국건설"_s + blanks(16));
    for (QChar c : u"가나다라마바사아자차카타파"_s)
        typing::keys(form->Text3[1], QString(c));
    // The 13th syllable would pass 24 columns, so it is refused.
    EXPECT_EQ(form->Text3[1]->text(), u"가나다라마바사아자차카타"_s);
    typing::commit(form->Text4, u"고유동화제"_s);
    typing::keys(form->Text4, u"A"_s);  // the name field holds ten columns
    // The admixture name holds 10 columns, which the five syllables fill, so "A" is refused.
    EXPECT_EQ(form->Text4->text(), u"고유동화제"_s);

    // A letter set into a number box by the program stops the save.
    form->Text2[2]->setText(u"00000x1"_s);
    form->Command1_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, u"자료 불충분 메세지"_s);
    EXPECT_EQ(messages()[0].text, MissingMessage);
    // The refused save writes no day record and no master file.
    EXPECT_EQ(storedCount(), 0);
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\go.dat"_s) && !fileBytes(u"go.dat"_s).isEmpty());
    EXPECT_EQ(form->Text2[2]->text(), u"00000x1"_s);  // left for the operator to correct

    form->Text2[2]->setText(u"0000000"_s);
    form->Command1_Click();
    EXPECT_EQ(messages().size(), 1);
    ASSERT_EQ(storedCount(), 1);
    const ScheduleRecord line = stored(1);
    // Each box's accepted value is stored as typed or padded: the point in planned volume and
    // distance, four loads, and the interval left as "00".
    EXPECT_EQ(line.PlannedVolume, u"00012.5"_s);
    EXPECT_EQ(line.ShippedLoads, u"1234"_s);
    EXPECT_EQ(line.SiteDistance, u"1.5"_s);
    EXPECT_EQ(line.IntervalMinutes, u"00"_s);
    EXPECT_EQ(line.CustomerName, u"한국건설"_s + blanks(16));
    EXPECT_EQ(line.SiteName, u"가나다라마바사아자차카타"_s);
    EXPECT_EQ(line.AdmixtureName, u"고유동화제"_s);
}
