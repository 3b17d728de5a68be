/*
 * Form24 lets the user type a year and month, confirm them, and then press one of nine report
 * buttons. Each time, the month is checked and stored in state.ReportMonth, the month's loads are
 * read and sorted, and the built report lines fill the preview list, which Command98 prints.
 * Reading and building are separate calls so the status label can change between them, and a
 * helper restores the idle text however the build ends.
 */
#include "monthlyreports/monthly_report_screen.h"

#include "foundation/formatting.h"
#include "foundation/foundation_widgets_ui.h"
#include "foundation/report_page.h"
#include "foundation/startup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString CR = u"\r"_s;

QString idleText() { return u" 출력 종류 선택후 출력가능 "_s; }

}  // namespace

Form24::Form24(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form24"_s);
    setWindowTitle(u"월보 출력"_s);
    buildControls();
}

void Form24::buildControls()
{
    auto* root = new QVBoxLayout(this);
    Label99 = makeHeadTitleLabel(this);
    root->addWidget(Label99);

    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(makeLabel(this, u"Label1"_s, u"월보 년월"_s));
    for (int i = 0; i < 2; ++i)
        Text1[i] = addDateBox(this, monthRow, i, u"Label2_%1"_s.arg(i)).box;
    Command95 = makeButton(this, u"Command95"_s, u"확인"_s);
    monthRow->addWidget(Command95);
    monthRow->addStretch();
    root->addLayout(monthRow);

    // Index 0 is empty so that caption n belongs to button n, matching the numbering of
    // MonthlyReport.
    const std::array<QString, 10> captions{
        QString(),
        u"배합,일자별 내역 출력"_s,
        u"차량,일자별 내역 출력"_s,
        u"납품처,일자별 내역 출력"_s,
        u"거래처,일자별 내역 출력"_s,
        u"일자별 내역 출력"_s,
        u"배합별 내역 출력"_s,
        u"차량별 내역 출력"_s,
        u"납품처별 내역 출력"_s,
        u"거래처별 내역 출력"_s,
    };
    auto* frames = new QHBoxLayout;
    Frame1 = new QGroupBox(u"일자 내역 출력 종류 선택"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame2 = new QGroupBox(u"TOTAL 내역 출력 종류 선택"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto* perDate = new QVBoxLayout(Frame1);
    auto* totals = new QVBoxLayout(Frame2);
    // Buttons 1 to 4 (per-date reports) go in Frame1, and buttons 5 to 9 (totals) go in Frame2.
    for (int n = 1; n <= 9; ++n) {
        QGroupBox* frame = n <= 4 ? Frame1 : Frame2;
        Command[n] = makeButton(frame, u"Command%1"_s.arg(n), captions[n]);
        (n <= 4 ? perDate : totals)->addWidget(Command[n]);
    }
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);
    root->addLayout(frames);

    List2 = new QListWidget(this);
    List2->setObjectName(u"List2"_s);
    List2->setFont(screenFont());
    List2->setMinimumHeight(300);
    // A whole report line shows without side scrolling.
    List2->setMinimumWidth(List2->fontMetrics().horizontalAdvance(QString(report::LineWidth, u'0'))
                           + List2->verticalScrollBar()->sizeHint().width() + 2 * List2->frameWidth() + 8);
    root->addWidget(List2, 1);

    Label11 = makeLabel(this, u"Label11"_s, idleText());
    root->addWidget(Label11);
    Command98 = makeButton(this, u"Command98"_s, u"출        력"_s);
    Command99 = makeButton(this, u"Command99"_s, u"작 업  종 료"_s);
    addFootButtons(root, {Command98, Command99});

    for (int i = 0; i < 2; ++i) {
        on(Text1[i], &TextBox::clicked, [this, i] { Text1_Click(i); });
        onKeyUp(Text1[i], [this, i](int key) { Text1_KeyUp(i, key); });
    }
    on(Command95, &QPushButton::clicked, &Form24::Command95_Click);
    for (int n = 1; n <= 9; ++n)
        on(Command[n], &QPushButton::clicked, [this, n] { runReport(MonthlyReport(n)); });
    on(Command98, &QPushButton::clicked, &Form24::Command98_Click);
    on(Command99, &QPushButton::clicked, &Form24::Command99_Click);
}

// Every opening starts on today's month with the report buttons hidden.
void Form24::Form_Load()
{
    showHeadTitle(ctx_, Label99);
    TakeToday(ctx_.state, ctx_.clock);
    // TakeToday fills TodayYear and TodayMonth from the clock before the boxes copy them.
    Text1[0]->setText(ctx_.state.TodayYear);
    Text1[1]->setText(ctx_.state.TodayMonth);
    Frame1->hide();
    Frame2->hide();
    List2->clear();
}

void Form24::Form_Activate()
{
    showStatus(idleText());
    Command99->setFocus();
}

void Form24::showStatus(const QString& text)
{
    Label11->setText(text);
    Label11->repaint();
}

void Form24::Text1_Click(int index) { Text1[index]->clear(); }

// The year box is never padded and never completes the month. A month box
// that holds two characters sets the report month at once, but only when the
// boxes name a real month, so no file name is ever built from other text.
void Form24::Text1_KeyUp(int index, int keyCode)
{
    TextBox* box = Text1[index];
    if (index == 0 || box->text().isEmpty())
        return;
    // Enter pads a one-character month on the left, so 7 becomes 07 and then counts as complete
    // below.
    if (keyCode == key::Enter && box->text().size() < 2)
        box->setText(box->text().rightJustified(2, u'0'));
    if (box->text().size() == 2) {
        // An invalid month is left unset here without a message; only Command95 or a report button
        // reports it.
        takeMonth();
        Command95->setFocus();
    }
}

bool Form24::takeMonth()
{
    const QString month = Text1[0]->text() + Text1[1]->text();
    if (!isValidMonth6(month))
        return false;
    ctx_.state.ReportMonth = month;
    return true;
}

void Form24::refuseMonth()
{
    dialogs().messageBox(u"월보 년월이 올바르지 않습니다. "_s + CR + CR
                             + u"확인후 입력하여 주시기 바랍니다."_s + CR + CR,
                         mb::Critical, u"일자 착오 메세지"_s);
}

void Form24::Command95_Click()
{
    // Treats the confirm button as Enter in the month box, so a lone digit is padded before the
    // check; an empty month box stays empty and fails the check.
    Text1_KeyUp(1, key::Enter);
    List2->clear();
    if (!takeMonth()) {
        // The report buttons stay away until the boxes hold a real month.
        Frame1->hide();
        Frame2->hide();
        refuseMonth();
        return;
    }
    // The report buttons sit inside these frames, so they can be pressed only after a month has
    // been taken.
    Frame1->show();
    Frame2->show();
}

void Form24::runReport(MonthlyReport report)
{
    // A report is of the month the boxes show, never of an earlier one left
    // under boxes changed since.
    if (!takeMonth()) {
        refuseMonth();
        return;
    }
    HourglassGuard hourglass(*this);
    List2->clear();
    // This also moves state.ReportDate through the month's days and leaves it at day 31. The list
    // was cleared first, so a refused or empty month leaves no stale report behind.
    const monthly::MonthLoads loads = monthly::ReadMonthLoads(ctx_.paths, ctx_.state, report);
    switch (loads.status) {
    case monthly::MonthLoads::BadMonth: refuseMonth(); return;
    case monthly::MonthLoads::NoLoads:
        dialogs().messageBox(u"확인하실 자료가 없습니다."_s + CR + CR, mb::Information, u"확인 자료 없음"_s);
        return;
    case monthly::MonthLoads::TooMany:
        // The count in the message comes from SortLineLimit, so the message follows the limit.
        dialogs().messageBox(u"한 달 자료가 %1 건을 넘어 출력할 수 없습니다."_s.arg(monthly::SortLineLimit)
                                 + CR + CR,
                             mb::Critical, u"자료 초과 메세지"_s);
        return;
    case monthly::MonthLoads::Read: break;
    }
    showStatus(monthly::StatusText(report));
    // The idle text comes back however the build ends (a name file that
    // cannot be opened abandons it with the error box).
    struct BackToIdle {
        Form24* form;
        ~BackToIdle() { form->showStatus(idleText()); }
    } backToIdle{this};
    List2->addItems(monthly::BuildMonthlyReport(ctx_.paths, ctx_.state, ctx_.clock, report, loads.lines));
    Command99->setFocus();
}

// Passes whatever the preview holds, which may be empty after a confirm or a refused run.
void Form24::Command98_Click() { PrintReportList(ctx_.paths, itemTexts(List2)); }

void Form24::Command99_Click() { Unload(); }
