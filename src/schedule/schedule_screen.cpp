/*
 * Form7 is the day-schedule screen: the user types a day and confirms it, then browses, adds,
 * edits or blanks the day's numbered order lines, or opens the review list and prints it. The
 * current line's values live in line_, which the browse bar loads from the day's file and showLine
 * shows. The pick lists write their choices into line_ at once, while the boxes are read into it
 * only on save, through LineFromBoxes before SaveOrderLine writes it. count_, CurrentScheduleNo
 * and day_ tie the browse bar, the line buttons and the file together. A one-shot timer fills the
 * pick lists after opening or activation, and the line buttons stay hidden until a day is
 * confirmed.
 */
#include "schedule/schedule_screen.h"

#include "foundation/admin_code.h"
#include "foundation/formatting.h"
#include "foundation/foundation_widgets_ui.h"
#include "foundation/report_page.h"
#include "platform/printer.h"
#include "platform/screen_registry_ui.h"
#include "schedule/order_line.h"
#include "schedule/schedule_day.h"
#include "schedule/schedule_report.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Message boxes break lines with a bare carriage return; two in a row leave a blank line.
const QString CR = u"\r"_s;

QString dispatchCaption() { return u"출하 지시 업무"_s; }

QString errorText(const AppError& e)
{
    // A description carried by the error wins; only an empty one is replaced by the text looked up
    // from its number, and the number follows after three spaces.
    const QString description = e.description().isEmpty() ? errorDescription(e.number()) : e.description();
    return description + u"  "_s + u' ' + QString::number(e.number());
}

// Sizes a box for a number of display columns.
void fitColumns(QWidget* w, int columns)
{
    // The width is that of columns + 2 zeros in the box's font plus 8 pixels, e.g. a four-digit
    // year box is six zeros wide plus 8 pixels.
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(columns + 2, u'0')) + 8);
}

}  // namespace

Form7::Form7(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form7"_s);
    setWindowTitle(u"출하 예정 업무"_s);
    buildControls();
}

