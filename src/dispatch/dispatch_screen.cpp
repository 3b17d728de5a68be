// Form1 "출하 지시 업무": the controls of the two panel queues, the date
// confirmation and the pick lists, and what the clerk's clicks call of the
// reservation, the queue rules and the link engine, which does the work.
#include "dispatch/dispatch_screen.h"

#include "dispatch/link_engine.h"
#include "dispatch/order_counters.h"
#include "dispatch/panel_frame.h"
#include "dispatch/queue_actions.h"
#include "dispatch/reservation.h"
#include "dispatch/test_simulator.h"
#include "foundation/data_files.h"
#include "foundation/folder_prompts.h"
#include "foundation/formatting.h"
#include "foundation/foundation_widgets_ui.h"
#include "platform/controls_ui.h"
#include "platform/cp949.h"
#include "platform/screen_registry_ui.h"
#include "platform/serial_port.h"
#include "slips/slip_printer.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Red marks the selected row number, a status cell held for checking and an alerted status line.
// Light green is a status line's normal background, and cyan fills the headings.
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Cyan(0, 255, 255);
const QColor LightGreen(128, 255, 128);

// A message text of sentences, each followed by two carriage returns.
QString sentences(const QStringList& parts)
{
    // For example, {"a", "b"} becomes "a" CR2 "b" CR2, with a break after the last sentence too.
    QString text;
    for (const QString& p : parts)
        text += p + CR2;
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// One panel's queue: its controls (pointers into the screen's arrays) and model.
struct Form1::PanelUi {
    ::Panel id;
    // Every array and widget member is a reference into Form1's own members. Assigning through a
    // PanelUi (as buildPanel does) therefore fills the screen's named controls.
    QChar letter;  // 'A' or 'B'
    DispatchQueue& queue;
    // This starts null in the constructor. buildUi sets it before buildPanel runs.
    QGroupBox* frame;
    std::array<ClickLabel*, 6>& rowNo;
    std::array<QLabel*, 6>& orderLine;
    std::array<QLabel*, 6>& customer;
    std::array<QLabel*, 6>& site;
    std::array<QLabel*, 7>& mix;
    std::array<QLabel*, 6>& product;
    std::array<QLabel*, 6>& shipped;
    std::array<QLabel*, 6>& load;
    std::array<QLabel*, 6>& truck;
    std::array<QLabel*, 6>& status;
    QComboBox*& scheduleList;
    QComboBox*& volumeList;
    QComboBox*& truckList;
    TextBox*& mixBox;
    std::array<QLabel*, 2>& picked;
    QPushButton*& reserveButton;
    QPushButton*& deleteButton;
    QPushButton*& moveButton;
    QPushButton*& cancelButton;
    std::array<QLabel*, 4>& lines;
    QComboBox*& testCombo;
    int number;  // 1 = A, 2 = B (column label numbers 1x / 2x)
};

// ---------------------------------------------------------------------------
// What the link engine shows on the screen.
class Form1::View : public LinkView {
public:
    // Receives the link engine's calls and forwards them to the panel's controls through
    // `Form1::ui`.
    explicit View(Form1& form) : form_(form) { }

    void setStatusText(::Panel panel, StatusLine line, const QString& text) override
    {
        // The line's enum value indexes `lines` directly. repaint draws at once instead of waiting
        // for the event loop to come round.
        QLabel* label = form_.ui(panel).lines[static_cast<int>(line)];
        label->setText(text);
        label->repaint();
    }
    void setStatusAlert(::Panel panel, StatusLine line, bool red) override
    {
        QLabel* label = form_.ui(panel).lines[static_cast<int>(line)];
        setBackColor(label, red ? Red : LightGreen);
        label->repaint();
    }
    void queueChanged(::Panel panel) override
    {
        PanelUi& p = form_.ui(panel);
        // Rows are redrawn first; only the selection paint depends on the row number.
        form_.showQueue(p);
        // A cleared selection turns every row number white; otherwise the red
        // cell stays where it is, as the selection does when rows shift.
        if (p.queue.SelectedRow == 0)
            form_.paintSelection(p, 0);
    }
    void showDayTotals(const DayTotalsText& totals) override
    {
        // Only Label1 slots 0, 1, 3 and 5 carry figures. Slots 2 and 4 are the fixed captions set
        // in buildUi.
        form_.Label1[0]->setText(totals.PanelA);
        form_.Label1[1]->setText(totals.PanelB);
        form_.Label1[3]->setText(totals.Loads);
        form_.Label1[5]->setText(totals.Volume);
    }
    void lineLost(::Panel panel) override
    {
        // One box at a time per line: a line lost again while its box shows (a
        // flapping line) opens no other, the red port notice being the lasting
        // sign; the other line's loss has its own box.
        bool& due = lossBoxDue_[panelIndex(panel)];
        // While the flag is set, a repeated loss on this line posts nothing.
        if (due)
            return;
        due = true;
        // Shown from the event loop, not inside Timer1's tick: a timer does not
        // fire again under a box opened by its own handler, and the other
        // panel's link must go on while this one is open.
        form_.postMessageBox(LinkEngine::lineLostText(panel), mb::Information, LinkEngine::lineLostTitle(),
                             [&due](int) { due = false; });
    }
    void tell(const QString& text, const QString& title) override
    {
        // Posted rather than shown in place, so the engine's tick is not blocked by the box.
        form_.postMessageBox(text, mb::Information, title);
    }

private:
    Form1& form_;
    std::array<bool, 2> lossBoxDue_{};  // per panel (A, B): its loss box is posted or showing
};

// Any panel other than A is treated as B.
Form1::PanelUi& Form1::ui(::Panel panel) { return panel == ::Panel::A ? *a_ : *b_; }

Form1::Form1(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"출하 지시 업무"_s);
    // The aggregate binds its references to the still-empty label, combo and button members.
    // buildPanel then creates the widgets through those references. The trailing 1 or 2 picks the
    // object names "Label1x" or "Label2x".
    a_ = std::make_unique<PanelUi>(PanelUi{
        ::Panel::A, u'A',      ctx.state.QueueA, nullptr,   Label10,   Label11, Label111, Label12, Label13,
        Label14,    Label15,   Label16,          Label17,   Label18,   Combo11, Combo16,  Combo17, Text12,
        Label19,    Command11, Command12,        Command13, Command14, Label94, Combo1,   1});
    b_ = std::make_unique<PanelUi>(PanelUi{
        ::Panel::B, u'B',      ctx.state.QueueB, nullptr,   Label20,   Label21, Label211, Label22, Label23,
        Label24,    Label25,   Label26,          Label27,   Label28,   Combo21, Combo26,  Combo27, Text22,
        Label29,    Command21, Command22,        Command23, Command24, Label95, Combo2,   2});
    // The order matters: a_ and b_ must exist before buildUi writes through them. The View must
    // exist before the engine, which keeps a reference to it.
    buildUi();
    view_ = std::make_unique<View>(*this);
    engine_ = std::make_unique<LinkEngine>(ctx.state, ctx.paths, ctx.dialogs, ctx.clock, *view_);
}

