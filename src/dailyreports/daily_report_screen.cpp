/*
 * Lists the current shipment log and builds daily reports into a preview list for printing.
 * buildUi lays out the date boxes, the listing (List1), the preview (List2), the status row and
 * three frames of report buttons. Form_Load fills the head title and date boxes, and Form_Activate
 * reloads the listing on every activation. buildReport runs one report synchronously against the
 * current log and replaces the preview with its lines. Command98 prints whatever the preview holds
 * at that moment.
 */
#include "dailyreports/daily_report_screen.h"

#include "dailyreports/shipment_log_line.h"
#include "foundation/data_files.h"
#include "foundation/foundation_widgets_ui.h"
#include "foundation/report_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The frame must already have a layout, as frame() gives it, because the button is added through
// frame->layout().
QPushButton* reportButton(QGroupBox* frame, const QString& name, const QString& caption)
{
    QPushButton* button = makeButton(frame, name, caption);
    button->setFont(screenFont(12));
    frame->layout()->addWidget(button);
    return button;
}

// A QVBoxLayout constructed with the box as parent installs itself as the box's layout, so
// reportButton and the addStretch call can reach it through layout().
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setFont(screenFont(12));
    new QVBoxLayout(box);
    return box;
}

// Fixed heading text placed in Label10, directly above the shipment listing in List1.
const QString columnHeading
    = u" 출하 일자  출하시각 배합  규격    혼  적  차  예 납  실계량치.. .... .... .... .... .... .... .... .... .... .... .... P 민"_s;

}  // namespace

Form22::Form22(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form22"_s);
    setWindowTitle(u"출하 일보 출력 업무"_s);
    buildUi();
}

void Form22::buildUi()
{
    resize(1180, 860);
    auto* layout = new QVBoxLayout(this);

    Label99 = makeHeadTitleLabel(this);
    // The lambda is invoked at once to build the bold 18-point title font in one expression.
    Label99->setFont([] {
        QFont f = screenFont(18);
        f.setBold(true);
        return f;
    }());
    layout->addWidget(Label99);

    auto* dateRow = new QHBoxLayout;
    Labe98 = makeLabel(this, u"Labe98"_s, u"출하 일자"_s);
    Labe98->setFont(screenFont(18));
    dateRow->addWidget(Labe98);
    // The units and widths tables pair with the boxes by index: the year box takes 4 characters
    // and 90 pixels, and the month and day boxes take 2 characters and 50 pixels.
    static const char16_t* units[3] = {u"년", u"월", u"일"};
    const int widths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new TextBox(this);
        Text1[i]->setObjectName(u"Text1_"_s + QString::number(i));
        Text1[i]->setMaxWidth(widths[i]);
        Text1[i]->setFont(screenFont(18));
        Text1[i]->setFixedWidth(widths[i] == 4 ? 90 : 50);
        dateRow->addWidget(Text1[i]);
        Label98[i] = makeLabel(this, u"Label98_"_s + QString::number(i), QString::fromUtf16(units[i]));
        Label98[i]->setFont(screenFont(18));
        dateRow->addWidget(Label98[i]);
    }
    dateRow->addStretch();
    layout->addLayout(dateRow);

    Label10 = makeLabel(this, u"Label10"_s, columnHeading);
    Label10->setFont(screenFont(12));
    layout->addWidget(Label10);
    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setFont(screenFont(12));
    setUniformLines(List1);
    // Stretch factors 2 and 3 split the screen's spare height between the listing and the report
    // preview in a 2:3 ratio.
    layout->addWidget(List1, 2);
    on(List1, &QListWidget::itemClicked, &Form22::List1_Click);

    List2 = new QListWidget(this);
    List2->setObjectName(u"List2"_s);
    List2->setFont(screenFont(9));
    setUniformLines(List2);
    layout->addWidget(List2, 3);

    auto* statusRow = new QHBoxLayout;
    QFont bold = screenFont(12);
    bold.setBold(true);
    Label11 = makeLabel(this, u"Label11"_s, DailyReportIdleText());
    Label11->setFont(bold);
    Label9 = makeLabel(this, u"Label9"_s);
    Label9->setFont(bold);
    Label9->setMinimumWidth(220);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Label11, with stretch 1, takes the row's free width for status text, while Label9 stays at
    // least 220 pixels wide and right-aligned for the count.
    statusRow->addWidget(Label11, 1);
    statusRow->addWidget(Label9);
    layout->addLayout(statusRow);

    auto* buttons = new QHBoxLayout;
    Frame1 = frame(this, u"Frame1"_s, u"세부 내역 출력 종류 선택"_s);
    Command1 = reportButton(Frame1, u"Command1"_s, u"배합별 내역 출력"_s);
    Command2 = reportButton(Frame1, u"Command2"_s, u"차량별 내역 출력"_s);
    Command3 = reportButton(Frame1, u"Command3"_s, u"납품처별 내역 출력"_s);
    Command4 = reportButton(Frame1, u"Command4"_s, u"거래처별 내역 출력"_s);
    Frame2 = frame(this, u"Frame2"_s, u"TOTAL 내역 출력 종류 선택"_s);
    Command6 = reportButton(Frame2, u"Command6"_s, u"배합별 내역 출력"_s);
    Command7 = reportButton(Frame2, u"Command7"_s, u"차량별 내역 출력"_s);
    Command8 = reportButton(Frame2, u"Command8"_s, u"납품처별 내역 출력"_s);
    Command9 = reportButton(Frame2, u"Command9"_s, u"거래처별 내역 출력"_s);
    Frame3 = frame(this, u"Frame3"_s, u"예정별 내역 출력"_s);
    Command11 = reportButton(Frame3, u"Command11"_s, u"출하 일보 (사무실용)"_s);
    // The cast holds because frame() always installs a QVBoxLayout. The stretch keeps Frame3's
    // single button at the top, level with the other frames.
    static_cast<QVBoxLayout*>(Frame3->layout())->addStretch();
    buttons->addWidget(Frame1);
    buttons->addWidget(Frame2);
    buttons->addWidget(Frame3);
    auto* exits = new QVBoxLayout;
    Command98 = makeButton(this, u"Command98"_s, u"출        력"_s);
    Command99 = makeButton(this, u"Command99"_s, u"작 업  종 료"_s);
    for (QPushButton* b : {Command98, Command99}) {
        b->setFont(screenFont(18));
        exits->addWidget(b);
    }
    buttons->addLayout(exits);
    layout->addLayout(buttons);

    on(Command1, &QPushButton::clicked, &Form22::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form22::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form22::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form22::Command4_Click);
    on(Command6, &QPushButton::clicked, &Form22::Command6_Click);
    on(Command7, &QPushButton::clicked, &Form22::Command7_Click);
    on(Command8, &QPushButton::clicked, &Form22::Command8_Click);
    on(Command9, &QPushButton::clicked, &Form22::Command9_Click);
    on(Command11, &QPushButton::clicked, &Form22::Command11_Click);
    on(Command98, &QPushButton::clicked, &Form22::Command98_Click);
    on(Command99, &QPushButton::clicked, &Form22::Command99_Click);
}

