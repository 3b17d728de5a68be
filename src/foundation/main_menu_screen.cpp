/*
 * Formstart is the main menu. At load it reads the settings and head title, asking for a work
 * folder until that load goes through; then a one-shot timer tick fills the mix and truck lookup
 * tables. Its seven work buttons open screens by name and are enabled only when those screens are
 * registered, and the menu edits the work, receive and send folders. Closing asks for confirmation
 * while either panel queue holds loads. A test button paints date, time and a title line on the
 * surface until the next activation.
 */
#include "foundation/main_menu_screen.h"

#include "foundation/data_files.h"
#include "foundation/folder_prompts.h"
#include "foundation/foundation_widgets_ui.h"
#include "foundation/startup.h"
#include "platform/file_error.h"
#include "platform/screen_registry_ui.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The screen each of Command1..Command7 opens.
const QString targets[]
    = {u"Form1"_s, u"Form2"_s, u"Form3"_s, u"Form4"_s, u"Form5"_s, u"Form6"_s, u"Form7"_s};

}  // namespace

Formstart::Formstart(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Formstart"_s);
    setWindowTitle(u"업무 선택 "_s);
    // endProgram is a replaceable member; by default it ends the event loop with exit code 0.
    endProgram = [] { QCoreApplication::exit(0); };

    auto* layout = new QVBoxLayout(this);
    menuBar = addMenuBar(this);
    QMenu* mnurun = makeMenu(menuBar, u"mnurun"_s, u" 작업 영역 "_s);
    mnurunupdate = makeAction(mnurun, u"mnurunupdate"_s, u"작업 영역 수정"_s);
    mnususinupdate = makeAction(mnurun, u"mnususinupdate"_s, u"수신 영역 수정"_s);
    mnusongsinupdate = makeAction(mnurun, u"mnusongsinupdate"_s, u"송신 영역 수정"_s);

    Label99 = makeHeadTitleLabel(this);
    Command1 = makeButton(this, u"Command1"_s, u"출하 지시 업무"_s);
    Command2 = makeButton(this, u"Command2"_s, u"출하 관리 업무"_s);
    Command3 = makeButton(this, u"Command3"_s, u"배합 사항 업무"_s);
    Command4 = makeButton(this, u"Command4"_s, u"차량 관리 업무"_s);
    Command5 = makeButton(this, u"Command5"_s, u"거래처 관리 업무"_s);
    Command6 = makeButton(this, u"Command6"_s, u"납품처 관리 업무"_s);
    Command7 = makeButton(this, u"Command7"_s, u"출하 예정 업무"_s);
    Command8 = makeButton(this, u"Command8"_s, u"Command8"_s);
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);

    // One millisecond, single shot: Form_Load starts it last, so the lookup tables load once,
    // right after the load returns to the event loop.
    Timer99 = makeTimer(this, u"Timer99"_s, 1);
    Timer99->setSingleShot(true);

    layout->addWidget(Label99);
    auto* grid = new QGridLayout;
    // The grid order differs from the numbering, two per row: Command1 and Command2, then Command7
    // at row 1 column 0, then Command3 to Command6.
    const std::array<QPushButton*, 7> work{Command1, Command2, Command7, Command3,
                                           Command4, Command5, Command6};
    for (int i = 0; i < int(work.size()); ++i) {
        work[i]->setMinimumHeight(48);
        grid->addWidget(work[i], i / 2, i % 2);
    }
    layout->addLayout(grid);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Command8);
    bottom->addStretch();
    Command99->setMinimumHeight(40);
    bottom->addWidget(Command99);
    layout->addLayout(bottom);
    resize(640, 480);

    on(Timer99, &QTimer::timeout, &Formstart::timer99_Timer);
    on(Command1, &QPushButton::clicked, &Formstart::Command1_Click);
    on(Command2, &QPushButton::clicked, &Formstart::Command2_Click);
    on(Command3, &QPushButton::clicked, &Formstart::Command3_Click);
    on(Command4, &QPushButton::clicked, &Formstart::Command4_Click);
    on(Command5, &QPushButton::clicked, &Formstart::Command5_Click);
    on(Command6, &QPushButton::clicked, &Formstart::Command6_Click);
    on(Command7, &QPushButton::clicked, &Formstart::Command7_Click);
    on(Command8, &QPushButton::clicked, &Formstart::Command8_Click);
    on(Command99, &QPushButton::clicked, &Formstart::Command99_Click);
    on(mnurunupdate, &QAction::triggered, &Formstart::mnurunupdate_Click);
    on(mnususinupdate, &QAction::triggered, &Formstart::mnususinupdate_Click);
    on(mnusongsinupdate, &QAction::triggered, &Formstart::mnusongsinupdate_Click);
}