void Form7::buildControls()
{
    auto* root = new QVBoxLayout(this);

    QMenuBar* menu = addMenuBar(this);
    auto* mnufile = makeMenu(menu, u"mnufile"_s, u"    파일    "_s);
    // Ctrl+L, Ctrl+N and Ctrl+D reach the three menu actions from the keyboard.
    mnuload = makeAction(mnufile, u"mnuload"_s, u"디스크에서 자료 이동"_s, QKeySequence(u"Ctrl+L"_s));
    auto* mnunab = makeMenu(menu, u"mnunab"_s, u"    납품처 관리 업무    "_s);
    mnunabpum = makeAction(mnunab, u"mnunabpum"_s, u"납품처 관리 업무"_s, QKeySequence(u"Ctrl+N"_s));
    auto* mnudis = makeMenu(menu, u"mnudis"_s, u"    확인    "_s);
    mnudisplay = makeAction(mnudis, u"mnudisplay"_s, u"내역 확인"_s, QKeySequence(u"Ctrl+D"_s));

    Label99 = makeLabel(this, u"Label99"_s);
    Label99->setAlignment(Qt::AlignCenter);
    root->addWidget(Label99);

    // Date row.
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(makeLabel(this, u"Label1_0"_s, u"출하 예정 일자"_s));
    // The year, month and day boxes take 4, 2 and 2 digits and move on to the next box when full.
    const std::array<int, 3> dateLength{4, 2, 2};
    const std::array<QString, 3> dateUnit{u"년"_s, u"월"_s, u"일"_s};
    for (int i = 0; i < 3; ++i) {
        Text1[i] = named(new TextBox(this), u"Text1_%1"_s.arg(i));
        Text1[i]->setField({dateLength[i], fieldinput::Content::Digits});
        Text1[i]->setMovesOnWhenFull(true);
        Text1[i]->setAlignment(Qt::AlignCenter);
        fitColumns(Text1[i], dateLength[i]);
        dateRow->addWidget(Text1[i]);
        dateRow->addWidget(makeLabel(this, u"Label1_%1"_s.arg(i + 1), dateUnit[i]));
    }
    Command95 = makeButton(this, u"Command95"_s, u"확인"_s);
    dateRow->addWidget(Command95);
    Label7 = makeLabel(this, u"Label7"_s, u"출하 지시중엔 동일 일자만 사용"_s);
    Label7->setStyleSheet(u"color: red"_s);
    dateRow->addWidget(Label7);
    dateRow->addStretch();
    root->addLayout(dateRow);

    // Browse frame.
    Frame1 = named(new QGroupBox(this), u"Frame1"_s);
    auto* browse = new QHBoxLayout(Frame1);
    Label2[0] = makeLabel(Frame1, u"Label2_0"_s, u"예정 번호"_s);
    Label2[1] = makeLabel(Frame1, u"Label2_1"_s, u"99"_s);
    fitColumns(Label2[1], 4);
    HScroll1 = named(new QScrollBar(Qt::Horizontal, Frame1), u"HScroll1"_s);
    // A range of 0..0 marks that no day is confirmed: HScroll1_Change returns while the minimum is
    // 0.
    HScroll1->setRange(0, 0);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // A drag shows the line where the bar is let go, not every line passed.
    HScroll1->setTracking(false);
    browse->addWidget(Label2[0]);
    browse->addWidget(Label2[1]);
    HScroll1->setMinimumWidth(240);
    browse->addWidget(HScroll1);
    browse->addStretch();
    // The browse, entry and review frames all start hidden; confirming a day shows the first two.
    Frame1->hide();
    root->addWidget(Frame1);

    // Entry frame.
    Frame2 = named(new QGroupBox(u"예정 내역"_s, this), u"Frame2"_s);
    auto* grid = new QGridLayout(Frame2);
    Label9[0] = makeLabel(Frame2, u"Label9_0"_s, u"선택 예정 번호"_s);
    Label9[1] = makeLabel(Frame2, u"Label9_1"_s);
    grid->addWidget(Label9[0], 0, 0);
    grid->addWidget(Label9[1], 0, 1);
    Combo1 = named(new QComboBox(Frame2), u"Combo1"_s);
    Combo3 = named(new QComboBox(Frame2), u"Combo3"_s);
    for (int i = 0; i < 12; ++i) {
        Text2[i] = named(new TextBox(Frame2), u"Text2_%1"_s.arg(i));
        // Each of the twelve number boxes gets its field kind and length from the order-line
        // tables by index; text boxes align left and number boxes right.
        Text2[i]->setField(schedule::boxField(i));
        Text2[i]->setAlignment(schedule::isTextBox(i) ? Qt::AlignLeft : Qt::AlignRight);
        fitColumns(Text2[i], schedule::NumberBoxLength[i]);
    }
    for (int i = 0; i < 2; ++i) {
        Text3[i] = named(new TextBox(Frame2), u"Text3_%1"_s.arg(i));
        Text3[i]->setMaxWidth(schedule::NameBoxLength);
        fitColumns(Text3[i], schedule::NameBoxLength);
    }
    Text4 = named(new TextBox(Frame2), u"Text4"_s);
    Text4->setMaxWidth(schedule::AdmixtureNameWidth);
    fitColumns(Text4, schedule::AdmixtureNameWidth);
    fitColumns(Combo1, 12);
    // Only slots 1, 2, 3, 5 and 6 of Label5 are made here, so Form_Load skips the null slots when
    // clearing.
    for (int i : {1, 2, 3, 5, 6}) {
        Label5[i] = makeLabel(Frame2, u"Label5_%1"_s.arg(i));
        Label5[i]->setFrameShape(QFrame::Panel);
        Label5[i]->setFrameShadow(QFrame::Sunken);
        // The admixture class label is one column wide, the others ten.
        fitColumns(Label5[i], i == 3 ? 1 : 10);
    }

    const QFont fixed = screenFont();
    // Puts a caption in column 0 and the control in column 1, with an optional unit label after
    // it; a grey caption is only a disabled label and leaves the control itself enabled.
    auto row = [&](int r, const QString& text, QWidget* w, bool grey = false, const QString& unit = {}) {
        auto* l = new QLabel(text, Frame2);
        l->setEnabled(!grey);
        grid->addWidget(l, r, 0);
        if (unit.isEmpty()) {
            grid->addWidget(w, r, 1, Qt::AlignLeft);
            return;
        }
        auto* withUnit = new QHBoxLayout;
        withUnit->addWidget(w);
        withUnit->addWidget(new QLabel(unit, Frame2));
        withUnit->addStretch();
        grid->addLayout(withUnit, r, 1);
    };
    row(1, u"민,관수 "_s, Combo1);
    row(2, u"주문서 NO"_s, Text2[0]);
    row(3, u"거래처 명"_s, Text3[0]);
    row(4, u"납품처 명"_s, Text3[1]);
    row(5, u"예 정 량"_s, Text2[1]);
    // The ordered volume is shown, not typed: the save copies it from this label into the line.
    row(6, u"지 시 량"_s, Label5[5], true);
    row(7, u"출 하 량"_s, Text2[2]);
    row(8, u"출하 차량수"_s, Text2[3]);
    // The hour and minute boxes share one row, and the save joins them into the start time.
    auto* start = new QWidget(Frame2);
    auto* startRow = new QHBoxLayout(start);
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->addWidget(Text2[4]);
    startRow->addWidget(new QLabel(u"시"_s, start));
    startRow->addWidget(Text2[5]);
    startRow->addWidget(new QLabel(u"분"_s, start));
    startRow->addStretch();
    row(9, u"출하 시각"_s, start);
    row(10, u"출하 간격"_s, Text2[6], false, u"분간격"_s);
    row(11, u"현장 거리"_s, Text2[7], false, u"Km"_s);
    row(12, u"비    고"_s, Text2[8]);
    row(13, u"단 가"_s, Text2[9]);
    row(14, u"잔 고"_s, Text2[10]);
    row(15, u"단 가 량"_s, Text2[11]);
    row(16, u"배합 사항"_s, Combo3);
    row(17, u"배합 코드"_s, Label5[1], true);
    row(18, u"제품규격코드"_s, Label5[2], true);
    auto* admixture = new QWidget(Frame2);
    auto* admixtureRow = new QHBoxLayout(admixture);
    admixtureRow->setContentsMargins(0, 0, 0, 0);
    admixtureRow->addWidget(Label5[3]);
    admixtureRow->addWidget(Text4);
    admixtureRow->addStretch();
    row(19, u"혼 화 제"_s, admixture, true);
    row(20, u"KS여부"_s, Label5[6], true);
    Combo3->setFont(fixed);
    fitColumns(Combo3, 20);
    grid->setColumnStretch(3, 1);
    Command1 = makeButton(Frame2, u"Command1"_s, u"저    장"_s);
    Command2 = makeButton(Frame2, u"Command2"_s, u"취    소"_s);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(Command1);
    entryButtons->addWidget(Command2);
    entryButtons->addStretch();
    grid->addLayout(entryButtons, 21, 0, 1, 4);
    // Save and cancel stay off, and the entry frame disabled, until a line is opened for typing.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Frame2->setEnabled(false);
    Frame2->hide();
    root->addWidget(Frame2);

    // Line buttons and exit.
    auto* buttons = new QHBoxLayout;
    Command96 = makeButton(this, u"Command96"_s, u"삭    제"_s);
    Command97 = makeButton(this, u"Command97"_s, u"입    력"_s);
    Command98 = makeButton(this, u"Command98"_s, u"수    정"_s);
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);
    for (auto* b : {Command97, Command98, Command96, Command99})
        buttons->addWidget(b);
    buttons->addStretch();
    // The line buttons appear only once a day is confirmed.
    Command96->hide();
    Command97->hide();
    Command98->hide();
    root->addLayout(buttons);

    // Review frame.
    Frame3 = named(new QGroupBox(u"예정 내역 확인"_s, this), u"Frame3"_s);
    auto* review = new QVBoxLayout(Frame3);
    Label13
        = makeLabel(Frame3, u"Label13"_s,
                    u"번호 민관 거래처.................. 납품처..................배합 제품규격. 예정량. "_s);
    List1 = named(new QListWidget(Frame3), u"List1"_s);
    Label13->setFont(fixed);
    List1->setFont(fixed);
    Command4 = makeButton(Frame3, u"Command4"_s, u"출    력"_s);
    Command3 = makeButton(Frame3, u"Command3"_s, u"종    료"_s);
    review->addWidget(Label13);
    review->addWidget(List1);
    auto* reviewButtons = new QHBoxLayout;
    reviewButtons->addWidget(Command4);
    reviewButtons->addWidget(Command3);
    review->addLayout(reviewButtons);
    Frame3->hide();
    root->addWidget(Frame3);
    root->addStretch();

    // A one-millisecond single shot, started on load and on each activation, fills the pick lists
    // once the screen is up.
    Timer99 = makeTimer(this, u"Timer99"_s, 1);
    Timer99->setSingleShot(true);

    // Events.
    on(Timer99, &QTimer::timeout, &Form7::timer99_Timer);
    for (int i = 0; i < 3; ++i) {
        on(Text1[i], &TextBox::clicked, [this, i] { Text1_Click(i); });
        onKeyUp(Text1[i], [this, i](int key) { Text1_KeyUp(i, key); });
    }
    for (int i = 0; i < 12; ++i) {
        on(Text2[i], &TextBox::clicked, [this, i] { Text2_Click(i); });
        onKeyUp(Text2[i], [this, i](int key) { Text2_KeyUp(i, key); });
    }
    // Typing into the shipped-volume or load-count box marks it as typed by hand, so the save
    // keeps the typed value instead of the counter stored in the file.
    connect(Text2[2], &QLineEdit::textEdited, this, [this] { shippedTyped_ = true; });
    connect(Text2[3], &QLineEdit::textEdited, this, [this] { loadsTyped_ = true; });
    for (int i = 0; i < 2; ++i) {
        on(Text3[i], &TextBox::clicked, [this, i] { Text3_Click(i); });
        onKeyUp(Text3[i], [this, i](int key) { Text3_KeyUp(i, key); });
    }
    // The event filter below locks and unlocks the site-name box on focus changes.
    Text3[1]->installEventFilter(this);
    on(Command95, &QPushButton::clicked, &Form7::Command95_Click);
    on(HScroll1, &QScrollBar::valueChanged, &Form7::HScroll1_Change);
    on(Combo1, &QComboBox::activated, &Form7::Combo1_Click);
    on(Combo3, &QComboBox::activated, &Form7::Combo3_Click);
    on(mnuload, &QAction::triggered, &Form7::mnuload_Click);
    on(mnunabpum, &QAction::triggered, &Form7::mnunabpum_Click);
    on(mnudisplay, &QAction::triggered, &Form7::mnudisplay_Click);
    on(Command3, &QPushButton::clicked, &Form7::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form7::Command4_Click);
    on(Command99, &QPushButton::clicked, &Form7::Command99_Click);
    on(Command97, &QPushButton::clicked, &Form7::Command97_Click);
    on(Command98, &QPushButton::clicked, &Form7::Command98_Click);
    on(Command96, &QPushButton::clicked, &Form7::Command96_Click);
    on(Command1, &QPushButton::clicked, &Form7::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form7::Command2_Click);
}