Form1::~Form1()
{
    // The guard covers a screen whose engine was never made.
    if (engine_)
        engine_->closePorts();
}

// ---------------------------------------------------------------------------
// Layout

namespace {

// For example, ("Label1", 3) gives "Label1_3".
QString indexed(const QString& name, int i) { return name + u'_' + QString::number(i); }

}  // namespace

void Form1::buildUi()
{
    resize(1000, 720);

    buildMenus();

    Label99 = makeLabel(this, u"Label99"_s, {}, QRect(10, 28, 560, 28));
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    Label99->setFont(big);

    // Date boxes.
    Label98[11] = makeLabel(this, u"Label98_11"_s, u"출하 일자"_s, QRect(580, 32, 64, 22));
    // The year box takes 4 characters and the month and day boxes take 2 each. Each box moves
    // focus on when full.
    static const int widths[3] = {48, 28, 28};
    static const QString units[3] = {u"년"_s, u"월"_s, u"일"_s};
    int x = 646;
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new TextBox(this);
        Text1[i]->setObjectName(indexed(u"Text1"_s, i));
        Text1[i]->setMaxWidth(i == 0 ? 4 : 2);
        Text1[i]->setMovesOnWhenFull(true);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setGeometry(x, 30, widths[i], 24);
        on(Text1[i], &TextBox::clicked, [this, i] { Text1_Click(i); });
        onKeyUp(Text1[i], [this, i](int k) { Text1_KeyUp(i, k); });
        x += widths[i] + 2;
        // Unit captions go into Label98 slots 10, 9 and 8, one after each box. x then advances
        // past the 18-pixel caption plus gaps.
        Label98[10 - i] = makeLabel(this, indexed(u"Label98"_s, 10 - i), units[i], QRect(x, 32, 18, 22));
        x += 20;
    }
    // The confirm button sits right after the last unit caption, at wherever x has ended up.
    Command95 = placed(new QPushButton(u"확 인"_s, this), u"Command95"_s, {x + 4, 28, 60, 28});
    on(Command95, &QPushButton::clicked, &Form1::Command95_Click);
    Label98[0] = makeLabel(this, u"Label98_0"_s, {}, QRect(x + 70, 32, 90, 22));

    Frame1 = placed(new QGroupBox(u"A판넬 작업 현황(COM1 PORT)"_s, this), u"Frame1"_s, {5, 62, 990, 280});
    Frame2 = placed(new QGroupBox(u"B판넬 작업 현황(COM2 PORT)"_s, this), u"Frame2"_s, {5, 346, 990, 280});
    a_->frame = Frame1;
    b_->frame = Frame2;
    buildPanel(*a_, Frame1);
    buildPanel(*b_, Frame2);

    // Day totals.
    Frame3 = placed(new QGroupBox(this), u"Frame3"_s, {5, 630, 700, 80});
    // Placeholder texts are shown until showDayTotals replaces the figures in slots 0, 1, 3 and 5.
    static const QString totalsCaption[6]
        = {u"000 0000.00"_s, u"000 0000.00"_s, u"총출하차량"_s, u"000"_s, u"총출하량"_s, u"0000.00"_s};
    makeLabel(Frame3, u"LabelTotalsA"_s, u"A판넬"_s, QRect(10, 14, 50, 20));
    makeLabel(Frame3, u"LabelTotalsB"_s, u"B판넬"_s, QRect(10, 44, 50, 20));
    static const QRect totalsGeom[6]
        = {QRect(62, 14, 110, 20), QRect(62, 44, 110, 20), QRect(200, 14, 90, 20),
           QRect(300, 14, 50, 20), QRect(200, 44, 90, 20), QRect(300, 44, 80, 20)};
    for (int i = 0; i < 6; ++i)
        Label1[i] = makeLabel(Frame3, indexed(u"Label1"_s, i), totalsCaption[i], totalsGeom[i]);

    Label96 = makeLabel(this, u"Label96"_s, {}, QRect(720, 640, 100, 22));
    Label97 = makeLabel(this, u"Label97"_s, {}, QRect(720, 666, 100, 22));
    Command99 = placed(new QPushButton(u"종   료"_s, this), u"Command99"_s, {860, 640, 120, 50});
    on(Command99, &QPushButton::clicked, &Form1::Command99_Click);

    // Timer1 drives the link tick every 100 ms and Timer98 the clock labels every second. Timer99
    // fills the volume and truck lists, then stops itself.
    Timer1 = makeTimer(this, u"Timer1"_s, 100);
    on(Timer1, &QTimer::timeout, &Form1::Timer1_Timer);
    Timer98 = makeTimer(this, u"Timer98"_s, 1000);
    on(Timer98, &QTimer::timeout, &Form1::Timer98_Timer);
    Timer99 = makeTimer(this, u"Timer99"_s, 1);
    on(Timer99, &QTimer::timeout, &Form1::timer99_Timer);
}

namespace {

// A column heading keeps its black text while the panel frame is disabled
// (before a day is confirmed): the disabled grey is unreadable on cyan.
void keepHeadingReadable(QWidget* cell)
{
    // The Active colours are copied into the Disabled group, so a disabled frame leaves the text
    // as it is.
    QPalette palette = cell->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    cell->setPalette(palette);
}

}  // namespace

