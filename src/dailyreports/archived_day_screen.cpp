/*
 * Form26 lets the operator type a day into three date boxes, confirm it with Command95, and then
 * act on that day through the four report frames. day_ holds the confirmed day. It is set only at
 * the end of a successful confirmation and cleared by unconfirm, which also hides the frames and
 * disables the reissue. Every frame action therefore checks day_ and reads the files of day_, not
 * of the boxes. Reports go through showReport into the preview List2, which Command98 prints.
 * Confirmation writes ReportDate into the shared state, and a list pick writes SlipRecordNo.
 */
#include "dailyreports/archived_day_screen.h"

#include "dailyreports/archived_day.h"
#include "dailyreports/daily_detail_report.h"
#include "dailyreports/office_backup.h"
#include "dailyreports/shipment_log_line.h"
#include "foundation/data_files.h"
#include "foundation/report_page.h"
#include "platform/file_error.h"
#include "slips/slip_printer.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString dayListHeading()
{
    return u" 출하 일자  출하시각 배합  규격   혼  적  차  예 납  실계량치.. .... .... .... .... .... .... .... .... .... .... .... P 민"_s;
}

}  // namespace

// ctx_ is kept as a reference, so the context must outlive the screen.
Form26::Form26(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form26"_s);
    setWindowTitle(u"보관 일보 출력 업무"_s);
    buildControls();
}