void Form22::Form_Load()
{
    showHeadTitle(ctx_, Label99);
    // Today in the date boxes; the work date is left alone.
    presetTodayBoxes(ctx_.state, ctx_.clock, Text1);
}

void Form22::Form_Activate()
{
    LoadShipmentList();
    showStatus(DailyReportIdleText());
    Command99->setFocus();
}

void Form22::LoadShipmentList()
{
    // The listing is cleared first, so List1 stays empty when the log has no records or too many.
    List1->clear();
    ShipmentLogListing listing;
    {
        ShipmentFile log = datafiles::openShipmentLog(ctx_.paths, ctx_.state);
        listing = ListShipmentLog(log);
    }
    switch (listing.outcome) {
    case ShipmentLogListing::NoRecords:
        dialogs().messageBox(logline::noDataMessage(), mb::Information, logline::noDataTitle());
        return;
    case ShipmentLogListing::TooMany:
        dialogs().messageBox(logline::tooManyMessage(), mb::Information, logline::tooManyTitle());
        return;
    case ShipmentLogListing::Listed: break;
    }
    List1->addItems(listing.lines);
    Label9->setText(logline::countLabel(List1->count()));
}

void Form22::List1_Click()
{
    // A click never leaves a selection, so the listing only shows lines; focus goes back to the
    // exit button.
    List1->clearSelection();
    List1->setCurrentItem(nullptr);
    Command99->setFocus();
}

void Form22::showStatus(const QString& text)
{
    Label11->setText(text);
    // repaint() draws the label at once, so the busy text shows even though the report is built
    // synchronously before control returns to the event loop.
    Label11->repaint();
}

void Form22::buildReport(DailyReport report)
{
    // The guard lives until the method ends, whether by return or by the rethrown exception.
    HourglassGuard hourglass(*this);
    showStatus(DailyReportBusyText(report));
    // The old preview is cleared before the build, so a failed build leaves the preview empty
    // rather than showing the previous report.
    List2->clear();
    QStringList lines;
    try {
        // The work date as it stands now names the schedule and heads the pages.
        lines = BuildDailyReport(report, DailyReportOptions::currentLog(ctx_.paths, ctx_.state), ctx_.paths,
                                 ctx_.state, ctx_.clock);
    } catch (...) {
        // The idle text is restored before rethrowing, so a FileError or any other exception still
        // reaches the caller without leaving the busy text up.
        showStatus(DailyReportIdleText());
        throw;
    }
    List2->addItems(lines);
    showStatus(DailyReportIdleText());
    Command99->setFocus();
}

// Prints exactly the preview's current lines; if no report has been built, List2 is empty and so
// is the list passed on.
void Form22::Command98_Click() { PrintReportList(ctx_.paths, itemTexts(List2)); }