void Form1::buildPanel(PanelUi& p, QGroupBox* frame)
{
    // For example, panel 1 and column 3 give "Label13"; panel 2 and column 8 give "Label28".
    const QString n = QString::number(p.number);
    auto name = [&](int column) { return u"Label"_s + n + QString::number(column); };

    // Columns: heading, width in pixels.
    struct Column {
        std::array<QLabel*, 6>* cells;
        QString name;
        QString heading;
        int width;
    };
    // Columns are laid out left to right in this order. The mix column has no cell array here
    // because p.mix holds 7 labels rather than 6. Its cells go to p.mix in the else branch below.
    const Column columns[] = {
        {&p.orderLine, name(1), u"예정"_s, 34},
        {&p.customer, u"Label"_s + n + u"11"_s, u"거  래  처  명.........."_s, 200},
        {&p.site, name(2), u"납  품  처  명.........."_s, 200},
        {nullptr, name(3), u"배합"_s, 40},
        {&p.product, name(4), u"제품 규격"_s, 90},
        {&p.shipped, name(5), u"출하량"_s, 66},
        {&p.load, name(6), u"적재량"_s, 56},
        {&p.truck, name(7), u"차량"_s, 40},
        {&p.status, name(8), u"작업"_s, 44},
    };
    const int rowHeight = 22;
    const int top = 20;

    // Row-number cells: the only cells that take clicks.
    for (int i = 0; i <= 5; ++i) {
        // Row 0 is the heading "No". Rows 1-5 show the numbers "01" to "05".
        auto* cell = new ClickLabel(frame);
        cell->setObjectName(indexed(name(0), i));
        cell->setText(i == 0 ? u"No"_s : ZeroPad(i, 2));
        cell->setAlignment(Qt::AlignCenter);
        cell->setGeometry(8, top + i * rowHeight, 30, rowHeight - 2);
        cell->setAutoFillBackground(true);
        setBackColor(cell, i == 0 ? Cyan : White);
        if (i == 0)
            keepHeadingReadable(cell);
        p.rowNo[i] = cell;
        // The heading (0) takes clicks too; it selects nothing.
        if (p.letter == u'A')
            on(cell, &ClickLabel::clicked, [this, i] { Label10_Click(i); });
        else
            on(cell, &ClickLabel::clicked, [this, i] { Label20_Click(i); });
    }
    // x starts at 40, just past the 30-pixel row-number column at x 8 plus a gap.
    int x = 40;
    for (const Column& c : columns) {
        for (int i = 0; i <= 5; ++i) {
            QLabel* cell = makeLabel(frame, indexed(c.name, i), i == 0 ? c.heading : QString(),
                                     QRect(x, top + i * rowHeight, c.width, rowHeight - 2));
            cell->setFrameShape(QFrame::Box);
            if (i == 0) {
                cell->setAutoFillBackground(true);
                setBackColor(cell, Cyan);
                keepHeadingReadable(cell);
            }
            if (c.cells)
                (*c.cells)[i] = cell;
            else
                p.mix[i] = cell;
        }
        x += c.width + 2;
    }

    // Entry controls under the queue.
    const int entryTop = top + 6 * rowHeight + 8;
    p.scheduleList = placed(new QComboBox(frame), u"Combo"_s + n + u"1"_s, {8, entryTop, 470, 24});
    p.volumeList = placed(new QComboBox(frame), u"Combo"_s + n + u"6"_s, {484, entryTop, 70, 24});
    p.truckList = placed(new QComboBox(frame), u"Combo"_s + n + u"7"_s, {560, entryTop, 64, 24});
    // The seventh mix label is the caption beside the mix entry box, not a queue cell.
    p.mix[6] = makeLabel(frame, indexed(name(3), 6), u"배합"_s, QRect(632, entryTop + 2, 34, 20));
    p.mixBox = new TextBox(frame);
    p.mixBox->setObjectName(u"Text"_s + n + u"2"_s);
    p.mixBox->setMaxWidth(3);
    p.mixBox->setGeometry(668, entryTop, 40, 24);
    for (int i = 0; i < 2; ++i) {
        // These labels show the planned and shipped volumes of the picked order line. Their texts
        // here are only captions until pickScheduleLine fills them.
        p.picked[i]
            = makeLabel(frame, indexed(u"Label"_s + n + u"9"_s, i), i == 0 ? u"예정량"_s : u"출하량"_s,
                        QRect(8 + i * 150, entryTop + 30, 140, 20));
    }
    // Only panel A's shipped label gets a tooltip.
    if (p.letter == u'A')
        p.picked[1]->setToolTip(u"직전까지의 출하(예약포함)"_s);

    struct ButtonSpec {
        QPushButton** button;
        QString name;
        QString caption;
        QString tip;
    };
    const ButtonSpec buttons[] = {
        {&p.reserveButton, u"Command"_s + n + u"1"_s, u"입력"_s, u"선택한 내역을 예약함"_s},
        {&p.deleteButton, u"Command"_s + n + u"2"_s, u"삭  제"_s, u"No 선택후 삭제"_s},
        {&p.moveButton, u"Command"_s + n + u"3"_s, u"이  동"_s, u"No 선택후 맨뒤로 이동"_s},
        {&p.cancelButton, u"Command"_s + n + u"4"_s, u"취  소"_s, u"No 선택을 취소"_s},
    };
    // The four buttons are 62 pixels wide at a 66-pixel pitch from x 716: 716, 782, 848 and 914.
    int bx = 716;
    for (const ButtonSpec& s : buttons) {
        auto* b = new QPushButton(s.caption, frame);
        b->setObjectName(s.name);
        b->setToolTip(s.tip);
        b->setGeometry(bx, entryTop, 62, 26);
        *s.button = b;
        bx += 66;
    }

    // Status lines: captions, then the transmit and receive lines.
    p.lines[0] = makeLabel(frame, indexed(u"Label9"_s + QString::number(3 + p.number), 0), u"송  신"_s,
                           QRect(8, entryTop + 56, 44, 20));
    p.lines[1] = makeLabel(frame, indexed(u"Label9"_s + QString::number(3 + p.number), 1), u"수  신"_s,
                           QRect(8, entryTop + 80, 44, 20));
    for (int i = 2; i < 4; ++i) {
        p.lines[i] = makeLabel(frame, indexed(u"Label9"_s + QString::number(3 + p.number), i), {},
                               QRect(56, entryTop + 56 + (i - 2) * 24, 900, 20));
        p.lines[i]->setAutoFillBackground(true);
        setBackColor(p.lines[i], LightGreen);
    }

    // The test reply list stays hidden until the test menu shows it.
    p.testCombo = placed(new QComboBox(frame), u"Combo"_s + n, {484, entryTop + 28, 140, 24});
    p.testCombo->hide();

    if (p.letter == u'A') {
        // Each panel's signals go to its letter's slot pair, and each slot forwards to a shared
        // method with *a_ or *b_.
        on(p.scheduleList, &QComboBox::activated, &Form1::Combo11_Click);
        on(p.reserveButton, &QPushButton::clicked, &Form1::Command11_Click);
        on(p.deleteButton, &QPushButton::clicked, &Form1::Command12_Click);
        on(p.moveButton, &QPushButton::clicked, &Form1::Command13_Click);
        on(p.cancelButton, &QPushButton::clicked, &Form1::Command14_Click);
        on(p.testCombo, &QComboBox::activated, &Form1::Combo1_Click);
    } else {
        on(p.scheduleList, &QComboBox::activated, &Form1::Combo21_Click);
        on(p.reserveButton, &QPushButton::clicked, &Form1::Command21_Click);
        on(p.deleteButton, &QPushButton::clicked, &Form1::Command22_Click);
        on(p.moveButton, &QPushButton::clicked, &Form1::Command23_Click);
        on(p.cancelButton, &QPushButton::clicked, &Form1::Command24_Click);
        on(p.testCombo, &QComboBox::activated, &Form1::Combo2_Click);
    }
}