// The site-name box takes keyboard focus only through the administrator code
// while it holds a name: a tab into it asks as a click does. Leaving it with
// a name in it locks it again, so a name typed or opened once is not edited
// later without the code (a switch to another window does not lock it).
bool Form7::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text3[1] && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window or to a popup keeps an unlock in force.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            siteUnlocked_ = false;
            setSiteBoxLocked(true);
        }
    }
    if (watched == Text3[1] && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Mouse focus is left out, because a click already reaches Text3_Click through the box's
        // clicked signal.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason) {
            if (Text3[1]->isReadOnly() && !Text3[1]->text().isEmpty())
                QTimer::singleShot(0, this, [this] { run([this] { Text3_Click(1); }); });
        }
    }
    // Every event still goes on to the base filter, so focus changes as usual.
    return Screen::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Opening, activating, pick lists.

void Form7::Form_Load()
{
    // Every opening starts in the date-entry state.
    Frame1->hide();
    Frame2->hide();
    Frame2->setEnabled(false);
    Frame3->hide();
    Label2[1]->setText(u"99"_s);
    for (auto* b : {Command96, Command97, Command98}) {
        b->hide();
        b->setEnabled(true);
    }
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command95->setEnabled(true);
    Command99->show();
    HScroll1->setEnabled(true);
    HScroll1->show();
    {
        // The bar starts at rest, so the browse handler ignores it until a
        // day is confirmed.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setRange(0, 0);
    }
    // No day is confirmed yet: the line buttons follow the work date.
    day_.clear();
    // The entry controls start empty: a screen opened again shows no line
    // of its former run until a day is confirmed.
    Label9[1]->clear();
    for (auto* box : Text2)
        box->clear();
    for (auto* box : Text3)
        box->clear();
    Text4->clear();
    for (auto* label : Label5) {
        if (label)
            label->clear();
    }
    List1->clear();
    clearPicks();
    run([this] {
        // The title and the refresh run inside run(); the date boxes are preset afterwards from
        // program state and the clock.
        Label99->setText(datafiles::loadHeadTitle(ctx_.paths, ctx_.state));
        Refresh();
    });
    presetTodayBoxes(ctx_.state, ctx_.clock, Text1);
    Timer99->start();
}

