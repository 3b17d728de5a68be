/*
 * Runs the shipment log window: picking a day, showing that day's log list, and entering,
 * modifying, deleting and printing single records, plus whole-log work (report, archive copy,
 * office backup, delete all). Form_Load resets the controls and starts Timer99, which fills the
 * volume, truck and panel pick lists. Form_Activate reloads list_ from the log, and Command95 must
 * confirm a day, loading its order lines into Combo1, before the single-record buttons are
 * enabled. A record operation is armed through setMode and committed by Command81 through the
 * shiplog commit functions and SaveLogFromList, or dropped by Command82. mode_, editLine_, day_
 * and LogEditFlag are shared by the handlers, and lastArchived_, set by Command7, is what Command9
 * checks before deleting the log.
 */
#include "shiplog/log_screen.h"

#include "dailyreports/daily_detail_report.h"
#include "dailyreports/office_backup.h"
#include "dailyreports/shipment_log_line.h"
#include "foundation/admin_code.h"
#include "foundation/current_load.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/foundation_widgets_ui.h"
#include "foundation/report_page.h"
#include "platform/files.h"
#include "platform/screen_registry_ui.h"
#include "shiplog/archive_questions.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_corrections.h"
#include "shiplog/log_day_end.h"
#include "shiplog/log_entry.h"
#include "shiplog/log_lines.h"
#include "slips/slip_printer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The status text shown whenever no operation is armed, also used as modeStatus's fallback.
QString idleText() { return u"입력,출력가능  자료 선택후 수정,삭제 가능"_s; }

// The caption of Command81: the operation its click completes.
QString commitCaption(LogMode mode)
{
    // Idle has no caption of its own and falls through to the generic one.
    switch (mode) {
    case LogMode::NewEntry: return u"입력완료"_s;
    case LogMode::Modify:
    case LogMode::ModifyUnplanned: return u"수정완료"_s;
    case LogMode::Delete: return u"삭제완료"_s;
    case LogMode::Idle: break;
    }
    return u"완료"_s;
}

// Idle maps to CommitKind::None, and an unplanned load's modification commits as a Completion
// rather than a Modification.
shiplog::CommitKind commitKind(LogMode mode)
{
    switch (mode) {
    case LogMode::NewEntry: return shiplog::CommitKind::NewEntry;
    case LogMode::Modify: return shiplog::CommitKind::Modification;
    case LogMode::ModifyUnplanned: return shiplog::CommitKind::Completion;
    case LogMode::Delete: return shiplog::CommitKind::Deletion;
    case LogMode::Idle: break;
    }
    return shiplog::CommitKind::None;
}

QString listHeading()
{
    return u" 출하 일자  출하시각 배합   규격   혼  적  차  예 납  실계량치.. .... .... .... .... .... .... "
           u".... .... .... .... .... P 민"_s;
}

// A white value label of the entry frame.
QLabel* valueLabel(QWidget* parent, const QString& name)
{
    // White, framed and at least four characters wide, so an empty value still shows as a box.
    auto* label = makeLabel(parent, name);
    label->setAutoFillBackground(true);
    label->setStyleSheet(u"background: white; border: 1px solid gray"_s);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(u"0000"_s));
    return label;
}

void fitColumns(QWidget* w, int columns)
{
    // Fixes the width to two characters more than the box takes, plus an 8-pixel margin, using the
    // widget's own font.
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(columns + 2, u'0')) + 8);
}

void setTextIfChanged(TextBox* box, const QString& text)
{
    // Skips setText when the text is unchanged, so a key handler writes a box only when its rule
    // really altered it.
    if (box->text() != text)
        box->setText(text);
}

}  // namespace

Form21::Form21(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form21"_s);
    setWindowTitle(u"출하 일보 정리 업무"_s);
    // The controls must exist before connectHandlers wires their signals.
    buildControls();
    connectHandlers();
}