void Form26::buildControls()
{
    const QFont fixed = screenFont();
    auto* root = new QVBoxLayout(this);
    Label99 = makeHeadTitleLabel(this);
    root->addWidget(Label99);

    // The day.
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(makeLabel(this, u"Labe98"_s, u"보관 일자"_s));
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the units land in Label98[10], [9] and [8]. Label98[1] to [7] stay null.
        const int labelIndex = 10 - i;  // Label98(10) 년, (9) 월, (8) 일
        const DateBox made = addDateBox(this, dateRow, i, u"Label98_%1"_s.arg(labelIndex));
        Text1[i] = made.box;
        Label98[labelIndex] = made.unit;
    }
    Command95 = makeButton(this, u"Command95"_s, u"확인"_s);
    dateRow->addWidget(Command95);
    // Label98[0] shows the schedule count once a day is confirmed, in a 24-point font.
    Label98[0] = makeLabel(this, u"Label98_0"_s);
    QFont big = Label98[0]->font();
    big.setPointSize(24);
    Label98[0]->setFont(big);
    dateRow->addWidget(Label98[0]);
    dateRow->addStretch();
    root->addLayout(dateRow);

    // The day list.
    Label10 = makeLabel(this, u"Label10"_s, dayListHeading());
    Label10->setFont(fixed);
    root->addWidget(Label10);
    List1 = new ListBox(this);
    List1->setObjectName(u"List1"_s);
    List1->setFont(fixed);
    setUniformLines(List1);
    root->addWidget(List1, 1);
    Label9 = makeLabel(this, u"Label9"_s);
    root->addWidget(Label9);

    // The report frames.
    auto* frames = new QHBoxLayout;
    // Each group box gets its own vertical layout, which the button helper below reaches through
    // box->layout().
    auto frame = [&](const QString& name, const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(name);
        new QVBoxLayout(box);
        frames->addWidget(box);
        return box;
    };
    auto button = [](QGroupBox* box, const QString& name, const QString& caption) {
        QPushButton* b = makeButton(box, name, caption);
        box->layout()->addWidget(b);
        return b;
    };
    Frame4 = frame(u"Frame4"_s, u"일보 내역"_s);
    Command12 = button(Frame4, u"Command12"_s, u"출하 일보 (세부내역)"_s);
    Command13 = button(Frame4, u"Command13"_s, u"납품서 재발행"_s);
    Command14 = button(Frame4, u"Command14"_s, u"사무실용BACK-UP"_s);
    Frame1 = frame(u"Frame1"_s, u"세부 내역 출력 종류 선택"_s);
    Frame2 = frame(u"Frame2"_s, u"TOTAL 내역 출력 종류 선택"_s);
    const std::array<QString, 4> kinds{u"배합별 내역 출력"_s, u"차량별 내역 출력"_s, u"납품처별 내역 출력"_s,
                                       u"거래처별 내역 출력"_s};
    std::array<QPushButton*, 4> details{}, totals{};
    // Object names follow the members: details become Command1 to Command4 and totals Command6 to
    // Command9, so there is no Command5.
    for (int i = 0; i < 4; ++i) {
        details[i] = button(Frame1, u"Command%1"_s.arg(i + 1), kinds[i]);
        totals[i] = button(Frame2, u"Command%1"_s.arg(i + 6), kinds[i]);
    }
    Command1 = details[0], Command2 = details[1], Command3 = details[2], Command4 = details[3];
    Command6 = totals[0], Command7 = totals[1], Command8 = totals[2], Command9 = totals[3];
    Frame3 = frame(u"Frame3"_s, u"예정별 내역 출력"_s);
    Command11 = button(Frame3, u"Command11"_s, u"출하 일보 (사무실용)"_s);
    root->addLayout(frames);

    // The preview, print and exit.
    List2 = new QListWidget(this);
    List2->setObjectName(u"List2"_s);
    List2->setFont(fixed);
    setUniformLines(List2);
    root->addWidget(List2, 1);
    auto* foot = new QHBoxLayout;
    Label11 = makeLabel(this, u"Label11"_s);
    foot->addWidget(Label11, 1);
    Command98 = makeButton(this, u"Command98"_s, u"출        력"_s);
    Command99 = makeButton(this, u"Command99"_s, u"작 업  종 료"_s);
    foot->addWidget(Command98);
    foot->addWidget(Command99);
    root->addLayout(foot);
    resize(1100, 760);

    for (int i = 0; i < 3; ++i) {
        on(Text1[i], &TextBox::clicked, [this, i] { Text1_Click(i); });
        onKeyUp(Text1[i], [this, i](int key) { Text1_KeyUp(i, key); });
        // Any change of the day after a confirmation withdraws it, so what the
        // frames act on is always the day the list shows.
        connect(Text1[i], &QLineEdit::textChanged, this, [this] {
            // textChanged fires for text set by code as well as typed text, so any code that
            // rewrites a box after a confirmation also withdraws it.
            if (!day_.isEmpty())
                unconfirm();
        });
    }
    on(Command95, &QPushButton::clicked, &Form26::Command95_Click);
    on(List1, &ListBox::clicked, &Form26::List1_Click);
    on(Command1, &QPushButton::clicked, &Form26::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form26::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form26::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form26::Command4_Click);
    on(Command6, &QPushButton::clicked, &Form26::Command6_Click);
    on(Command7, &QPushButton::clicked, &Form26::Command7_Click);
    on(Command8, &QPushButton::clicked, &Form26::Command8_Click);
    on(Command9, &QPushButton::clicked, &Form26::Command9_Click);
    on(Command11, &QPushButton::clicked, &Form26::Command11_Click);
    on(Command12, &QPushButton::clicked, &Form26::Command12_Click);
    on(Command13, &QPushButton::clicked, &Form26::Command13_Click);
    on(Command14, &QPushButton::clicked, &Form26::Command14_Click);
    on(Command98, &QPushButton::clicked, &Form26::Command98_Click);
    on(Command99, &QPushButton::clicked, &Form26::Command99_Click);
}

// ---------------------------------------------------------------------------
// Load, activation and the day.

void Form26::Form_Load()
{
    // Loading always starts unconfirmed: both lists, the count and status labels, and day_ are
    // cleared, and the frames are hidden.
    List1->clear();
    List2->clear();
    Label98[0]->clear();
    Label9->clear();
    Label11->clear();
    day_.clear();
    setFramesVisible(false);
    Command13->setEnabled(false);
    Command95->setEnabled(true);
    run([this] { showHeadTitle(ctx_, Label99); });
    // Today's date in the boxes; the work date and the archive day stay.
    presetTodayBoxes(ctx_.state, ctx_.clock, Text1);
}