void Form1::buildMenus()
{
    menuBar = addMenuBar(this);
    QMenu* test = makeMenu(menuBar, u"mnutest"_s, u"    TEST    "_s);
    mnutest = test->menuAction();
    mnutestyes = makeAction(test, u"mnutestyes"_s, u"TEST 허락 "_s, QKeySequence(u"Ctrl+Y"_s));
    mnutestno = makeAction(test, u"mnutestno"_s, u"TEST 취소 "_s, QKeySequence(u"Ctrl+N"_s));
    QMenu* cha = makeMenu(menuBar, u"mnucha"_s, u"    동일 차량 확인  "_s);
    mnucha = cha->menuAction();
    mnuchayes = makeAction(cha, u"mnuchayes"_s, u"동일 차량 허락"_s);
    mnuchano = makeAction(cha, u"mnuchano"_s, u"동일 차량 불허 "_s);
    QMenu* ye = makeMenu(menuBar, u"mnuye"_s, u"    출하 예정 업무    "_s);
    mnuye = ye->menuAction();
    mnuyejeong = makeAction(ye, u"mnuyejeong"_s, u"출하 예정 업무"_s, QKeySequence(u"Ctrl+A"_s));
    QMenu* dis = makeMenu(menuBar, u"mnudis"_s, u"    출하 확인    "_s);
    mnudis = dis->menuAction();
    mnudisplay = makeAction(dis, u"mnudisplay"_s, u"출하 내역 확인"_s, QKeySequence(u"Ctrl+D"_s));
    QMenu* name = makeMenu(menuBar, u"mnuname"_s, u"    출하자명    "_s);
    mnuname = name->menuAction();
    mnunameyes = makeAction(name, u"mnunameyes"_s, u"출하자명"_s);

    on(mnutestyes, &QAction::triggered, &Form1::mnutestyes_Click);
    on(mnutestno, &QAction::triggered, &Form1::mnutestno_Click);
    on(mnuchayes, &QAction::triggered, &Form1::mnuchayes_Click);
    on(mnuchano, &QAction::triggered, &Form1::mnuchano_Click);
    on(mnuyejeong, &QAction::triggered, &Form1::mnuyejeong_Click);
    on(mnudisplay, &QAction::triggered, &Form1::mnudisplay_Click);
    on(mnunameyes, &QAction::triggered, &Form1::mnunameyes_Click);
}

// ---------------------------------------------------------------------------
// Opening, activating, closing

void Form1::Form_Load()
{
    ProgramState& s = ctx_.state;
    // The engine is reset before anything is shown, so no earlier state reaches the new display.
    engine_->resetForScreenLoad();
    // "N" refuses a truck already queued until the menu allows it.
    SameTruckRule = u"N"_s;

    Label99->setText(datafiles::loadHeadTitle(ctx_.paths, s));
    Label99->repaint();

    presetTodayBoxes(ctx_.state, ctx_.clock, Text1);

    // The screen as designed: empty queues with white row numbers, nothing
    // picked, the panel frames and lists disabled until a day is confirmed.
    confirmedDay_.clear();
    Label98[0]->clear();
    // Both panels are brought back to the blank design state before restoreQueues writes anything
    // into them.
    for (PanelUi* p : {a_.get(), b_.get()}) {
        p->queue.clearAll();
        showQueue(*p);
        paintSelection(*p, 0);
        p->frame->setEnabled(false);
        for (QComboBox* c : {p->scheduleList, p->volumeList, p->truckList}) {
            c->clear();
            c->setEnabled(false);
        }
        p->mixBox->clear();
        p->picked[0]->setText(u"예정량"_s);
        p->picked[1]->setText(u"출하량"_s);
        p->lines[2]->clear();
        p->lines[3]->clear();
        p->testCombo->clear();
        p->testCombo->hide();
    }

    // Restoring comes after the blank state, so restored rows are drawn over it and can enable the
    // frames.
    restoreQueues();

    // Timer98_Timer is called directly so the date and time show at once rather than a second
    // later.
    Timer99->start();
    Timer98_Timer();
    Timer98->start();
    // A port that does not open is shown on its transmit line; the other
    // panel and the rest of the screen work on.
    engine_->openPorts(ctx_.serialPorts);
    s.dispatchOpen = true;
    Timer1->start();
    // The day totals come with the activation that follows: one read of the log.
}