void Form21::buildControls()
{
    auto* root = new QVBoxLayout(this);
    Label99 = makeHeadTitleLabel(this);
    root->addWidget(Label99);

    // Date row.
    auto* dateRow = new QHBoxLayout;
    Label98[11] = makeLabel(this, u"Label98_11"_s, u"출하 일자"_s);
    dateRow->addWidget(Label98[11]);
    // Year, month and day boxes are 4, 2 and 2 wide; their unit labels take Label98 indexes 10, 9
    // and 8, and Label98[0] shows the order-line count.
    const std::array<int, 3> dateWidth{4, 2, 2};
    const std::array<int, 3> unitIndex{10, 9, 8};
    const std::array<QString, 3> unit{u"년"_s, u"월"_s, u"일"_s};
    for (int i = 0; i < 3; ++i) {
        Text1[i] = named(new TextBox(this), u"Text1_%1"_s.arg(i));
        Text1[i]->setMaxWidth(dateWidth[i]);
        Text1[i]->setMovesOnWhenFull(true);
        Text1[i]->setAlignment(Qt::AlignCenter);
        fitColumns(Text1[i], dateWidth[i]);
        dateRow->addWidget(Text1[i]);
        Label98[unitIndex[i]] = makeLabel(this, u"Label98_%1"_s.arg(unitIndex[i]), unit[i]);
        dateRow->addWidget(Label98[unitIndex[i]]);
    }
    Command95 = makeButton(this, u"Command95"_s, u"확인"_s);
    dateRow->addWidget(Command95);
    Label98[0] = makeLabel(this, u"Label98_0"_s);
    // Sized for the longest count text, so the label does not resize when the count is set.
    Label98[0]->setMinimumWidth(Label98[0]->fontMetrics().horizontalAdvance(u"예정 = 9999"_s));
    dateRow->addWidget(Label98[0]);
    dateRow->addStretch();
    root->addLayout(dateRow);

    // The day list.
    Label10 = makeLabel(this, u"Label10"_s, listHeading());
    root->addWidget(Label10);
    List1 = named(new ListBox(this), u"List1"_s);
    List1->setMinimumHeight(180);
    setUniformLines(List1);
    root->addWidget(List1);
    auto* countRow = new QHBoxLayout;
    Label11 = makeLabel(this, u"Label11"_s);
    Label9 = makeLabel(this, u"Label9"_s);
    Label9->setMinimumWidth(Label9->fontMetrics().horizontalAdvance(u"전체 9999건"_s));
    countRow->addWidget(Label11, 1);
    countRow->addWidget(Label9);
    root->addLayout(countRow);

    // Entry frame.
    Frame1 = named(new QGroupBox(u"일보 내역 입력,수정,삭제"_s, this), u"Frame1"_s);
    auto* grid = new QGridLayout(Frame1);
    const std::array<QString, 10> heading{u"출하  일자"_s, u"출하시각"_s, u"납No"_s,   u"민관"_s, u"배합"_s,
                                          u"제품 규격"_s,  u"혼화"_s,     u"적재량"_s, u"차량"_s, u"판넬"_s};
    for (int i = 0; i < 10; ++i)
        Label1[i] = makeLabel(Frame1, u"Label1_%1"_s.arg(i), heading[i]);
    // These two labels show the expected date and time form under their boxes.
    Label1[10] = makeLabel(Frame1, u"Label1_10"_s, u"2000-01-01"_s);
    Label1[11] = makeLabel(Frame1, u"Label1_11"_s, u"12:34:56"_s);
    Label1[12] = makeLabel(Frame1, u"Label1_12"_s, u"납 품 처 명"_s);
    Label1[13] = valueLabel(Frame1, u"Label1_13"_s);
    Label1[14] = makeLabel(Frame1, u"Label1_14"_s, u"예정"_s);
    Label1[15] = valueLabel(Frame1, u"Label1_15"_s);
    // Only indexes 2..9 of Label2 are created; Label2[i] holds the same record field as the
    // heading Label1[i].
    for (int i = 2; i <= 9; ++i)
        Label2[i] = valueLabel(Frame1, u"Label2_%1"_s.arg(i));
    for (int i = 0; i < 2; ++i) {
        Text3[i] = named(new TextBox(Frame1), u"Text3_%1"_s.arg(i));
        Text3[i]->setMaxWidth(i == 0 ? logentry::DateWidth : logentry::TimeWidth);
        Text3[i]->setMovesOnWhenFull(true);
        fitColumns(Text3[i], i == 0 ? logentry::DateWidth : logentry::TimeWidth);
    }
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Text3[0], 1, 0);
    grid->addWidget(Label1[10], 2, 0);
    grid->addWidget(Label1[1], 0, 1);
    grid->addWidget(Text3[1], 1, 1);
    grid->addWidget(Label1[11], 2, 1);
    // Order line, site number and name, kind, mix, product, admixture.
    const std::array<std::pair<QLabel*, QLabel*>, 9> values{{{Label1[14], Label1[15]},
                                                             {Label1[2], Label2[2]},
                                                             {Label1[12], Label1[13]},
                                                             {Label1[3], Label2[3]},
                                                             {Label1[4], Label2[4]},
                                                             {Label1[5], Label2[5]},
                                                             {Label1[6], Label2[6]},
                                                             {Label1[7], Label2[7]},
                                                             {Label1[8], Label2[8]}}};
    // The nine pairs fill columns 2..10, leaving column at 11 for the panel heading and value
    // below.
    int column = 2;
    for (const auto& [head, value] : values) {
        grid->addWidget(head, 0, column);
        grid->addWidget(value, 1, column);
        ++column;
    }
    grid->addWidget(Label1[9], 0, column);
    grid->addWidget(Label2[9], 1, column);
    Combo1 = named(new QComboBox(Frame1), u"Combo1"_s);
    Combo2 = named(new QComboBox(Frame1), u"Combo2"_s);
    Combo3 = named(new QComboBox(Frame1), u"Combo3"_s);
    Combo4 = named(new QComboBox(Frame1), u"Combo4"_s);
    // Combo1 spans columns 2..8, the values a pick of an order line fills. Combo2, Combo3 and
    // Combo4 sit under the load volume, truck and panel values they set.
    grid->addWidget(Combo1, 2, 2, 1, 7);
    grid->addWidget(Combo2, 2, 9);
    grid->addWidget(Combo3, 2, 10);
    grid->addWidget(Combo4, 2, 11);
    Label3 = makeLabel(Frame1, u"Label3"_s, u"실    계    량    치      입    력"_s);
    grid->addWidget(Label3, 3, 0, 1, 12);
    auto* weights = new QHBoxLayout;
    const std::array<QString, 13> material{u"S 1"_s, u"S 2"_s, u"S 3"_s, u"G 1"_s, u"G 2"_s,
                                           u"C 1"_s, u"C 2"_s, u"W 1"_s, u"W 2"_s, u"A 1"_s,
                                           u"A 2"_s, u"A 3"_s, u"A 4"_s};
    // The weight boxes are numbered 1..13 so that the index matches the box number maskWeight and
    // materialGroup expect; Text4[0] is not created.
    for (int k = 1; k <= 13; ++k) {
        auto* cell = new QVBoxLayout;
        Label4[k] = makeLabel(Frame1, u"Label4_%1"_s.arg(k), material[k - 1]);
        Text4[k] = named(new TextBox(Frame1), u"Text4_%1"_s.arg(k));
        Text4[k]->setMaxWidth(logentry::WeightWidth);
        Text4[k]->setMovesOnWhenFull(true);
        fitColumns(Text4[k], logentry::WeightWidth);
        cell->addWidget(Label4[k]);
        cell->addWidget(Text4[k]);
        weights->addLayout(cell);
    }
    Command81 = makeButton(Frame1, u"Command81"_s, u"완료"_s);
    Command82 = makeButton(Frame1, u"Command82"_s, u"취소"_s);
    weights->addWidget(Command81);
    weights->addWidget(Command82);
    grid->addLayout(weights, 4, 0, 1, 12);
    root->addWidget(Frame1);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    Frame2 = named(new QGroupBox(u"일보 내역 건별"_s, this), u"Frame2"_s);
    auto* single = new QHBoxLayout(Frame2);
    Command1 = makeButton(Frame2, u"Command1"_s, u"입력"_s);
    Command2 = makeButton(Frame2, u"Command2"_s, u"출력"_s);
    Command3 = makeButton(Frame2, u"Command3"_s, u"수정"_s);
    Command4 = makeButton(Frame2, u"Command4"_s, u"삭제"_s);
    for (auto* b : {Command1, Command2, Command3, Command4})
        single->addWidget(b);
    Frame3 = named(new QGroupBox(u"일보 내역 전체"_s, this), u"Frame3"_s);
    auto* whole = new QHBoxLayout(Frame3);
    Command6 = makeButton(Frame3, u"Command6"_s, u"출하일보"_s);
    Command7 = makeButton(Frame3, u"Command7"_s, u"월보용보관"_s);
    Command8 = makeButton(Frame3, u"Command8"_s, u"사무실용BACK-UP"_s);
    Command9 = makeButton(Frame3, u"Command9"_s, u"전체삭제(1일1회)"_s);
    for (auto* b : {Command6, Command7, Command8, Command9})
        whole->addWidget(b);
    Command5 = makeButton(this, u"Command5"_s, u"출력"_s);
    Command99 = makeButton(this, u"Command99"_s, u"  작 업              종 료"_s);
    buttons->addWidget(Frame2);
    buttons->addWidget(Frame3);
    buttons->addWidget(Command5);
    buttons->addWidget(Command99);
    root->addLayout(buttons);

    // The report preview.
    List2 = named(new QListWidget(this), u"List2"_s);
    List2->setMinimumHeight(120);
    setUniformLines(List2);
    root->addWidget(List2);

    // Single-shot, and started by Form_Load, so the long pick lists are filled once the window is
    // loading rather than in the constructor.
    Timer99 = makeTimer(this, u"Timer99"_s, 1);
    Timer99->setSingleShot(true);
    resize(1100, 760);
}