void Form26::Form_Activate()
{
    setStatus(DailyReportIdleText());
    Command99->setFocus();
}

void Form26::Text1_Click(int index)
{
    // clear() emits textChanged only when the box held text, so the explicit unconfirm also covers
    // a box that was already empty.
    Text1[index]->clear();
    Command95->setEnabled(true);
    unconfirm();
}

void Form26::Text1_KeyUp(int index, int keyCode)
{
    // A full month or day box hands over to the confirmation; the day itself
    // is taken only when it is confirmed.
    if (padDateBox(Text1, index, keyCode))
        Command95->setFocus();
}

void Form26::Command95_Click()
{
    // Each box gets the same key-up handling as an Enter before the day is read. A box the
    // operator left without Enter is treated as if Enter had ended it.
    for (int i = 0; i < 3; ++i)
        Text1_KeyUp(i, key::Enter);
    // Both lists are emptied before the outcome is known. An invalid day or a day without schedule
    // lines therefore leaves them empty.
    List1->clear();
    List2->clear();
    const QString day = typedDay(Text1);

    ArchivedDayConfirmation confirmation;
    // The confirmation is withdrawn before the file error is rethrown unchanged, so no frame stays
    // open on a day whose files failed.
    try {
        confirmation = ConfirmArchivedDay(ctx_.paths, ctx_.state, day);
    } catch (const AppError&) {
        unconfirm();
        throw;
    }
    switch (confirmation.outcome) {
    // Here day_ and the frames keep whatever state they had.
    case ArchivedDayConfirmation::InvalidDay:
        dialogs().messageBox(archivedday::invalidDayMessage(), mb::Critical, archivedday::invalidDayTitle());
        return;
    case ArchivedDayConfirmation::NoSchedule:
        // The frames keep the state they had.
        Label98[0]->setText(archivedday::scheduleCountLabel(0));
        dialogs().messageBox(archivedday::noScheduleMessage(), mb::Critical, archivedday::noScheduleTitle());
        return;
    case ArchivedDayConfirmation::Confirmed: break;
    }

    // NoRecords and TooMany only show a message and still confirm the day. The frames then open
    // and the reports and backup read the archive even when List1 stays empty.
    Label98[0]->setText(archivedday::scheduleCountLabel(confirmation.scheduleCount));
    const ShipmentLogListing& listing = confirmation.listing;
    switch (listing.outcome) {
    case ShipmentLogListing::NoRecords:
        dialogs().messageBox(logline::noDataMessage(), mb::Information, logline::noDataTitle());
        break;
    case ShipmentLogListing::TooMany:
        dialogs().messageBox(logline::tooManyMessage(), mb::Information, logline::tooManyTitle());
        break;
    case ShipmentLogListing::Listed:
        List1->addItems(listing.lines);
        Label9->setText(logline::countLabel(List1->count()));
        break;
    }
    // day_ is set only after every outcome has been handled. ReportDate gets the same day for code
    // that reads it from the shared state.
    day_ = day;
    ctx_.state.ReportDate = day;
    // The reissue stays disabled until a list line is picked.
    Command13->setEnabled(false);
    setFramesVisible(true);
}

void Form26::List1_Click()
{
    // A pick counts only with a row selected and a confirmed day; after unconfirm the list no
    // longer belongs to day_.
    if (List1->currentRow() < 0 || day_.isEmpty())
        return;
    Command13->setEnabled(true);
    // The record number is taken from the line's text; Command13 takes it again from the current
    // item before printing.
    ctx_.state.SlipRecordNo = ShipmentLogLineRecordText(List1->currentItem()->text());
    Command99->setFocus();
}

void Form26::setFramesVisible(bool visible)
{
    for (QGroupBox* frame : {Frame1, Frame2, Frame3, Frame4})
        frame->setVisible(visible);
}

void Form26::unconfirm()
{
    day_.clear();
    setFramesVisible(false);
    Command13->setEnabled(false);
}