// The loads the last run left queued stand again, and the clerk is told (from
// the event loop, so the link runs under the box). Their rows can be selected
// at once; new loads wait for a confirmed day as always.
void Form1::restoreQueues()
{
    const QueueStore::Restored restored = engine_->restoreQueues();
    // A missing file is silent. An unreadable one is reported but leaves the frames disabled.
    if (restored.state == QueueFileRead::State::Missing)
        return;
    QString text;
    if (restored.state == QueueFileRead::State::Unreadable) {
        text = sentences({u"이전 작업의 출하 지시 자료(queue.dat)를 읽을 수 없습니다. "_s,
                          u"판넬의 작업 현황을 확인하시기 바랍니다."_s});
    } else {
        // A file that holds no loads and no staged batches also shows nothing.
        if (restored.loadsA + restored.loadsB + restored.batches == 0)
            return;
        QStringList days;
        for (const QString& d : restored.days)
            days << d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2);
        QStringList parts{u"이전 작업의 출하 지시 자료를 다시 불러왔습니다. "_s};
        if (restored.loadsA + restored.loadsB > 0)
            parts << u"A판넬 "_s + QString::number(restored.loadsA) + u"건, B판넬 "_s
                    + QString::number(restored.loadsB) + u"건 (출하 일자 "_s + days.join(u", "_s) + u")"_s;
        if (restored.batches > 0)
            parts << u"저장하지 못한 배합 기록 "_s + QString::number(restored.batches)
                    + u"건은 디스크가 받는 대로 출하 일보에 기록합니다."_s;
        parts << u"판넬의 작업 현황을 확인하시기 바랍니다."_s;
        text = sentences(parts);
        // Only here, with something restored, are the frames enabled before any day is confirmed.
        for (PanelUi* p : {a_.get(), b_.get()}) {
            showQueue(*p);
            p->frame->setEnabled(true);
        }
    }
    postMessageBox(text, mb::Information, restoredTitle());
}

QString Form1::restoredTitle() { return u"작업 복구 메세지"_s; }

// Every activation refreshes from the log. The first one, right after Form_Load, gives the day
// totals.
void Form1::Form_Activate() { engine_->refreshFromLog(); }

void Form1::Command99_Click()
{
    // While any load is queued, the exit button refuses and the screen stays open.
    if (LoadsQueued(ctx_.state)) {
        dialogs().messageBox(sentences({u"작업 중 입니다."_s, u"작업 중에는 종료하실 수 없습니다."_s,
                                        u"통신에 장애를 줄 수 있으므로 즉시 확인 하십시요."_s}),
                             mb::Information, u"작업 중 종료 선택 불가 "_s);
        return;
    }
    Unload();
}

// The exit button, the close box and the end of the program all unload the
// screen: its timers stop and both serial lines are let go.
void Form1::Form_Unload()
{
    // The timers stop before the ports close, so no tick runs against a closed line.
    Timer1->stop();
    Timer98->stop();
    Timer99->stop();
    engine_->closePorts();
    engine_->queuesClosed();
    ctx_.state.dispatchOpen = false;
}

// ---------------------------------------------------------------------------
// Timers

void Form1::Timer1_Timer()
{
    // The engine traps and reports its own errors, and a tick never starts
    // inside another (a message box of a failed tick runs its own event loop).
    engine_->tick();
}

void Form1::Timer98_Timer()
{
    Label97->setText(ctx_.clock.timeText());
    Label96->setText(ctx_.clock.dateText());
}

void Form1::timer99_Timer()
{
    // The hourglass shows while both panels' volume and truck lists are refilled, and each list is
    // left with nothing picked.
    setHourglass(true);
    const QStringList volumes = LoadVolumes();
    const QStringList trucks = TruckNumbers(ctx_.state);
    for (PanelUi* p : {a_.get(), b_.get()}) {
        p->volumeList->clear();
        p->volumeList->addItems(volumes);
        p->volumeList->setCurrentIndex(-1);
        p->truckList->clear();
        p->truckList->addItems(trucks);
        p->truckList->setCurrentIndex(-1);
    }
    setHourglass(false);
    // The timer stops itself, so each start (Form_Load, Command95_Click) fills the lists once.
    Timer99->stop();
}

// ---------------------------------------------------------------------------
// Date boxes and confirmation

void Form1::Text1_Click(int index)
{
    // Clicking a date box empties it and re-enables the confirm button.
    Text1[index]->clear();
    Command95->setEnabled(true);
}

void Form1::Text1_KeyUp(int index, int keyCode) { dateKeyRule(index, keyCode); }

bool Form1::dateKeyRule(int index, int keyCode)
{
    // The return value is whether dateBoxKeyUp took the key. Focus moves to the confirm button
    // only then.
    if (!dateBoxKeyUp(ctx_.state, Text1, index, keyCode))
        return false;
    Command95->setFocus();
    return true;
}