void Form21::connectHandlers()
{
    for (int i = 0; i < 3; ++i) {
        // Each lambda captures its index, so one handler serves every box of a group.
        on(Text1[i], &TextBox::clicked, [this, i] { Text1_Click(i); });
        onKeyUp(Text1[i], [this, i](int key) { Text1_KeyUp(i, key); });
    }
    for (int i = 0; i < 2; ++i) {
        on(Text3[i], &TextBox::clicked, [this, i] { Text3_Click(i); });
        onKeyUp(Text3[i], [this, i](int key) { Text3_KeyUp(i, key); });
    }
    for (int k = 1; k <= 13; ++k) {
        on(Text4[k], &TextBox::clicked, [this, k] { Text4_Click(k); });
        onKeyUp(Text4[k], [this, k](int key) { text4_KeyUp(k, key); });
    }
    on(Command95, &QPushButton::clicked, &Form21::Command95_Click);
    on(Combo1, &QComboBox::activated, &Form21::Combo1_Click);
    on(Combo2, &QComboBox::activated, &Form21::Combo2_Click);
    on(Combo3, &QComboBox::activated, &Form21::Combo3_Click);
    on(Combo4, &QComboBox::activated, &Form21::Combo4_Click);
    on(List1, &ListBox::clicked, &Form21::List1_Click);
    on(Command1, &QPushButton::clicked, &Form21::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form21::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form21::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form21::Command4_Click);
    on(Command5, &QPushButton::clicked, &Form21::Command5_Click);
    on(Command6, &QPushButton::clicked, &Form21::Command6_Click);
    on(Command7, &QPushButton::clicked, &Form21::Command7_Click);
    on(Command8, &QPushButton::clicked, &Form21::Command8_Click);
    on(Command9, &QPushButton::clicked, &Form21::Command9_Click);
    on(Command81, &QPushButton::clicked, &Form21::Command81_Click);
    on(Command82, &QPushButton::clicked, &Form21::Command82_Click);
    on(Command99, &QPushButton::clicked, &Form21::Command99_Click);
    on(Timer99, &QTimer::timeout, &Form21::timer99_Timer);
}

// ---------------------------------------------------------------------------
// Loading, activation, pick lists.

// Every loading starts from the design state: nothing armed, no day.
void Form21::resetControls()
{
    setMode(LogMode::Idle);
    // The single-record buttons stay off until Command95 confirms a day; setMode(Idle) has already
    // disabled the entry frame.
    Frame2->setEnabled(false);
    Frame3->setEnabled(true);
    Command1->setEnabled(true);
    for (auto* b : {Command2, Command3, Command4})
        b->setEnabled(false);
    Command9->setEnabled(true);
    Command95->setEnabled(true);
    // With day_ empty, lineDay falls back to the program's WorkDate.
    day_.clear();
    editLine_.clear();
    for (auto* box : Text3)
        box->clear();
    for (int k = 1; k <= 13; ++k)
        Text4[k]->clear();
    for (int i : {13, 15})
        Label1[i]->clear();
    for (int i = 2; i <= 9; ++i)
        Label2[i]->clear();
    Combo1->clear();
    Label98[0]->clear();
    Label9->clear();
    Label11->clear();
    List2->clear();
}

void Form21::Form_Load()
{
    resetControls();
    // A click into a box empties it only in a new entry armed on this showing.
    LogEditFlag = u"N"_s;
    showHeadTitle(ctx_, Label99);
    ProgramState& s = ctx_.state;
    // The clock's date text is split at fixed places (0, 5, 8), so it must have the form
    // yyyy-mm-dd.
    const QString today = ctx_.clock.dateText();
    s.TodayYear = today.mid(0, 4);
    s.TodayMonth = today.mid(5, 2);
    s.TodayDay = today.mid(8, 2);
    Text1[0]->setText(s.TodayYear);
    Text1[1]->setText(s.TodayMonth);
    Text1[2]->setText(s.TodayDay);
    // The pick lists are filled by timer99_Timer after this handler returns.
    Timer99->start();
}

void Form21::Form_Activate()
{
    // The list is reloaded on every activation, so records the log gained while another window was
    // in front show up.
    LoadShipmentList();
    // While an operation is armed, the reloaded list gets its line selected again and the armed
    // status is restored instead of the idle one.
    if (armed()) {
        // An armed operation stays as it was: its line, its status, 입력 off.
        selectLine(editLine_);
        setStatus(modeStatus());
        return;
    }
    setIdleStatus();
    Command1->setEnabled(true);
    Command99->setFocus();
}

void Form21::timer99_Timer()
{
    // The guard object holds the busy cursor until the handler returns.
    HourglassGuard hourglass(*this);
    Combo2->clear();
    Combo2->addItems(logentry::loadVolumeItems());
    // No item is shown as picked, so a value appears in the entry frame only after a user pick
    // fires activated.
    Combo2->setCurrentIndex(-1);
    Combo3->clear();
    Combo3->addItems(logentry::truckNumberItems());
    Combo3->setCurrentIndex(-1);
    Combo4->clear();
    Combo4->addItems({u"A"_s, u"B"_s});
    Combo4->setCurrentIndex(-1);
    Timer99->stop();
}