// The start-up load; any failure brings the work-folder prompt, and the load
// runs again until it goes through.
void Formstart::Form_Load()
{
    // failure carries an error from the load or from saving the folder into the next prompt; while
    // it is set, the load is not retried.
    std::optional<AppError> failure;
    for (;;) {
        if (!failure) {
            try {
                startupLoad();
                break;
            } catch (const AppError& e) {
                failure = e;
            }
        }
        // An error without its own text is described by its number; the prompt reads the
        // description, a blank, the number, then the request for a folder.
        const QString description
            = failure->description().isEmpty() ? errorDescription(failure->number()) : failure->description();
        const std::optional<QString> folder
            = askFolder(ctx_.dialogs,
                        description + u" "_s + QString::number(failure->number())
                            + u"\r\r작업 영역을 입력하여 주십시요\r\r예) c:\\zir\\"_s,
                        u"작업 영역 ERROR"_s, ctx_.state.WorkFolder);
        // Cancel or a blank answer keeps the folder as it was and simply retries the load.
        if (folder) {
            ctx_.state.WorkFolder = *folder;
            // A failure here shows in the same prompt again.
            try {
                // Saves the folder settings with the new work folder, then reads them back so the
                // state holds what the file holds.
                datafiles::saveFolderSettings(ctx_.paths, ctx_.state);
                datafiles::loadFolderSettings(ctx_.paths, ctx_.state);
            } catch (const AppError& e) {
                failure = e;
                continue;
            }
        }
        // Clearing the failure makes the next pass run the load again.
        failure.reset();
    }
    enableButtons();
    // Started only once the load has gone through.
    Timer99->start();
}

void Formstart::startupLoad()
{
    // Removes any test print before the head title is drawn.
    surface_.clear();
    update();
    StartupLoad(ctx_.paths, ctx_.state, ctx_.clock);
    showHeadTitle(ctx_, Label99);
}

void Formstart::Form_Activate()
{
    surface_.clear();
    update();
    enableButtons();
    // Approval titles are reread on each activation, so the next test print shows a title saved
    // elsewhere in the meantime.
    datafiles::loadApprovalTitles(ctx_.paths, ctx_.state);
    Command99->setFocus();
}

// The start-up tick: the mix and truck lookup tables, under the hourglass.
void Formstart::timer99_Timer()
{
    Timer99->stop();
    HourglassGuard hourglass(*this);
    datafiles::loadMixLookupTable(ctx_.paths, ctx_.state);
    datafiles::loadTruckLookupTable(ctx_.paths, ctx_.state);
}

void Formstart::enableButtons()
{
    const std::array<QPushButton*, 7> buttons{Command1, Command2, Command3, Command4,
                                              Command5, Command6, Command7};
    // Button i opens targets[i], in numbering order, not in the grid order used for layout.
    for (int i = 0; i < 7; ++i)
        enableWhenRegistered(ctx_.screens, buttons[i], targets[i]);
}

void Formstart::Command1_Click() { ctx_.screens.show(targets[0]); }
void Formstart::Command2_Click() { ctx_.screens.show(targets[1]); }
void Formstart::Command3_Click() { ctx_.screens.show(targets[2]); }
void Formstart::Command4_Click() { ctx_.screens.show(targets[3]); }
void Formstart::Command5_Click() { ctx_.screens.show(targets[4]); }
void Formstart::Command6_Click() { ctx_.screens.show(targets[5]); }
void Formstart::Command7_Click() { ctx_.screens.show(targets[6]); }

// Test print on the screen's surface; the next activation clears it.
void Formstart::Command8_Click()
{
    // Four lines: date, time, a digit ruler and the first approval title between asterisks.
    surface_ = {ctx_.clock.dateText(), ctx_.clock.timeText(), u"1234567890"_s,
                u"*"_s + ctx_.state.ApprovalTitles[0] + u"*"_s};
    update();
}

bool Formstart::queuesHoldLoads() const
{
    return ctx_.state.QueueA.occupiedCount() > 0 || ctx_.state.QueueB.occupiedCount() > 0;
}

void Formstart::Command99_Click()
{
    // Loads still queued for a panel would lose their batch reports.
    if (queuesHoldLoads()
        && ctx_.dialogs.messageBox(
               u"출하 지시 대기중인 자료가 있습니다.\r\r종료하면 생산 자료를 받을 수 없습니다.\r\r종료 하시겠습니까?"_s,
               mb::YesNoExclamationNo, u"종료 확인 메세지"_s)
            != mb::Yes)
        return;
    // Reached only when no loads are queued or the clerk answered Yes.
    endProgram();
}

void Formstart::mnurunupdate_Click() { folderPrompt(ctx_, FolderKind::Work); }
void Formstart::mnususinupdate_Click() { folderPrompt(ctx_, FolderKind::Receive); }
void Formstart::mnusongsinupdate_Click() { folderPrompt(ctx_, FolderKind::Send); }

// A click on the free surface beeps and holds the screen for half a second.
void Formstart::Form_Click()
{
    ctx_.clock.beep();
    ctx_.clock.busyWait(0.5);
}

void Formstart::paintEvent(QPaintEvent* event)
{
    Screen::paintEvent(event);
    if (surface_.isEmpty())
        return;
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    // The block always ends with its last baseline five line heights above the bottom: 4 lines of
    // height 20 on a 480-high screen run from 480 - 20*8 = 320 to 380.
    int y = height() - lineHeight * (int(surface_.size()) + 4);
    for (const QString& line : surface_) {
        painter.drawText(12, y, line);
        y += lineHeight;
    }
}