void Form26::setStatus(const QString& text)
{
    Label11->setText(text);
    Refresh();
}

void Form26::endAction()
{
    setStatus(DailyReportIdleText());
    Command99->setFocus();
}

// ---------------------------------------------------------------------------
// Reports, reissue, backup and print.

void Form26::showReport(const QString& busyText, const std::function<QStringList()>& build)
{
    // This check guards the grouped reports and the chronological report alike.
    if (day_.isEmpty())
        return;
    // The guard's scope covers the whole build, including the case where it throws.
    HourglassGuard hourglass(*this);
    // The preview is emptied before the build, so a failed build leaves it empty.
    List2->clear();
    setStatus(busyText);
    QStringList lines;
    try {
        lines = build();
    } catch (...) {
        // The error box follows; the screen is idle again under it.
        endAction();
        throw;
    }
    List2->addItems(lines);
    endAction();
}

void Form26::groupedReport(DailyReport report)
{
    // The lambda reads day_ when showReport runs it, after its day check. The archived-day options
    // point at the archive of day_, read the site from the schedule file of the same day, and use
    // the archived-day page header.
    showReport(DailyReportBusyText(report), [this, report] {
        return BuildDailyReport(report, DailyReportOptions::archivedDay(ctx_.paths, ctx_.state, day_),
                                ctx_.paths, ctx_.state, ctx_.clock);
    });
}

void Form26::Command11_Click()
{
    if (day_.isEmpty())
        return;
    // An archive without loads has no order line to report: the list's own
    // no-data message instead of a report.
    int loads = 0;
    {
        // The block ends this archive object before the report build opens the same file again by
        // its path.
        ShipmentFile archive = datafiles::openDailyArchive(ctx_.paths, ctx_.state, day_);
        loads = archive.count();
    }
    if (loads == 0) {
        List2->clear();
        dialogs().messageBox(logline::noDataMessage(), mb::Information, logline::noDataTitle());
        Command99->setFocus();
        return;
    }
    groupedReport(DailyReport::Office);
}

void Form26::Command12_Click()
{
    showReport(archivedday::detailBusyText(), [this] {
        // The archive is opened inside the build, so a file error there reaches showReport's catch
        // and the screen is set idle before the error propagates.
        ShipmentFile archive = datafiles::openDailyArchive(ctx_.paths, ctx_.state, day_);
        return DailyDetailReport(ctx_.state, ctx_.clock, archive,
                                 DailyDetailReportOptions::archivedDay(day_));
    });
}

void Form26::Command13_Click()
{
    QListWidgetItem* picked = List1->currentItem();
    // A reissue needs a confirmed day and a picked line; otherwise nothing happens.
    if (day_.isEmpty() || !picked || List1->currentRow() < 0)
        return;
    ctx_.state.SlipRecordNo = ShipmentLogLineRecordText(picked->text());
    // Both values go into the shared state that PrintDeliverySlip receives through ctx_.
    ctx_.state.SlipPrintMode = u"YY"_s;
    // The load and its order line are read from the chosen day's files.
    SlipPrintOptions options;
    options.archiveDay = day_;
    options.scheduleDay = day_;
    PrintDeliverySlip(ctx_, options);
    // Each reissue needs a new pick.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    Command13->setEnabled(false);
    Command99->setFocus();
}

void Form26::Command14_Click()
{
    // The archive itself decides, not the list: a day too long to list is
    // still backed up.
    if (!day_.isEmpty()) {
        // The busy text appears only for a confirmed day. For an empty archive no backup is
        // written and the status returns to idle at once.
        setStatus(archivedday::backupBusyText());
        ShipmentFile archive = datafiles::openDailyArchive(ctx_.paths, ctx_.state, day_);
        if (archive.count() > 0)
            WriteOfficeBackup(ctx_.paths, archive);
    }
    endAction();
}

// No day check here: the preview's lines are printed as they stand, even when the preview is
// empty.
void Form26::Command98_Click() { PrintReportList(ctx_.paths, itemTexts(List2)); }