void Form21::LoadShipmentList() { showFilledList(list_.load(ctx_.paths, ctx_.state)); }

void Form21::showFilledList(const ShipmentLogList::Loaded& loaded)
{
    // The list is shown first, so even after a box it shows what load left: empty for TooMany.
    showList();
    // For an empty log or TooMany, the count label keeps whatever text it had.
    if (loaded.length == 0) {
        dialogs().messageBox(logline::noDataMessage(), mb::Information, logline::noDataTitle());
        return;
    }
    if (loaded.outcome == ShipmentLogListing::TooMany) {
        dialogs().messageBox(logline::tooManyMessage(), mb::Information, logline::tooManyTitle());
        return;
    }
    Label9->setText(logline::countLabel(list_.size()));
}

void Form21::showList()
{
    // List1's signals are held while it is refilled, so clearing and adding items cannot run a
    // click handler.
    const QSignalBlocker quiet(List1);
    List1->clear();
    List1->addItems(list_.lines());
    List1->setCurrentRow(-1);
    List1->clearSelection();
}

QString Form21::selectedLine() const
{
    const auto items = List1->selectedItems();
    // An empty text means no line is selected; the callers test for that.
    return items.isEmpty() ? QString() : items.first()->text();
}

void Form21::selectLine(const QString& line)
{
    const QSignalBlocker quiet(List1);
    // An empty line or one no longer in the list gives row -1 and clears the selection; with equal
    // lines, the first is selected.
    const int row = line.isEmpty() ? -1 : list_.indexOf(line);
    List1->clearSelection();
    List1->setCurrentRow(row);
    if (row >= 0)
        List1->item(row)->setSelected(true);
}

void Form21::setStatus(const QString& text)
{
    Label11->setText(text);
    // Repainted at once, so the text shows before a long step that runs inside the same handler.
    Label11->repaint();
}

void Form21::setIdleStatus() { setStatus(idleText()); }

void Form21::setMode(LogMode mode)
{
    mode_ = mode;
    const bool on = armed();
    // The entry frame and the commit and cancel buttons are enabled together with armed().
    Frame1->setEnabled(on);
    Command81->setText(commitCaption(mode));
    Command81->setEnabled(on);
    Command82->setEnabled(on);
    // A modification keeps the record's order line; an unplanned load has
    // none yet and takes one.
    Combo1->setEnabled(mode != LogMode::Modify);
    setStatus(modeStatus());
}

QString Form21::modeStatus() const
{
    switch (mode_) {
    case LogMode::NewEntry: return u"입력중. 완료,취소가능"_s;
    case LogMode::Modify: return u"수정중. 완료,취소 가능"_s;
    case LogMode::ModifyUnplanned: return u"예정 미지정 출하. 예정을 선택후 수정완료"_s;
    case LogMode::Delete: return u"삭제중. 완료,취소 가능"_s;
    case LogMode::Idle: break;
    }
    return idleText();
}

void Form21::setLineButtons(bool on)
{
    // Command9 is included, so delete-all is off while a single-record operation is running.
    for (auto* b : {Command1, Command2, Command3, Command4, Command9})
        b->setEnabled(on);
}

void Form21::enableAfterWholeLogWork()
{
    // While armed, only the status is restored. Otherwise input, print and delete-all come back,
    // but modify and delete wait for a line to be clicked again.
    if (armed()) {
        // The buttons that start another operation stay off until the armed
        // one is committed or cancelled.
        setStatus(modeStatus());
    } else {
        for (auto* b : {Command1, Command2, Command9})
            b->setEnabled(true);
        setIdleStatus();
    }
    Command99->setFocus();
}

// The day the list's lines are read against: the confirmed day, or WorkDate before any
// confirmation.
QString Form21::lineDay() const { return day_.isEmpty() ? ctx_.state.WorkDate : day_; }

// ---------------------------------------------------------------------------
// Date boxes and confirmation.

void Form21::Text1_Click(int index)
{
    Text1[index]->clear();
    // Editing a date box re-enables the confirmation, so a changed day can be confirmed again.
    Command95->setEnabled(true);
}

// Pads a month or day box and moves on to "확인"; the day itself changes only
// at the confirmation.
void Form21::Text1_KeyUp(int index, int keyCode)
{
    TextBox* box = Text1[index];
    // The year box (index 0) is never padded, and an empty box is left alone.
    if (index == 0 || box->text().isEmpty())
        return;
    // Enter pads a single digit, so "3" becomes "03".
    if (keyCode == key::Enter && box->text().size() < 2)
        box->setText(box->text().rightJustified(2, u'0'));
    // Two characters move the focus on whichever key was released.
    if (box->text().size() == 2)
        Command95->setFocus();
}

