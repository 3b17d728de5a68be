// The mix-design transfer screen and its one-panel link.
#include "dispatch/dispatch_registry_ui.h"
#include "dispatch/mix_transfer_screen.h"
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "platform/cp949.h"
#include "support/app_fixture.h"
#include "support/sample_records.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Mix amounts as the file holds them: thirteen five-column fields, some with a decimal point. The
// seventh field begins at column 30, which the oversize test overwrites.
const QString Amounts = u"01000"_s
                        u"02000"_s
                        u"00000"_s
                        u"03000"_s
                        u"00000"_s
                        u"00300"_s
                        u"012.5"_s
                        u"00170"_s
                        u"00000"_s
                        u"01.25"_s
                        u"00.00"_s
                        u"00.00"_s
                        u"00.50"_s;
// What the panel should receive for Amounts, with the decimal points gone. The seventh and eighth
// fields go out ten times larger (012.5 becomes 00125, 00170 becomes 01700). The tenth to
// thirteenth go out a hundred times larger (01.25 becomes 00125, 00.50 becomes 00050).
const QByteArray Sent = "01000"
                        "02000"
                        "00000"
                        "03000"
                        "00000"
                        "00300"
                        "00125"
                        "01700"
                        "00000"
                        "00125"
                        "00000"
                        "00000"
                        "00050";

// Each test gets a fresh application with panel A as the target and the dispatch screens
// registered, so Form31 can be shown by name.
class MixTransferScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.state.WorkFolder = TempMachine::workFolder();
        app.state.TargetPanel = u"A"_s;
        registerDispatchScreens(app.ctx());
    }

    // Every design written here shares strength 21.0, slump 15, class 1 and the cement name. That
    // is why the listed line reads "25 21.0 15 ... 1  1  포틀랜드"; only the number, product and,
    // where given, amounts differ.
    void writeMix(int n, const QString& product, const QString& amounts = Amounts)
    {
        MixFile file = datafiles::openMixFile(app.paths, app.state);
        MixRecord m = sample::mix(product);
        m.NominalStrength = u"21.0"_s;
        m.Slump = u"15"_s;
        m.AdmixtureClass = u"1"_s;
        m.CementName = u"포틀랜드"_s;
        m.MaterialAmounts = amounts;
        file.write(n, m);
    }

    // Returns the registry's Form31. ReopeningStartsAfresh keeps using the reference from its
    // first call after a second open, so it expects the same instance back.
    Form31& open()
    {
        app.screens.showModal(u"Form31"_s);
        return app.screens.get<Form31>(u"Form31"_s);
    }

    // Starts the transfer and runs the two ticks that send the first design.
    static void startAndSendFirst(Form31& f)
    {
        f.Command4_Click();
        f.Timer1_Timer();
        f.Timer1_Timer();
    }

    // The frame a design should produce: "BAE", the design number padded to three digits (3 gives
    // "003"), the ten-column product, "1", then the converted amounts.
    static QByteArray message(int n, const char* product, const QByteArray& amounts = Sent)
    {
        return panel::frame(QByteArray("BAE") + QByteArray::number(n).rightJustified(3, '0') + product + "1"
                            + amounts);
    }

    // The panel answers on the line.
    void reply(const QByteArray& code) { app.com1.send(panel::frame(code)); }

    AppFixture app;
};

}  // namespace

// Opening the screen only lists designs. The port stays closed, the timer is off, Label2 shows 999
// before any design is built, and panel A's dispatch link keeps its pending request and partial
// buffer.
TEST_F(MixTransferScreenTest, LoadListsDesignsAndKeepsPanelALinkAlone)
{
    writeMix(3, u"25-21-150 "_s);
    writeMix(7, u"25-24-150 "_s);
    app.state.LinkA.PendingRequest = "RES1012600105001   ";
    app.state.LinkA.ReceiveBuffer = "\x02SC";
    Form31& f = open();
    EXPECT_EQ(f.windowTitle(), u"A판넬로 자료 이동"_s);
    EXPECT_EQ(f.Frame2->title(), u"A판넬로 자료 이동 내역"_s);
    EXPECT_EQ(f.Frame4->title(), u"A판넬로 자료 이동"_s);
    ASSERT_EQ(f.List1->count(), 2);
    EXPECT_EQ(f.List1->item(0)->text(),
              u"  3  25-21-150  25 21.0 15   0  4+_ 1  1  포틀랜드           가수 금지                "_s);
    EXPECT_EQ(cp949::width(f.List1->item(0)->text()), 86);
    EXPECT_TRUE(f.List1->item(1)->text().startsWith(u"  7  25-24-150 "_s));
    EXPECT_EQ(f.Label2->text(), u"999"_s);
    EXPECT_FALSE(f.Frame4->isEnabled());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_EQ(app.state.LinkA.PendingRequest, QByteArray("RES1012600105001   "));
    EXPECT_EQ(app.state.LinkA.ReceiveBuffer, QByteArray("\x02SC"));
}

