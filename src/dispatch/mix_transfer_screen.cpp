/*
 * Form31 is the screen that drives a MixTransfer. Form_Load resets the transfer and lists the
 * designs. Command4 opens the chosen panel's port and starts the transfer along with the 100 ms
 * Timer1. Each timer tick advances the transfer until it reports Complete or Incomplete, and then
 * the screen winds down. View adapts the transfer's display calls to the form's labels, and the
 * TEST menu lets a combo box stand in for the panel's reply.
 */
#include "dispatch/mix_transfer_screen.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/foundation_widgets_ui.h"
#include "platform/controls_ui.h"
#include "platform/file_error.h"
#include "platform/serial_port.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor Red(255, 0, 0);
const QColor LightGreen(128, 255, 128);
}  // namespace

// The transfer's Line values are used directly as Label94 indices: Transmit is 2 and Receive is 3.
// These are the two status labels that have filled backgrounds; indices 0 and 1 are only captions.
class Form31::View : public MixTransferView {
public:
    explicit View(Form31& form) : form_(form) { }
    void setLineText(Line line, const QString& text) override
    {
        QLabel* l = form_.Label94[line];
        l->setText(text);
        l->repaint();
    }
    void setLineAlert(Line line, bool red) override
    {
        QLabel* l = form_.Label94[line];
        setBackColor(l, red ? Red : LightGreen);
        l->repaint();
    }
    void showMixNo(const QString& number) override { form_.Label2->setText(number); }

private:
    Form31& form_;
};

// transfer_ is given *view_, so view_ must already exist when transfer_ is built. The header
// declares view_ before transfer_ to guarantee this. View only reaches the labels when the
// transfer calls it, which happens after buildUi has made them.
Form31::Form31(AppContext& ctx)
    : Screen(ctx.screens, ctx.dialogs), ctx_(ctx), view_(std::make_unique<View>(*this)),
      transfer_(ctx.state, ctx.paths, ctx.clock, *view_)
{
    setObjectName(u"Form31"_s);
    setWindowTitle(u"판넬로 자료 이동"_s);
    buildUi();
}

Form31::~Form31() = default;

void Form31::buildUi()
{
    resize(820, 560);

    menuBar = addMenuBar(this);
    QMenu* test = makeMenu(menuBar, u"mnutest"_s, u"    TEST    "_s);
    mnutest = test->menuAction();
    mnutestyes = makeAction(test, u"mnutestyes"_s, u"TEST 허락"_s, QKeySequence(u"Ctrl+Y"_s));
    on(mnutestyes, &QAction::triggered, &Form31::mnutestyes_Click);
    mnutestno = makeAction(test, u"mnutestno"_s, u"TEST 취소"_s, QKeySequence(u"Ctrl+N"_s));
    on(mnutestno, &QAction::triggered, &Form31::mnutestno_Click);

    Label99 = placed(new QLabel(this), u"Label99"_s, {10, 28, 600, 28});

    Frame2 = placed(new QGroupBox(u"판넬로 자료 이동 내역"_s, this), u"Frame2"_s, {5, 60, 810, 490});
    Label5 = makeLabel(
        Frame2, u"Label5"_s,
        u"번호 제품명... 골 호.. 슬  표 공기량 혼  혼화제(시멘트)명.. 비고1.................... "_s,
        {8, 20, 790, 20});
    List1 = placed(new QListWidget(Frame2), u"List1"_s, {8, 42, 790, 280});

    Command4 = placed(new QPushButton(u"이        동"_s, Frame2), u"Command4"_s, {600, 330, 190, 36});
    on(Command4, &QPushButton::clicked, &Form31::Command4_Click);
    Command99 = placed(new QPushButton(u"종        료"_s, Frame2), u"Command99"_s, {600, 372, 190, 36});
    on(Command99, &QPushButton::clicked, &Form31::Command99_Click);
    Combo1 = placed(new QComboBox(Frame2), u"Combo1"_s, {600, 416, 190, 24});
    Combo1->hide();
    on(Combo1, &QComboBox::activated, &Form31::Combo1_Click);

    Frame4 = placed(new QGroupBox(u"판넬로 자료 이동"_s, Frame2), u"Frame4"_s, {8, 330, 580, 150});
    Frame4->setEnabled(false);
    Label1 = placed(new QLabel(u"현재 이동중 번호"_s, Frame4), u"Label1"_s, {10, 22, 120, 22});
    Label2 = placed(new QLabel(u"999"_s, Frame4), u"Label2"_s, {136, 22, 40, 22});
    static const QString captions[2] = {u"송  신"_s, u"수  신"_s};
    // Indices 0 and 1 get the captions at x 10, and indices 2 and 3 get the status lines at x 64
    // on the same rows. For example, i = 3 gives y = 56 + (3 - 2) * 40 = 96, the same row as
    // caption 1.
    for (int i = 0; i < 4; ++i) {
        Label94[i] = new QLabel(i < 2 ? captions[i] : u" "_s, Frame4);
        Label94[i]->setObjectName(u"Label94_"_s + QString::number(i));
        if (i < 2) {
            Label94[i]->setGeometry(10, 56 + i * 40, 50, 30);
        } else {
            Label94[i]->setGeometry(64, 56 + (i - 2) * 40, 506, 30);
            Label94[i]->setAutoFillBackground(true);
            setBackColor(Label94[i], LightGreen);
        }
    }

    // At a 100 ms interval, ResendPeriod's 30 ticks come to 3 seconds.
    Timer1 = makeTimer(this, u"Timer1"_s, 100);
    on(Timer1, &QTimer::timeout, &Form31::Timer1_Timer);
}