// Each activation refills the pick lists, so a change to the mix lookup table made while the
// screen was inactive appears in Combo3.
void Form7::Form_Activate() { Timer99->start(); }

void Form7::Form_Click()
{
    // A click on the bare form only beeps and pauses for half a second.
    ctx_.clock.beep();
    ctx_.clock.busyWait(0.5);
}

void Form7::timer99_Timer()
{
    Timer99->stop();
    setHourglass(true);
    Combo1->clear();
    Combo1->addItems({u"1 = 관수"_s, u"2 = 그룹"_s, u"3 = 민수"_s});
    // No kind is preselected, and Combo1_Click ignores index -1.
    Combo1->setCurrentIndex(-1);
    Combo3->clear();
    // Mix codes 1..999 index the lookup table directly; the pick text is read back by its first
    // three characters in Combo3_Click and pickMix.
    for (int i = 1; i <= 999; ++i) {
        const LookupEntry& mix = ctx_.state.MixLookupTable[i];
        // An entry never loaded reads like a blank record: no mix.
        if (!mix.Name.leftJustified(4, u' ').startsWith(u"    "_s))
            Combo3->addItem(schedule::mixPickItem(i, mix));
    }
    Combo3->setCurrentIndex(-1);
    setHourglass(false);
}

void Form7::Combo1_Click()
{
    if (Combo1->currentIndex() < 0)
        return;
    // The kind is the item's first character, "1", "2" or "3".
    line_.OrderKind = Combo1->currentText().left(1);
}

void Form7::Combo3_Click()
{
    if (Combo3->currentIndex() < 0)
        return;
    const int value = RecordCodeNumber(Combo3->currentText().left(3));
    // A code below 1 leaves line_ and the labels as they were.
    if (value < 1)
        return;
    const LookupEntry& mix = ctx_.state.MixLookupTable[value];
    Label5[1]->setText(mix.Code);
    Label5[2]->setText(mix.Name);
    Label5[3]->setText(mix.AdmixtureClass);
    Label5[6]->setText(mix.KsFlag);
    // The pick is on a new line when the current number is one past the last saved line, as
    // Command97_Click sets it.
    const bool newLine = CurrentScheduleNo == count_ + 1;
    Text4->setText(schedule::admixtureTextForPick(newLine, line_.AdmixtureName, line_.AdmixtureClass,
                                                  mix.AdmixtureClass));
    // A name typed over the padding starts at the front; the blanks after
    // the caret give way to it.
    Text4->setCursorPosition(0);
    line_.MixNo = mix.Code;
    line_.ProductName = mix.Name;
    line_.AdmixtureClass = mix.AdmixtureClass;
    line_.KsFlag = mix.KsFlag;
    // line_ takes the box text after the choice above, so line_ and Text4 agree until the user
    // types in the box.
    line_.AdmixtureName = Text4->text();
}