void Form21::Command95_Click()
{
    // Pads the month and day boxes before they are read, as if Enter had been pressed in each.
    for (int i = 0; i < 3; ++i)
        Text1_KeyUp(i, key::Enter);
    const QString day = typedDay(Text1);
    if (!isValidDate8(day)) {
        dialogs().messageBox(u"출하 일자가 올바르지 않습니다. "_s + CR2
                                 + u"확인후 입력하여 주시기 바랍니다."_s + CR2,
                             mb::Critical, u"일자 착오 메세지"_s);
        return;
    }
    int count = 0;
    // A work folder without its "ye" folder yet gets it, as on the schedule
    // screen; any other error of making the day's file goes to the error box.
    const std::optional<QStringList> items = datafiles::withFolderMade(
        datafiles::scheduleFolderPath(ctx_.paths, ctx_.state),
        [&] { return logentry::orderLineItems(ctx_.paths, ctx_.state, day, &count); },
        [this](const AppError& e) { announceFolderMade(e); });
    if (!items) {
        // Named, and nothing changes: the day can be confirmed again once the file is put right.
        dialogs().messageBox(u"예정 파일(ye\\"_s + day + u".dat)을 읽을 수 없습니다. "_s + CR2
                                 + u"작업 폴더의 예정 파일을 확인하시기 바랍니다."_s + CR2,
                             mb::Information, u"예정 파일 ERROR 메세지"_s);
        return;
    }
    // WorkDate and day_ change only after the day's order lines were read.
    ctx_.state.WorkDate = day;
    day_ = day;
    Label98[0]->setText(u"예정 ="_s + NumberText(count));
    Combo1->clear();
    Combo1->addItems(*items);
    Combo1->setCurrentIndex(-1);
    Command95->setEnabled(false);
    // With no records, the single-record buttons stay disabled although day_ is set. count
    // includes blanked lines, so a day whose lines are all blanked passes here with an empty
    // Combo1.
    if (count == 0) {
        dialogs().messageBox(u"예정 내역이 없습니다. "_s + CR2 + u"예정 내역을 확인하시기 바랍니다."_s + CR2,
                             mb::Critical, u"예정 내역 없음 메세지"_s);
        return;
    }
    Frame2->setEnabled(true);
    Frame3->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Picks.

void Form21::Combo1_Click()
{
    // A pick is ignored before a valid day is confirmed or when no item is current.
    if (Combo1->currentIndex() < 0 || !isValidDate8(day_))
        return;
    // The first two characters are the line number orderLineItem put in front of each item.
    const QString picked = Combo1->currentText().left(2);
    // looking only: a read-only order-line file is picked from as any other
    const ScheduleRecord line
        = datafiles::readScheduleRecord(ctx_.paths, ctx_.state, day_, RecordCodeNumber(picked));
    const ShipmentRecord e
        = logentry::withOrderLine(gatherEntry(), picked, line, mode_ == LogMode::ModifyUnplanned);
    Label1[15]->setText(e.ScheduleNo);
    Label2[2]->setText(e.SiteNo);
    // The site name comes from the line itself; it is shown only and is not part of the stored
    // record.
    Label1[13]->setText(line.SiteName);
    Label2[3]->setText(e.OrderKind);
    Label2[4]->setText(e.MixNo);
    Label2[5]->setText(e.ProductName);
    Label2[6]->setText(e.AdmixtureClass);
}

void Form21::Combo2_Click()
{
    // The item widths match the record fields: 4 for the volume, 3 for the truck and 1 for the
    // panel.
    if (Combo2->currentIndex() >= 0)
        Label2[7]->setText(Combo2->currentText().left(4));
}

void Form21::Combo3_Click()
{
    if (Combo3->currentIndex() >= 0)
        Label2[8]->setText(Combo3->currentText().left(3));
}

void Form21::Combo4_Click()
{
    if (Combo4->currentIndex() >= 0)
        Label2[9]->setText(Combo4->currentText().left(1));
}

void Form21::List1_Click()
{
    const QString line = selectedLine();
    if (line.isEmpty())
        return;
    // While an operation is armed, a click on another line is refused, and the selection goes back
    // to the armed line so the list matches the frame.
    if (armed()) {
        dialogs().messageBox(u"작업 중 입니다."_s + CR2 + u"현재 작업을 처리후 작업하시기 바랍니다."_s + CR2,
                             mb::Information, u"이중 작업 ERROR"_s);
        selectLine(editLine_);
        return;
    }
    const ShipmentRecord r = ParseShipmentLogLine(line);
    Text3[0]->setText(r.ShipDate);
    Text3[1]->setText(r.ShipTime);
    Label2[4]->setText(r.MixNo);
    Label2[5]->setText(r.ProductName);
    Label2[6]->setText(r.AdmixtureClass);
    Label2[7]->setText(r.LoadVolume);
    Label2[8]->setText(r.TruckNo);
    Label1[15]->setText(r.ScheduleNo);
    Label2[2]->setText(r.SiteNo);
    Label2[3]->setText(r.OrderKind);
    Label2[9]->setText(r.Panel);
    for (int k = 1; k <= 13; ++k)
        Text4[k]->setText(materialGroup(r.MaterialWeights, k));
    // Cleared first, so a line read against an invalid day shows no site name.
    Label1[13]->clear();
    const QString day = lineDay();
    // looking only: a read-only order-line file shows its site as any other
    if (isValidDate8(day))
        Label1[13]->setText(
            datafiles::readScheduleRecord(ctx_.paths, ctx_.state, day, RecordCodeNumber(r.ScheduleNo))
                .SiteName);
    for (auto* b : {Command2, Command3, Command4})
        b->setEnabled(true);
    Command99->setFocus();
}

// ---------------------------------------------------------------------------
// The entry editor.

void Form21::Command1_Click()
{
    // Adding an entry needs the admin code; a refused code leaves everything as it was.
    if (!AskAdminCode(dialogs(), ctx_.codes))
        return;
    editLine_.clear();
    selectLine({});
    setLineButtons(false);
    setMode(LogMode::NewEntry);
    Text3[0]->setText(ctx_.clock.dateText());
    Text3[1]->setText(ctx_.clock.timeText());
    // Each value starts as '?' at its record width. entryAcceptable rejects a field that begins
    // with '?', so any value left unpicked blocks the commit.
    Label1[15]->setText(QString(2, u'?'));
    Label1[13]->setText(QString(24, u'?'));
    const std::array<int, 10> widths{0, 0, 3, 1, 3, 10, 1, 4, 3, 1};
    for (int i = 2; i <= 9; ++i)
        Label2[i]->setText(QString(widths[i], u'?'));
    for (auto* combo : {Combo1, Combo2, Combo3, Combo4})
        combo->setCurrentIndex(-1);
    // Weights start as "*****", which fails the weight check unless each box is retyped.
    for (int k = 1; k <= 13; ++k)
        Text4[k]->setText(u"*****"_s);
    LogEditFlag = u"Y"_s;
    // LogEditFlag is set to "Y" first, so this call empties box 1 ready for typing.
    Text4_Click(1);
    Text4[1]->setFocus();
}

void Form21::armChange(bool deletion)
{
    if (!AskAdminCode(dialogs(), ctx_.codes))
        return;
    const QString line = selectedLine();
    if (line.isEmpty())
        return;
    editLine_ = line;
    // A modification or deletion keeps the picked values: no click empties a box.
    LogEditFlag = u"N"_s;
    if (deletion) {
        setMode(LogMode::Delete);
        Label9->setText(logline::countLabel(List1->count()));
    } else {
        // An unplanned load arms ModifyUnplanned, which leaves Combo1 enabled so an order line can
        // be picked.
        const bool unplanned = logentry::isUnplannedLoad(ParseShipmentLogLine(line));
        setMode(unplanned ? LogMode::ModifyUnplanned : LogMode::Modify);
    }
    setLineButtons(false);
    Command82->setFocus();
}

void Form21::Command82_Click()
{
    // Only the typed boxes are emptied here; the value labels keep their text until the next pick
    // or line click.
    Text3[0]->clear();
    Text3[1]->clear();
    for (int k = 1; k <= 13; ++k)
        Text4[k]->clear();
    Command1->setEnabled(true);
    Command9->setEnabled(true);
    for (auto* b : {Command2, Command3, Command4})
        b->setEnabled(false);
    Command99->setFocus();
    LogEditFlag = u"N"_s;
    editLine_.clear();
    selectLine({});
    setMode(LogMode::Idle);
}

void Form21::Command2_Click()
{
    const QString line = selectedLine();
    if (line.isEmpty())
        return;
    setLineButtons(false);
    setStatus(u"출력중. 기다려 주십시요."_s);
    List2->clear();
    const ShipmentRecord r = ParseShipmentLogLine(line);
    ProgramState& s = ctx_.state;
    // The slip printer reads the load from the program state, so it is set from the parsed line
    // before printing.
    SetCurrentLoad(s, r);
    s.SlipRecordNo = ShipmentLogLineRecordText(line);
    s.SlipPrintMode = u"Y"_s;
    // A failing printer or data file is reported; the screen goes back to idle.
    run([this] { PrintDeliverySlip(ctx_, SlipPrintOptions{lineDay(), {}, nullptr}); });
    setIdleStatus();
    for (auto* b : {Command1, Command2, Command9})
        b->setEnabled(true);
    Command99->setFocus();
}

void Form21::Text3_Click(int index)
{
    // Only a new entry ("Y") empties a box on a click; modifications keep the loaded values.
    if (LogEditFlag == u"Y"_s)
        Text3[index]->clear();
}

void Form21::Text4_Click(int index)
{
    if (LogEditFlag == u"Y"_s)
        Text4[index]->clear();
}

void Form21::Text3_KeyUp(int index, int keyCode)
{
    // Box 0 is the 10-wide date box and box 1 the 8-wide time box.
    const auto result = logentry::dateTimeKeyUp(
        Text3[index]->text(), index == 0 ? logentry::DateWidth : logentry::TimeWidth, keyCode == key::Enter);
    setTextIfChanged(Text3[index], result.text);
    // An incomplete box keeps the focus.
    if (!result.complete)
        return;
    if (index == 0) {
        // Moving on calls the click handler first, so in a new entry the next box starts empty.
        Text3_Click(1);
        Text3[1]->setFocus();
    } else {
        Text4_Click(1);
        Text4[1]->setFocus();
    }
}

void Form21::text4_KeyUp(int index, int keyCode)
{
    const auto result = logentry::weightKeyUp(Text4[index]->text(), index, keyCode == key::Enter);
    setTextIfChanged(Text4[index], result.text);
    if (!result.complete)
        return;
    // Completing box 13 sends the focus to the commit button.
    if (index < 13) {
        Text4_Click(index + 1);
        Text4[index + 1]->setFocus();
    } else {
        Command81->setFocus();
    }
}

// ---------------------------------------------------------------------------
// The commit.

ShipmentRecord Form21::gatherEntry() const
{
    // Starts from a blank record, so any field not set here keeps its blank value.
    ShipmentRecord e = blankRecord<ShipmentRecord>();
    e.ShipDate = Text3[0]->text();
    e.ShipTime = Text3[1]->text();
    e.MixNo = Label2[4]->text();
    e.ProductName = Label2[5]->text();
    e.AdmixtureClass = Label2[6]->text();
    e.LoadVolume = Label2[7]->text();
    e.TruckNo = Label2[8]->text();
    e.ScheduleNo = Label1[15]->text();
    e.SiteNo = Label2[2]->text();
    e.MaterialWeights.clear();
    // The thirteen boxes are joined in order; after completion each is 5 characters wide, so the
    // field is 65 characters long.
    for (int k = 1; k <= 13; ++k)
        e.MaterialWeights += Text4[k]->text();
    e.Panel = Label2[9]->text();
    e.OrderKind = Label2[3]->text();
    return e;
}

void Form21::refuseEntry()
{
    dialogs().messageBox(u"부정확한 DATA가 있습니다."_s + CR2 + u"확인 하십시요."_s, mb::Exclamation,
                         u"DATA ERROR 메세지"_s);
    Command82->setFocus();
    // Set to "N" so that clicking into a box to correct it does not wipe what was typed.
    LogEditFlag = u"N"_s;
}

// A correction the next archive copy could not know of: the log is not
// written, and the entry stays as typed, to be committed again once the
// file is put right, or cancelled.
void Form21::refuseUnnotedCorrection(const shiplog::corrections::Trouble& trouble)
{
    dialogs().messageBox(
        u"출하 일보를 수정하지 않았습니다. 출하 일보는 그대로 있습니다. "_s + CR2
            + shiplog::corrections::troubleText(trouble)
            + u"수정 전 내역을 남기지 않고 수정하면, 먼저 월보용 보관한 수정 전 내역이 다음 보관 때 다른 "
              u"출하로 남아 월보에 두 번 집계될 수 있습니다. "_s
            + CR2
            + u"작업 폴더의 수정 내역 파일을 확인하신 후 다시 수정완료를 누르십시오. 입력하신 내역은 "
              u"그대로 있으며, 취소를 누르시면 수정하지 않습니다."_s
            + CR2,
        mb::Exclamation, u"수정 불가 메세지"_s);
    Command82->setFocus();
}

// The log changed under the list in a way a merge cannot follow: nothing is
// committed, the operation is dropped and the list shows the log as it is.
void Form21::abandonCommit()
{
    dialogs().messageBox(u"출하 내역이 다른 작업으로 바뀌었습니다. "_s + CR2
                             + u"내역을 다시 확인후 작업하시기 바랍니다."_s + CR2,
                         mb::Exclamation, u"작업 취소 메세지"_s);
    // Cancels the armed operation first, then reloads, so the list shows the log as it is on disk.
    Command82_Click();
    LoadShipmentList();
}

void Form21::returnToIdle()
{
    // Unlike Command82_Click, this also clears the value labels and the combo picks.
    Text3[0]->clear();
    Text3[1]->clear();
    for (int i = 2; i <= 9; ++i)
        Label2[i]->clear();
    Label1[13]->clear();
    Label1[15]->clear();
    for (auto* combo : {Combo1, Combo2, Combo3, Combo4})
        combo->setCurrentIndex(-1);
    for (int k = 1; k <= 13; ++k)
        Text4[k]->clear();
    Command1->setEnabled(true);
    Command9->setEnabled(true);
    Command99->setFocus();
    editLine_.clear();
    selectLine({});
    setMode(LogMode::Idle);
}

void Form21::Command81_Click()
{
    // The boxes are padded on screen before gathering, so the commit checks and stores the padded
    // values.
    Text3[0]->setText(logentry::completeDateTime(Text3[0]->text(), logentry::DateWidth));
    Text3[1]->setText(logentry::completeDateTime(Text3[1]->text(), logentry::TimeWidth));
    for (int k = 1; k <= 13; ++k)
        Text4[k]->setText(logentry::completeWeight(Text4[k]->text()));

    const shiplog::CommitKind kind = commitKind(mode_);
    const ShipmentRecord entry = gatherEntry();
    // A refused entry stays armed, with the focus on cancel.
    if (!shiplog::commitAcceptable(ctx_.paths, ctx_.state, day_, kind, entry)) {
        refuseEntry();
        return;
    }

    if (const std::optional<QString> batchAt
        = shiplog::reportedBeforeEntry(ctx_.paths, ctx_.state, day_, kind, entry)) {
        // the panel's own report of this load came after the clerk was told
        // to enter it by hand: a second record would count the batch twice
        const int answer = dialogs().messageBox(
            entry.Panel + u"판넬 차량 "_s + entry.TruckNo + u" (예정 "_s + entry.ScheduleNo + u", "_s
                + entry.LoadVolume + u")의 판넬 배합 기록(배합 시각 "_s + *batchAt
                + u")이 이미 들어와 출하 일보에 기록되고 예정에 집계되었습니다. "_s + CR2
                + u"같은 배합을 손으로 다시 입력하면 두 번 기록되고 두 번 집계됩니다."_s + CR2
                + u"입력하시는 기록이 다른 배합이면 \"예\", 같은 배합이면 \"아니요\"를 누르십시오."_s + CR2,
            mb::YesNoExclamationNo, u"중복 입력 확인 메세지"_s);
        // Any answer but Yes leaves the operation armed and nothing written.
        if (answer != mb::Yes) {
            Command82->setFocus();  // the entry stays as typed, to be cancelled
            return;
        }
    }
    bool applied = false;
    try {
        // ApplyCommit changes list_. False means the log changed in a way the list cannot follow.
        applied = shiplog::ApplyCommit(list_, ctx_.paths, ctx_.state, kind, editLine_, entry);
    } catch (const shiplog::corrections::NotNoted& e) {
        // The log is not written and the entry stays armed as typed.
        refuseUnnotedCorrection(e.trouble());
        return;
    }
    if (!applied) {
        abandonCommit();
        return;
    }
    // Only kinds that count a load on an order line pass the entry, and only a new entry is marked
    // as entered by hand. False means the folder took no writes and the operation stays armed, so
    // the rest is skipped.
    if (!SaveLogFromList(shiplog::countsLoadOnOrderLine(kind) ? &entry : nullptr,
                         kind == shiplog::CommitKind::NewEntry))
        return;
    // A new entry becomes the program's current load, as if the panel had reported it.
    if (kind == shiplog::CommitKind::NewEntry)
        SetCurrentLoad(ctx_.state, entry);
    setIdleStatus();
    // Counted from List1, which showFilledList has just refilled.
    Label9->setText(logline::countLabel(List1->count()));
    Label9->repaint();
}

// Writes the log from the list, then empties the entry frame. The order line
// of a new entry or of a completed unplanned load is updated with it as one
// step: when the log cannot be written, the line is put back as it was and
// the list shows the log as it stands. A work folder that takes no writes is
// named in a box and the operation stays armed with every value as typed
// (false); any other failure goes to the error box with the frame emptied.
bool Form21::SaveLogFromList(const ShipmentRecord* countedEntry, bool enteredByHand)
{
    setLineButtons(false);
    setStatus(u"보관중. 기다려 주십시요."_s);
    ShipmentLogList::Loaded written;
    try {
        written = shiplog::SaveLogWithEntry(ctx_.paths, ctx_.state, day_, list_, countedEntry, enteredByHand);
    } catch (const shiplog::FolderNotWritable& e) {
        refuseUnwritableFolder(e);
        return false;
    } catch (...) {
        returnToIdle();
        LoadShipmentList();
        setIdleStatus();
        throw;
    }
    // Back to idle first, so the refilled list shows with no armed line.
    returnToIdle();
    // The list now stands for the new file: shown as a fill of it, unread.
    showFilledList(written);
    setIdleStatus();
    Command99->setFocus();
    return true;
}

// The commit the work folder did not take: the list goes back to the log as
// it stands (the commit had taken it in), the operation stays armed on its
// line, and the box says so; committed again once the folder takes writes,
// or cancelled. An empty log is not told again: the box is the only one.
void Form21::refuseUnwritableFolder(const shiplog::FolderNotWritable& e)
{
    // The count label is updated only when the reload listed records.
    if (list_.load(ctx_.paths, ctx_.state).outcome == ShipmentLogListing::Listed)
        Label9->setText(logline::countLabel(list_.size()));
    showList();
    selectLine(editLine_);
    setStatus(modeStatus());
    const shiplog::Refusal box = shiplog::folderRefusal(commitKind(mode_), e.description());
    dialogs().messageBox(box.text, mb::Exclamation, box.title);
    Command82->setFocus();
    // a click into a box no longer empties what was typed
    LogEditFlag = u"N"_s;
}

// ---------------------------------------------------------------------------
// The whole log.

void Form21::Command5_Click() { PrintReportList(ctx_.paths, itemTexts(List2)); }

void Form21::Command6_Click()
{
    // An empty log gives no report; the buttons come back at once.
    if (shiplog::logRecordCount(ctx_.paths, ctx_.state) == 0) {
        enableAfterWholeLogWork();
        return;
    }
    setLineButtons(false);
    List2->clear();
    setStatus(u"출하 일보 출력중. 기다려 주십시요."_s);
    try {
        // The page headers show the screen's own day.
        ProgramState state = ctx_.state;
        state.WorkDate = lineDay();
        ShipmentFile log = datafiles::openShipmentLog(ctx_.paths, ctx_.state, RecordAccess::Read);
        List2->addItems(DailyDetailReport(state, ctx_.clock, log, DailyDetailReportOptions::currentDay()));
    } catch (...) {
        enableAfterWholeLogWork();
        throw;
    }
    enableAfterWholeLogWork();
}

void Form21::announceFolderMade(const AppError& e)
{
    dialogs().messageBox(e.description() + u"  "_s + u' ' + QString::number(e.number()) + CR2
                             + u"DATA 보관을위한 폴더를 만듭니다."_s,
                         mb::Information, u"작업 Message           "_s);
}

void Form21::Command7_Click()
{
    if (shiplog::logRecordCount(ctx_.paths, ctx_.state) == 0) {
        enableAfterWholeLogWork();
        return;
    }
    setLineButtons(false);
    setStatus(u"월보용 보관 일자를 입력하여 주십시요."_s);
    const QString today = ctx_.clock.dateText();
    // The suggested archive day is today in the 8-digit yyyymmdd form that isValidDate8 accepts.
    const QString example = today.left(4) + today.mid(5, 2) + today.mid(8, 2);
    const QString answer = dialogs().inputBox(u"보관 일자를 입력"_s + CR2 + u"예)"_s + example,
                                              u"보관 일자 입력"_s, example, 4000, 6500);
    // An empty answer ends the step without archiving.
    if (answer.isEmpty()) {
        enableAfterWholeLogWork();
        return;
    }
    if (!isValidDate8(answer)) {
        dialogs().messageBox(u"보관 일자가 올바르지 않습니다. "_s + CR2
                                 + u"확인후 입력하여 주시기 바랍니다."_s + CR2,
                             mb::Critical, u"일자 착오 메세지"_s);
        enableAfterWholeLogWork();
        return;
    }
    setStatus(u"월보용 보관 일자 "_s + answer + u"를 보관중 입니다."_s);
    // A missing "il" is made after its box and the step runs once more; any
    // other failure leaves the buttons off and the status as it stands.
    const QString folder = datafiles::archiveFolderPath(ctx_.paths, ctx_.state);
    const auto announce = [this](const AppError& e) { announceFolderMade(e); };
    // The files are read again after a box where either changed: the link
    // may have recorded a load while it waited.
    const std::optional<QByteArray> archived = datafiles::withFolderMade(
        folder,
        [&] {
            return shiplog::copyToArchive(ctx_.paths, ctx_.state, answer,
                                          [&](const shiplog::ArchiveCheck& check) {
                                              // askWhatGoes lets the user decide, through a
                                              // dialog, which records go to the archive.
                                              return shiplog::askWhatGoes(dialogs(), answer, check);
                                          });
        },
        announce);
    if (!archived) {
        enableAfterWholeLogWork();
        return;
    }
    // The bytes that went to the archive; Command9 deletes only a log that still matches them.
    lastArchived_ = *archived;
    ctx_.clock.busyWait(0.2);
    enableAfterWholeLogWork();
}

void Form21::Command8_Click()
{
    if (shiplog::logRecordCount(ctx_.paths, ctx_.state) == 0) {
        enableAfterWholeLogWork();
        return;
    }
    setLineButtons(false);
    setStatus(u"사무실용 BACK UP중 입니다."_s);
    try {
        // The log is opened for reading only.
        ShipmentFile log = datafiles::openShipmentLog(ctx_.paths, ctx_.state, RecordAccess::Read);
        WriteOfficeBackup(ctx_.paths, log);
    } catch (const AppError& e) {
        // The buttons stay disabled and the status keeps its text.
        dialogs().messageBox(errorReportText(e.number(), e.description()), mb::Information,
                             errorReportTitle());
        return;
    }
    enableAfterWholeLogWork();
}

void Form21::Command9_Click()
{
    const QString answer = dialogs().passwordBox(u"삭제 암호를 입력하여 주십시요"_s + CR2 + u"예) ********"_s,
                                                 u"전체 삭제 암호 입력"_s, 3000, 4500);
    // An empty answer or a wrong code leaves the log untouched.
    if (answer.isEmpty() || !ctx_.codes.checkProgram(answer)) {
        Command99->setFocus();
        return;
    }
    setStatus(u"전체삭제. 기다려 주십시요."_s);
    // Each refusal reloads the list and returns to the idle status.
    const auto refuse = [this](const QString& why, const QString& then) {
        dialogs().messageBox(why + CR2 + then + CR2, mb::Exclamation, u"전체 삭제 불가 메세지"_s);
        LoadShipmentList();
        setIdleStatus();
        Command99->setFocus();
    };
    // A batch still on its way to the log would land in the next day's.
    if (const auto waiting = shiplog::batchesOnTheirWay(ctx_.paths, ctx_.state); waiting.total() > 0) {
        refuse(
            shiplog::batchesWaitingText(waiting),
            u"출하 지시 업무에서 기록이 끝난 후 (판넬 전송 줄의 안내 참조) 다시 월보용 보관후 삭제하시기 바랍니다."_s);
        return;
    }
    // Only a log that went to the archive as it stands now is deleted.
    if (!shiplog::logIsArchived(ctx_.paths, ctx_.state, lastArchived_)) {
        refuse(u"월보용 보관이 안된 자료가 있습니다. "_s, u"월보용 보관후 삭제하시기 바랍니다."_s);
        return;
    }
    // The message log is emptied before the log is deleted, the list is reloaded to show the empty
    // log, and then the totals file is reset.
    shiplog::emptyMessageLog(ctx_.paths, ctx_.state);
    shiplog::deleteLog(ctx_.paths, ctx_.state);
    LoadShipmentList();
    shiplog::resetTotalsFile(ctx_.paths, ctx_.state);
    Command99->setFocus();
}