// A full run over designs 3 and 7. Each design takes a build tick and a send tick, except that an
// OK! lets the next design be built in the tick that reads it.
TEST_F(MixTransferScreenTest, SendsEveryDesignAndCompletes)
{
    writeMix(3, u"25-21-150 "_s);
    writeMix(7, u"25-24-150 "_s);
    Form31& f = open();
    f.Command4_Click();
    EXPECT_TRUE(app.com1.programOpen());
    // The transfer opens its own port at 4800 baud, unlike the dispatch lines.
    EXPECT_EQ(app.com1.programSettings(), u"4800,n,8,1"_s);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_TRUE(f.Frame4->isEnabled());

    f.Timer1_Timer();  // builds mix 003
    EXPECT_EQ(f.Label2->text(), u"003"_s);
    EXPECT_EQ(app.com1.received(), QByteArray());
    f.Timer1_Timer();  // sends it
    EXPECT_EQ(app.com1.received(), message(3, "25-21-150 "));
    EXPECT_EQ(f.Label94[2]->text(), cp949::decode(message(3, "25-21-150 ")));

    reply("OK!");
    f.Timer1_Timer();  // acknowledged: 007 is built in the same tick
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    EXPECT_EQ(f.Label2->text(), u"007"_s);
    f.Timer1_Timer();
    EXPECT_EQ(app.com1.received(), message(7, "25-24-150 "));

    reply("OK!");
    f.Timer1_Timer();
    const QString done = u" PANEL로 자료 이동 완료.   PANEL로 자료 이동 완료.   PANEL로 자료 이동 완료.   "_s;
    EXPECT_EQ(f.Label94[2]->text(), done);
    EXPECT_EQ(f.Label94[3]->text(), done);
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Frame4->isEnabled());
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_TRUE(app.state.LinkA.PendingRequest.isEmpty());
    // A clean completion leaves no message file behind.
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\msg.dat"_s));
}

// After a sending, 29 silent ticks send nothing and the 30th resends the same frame. Only the
// fourth sending beeps, and by then RetryCount is 4.
TEST_F(MixTransferScreenTest, ResendsEvery30TicksWithTheErrorFromTheFourthSending)
{
    writeMix(1, u"25-21-150 "_s);
    Form31& f = open();
    startAndSendFirst(f);
    ASSERT_EQ(app.com1.received(), message(1, "25-21-150 "));
    for (int sending = 2; sending <= 4; ++sending) {
        // Beeps are counted per sending, so the clock's records are cleared before each one.
        app.clock.clearRecords();
        for (int i = 0; i < 29; ++i)
            f.Timer1_Timer();
        EXPECT_EQ(app.com1.received(), QByteArray());
        f.Timer1_Timer();
        EXPECT_EQ(app.com1.received(), message(1, "25-21-150 "));
        EXPECT_EQ(app.clock.beeps(), sending == 4 ? 1 : 0);
    }
    EXPECT_EQ(f.transfer().link().RetryCount, 4);
}