void Form7::clearPicks()
{
    // Clearing the selection runs no click handler, because activated comes only from the user, so
    // line_ keeps its kind and mix.
    Combo1->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
}

bool Form7::pickItem(QComboBox* combo, const QString& code, int codeWidth, void (Form7::*clicked)())
{
    // Selects the first item whose leading codeWidth characters equal code, then runs its click
    // handler by hand, because setCurrentIndex does not emit activated; with no match the
    // selection stays as it was and false is returned.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).left(codeWidth) == code) {
            combo->setCurrentIndex(i);
            (this->*clicked)();
            return true;
        }
    }
    return false;
}

bool Form7::pickKind(const QString& kind) { return pickItem(Combo1, kind, 1, &Form7::Combo1_Click); }

bool Form7::pickMix(const QString& mixNo) { return pickItem(Combo3, mixNo, 3, &Form7::Combo3_Click); }

// ---------------------------------------------------------------------------
// Date boxes and confirmation.

void Form7::Text1_Click(int index)
{
    // Clicking a date box empties it and returns the screen to the date-entry state: the line
    // buttons and both frames hide and confirming is allowed again.
    Text1[index]->clear();
    Command95->setEnabled(true);
    Command96->hide();
    Command97->hide();
    Command98->hide();
    Frame1->hide();
    Frame2->hide();
}

void Form7::Text1_KeyUp(int index, int keyCode)
{
    // When dateBoxKeyUp returns true, focus moves to the confirm button.
    if (dateBoxKeyUp(ctx_.state, Text1, index, keyCode))
        Command95->setFocus();
}

bool Form7::DispatchDateCheck()
{
    // With no screen open under the dispatch caption, the check passes.
    Screen* dispatch = screens().openWithCaption(dispatchCaption());
    if (!dispatch)
        return true;
    for (int i = 0; i < 3; ++i) {
        const auto* theirs = dispatch->findChild<QLineEdit*>(u"Text1_%1"_s.arg(i));
        // A box missing on the dispatch screen reads as empty text, so it matches only an empty
        // box here; the first difference shows the mismatch message and fails the check.
        const QString text = theirs ? theirs->text() : QString();
        if (text != Text1[i]->text()) {
            dialogs().messageBox(u"출하 지시 업무와 일자가 다릅니다. "_s + CR + CR
                                     + u"확인후 입력하여 주시기 바랍니다."_s + CR + CR
                                     + u"즉시 확인 하시기 바랍니다."_s + CR + CR,
                                 mb::Critical, u"일자 착오 메세지"_s);
            return false;
        }
    }
    return true;
}

void Form7::refuse(const QString& text, const QString& title)
{
    // Every refusal adds the same closing sentence and shows a critical box, and callers return
    // after it.
    dialogs().messageBox(text + CR + CR + u"확인후 입력하여 주시기 바랍니다."_s + CR + CR, mb::Critical,
                         title);
}

bool Form7::dayIsValid(const QString& day)
{
    if (isValidDate8(day))
        return true;
    refuse(u"출하 예정 일자가 올바르지 않습니다. "_s, u"일자 착오 메세지"_s);
    return false;
}

// Before a day is confirmed, lines go to the work date; after that, to the confirmed day even if
// the work date changes.
QString Form7::lineDay() const { return day_.isEmpty() ? ctx_.state.WorkDate : day_; }

std::optional<ScheduleFile> Form7::openSchedule(const QString& day)
{
    // A day that fails the check is refused with a message and gives no file, so callers return
    // without reading.
    if (!dayIsValid(day))
        return std::nullopt;
    return datafiles::openScheduleFile(ctx_.paths, ctx_.state, day);
}

void Form7::confirmError(const AppError& e, bool folderMessage)
{
    // folderMessage chooses the note for a missing folder about to be made over the one for any
    // other error; both show in an information box.
    if (folderMessage) {
        dialogs().messageBox(errorText(e) + CR + CR + u"DATA 보관을위한 폴더를 만듭니다."_s, mb::Information,
                             u"작업 Message           "_s);
    } else {
        dialogs().messageBox(errorText(e) + CR + CR + u"작업 중 중대한 ERROR가 생겼습니다."_s,
                             mb::Information, u"Error Message           "_s);
    }
}