void Form1::Command95_Click()
{
    // The lists are refilled, and the Enter rule is applied to all three boxes before the typed
    // day is read.
    Timer99->start();
    for (int i = 0; i < 3; ++i)
        dateKeyRule(i, key::Enter);
    const QString day = typedDay(Text1);
    if (!isValidDate8(day)) {
        dialogs().messageBox(
            sentences({u"출하 일자가 올바르지 않습니다. "_s, u"확인후 입력하여 주시기 바랍니다."_s,
                       u"즉시 확인 하시기 바랍니다."_s}),
            mb::Critical, u"일자 착오 메세지"_s);
        return;
    }
    ProgramState& s = ctx_.state;
    // WorkDate is set as soon as the day is valid, even when it turns out to have no order lines.
    s.WorkDate = day;

    const OrderLineList lines = ListOrderLines(ctx_.paths, s, day);
    const QStringList& items = lines.Items;
    const int count = lines.Count;
    // confirmedDay_ is the day later picks and reservations read their order lines from.
    confirmedDay_ = day;
    Label98[0]->setText(u"예정 ="_s + NumberText(count));
    for (PanelUi* p : {a_.get(), b_.get()}) {
        p->scheduleList->clear();
        p->scheduleList->addItems(items);
        p->scheduleList->setCurrentIndex(-1);
    }
    // On an empty day the lists are cleared, but frames enabled by an earlier confirmation or
    // restore stay enabled.
    if (count == 0) {
        dialogs().messageBox(u"예정 내역이 없습니다. "_s + CR2 + u"예정 내역을 확인하시기 바랍니다."_s + CR2,
                             mb::Critical, u"예정 내역 없음 메세지"_s);
        return;
    }
    for (PanelUi* p : {a_.get(), b_.get()}) {
        p->frame->setEnabled(true);
        for (QComboBox* c : {p->scheduleList, p->volumeList, p->truckList})
            c->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------
// Picking and reserving

void Form1::Combo11_Click() { pickScheduleLine(*a_); }
void Form1::Combo21_Click() { pickScheduleLine(*b_); }
void Form1::Command11_Click() { reserve(*a_); }
void Form1::Command21_Click() { reserve(*b_); }

namespace {
// An empty string means nothing is picked in that list.
QString picked(const QComboBox* list) { return list->currentIndex() < 0 ? QString() : list->currentText(); }
}  // namespace

void Form1::pickScheduleLine(PanelUi& p)
{
    if (p.scheduleList->currentIndex() < 0)
        return;
    // The order line number is the first two characters of the picked item, for example "03" from
    // "03 ...".
    PickedScheduleNo = p.scheduleList->currentText().left(2);
    const ScheduleRecord r = ReadOrderLine(ctx_.paths, ctx_.state, confirmedDay_, PickedScheduleNo);
    // The volume goes in as hundredths, so 6.5 is passed as 650 in a width of 7.
    p.picked[0]->setText(u"예정량="_s + FormatHundredths(NumericValue(r.PlannedVolume) * 100, 7));
    p.picked[1]->setText(u"출하량="_s + FormatHundredths(NumericValue(r.ShippedVolume) * 100, 7));
    p.mixBox->setText(r.MixNo);
    // The first volume is preselected whenever the list has any entries.
    if (p.volumeList->count() > 0)
        p.volumeList->setCurrentIndex(0);
}

void Form1::reserve(PanelUi& p)
{
    ProgramState& s = ctx_.state;
    const QString urgent = u"즉시 확인 하시기 바랍니다."_s;
    const QString item = picked(p.scheduleList);
    // The schedule number is the picked item's first two characters, as in pickScheduleLine. Each
    // list left unpicked contributes an empty string.
    const LoadPick pick{item.left(2), picked(p.volumeList), picked(p.truckList), p.mixBox->text()};
    // No row, no slip, no ordered volume for a load a restart would not find.
    const auto cannotRecord = [&](const QString& what, const QString& check) {
        dialogs().messageBox(sentences({what, check, urgent}), mb::Critical, u"기록 장애 예약 불가 메세지"_s);
    };
    const auto queueFileDown = [&] {
        cannotRecord(u"작업 현황(queue.dat)을 기록할 수 없습니다. "_s,
                     u"디스크 공간과 작업 폴더를 확인하시기 바랍니다."_s);
    };
    // The four flags are: whether the same truck is allowed ("N" refuses it), whether the panel's
    // line is open, whether queue.dat is writing, and whether the confirmed day's work folder can
    // be written.
    switch (CheckReservation(ctx_.paths, s, p.id, pick, SameTruckRule != u"N"_s, engine_->lineOpen(p.id),
                             !engine_->queueFileFailing(),
                             WorkFolderWritable(ctx_.paths, s, confirmedDay_))) {
    case ReservationRefusal::None: break;
    case ReservationRefusal::QueueFull:
        dialogs().messageBox(sentences({u"작업이 너무 많아 예약하실 수 없습니다. "_s,
                                        u"자리가 비거든 예약하시기 바랍니다."_s, urgent}),
                             mb::Critical, u"예약 장소 부족 메세지"_s);
        return;
    case ReservationRefusal::LineDown:
        // No row, no slip, no ordered volume for a load no panel could batch.
        dialogs().messageBox(sentences({LinkEngine::portClosedText(p.id) + u' ',
                                        u"판넬과 통신이 되지 않으므로 예약하실 수 없습니다."_s, urgent}),
                             mb::Critical, u"통신 장애 예약 불가 메세지"_s);
        return;
    case ReservationRefusal::FolderReadOnly:
        cannotRecord(FolderReadOnlyText(ctx_.paths, s),
                     u"읽기 전용 디스크인지, 작업 폴더의 사용 권한을 확인하시기 바랍니다."_s);
        return;
    case ReservationRefusal::QueueFileDown: queueFileDown(); return;
    case ReservationRefusal::Incomplete:
        dialogs().messageBox(
            sentences({u"불충분한 자료가 있습니다. "_s, u"확인후 입력하여 주시기 바랍니다."_s, urgent}),
            mb::Critical, u"자료 불충분 메세지"_s);
        return;
    case ReservationRefusal::SameTruck:
        dialogs().messageBox(
            sentences({u"기입력된 차량과 동일한 차량이 입력되었습니다. "_s,
                       u"동일한 차량 입력요구시 MENU화면에서 설정하시기 바랍니다."_s, urgent}),
            mb::Critical, u"동일 차량 입력 메세지"_s);
        return;
    }

    // The day is copied before the engine call, so the reservation and the slip use the same day.
    const QString day = confirmedDay_;
    PickedScheduleNo = pick.ScheduleNo;
    // On disk before anything is counted or printed: a restart finds the load queued.
    const bool reserved = engine_->reserve(p.id, pick, day);
    // The queue is redrawn whether or not the reservation reached disk.
    showQueue(p);
    if (!reserved) {
        queueFileDown();
        return;
    }

    // The entry is reset even when the printer fails: the load is reserved
    // and counted by then, and pressing "입력" again must not reserve it twice.
    struct ResetEntry {
        PanelUi& p;
        // A destructor is used so the reset runs however PrintDeliverySlip leaves the scope. The
        // mix box is not cleared by it.
        ~ResetEntry()
        {
            for (QComboBox* c : {p.scheduleList, p.volumeList, p.truckList})
                c->setCurrentIndex(-1);
            p.picked[0]->clear();
            p.picked[1]->clear();
        }
    } reset{p};
    SlipPrintOptions options;
    options.scheduleDay = day;
    PrintDeliverySlip(ctx_, options);
}

// ---------------------------------------------------------------------------
// Selecting, deleting, moving

void Form1::Label10_Click(int index) { selectRow(*a_, index); }
void Form1::Label20_Click(int index) { selectRow(*b_, index); }
void Form1::Command12_Click() { deleteSelected(*a_); }
void Form1::Command22_Click() { deleteSelected(*b_); }
void Form1::Command13_Click() { moveSelected(*a_); }
void Form1::Command23_Click() { moveSelected(*b_); }
void Form1::Command14_Click() { cancelSelection(*a_); }
void Form1::Command24_Click() { cancelSelection(*b_); }

PanelLink& Form1::linkOf(const PanelUi& p) const { return ctx_.state.link(p.id); }

// These two return the engine's port for each panel, whatever it is at the moment of the call.
SerialPort* Form1::MSComm1() const { return engine_->port(::Panel::A); }

SerialPort* Form1::MSComm2() const { return engine_->port(::Panel::B); }

bool Form1::requestFailed(const PanelUi& p, int n) const { return RequestFailed(p.queue, linkOf(p), n); }

void Form1::selectRow(PanelUi& p, int index)
{
    // Row 0 (the heading) is ignored. Empty rows and rows the link is busy with are refused on the
    // transmit line with a beep.
    switch (CheckSelection(p.queue, linkOf(p), index, engine_->panelSilent(p.id))) {
    case SelectRefusal::Heading: return;
    case SelectRefusal::Empty: refuse(p, u" 작업 자료가 없으므로 선택하실 필요가 없습니다. "_s); return;
    case SelectRefusal::Busy: refuse(p, u" 금회 또는 전송시에는 선택하실 수 없습니다. "_s); return;
    case SelectRefusal::None: break;
    }
    // The model's selection is set first, then painted.
    p.queue.SelectedRow = index;
    paintSelection(p, index);
}

void Form1::cancelSelection(PanelUi& p)
{
    // The paint is reset before the model, so any repaint sees no red cell.
    paintSelection(p, 0);
    p.queue.SelectedRow = 0;
}

void Form1::removeLoad(PanelUi& p, int n)
{
    // The engine removes the row, and the selection is dropped before the redraw because the row
    // numbers shift.
    engine_->deleteLoad(p.id, n);
    cancelSelection(p);
    showQueue(p);
}

int Form1::selectedOrAsk(PanelUi& p, const QString& request, const QString& title)
{
    // A return of 0 means nothing was selected. The selection is cleared, the clerk is asked, and
    // callers stop.
    const int sel = SelectedLoad(p.queue);
    if (sel == 0) {
        cancelSelection(p);
        dialogs().messageBox(sentences({u"선택 하신 번호가 없습니다. "_s, request}), mb::Critical, title);
    }
    return sel;
}

void Form1::deleteSelected(PanelUi& p)
{
    const int sel
        = selectedOrAsk(p, u"삭제하실 번호를 미리 선택 하시기 바랍니다."_s, u"삭제 번호 없음 메세지"_s);
    if (sel == 0)
        return;
    switch (DeleteActionFor(p.queue, linkOf(p), sel, engine_->panelSilent(p.id))) {
    case DeleteAction::Remove: removeLoad(p, sel); return;
    // The load cannot be deleted yet, so the selection is dropped and a beep sounds.
    case DeleteAction::Wait:
        cancelSelection(p);
        ctx_.clock.beep();
        return;
    // The panel is asked to cancel, and the row stays selected until the engine acts on the
    // answer.
    case DeleteAction::CancelAtPanel: engine_->requestCancel(p.id, sel); return;
    case DeleteAction::AskThenRemove: {
        // The key is kept so that the load can be recognised after the question has closed.
        const QByteArray key = p.queue.row(sel).Key;
        const int answer = dialogs().messageBox(
            sentences({u"통신 장애로 판넬에 전송되지 않은 자료입니다. "_s, u"삭제 하시겠습니까?"_s}),
            mb::YesNoExclamationNo, u"삭제 메세지"_s);
        // The link went on ticking while the question was open: act only on
        // the same load in the same state.
        if (answer == mb::Yes && SelectedLoad(p.queue) == sel && p.queue.row(sel).Key == key
            && requestFailed(p, sel))
            removeLoad(p, sel);
        return;
    }
    case DeleteAction::AskBatched: settleHeld(p, sel); return;
    case DeleteAction::Nothing: return;
    }
}

// A load the panel no longer lists and whose report did not come, or a load
// of a panel that has gone silent: the clerk looks at the panel (its
// printout) and says whether it was batched.
void Form1::settleHeld(PanelUi& p, int sel)
{
    // The row is copied by value: the queue can change under the question, and the copy is
    // compared with it afterwards.
    const QueueRow row = std::as_const(p.queue).row(sel);
    // A row held for checking gets the held text. Anything else reaching here is a silent panel's
    // load.
    const bool held = row.Status == queue_status::toCheck();
    const QString title = u"배합 확인 메세지"_s;
    const QString load = u"차량 "_s + row.TruckNo + u" (예정 "_s + row.OrderLine + u", "_s + row.LoadVolume;
    const QString why = held
        ? u"판넬이 이 차량을 더 이상 작업 중으로 알리지 않는데 배합 기록이 오지 않았습니다. "_s
        : QString(p.letter) + u"판넬이 "_s + QString::number(static_cast<int>(LinkEngine::SilentSeconds))
            + u"초 넘게 아무 응답이 없습니다 (판넬 전원 또는 통신선). "_s;
    const int answer = dialogs().messageBox(
        sentences({why, load + u")의 배합이 끝났습니까? "_s,
                   u"예: 판넬이 배합하였음 - 작업에서 지우고 출하 일보에 입력합니다."_s,
                   held ? u"아니요: 배합하지 않았음 - 판넬에 다시 전송합니다."_s
                        : u"아니요: 배합하지 않았음 - 작업에서 지웁니다. 판넬에 다시 전송하지 않습니다."_s}),
        mb::YesNoCancelQuestionCancel, title);
    // Cancel or closing the box leaves the load as it is.
    if (answer != mb::Yes && answer != mb::No)
        return;
    // The link went on ticking while the question was open: act only on the
    // same load in the same state (its report may have come meanwhile).
    const QueueRow& now = std::as_const(p.queue).row(sel);
    if (SelectedLoad(p.queue) != sel || now.Key != row.Key || now.Status != row.Status)
        return;
    // Yes tells the engine the panel batched the load; No tells it the panel did not.
    const LinkEngine::Settled settled = engine_->settleHeld(p.id, sel, answer == mb::Yes);
    cancelSelection(p);
    showQueue(p);
    // Only when the engine reports EnterByHand is the clerk told to enter the record by hand. The
    // day is shown as yyyy-mm-dd.
    if (settled == LinkEngine::Settled::EnterByHand)
        dialogs().messageBox(
            sentences(
                {QString(p.letter) + u"판넬 "_s + load + u", "_s + row.Day.left(4) + u'-' + row.Day.mid(4, 2)
                     + u'-' + row.Day.mid(6, 2) + u")의 출하 기록이 없습니다. "_s,
                 u"출하 일보 정리 업무에서 판넬 출력지의 계량값으로 입력하시기 바랍니다."_s,
                 u"판넬의 배합 기록이 뒤늦게 들어오면 손으로 입력하신 기록을 판넬의 기록으로 바꾸고 알려 드립니다."_s}),
            mb::Information, title);
}

void Form1::moveSelected(PanelUi& p)
{
    const int sel
        = selectedOrAsk(p, u"이동하실 번호를 미리 선택 하시기 바랍니다."_s, u"이동 번호 없음 메세지"_s);
    if (sel == 0)
        return;
    switch (MoveActionFor(p.queue, sel)) {
    // The refusal is written straight to the transmit line. Unlike `refuse`, it beeps only after
    // the selection is cleared.
    case MoveAction::RefuseReserved:
        p.lines[2]->setText(u" 예약시에는 이동하실 수 없습니다. 삭제만 가능 합니다."_s);
        p.lines[2]->repaint();
        cancelSelection(p);
        ctx_.clock.beep();
        return;
    case MoveAction::RefuseHeld:
        refuse(p, u" 확인시에는 이동하실 수 없습니다. 삭제로 정리 하십시오."_s);
        cancelSelection(p);
        return;
    // Stay keeps the selection and changes nothing.
    case MoveAction::Stay: return;
    case MoveAction::Move:
        // The engine moves the load to the end. The selection is cleared before the redraw, since
        // the row numbers change.
        engine_->moveToEnd(p.id, sel);
        cancelSelection(p);
        showQueue(p);
        return;
    }
}

// ---------------------------------------------------------------------------
// Menus

void Form1::mnuchayes_Click() { SameTruckRule = u"Y"_s; }
void Form1::mnuchano_Click() { SameTruckRule = u"N"_s; }

void Form1::mnuyejeong_Click()
{
    // An unregistered Form7 makes this menu do nothing. The same holds for Form21 below.
    if (ctx_.screens.isRegistered(u"Form7"_s))
        ctx_.screens.show(u"Form7"_s);
}

void Form1::mnudisplay_Click()
{
    if (ctx_.screens.isRegistered(u"Form21"_s))
        ctx_.screens.showModal(u"Form21"_s);
}

void Form1::mnunameyes_Click() { shipperNamePrompt(ctx_); }

void Form1::mnutestyes_Click()
{
    // Both panels get the same reply codes, with none picked, before the two lists are shown.
    const QStringList codes = TestMode::replyCodes();
    for (PanelUi* p : {a_.get(), b_.get()}) {
        p->testCombo->clear();
        p->testCombo->addItems(codes);
        p->testCombo->setCurrentIndex(-1);
    }
    for (PanelUi* p : {a_.get(), b_.get()})
        p->testCombo->show();
}

void Form1::mnutestno_Click()
{
    // Combo1 and Combo2 are the same widgets as the panels' testCombo references.
    Combo1->hide();
    Combo2->hide();
}

void Form1::Combo1_Click() { chooseTestReply(*a_); }
void Form1::Combo2_Click() { chooseTestReply(*b_); }

void Form1::chooseTestReply(PanelUi& p)
{
    if (p.testCombo->currentIndex() < 0)
        return;
    // The reply replaces whatever the buffer held and is framed in place; the
    // next tick takes it as if the panel had sent it.
    PanelLink& link = linkOf(p);
    link.ReceiveBuffer
        = cp949::encode(TestMode::replyPayload(p.testCombo->currentText(), p.queue, ctx_.clock));
    panel::frameInPlace(link.ReceiveBuffer);
}

// ---------------------------------------------------------------------------
// Showing the queues

void Form1::showQueue(PanelUi& p)
{
    // the queue's rows, and below them the loads whose batch waits to be recorded
    std::array<QueueRow, DispatchQueue::Rows> rows;
    for (int i = 1; i <= DispatchQueue::Rows; ++i)
        rows[i - 1] = std::as_const(p.queue).row(i);
    // Rows still on their way to disk are placed from the first index after the occupied count.
    // Any that do not fit in the fixed rows are not shown.
    int next = std::as_const(p.queue).occupiedCount();
    // Without an engine, only the queue's own rows are drawn.
    for (const QueueRow& r : engine_ ? engine_->rowsOnTheirWay(p.id) : QList<QueueRow>{}) {
        if (next >= DispatchQueue::Rows)
            break;
        rows[next++] = r;
    }
    // Every row is written, including empty ones, so text from a load that has left is cleared.
    for (int i = 1; i <= DispatchQueue::Rows; ++i) {
        const QueueRow& r = rows[i - 1];
        p.orderLine[i]->setText(r.OrderLine);
        p.site[i]->setText(r.SiteName);
        p.customer[i]->setText(r.CustomerName);
        p.mix[i]->setText(r.MixNo);
        p.product[i]->setText(r.ProductName);
        p.shipped[i]->setText(r.Shipped);
        p.load[i]->setText(r.LoadVolume);
        p.truck[i]->setText(r.TruckNo);
        p.status[i]->setText(r.Status);
        // a load held for checking stands out on red
        const bool held = r.Status == queue_status::toCheck();
        // Auto-fill is turned off for rows that are not held, so a red background does not stay
        // after a held load leaves the row.
        p.status[i]->setAutoFillBackground(held);
        if (held)
            setBackColor(p.status[i], Red);
    }
}

void Form1::paintSelection(PanelUi& p, int selected)
{
    // A value of 0 paints every row number white.
    for (int i = 1; i <= DispatchQueue::Rows; ++i)
        setBackColor(p.rowNo[i], i == selected ? Red : White);
}

void Form1::refuse(PanelUi& p, const QString& text)
{
    // The refusal text replaces whatever the transmit line showed, is painted at once, and is
    // followed by a beep.
    p.lines[2]->setText(text);
    p.lines[2]->repaint();
    ctx_.clock.beep();
}