void Form31::Form_Load()
{
    transfer_.reset();
    // Each opening starts from the screen as designed: captions for no panel,
    // blank status lines, no test replies.
    const QString& target = ctx_.state.TargetPanel;
    // Any TargetPanel other than "A" or "B" leaves the prefix empty, so the titles show the bare
    // caption.
    const QString panel = target == u"A"_s || target == u"B"_s ? target : QString();
    setWindowTitle(panel + u"판넬로 자료 이동"_s);
    Frame2->setTitle(panel + u"판넬로 자료 이동 내역"_s);
    Frame4->setTitle(panel + u"판넬로 자료 이동"_s);
    Label99->setText(datafiles::loadHeadTitle(ctx_.paths, ctx_.state));
    Label99->repaint();

    List1->clear();
    Label2->setText(u"999"_s);
    for (int i = 2; i < 4; ++i) {
        Label94[i]->setText(u" "_s);
        setBackColor(Label94[i], LightGreen);
    }
    Frame4->setEnabled(false);
    Combo1->clear();
    Combo1->hide();
    List1->addItems(MixTransfer::designList(ctx_.paths, ctx_.state));
}

void Form31::Form_Activate() { Command99->setFocus(); }

void Form31::Form_Click()
{
    ctx_.clock.beep();
    ctx_.clock.busyWait(0.5);
}

void Form31::Command4_Click()
{
    // While the dispatch screen is open it holds both panel ports and runs
    // its own link on them.
    if (ctx_.state.dispatchOpen) {
        dialogs().messageBox(u"출하 지시 업무가 판넬 PORT를 사용 중 입니다. "_s + CR2
                                 + u"출하 지시 업무를 종료한 후 이동하시기 바랍니다."_s + CR2,
                             mb::Information, u"PORT 사용 중 메세지"_s);
        return;
    }
    Label94[2]->setText({});
    Label94[2]->repaint();
    Label94[3]->setText({});
    Label94[3]->repaint();

    // Panel "B" uses port 2 and anything else uses port 1. For example, "A" or an empty target
    // both give COM1.
    const int number = ctx_.state.TargetPanel == u"B"_s ? 2 : 1;
    // A port object already held for the same number is kept. Otherwise it is replaced by the one
    // ctx_.serialPorts gives for that number.
    if (!port_ || port_->commPort() != number)
        port_ = ctx_.serialPorts(number);
    // Settings are applied only to a closed port; an open port is used as it stands. If opening
    // fails, the error is shown and neither the transfer nor the timer starts.
    if (!port_->portOpen()) {
        try {
            port_->setCommPort(number);
            port_->setSettings(u"4800,n,8,1"_s);
            port_->setInputLen(0);
            port_->setPortOpen(true);
        } catch (const AppError& e) {
            dialogs().messageBox(e.description() + u"  "_s + NumberText(e.number()) + CR2 + u"COM"_s
                                     + QString::number(number) + u" PORT를 열 수 없습니다."_s + CR2,
                                 mb::Information, u"PORT 사용 중 메세지"_s);
            return;
        }
    }
    // The transfer gets a raw pointer while port_ keeps ownership. For this reason, Form_Unload
    // stops the transfer before it lets the port go.
    transfer_.start(port_.get());
    Timer1->start();
    Frame4->setEnabled(true);
}

void Form31::Timer1_Timer()
{
    // Two ticks never run interleaved (a message box runs its own event loop).
    if (inTick_)
        return;
    MixTransfer::Outcome outcome = MixTransfer::Outcome::Running;
    {
        inTick_ = true;
        // Done clears inTick_ whenever this block is left, including by the return in the catch
        // and by any other exception.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{inTick_};
        try {
            outcome = transfer_.tick();
        } catch (const AppError& e) {
            // The timer stays on: the next tick starts afresh.
            if (e.number() != err::FileNotFound)
                dialogs().messageBox(errorReportText(e.number(), e.description()), mb::Information,
                                     errorReportTitle());
            return;
        }
    }
    // Once the transfer ends, the test combo is hidden, the frame is disabled and the timer stops.
    // Only Incomplete shows a box, which lists the skipped mix numbers, for example "003, 017".
    if (outcome == MixTransfer::Outcome::Running)
        return;
    Combo1->hide();
    Frame4->setEnabled(false);
    Timer1->stop();
    if (outcome == MixTransfer::Outcome::Incomplete) {
        dialogs().messageBox(u"배합량이 다섯 자리를 넘는 배합은 이동하지 못했습니다. "_s + CR2
                                 + u"배합 번호 : "_s + transfer_.skipped().join(u", "_s) + CR2
                                 + u"배합 자료를 확인하시기 바랍니다."_s + CR2,
                             mb::Critical, u"자료 이동 불가 메세지"_s);
    }
}

void Form31::Command99_Click() { Unload(); }

// Closing stops a transfer in progress and lets the port go, whichever way
// the screen is closed.
void Form31::Form_Unload()
{
    // The timer is stopped first so that no tick can run against a port while it is being closed.
    Timer1->stop();
    transfer_.stop();
    if (port_ && port_->portOpen())
        port_->setPortOpen(false);
    // Dropping the port means the next Command4 fetches one again from ctx_.serialPorts.
    port_.reset();
}

void Form31::mnutestyes_Click()
{
    Combo1->clear();
    Combo1->addItems({u"OK!"_s, u"NO!"_s});
    // With no item selected, nothing stands as a reply until the user picks OK! or NO!.
    Combo1->setCurrentIndex(-1);
    Combo1->show();
}

void Form31::mnutestno_Click() { Combo1->hide(); }

void Form31::Combo1_Click()
{
    // The guard ignores activation while nothing is selected. placeReply puts the framed code into
    // the receive buffer, where the next tick reads it.
    if (Combo1->currentIndex() >= 0)
        transfer_.placeReply(Combo1->currentText());
}