void Form7::Command95_Click()
{
    if (!DispatchDateCheck())
        return;
    // The boxes are padded as Enter would, then must name a real day (year of
    // four digits) before the day's file name is built from them.
    for (int i = 0; i < 3; ++i)
        Text1_KeyUp(i, key::Enter);
    const QString day = typedDay(Text1);
    // A year of other than four characters is refused even when the joined day passes
    // isValidDate8.
    if (Text1[0]->text().size() != 4 || !isValidDate8(day)) {
        refuse(u"출하 예정 일자가 올바르지 않습니다. "_s, u"일자 착오 메세지"_s);
        return;
    }

    // The work date and day_ change before the file is opened, so a failure below still leaves the
    // new day in place.
    Frame1->show();
    Frame2->show();
    // This enables the line buttons, while the browse bar stays hidden until the day is known to
    // have lines.
    setLineEditing(false);
    HScroll1->hide();
    ctx_.state.WorkDate = day;
    day_ = day;

    // Errors are trapped from here on: a missing "ye" folder is made once and
    // the step repeated; any other error ends the confirmation.
    try {
        count_ = datafiles::withFolderMade(
            datafiles::scheduleFolderPath(ctx_.paths, ctx_.state),
            [&] { return datafiles::openScheduleFile(ctx_.paths, ctx_.state, day).recount(); },
            [&](const AppError& e) { confirmError(e, true); });
    } catch (const AppError& e) {
        confirmError(e, false);
        return;
    }
    try {
        if (count_ > 0) {
            ReseatBrowseBar(1);
            HScroll1->show();
            CurrentScheduleNo = 1;
        } else {
            // With no lines, the number label shows the none text, and CurrentScheduleNo 0 keeps
            // edit and delete hidden below.
            Label2[1]->setText(u"없음"_s);
            CurrentScheduleNo = 0;
        }
    } catch (const AppError& e) {
        confirmError(e, false);
        return;
    }
    Command97->show();
    if (CurrentScheduleNo > 0) {
        Command98->show();
        Command96->show();
    }
    // Confirming stays off until a date box is clicked.
    Command95->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Browsing.

void Form7::ReseatBrowseBar(int v)
{
    {
        // The range is 1..count_, never less than 1..1, and is set with signals blocked; the
        // handler is then called once by hand, so the line loads exactly once even when the value
        // did not change.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setRange(1, std::max(1, count_));
        HScroll1->setValue(v);
    }
    HScroll1_Change();
}

void Form7::HScroll1_Change()
{
    const int p = HScroll1->value();
    // A value of 0 or a minimum of 0 means the bar is at rest with no day confirmed, and nothing
    // is read.
    if (p == 0 || HScroll1->minimum() == 0)
        return;
    Label2[1]->setText(QString::number(p));
    Label2[1]->repaint();
    CurrentScheduleNo = p;
    Label9[1]->setText(QString::number(p));
    {
        // The line is read from the file each time, so each browse shows the file as it stands
        // now.
        std::optional<ScheduleFile> file = openSchedule(lineDay());
        if (!file)
            return;
        line_ = file->read(p);
    }
    // The picks are cleared first, so a kind or mix missing from the lists leaves them empty
    // instead of keeping the previous line's choice.
    clearPicks();
    pickKind(line_.OrderKind);
    // pickMix runs Combo3_Click, which can rewrite line_'s mix fields and admixture name from the
    // lookup table; showLine then shows line_ as it stands afterwards.
    pickMix(line_.MixNo);
    showLine();
    // Each browsed line starts with its site name locked.
    siteUnlocked_ = false;
    setSiteBoxLocked(true);
    Command99->setFocus();
}

void Form7::showLine()
{
    Text3[0]->setText(line_.CustomerName);
    Text3[1]->setText(line_.SiteName);
    Label5[1]->setText(line_.MixNo);
    Label5[2]->setText(line_.ProductName);
    Label5[3]->setText(line_.AdmixtureClass);
    Label5[6]->setText(line_.KsFlag);
    Text4->setText(line_.AdmixtureName);
    Label5[5]->setText(line_.OrderedVolume);
    Text2[0]->setText(line_.OrderNo);
    Text2[1]->setText(line_.PlannedVolume);
    Text2[2]->setText(line_.ShippedVolume);
    Text2[3]->setText(line_.ShippedLoads);
    // The start time's first two characters go to the hour box and the next two to the minute box,
    // e.g. "0830" shows 08 and 30.
    Text2[4]->setText(line_.StartTime.mid(0, 2));
    Text2[5]->setText(line_.StartTime.mid(2, 2));
    Text2[6]->setText(line_.IntervalMinutes);
    Text2[7]->setText(line_.SiteDistance);
    Text2[8]->setText(line_.Remarks);
    Text2[9]->setText(line_.UnitPrice);
    Text2[10]->setText(line_.Balance);
    Text2[11]->setText(line_.BalanceVolume);
}

// ---------------------------------------------------------------------------
// Review list and menus.

void Form7::mnudisplay_Click()
{
    Frame1->hide();
    Frame2->hide();
    Command96->hide();
    Command97->hide();
    Command98->hide();
    Command99->hide();
    // The review frame replaces the others; an invalid work date leaves the list empty after the
    // refusal.
    Frame3->show();
    Frame3->repaint();
    List1->clear();
    if (!dayIsValid(ctx_.state.WorkDate))
        return;
    List1->addItems(schedule::ReviewList(ctx_.paths, ctx_.state, ctx_.state.WorkDate));
}

void Form7::Command3_Click()
{
    Frame3->hide();
    Frame1->show();
    Frame2->show();
    // Back from the review list, all three line buttons show even when no day is confirmed or the
    // day has no lines; the edit and delete handlers check the line number themselves.
    Command96->show();
    Command97->show();
    Command98->show();
    Command99->show();
}

void Form7::mnunabpum_Click()
{
    // Nothing happens when no Form6 screen is registered; after showing it, the pick lists are
    // refilled.
    if (!screens().isRegistered(u"Form6"_s))
        return;
    screens().show(u"Form6"_s);
    Timer99->start();
}

void Form7::Command99_Click() { Unload(); }

void Form7::Command4_Click()
{
    // The guard keeps the hourglass until the function returns, the early return included.
    HourglassGuard hourglass(*this);
    const PrintMoment printed = PrintMoment::now(ctx_.clock);
    if (!dayIsValid(ctx_.state.WorkDate))
        return;
    const QStringList out = schedule::Printout(ctx_.paths, ctx_.state, ctx_.state.WorkDate, printed);
    // Every line of the printout goes to one print job, which is closed after the last line.
    PrintJob job(ctx_.paths);
    for (const QString& l : out)
        job.printLine(l);
    job.close();
}

// ---------------------------------------------------------------------------
// The order-line editor.

// While a line is being typed only save and cancel work; otherwise the line
// buttons and the browse bar do. Typing starts with no counter typed by hand.
void Form7::setLineEditing(bool editing)
{
    Command96->setEnabled(!editing);
    Command97->setEnabled(!editing);
    Command98->setEnabled(!editing);
    Command1->setEnabled(editing);
    Command2->setEnabled(editing);
    HScroll1->setEnabled(!editing);
    if (editing)
        shippedTyped_ = loadsTyped_ = false;
}

void Form7::setSiteBoxLocked(bool locked)
{
    // The box is read-only only when locking is asked for, no unlock is in force and the box holds
    // a name; an empty box always stays editable.
    Text3[1]->setReadOnly(locked && !siteUnlocked_ && !Text3[1]->text().isEmpty());
}

void Form7::Command97_Click()
{
    if (!DispatchDateCheck())
        return;
    int count = 0;
    {
        std::optional<ScheduleFile> file = openSchedule(lineDay());
        if (!file)
            return;
        // The line count is read again from the file, so lines added since confirmation are
        // counted.
        count = file->recount();
    }
    // The dispatch screen and the shipment log name order lines with two digits.
    if (count + 1 > schedule::MaxOrderLine) {
        refuse(u"예정 번호는 99번까지만 입력할 수 있습니다. "_s, u"예정 번호 초과 메세지"_s);
        return;
    }
    Frame2->setEnabled(true);
    count_ = count;
    // The new line takes the number after the last, so CurrentScheduleNo == count_ + 1 marks a new
    // line for Combo3_Click.
    CurrentScheduleNo = count_ + 1;
    Label9[1]->setText(QString::number(CurrentScheduleNo));
    // The new line's values are built from the line last shown.
    line_ = schedule::newLineValues(line_);
    clearPicks();
    showLine();
    // The admixture box is emptied even though showLine has just filled it.
    Text4->clear();
    setLineEditing(true);
    // A new line's site box is open for typing without the administrator code.
    siteUnlocked_ = true;
    setSiteBoxLocked(false);
}

void Form7::Command98_Click()
{
    // Only a line that exists can be edited, and its site name stays locked, so changing it needs
    // the administrator code.
    if (CurrentScheduleNo < 1 || CurrentScheduleNo > count_)
        return;
    Frame2->setEnabled(true);
    setLineEditing(true);
    siteUnlocked_ = false;
    setSiteBoxLocked(true);
}

void Form7::Command96_Click()
{
    if (CurrentScheduleNo < 1 || CurrentScheduleNo > count_ || !dayIsValid(lineDay()))
        return;
    // A line that a queued load still names keeps its values until the load
    // is shipped or deleted on the dispatch screen.
    if (schedule::lineHeldByQueue(ctx_.state, CurrentScheduleNo, lineDay())) {
        refuse(u"출하 지시 중인 예정은 삭제할 수 없습니다. "_s, u"삭제 불가 메세지"_s);
        return;
    }
    const int answer = dialogs().messageBox(
        u"내역을 삭제합니다. "_s + CR + CR + u"삭제 후에는 입력을 하셔야 합니다."_s + CR + CR
            + u"신중히 결정하시기 바랍니다."_s + CR + CR + u"삭제 하시겠습니까?"_s + CR,
        mb::YesNoExclamationNo, u"삭제 메세지"_s);
    if (answer != mb::Yes)
        return;
    // The blanked values are shown before they are written; count_ is left as it was, so the
    // blanked line can still be browsed by its number.
    line_ = schedule::blankedLineValues();
    clearPicks();
    showLine();
    Text4->clear();
    if (!dayIsValid(lineDay()))
        return;
    schedule::BlankOrderLine(ctx_.paths, ctx_.state, lineDay(), CurrentScheduleNo);
}

void Form7::Command1_Click()
{
    // A box holding what its field cannot (a letter in a number, a name wider
    // than its field, a character without a CP949 form) stops the save before
    // anything is padded or written.
    const auto unfit = [](const TextBox* box) { return !box->fitsField(); };
    if (std::ranges::any_of(Text2, unfit) || std::ranges::any_of(Text3, unfit) || unfit(Text4)) {
        refuse(u"불충분한 자료가 있습니다. "_s, u"자료 불충분 메세지"_s);
        return;
    }
    // n is count_ + 1 for a new line and the browsed number for an edit.
    const int n = CurrentScheduleNo;
    // Each number box is padded as Enter would pad it, which also recomputes the balance volume
    // when the price and balance boxes are padded.
    for (int i = 0; i < 12; ++i)
        Text2_KeyUp(i, key::Enter);
    // The names are fitted to their byte widths before being read, so the boxes show what is
    // saved.
    Text3[0]->setText(FitToByteWidth(Text3[0]->text(), schedule::NameBoxLength));
    Text3[1]->setText(FitToByteWidth(Text3[1]->text(), schedule::NameBoxLength));
    Text4->setText(FitToByteWidth(Text4->text(), schedule::AdmixtureNameWidth));
    schedule::LineBoxes boxes;
    boxes.CustomerName = Text3[0]->text();
    boxes.SiteName = Text3[1]->text();
    for (int i = 0; i < 12; ++i)
        boxes.Numbers[i] = Text2[i]->text();
    boxes.AdmixtureName = Text4->text();
    boxes.OrderedVolume = Label5[5]->text();
    line_ = schedule::LineFromBoxes(line_, n, boxes);

    // line_ already holds the box values here, even when the save is refused.
    if (schedule::firstMissingField(line_) >= 0) {
        refuse(u"불충분한 자료가 있습니다. "_s, u"자료 불충분 메세지"_s);
        return;
    }
    if (!dayIsValid(lineDay()))
        return;

    // Loads reserved, deleted or shipped while the line was open have moved
    // its counters in the file: the boxes show the counters as saved.
    const schedule::SavedLine saved
        = schedule::SaveOrderLine(ctx_.paths, ctx_.state, lineDay(), n, line_, shippedTyped_, loadsTyped_);
    // The saved line replaces line_, and only the ordered volume, shipped volume and load count
    // are shown again, as these are the counters the save may take from the file.
    line_ = saved.line;
    count_ = saved.count;
    Label5[5]->setText(line_.OrderedVolume);
    Text2[2]->setText(line_.ShippedVolume);
    Text2[3]->setText(line_.ShippedLoads);

    // On a day's first line the minimum is still 0, so the value change is ignored and
    // ReseatBrowseBar loads the line and brings out edit and delete; for a new later line,
    // setValue moves the bar and loads it.
    HScroll1->setMaximum(std::max(HScroll1->minimum(), count_));
    HScroll1->setValue(n);
    if (count_ == 1) {
        ReseatBrowseBar(1);
        HScroll1->show();
        Command98->show();
        Command96->show();
    }
    // The save ends as cancel does, closing the edit.
    Command2_Click();
}

void Form7::Command2_Click()
{
    // When the bar's value differs from the line on screen, as after a new line is cancelled, the
    // bar's line is loaded again; cancelling an edit of the browsed line reloads nothing, so the
    // typed values stay in the boxes.
    if (count_ > 0 && HScroll1->value() != CurrentScheduleNo) {
        ReseatBrowseBar(HScroll1->value());
        HScroll1->show();
    }
    setLineEditing(false);
    Command99->setFocus();
    Frame2->setEnabled(false);
}

void Form7::Text2_Click(int index)
{
    // A click empties the box; on the shipped-volume and load-count boxes it also counts as
    // typing, so the save takes the box's value over the file's counter.
    Text2[index]->clear();
    if (index == 2)
        shippedTyped_ = true;
    if (index == 3)
        loadsTyped_ = true;
}

void Form7::Text2_KeyUp(int index, int keyCode)
{
    // An empty box stays empty, even on Enter.
    if (Text2[index]->text().isEmpty() || keyCode != key::Enter)
        return;
    Text2[index]->setText(schedule::padBoxText(index, Text2[index]->text()));
    // After the price or balance box is padded, the balance-volume box is recomputed from the two.
    if (index == 9 || index == 10) {
        Text2[11]->setText(
            schedule::balanceVolumeText(Text2[9]->text(), Text2[10]->text(), Text2[11]->text()));
    }
}

void Form7::Text3_Click(int index)
{
    // The customer box just empties on a click.
    if (index == 0) {
        Text3[0]->clear();
        return;
    }
    // An empty site box needs no code.
    if (Text3[1]->text().isEmpty())
        return;
    // A right code empties and unlocks the site box, while a wrong one locks it again.
    if (AskAdminCode(dialogs(), ctx_.codes)) {
        Text3[1]->clear();
        siteUnlocked_ = true;
        Text3[1]->setReadOnly(false);
    } else {
        siteUnlocked_ = false;
        Text3[1]->setReadOnly(true);
    }
}

void Form7::Text3_KeyUp(int index, int keyCode)
{
    if (keyCode != key::Enter)
        return;
    // Enter pads the name through padNameText, and other keys leave it alone.
    Text3[index]->setText(schedule::padNameText(Text3[index]->text()));
}