// Only a well-formed NO! is answered and causes a rebuild. Every other reply is discarded from the
// buffer while the design stays pending, and the cursor never moves past design 1.
TEST_F(MixTransferScreenTest, RepliesOtherThanOkAndNoAreDropped)
{
    writeMix(1, u"25-21-150 "_s);
    Form31& f = open();
    startAndSendFirst(f);
    app.com1.received();

    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray answer;  // what the screen sends back
        bool stillPending;  // the design waits for its reply
        bool notice;        // " PANEL COM  ERROR.  RESEND2 "
    };
    // Overwriting byte 5 with '0' makes this reply differ from a plain NO! frame; it is still
    // dropped, yet it raises the RESEND2 notice and a beep.
    QByteArray badNo = panel::frame("NO!");
    badNo[5] = '0';
    const Case cases[] = {
        {"status report", panel::frame("SCR" + QByteArray(36, ' ')), {}, true, false},
        {"event digit", panel::frame("OK5"), {}, true, false},
        {"reject with wrong check", badNo, {}, true, true},
        {"reject", panel::frame("NO!"), panel::frame("OK!"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.clock.clearRecords();
        app.com1.send(c.bytes);
        f.Timer1_Timer();
        EXPECT_TRUE(f.transfer().link().ReceiveBuffer.isEmpty());
        EXPECT_EQ(app.clock.beeps(), c.notice ? 1 : 0);
        if (c.notice)
            EXPECT_EQ(f.Label94[3]->text(), u" PANEL COM  ERROR.  RESEND2 "_s);
        if (c.stillPending) {
            EXPECT_EQ(app.com1.received(), c.answer);
            EXPECT_FALSE(f.transfer().link().PendingMessage.isEmpty());
        } else {
            // The same design is built at once and goes on the next tick.
            EXPECT_EQ(app.com1.received(), c.answer);
            f.Timer1_Timer();
            EXPECT_EQ(app.com1.received(), message(1, "25-21-150 "));
        }
        EXPECT_EQ(f.transfer().cursor(), 1);
    }
}

// With no designs, the first tick reaches the end, shows completion and closes the port.
TEST_F(MixTransferScreenTest, EmptyMixFileCompletesOnTheFirstTick)
{
    Form31& f = open();
    f.Command4_Click();
    f.Timer1_Timer();
    EXPECT_TRUE(f.Label94[2]->text().startsWith(u" PANEL로 자료 이동 완료."_s));
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_FALSE(f.Timer1->isActive());
}

// Target B switches the transfer to com2 and leaves panel A's link alone.
TEST_F(MixTransferScreenTest, PanelBUsesCom2)
{
    writeMix(1, u"25-21-150 "_s);
    app.state.TargetPanel = u"B"_s;
    Form31& f = open();
    EXPECT_EQ(f.windowTitle(), u"B판넬로 자료 이동"_s);
    f.Command4_Click();
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_TRUE(app.com2.programOpen());
    f.Timer1_Timer();
    f.Timer1_Timer();
    EXPECT_EQ(app.com2.received(), message(1, "25-21-150 "));
    EXPECT_TRUE(app.state.LinkA.PendingRequest.isEmpty());
}

// While the dispatch screen is open the transfer refuses to start: one information dialog, no open
// attempt on com1, and the timer stays off.
TEST_F(MixTransferScreenTest, RefusesWhileTheDispatchScreenHoldsThePorts)
{
    writeMix(1, u"25-21-150 "_s);
    app.state.dispatchOpen = true;
    Form31& f = open();
    f.Command4_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_EQ(app.dialogs.last().title, u"PORT 사용 중 메세지"_s);
    EXPECT_EQ(app.com1.opens(), 0);
    EXPECT_FALSE(f.Timer1->isActive());
}

// A port that fails to open is reported in a dialog naming COM1, and the timer does not start.
TEST_F(MixTransferScreenTest, APortThatDoesNotOpenIsReported)
{
    writeMix(1, u"25-21-150 "_s);
    app.com1.failOpens(err::PermissionDenied);
    Form31& f = open();
    f.Command4_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_TRUE(app.dialogs.last().text.contains(u"COM1"_s));
    EXPECT_FALSE(f.Timer1->isActive());
}

// Starting again mid-transfer clears the waiting message and any partial reply. The next tick
// builds design 001 again, not 002.
TEST_F(MixTransferScreenTest, NewStartDropsTheWaitingMessageAndBuffer)
{
    writeMix(1, u"25-21-150 "_s);
    writeMix(2, u"25-24-150 "_s);
    Form31& f = open();
    startAndSendFirst(f);
    reply("OK!");
    f.Timer1_Timer();
    f.transfer().link().ReceiveBuffer = "\x02OK";
    f.Command4_Click();
    EXPECT_TRUE(f.transfer().link().PendingMessage.isEmpty());
    EXPECT_TRUE(f.transfer().link().ReceiveBuffer.isEmpty());
    app.com1.received();
    f.Timer1_Timer();
    EXPECT_EQ(f.Label2->text(), u"001"_s);
}

// Design 2's seventh field, 99999, would need six digits once multiplied by ten, so it is left
// out. The run ends after design 1's OK! with a "미완료." notice naming 002 and a critical dialog,
// not the completion text.
TEST_F(MixTransferScreenTest, DesignThatDoesNotFitIsNamedAndCompletionIsNotClaimed)
{
    writeMix(1, u"25-21-150 "_s);
    QString big = Amounts;
    big.replace(30, 5, u"99999"_s);  // C2 x 10 needs six digits
    writeMix(2, u"25-24-150 "_s, big);
    Form31& f = open();
    startAndSendFirst(f);
    app.com1.received();
    reply("OK!");
    f.Timer1_Timer();  // mix 002 is left out: the end is reached
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    EXPECT_NE(f.Label94[2]->text(), MixTransfer::completionText());
    EXPECT_TRUE(f.Label94[2]->text().contains(u"미완료."_s));
    EXPECT_TRUE(f.Label94[2]->text().contains(u"002"_s));
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_TRUE(app.dialogs.last().text.contains(u"002"_s));
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_FALSE(f.Timer1->isActive());
}

// Each opening starts from the screen as designed, whatever the last one left.
TEST_F(MixTransferScreenTest, ReopeningStartsAfresh)
{
    // Test mode and a finished run leave the labels changed. Closing with Command99 must release
    // com1, and the next opening must reset titles, labels, Label2 and the combo.
    Form31& f = open();
    f.mnutestyes_Click();
    f.Command4_Click();
    f.Timer1_Timer();  // an empty file completes at once
    ASSERT_NE(f.Label94[2]->text(), u" "_s);
    f.Command99_Click();
    EXPECT_FALSE(app.com1.programOpen());

    // A target other than A or B gives titles with no panel letter.
    app.state.TargetPanel = u"X"_s;
    open();
    EXPECT_EQ(f.windowTitle(), u"판넬로 자료 이동"_s);
    EXPECT_EQ(f.Frame2->title(), u"판넬로 자료 이동 내역"_s);
    EXPECT_EQ(f.Frame4->title(), u"판넬로 자료 이동"_s);
    EXPECT_EQ(f.Label94[2]->text(), u" "_s);
    EXPECT_EQ(f.Label94[3]->text(), u" "_s);
    EXPECT_EQ(f.Label2->text(), u"999"_s);
    EXPECT_EQ(f.Combo1->count(), 0);
    EXPECT_FALSE(f.Combo1->isVisibleTo(&f));
}

// Closing the program during a transfer stops it and lets the port go.
TEST_F(MixTransferScreenTest, ProgramEndStopsTheTransfer)
{
    writeMix(1, u"25-21-150 "_s);
    Form31& f = open();
    f.Command4_Click();
    f.Timer1_Timer();
    app.screens.unloadAll();
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(app.com1.programOpen());
}

// In test mode the combo offers OK! and NO!. Choosing one places its frame in the transfer's own
// receive buffer, never in panel A's dispatch buffer. The combo is hidden again once the transfer
// completes, and Command99 unloads the form.
TEST_F(MixTransferScreenTest, TestModeRepliesGoToItsOwnBuffer)
{
    writeMix(1, u"25-21-150 "_s);
    Form31& f = open();
    f.mnutestyes_Click();
    ASSERT_EQ(f.Combo1->count(), 2);
    EXPECT_EQ(f.Combo1->itemText(0), u"OK!"_s);
    EXPECT_EQ(f.Combo1->itemText(1), u"NO!"_s);
    EXPECT_TRUE(f.Combo1->isVisibleTo(&f));
    startAndSendFirst(f);
    f.Combo1->setCurrentIndex(0);
    f.Combo1_Click();
    EXPECT_EQ(f.transfer().link().ReceiveBuffer, panel::frame("OK!"));
    EXPECT_TRUE(app.state.LinkA.ReceiveBuffer.isEmpty());
    f.Timer1_Timer();  // acknowledged; the end of the file completes the transfer
    f.Timer1_Timer();
    EXPECT_FALSE(f.Combo1->isVisibleTo(&f));
    EXPECT_TRUE(f.Label94[3]->text().startsWith(u" PANEL로 자료 이동 완료."_s));

    f.Command99_Click();
    EXPECT_FALSE(f.isLoaded());
}
