/*
 * Builds the common frame of a master-table screen and runs its browsing, file-menu and list-view
 * actions, while a subclass supplies the entry boxes, showRecord and listLines. The scroll bar
 * picks a record number from 1 to 999, and each change goes through HScroll1_Change, which shows
 * the number and has the subclass fill its boxes. Frame1 holds the entry and Frame2 holds the
 * list, and openListView and closeListView swap which of the two is visible. The exit button joins
 * a layout only when addRecordButtons puts it into Frame1's button row. Clear-all and floppy load
 * re-show the current record once the file has changed.
 */
#include "masterdata/master_record_screen.h"

#include "foundation/data_files.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine_paths.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The captions carry each table's own texts, and master_ names the file that the clear and floppy
// menu items work on.
MasterRecordScreen::MasterRecordScreen(AppContext& ctx, masterfiles::Master master, const Captions& captions)
    : Screen(ctx.screens, ctx.dialogs), ctx_(ctx), master_(master)
{
    setWindowTitle(captions.screen);

    auto* root = new QVBoxLayout(this);
    menuBar = addMenuBar(this);
    mnufile = makeMenu(menuBar, u"mnufile"_s, u"    파일    "_s);
    mnuclear = makeAction(mnufile, u"mnuclear"_s, captions.clearMenu);
    mnusave = makeAction(mnufile, u"mnusave"_s, u"디스크로 자료 이동"_s);
    mnuload = makeAction(mnufile, u"mnuload"_s, u"디스크에서 자료 이동"_s);
    mnudis = makeMenu(menuBar, u"mnudis"_s, u"    확인    "_s);
    mnudisplay = makeAction(mnudis, u"mnudisplay"_s, u"내역 확인"_s);

    Label99 = new QLabel(this);
    Label99->setObjectName(u"Label99"_s);
    root->addWidget(Label99);

    auto* browser = new QHBoxLayout;
    Label1_0 = new QLabel(captions.number, this);
    Label1_0->setObjectName(u"Label1_0"_s);
    Label1_1 = new QLabel(this);
    Label1_1->setObjectName(u"Label1_1"_s);
    Label1_1->setMinimumWidth(40);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(u"HScroll1"_s);
    // Record numbers run from 1 to 999, the same bound the list builders loop to; showFirstRecord
    // relies on 1 being the minimum.
    HScroll1->setRange(1, 999);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    browser->addWidget(Label1_0);
    browser->addWidget(Label1_1);
    browser->addWidget(HScroll1, 1);
    root->addLayout(browser);

    // body_ stacks the entry frame over the list frame; a subclass can add more controls through
    // body().
    body_ = new QVBoxLayout;
    root->addLayout(body_, 1);
    Frame1 = new QGroupBox(captions.entryFrame, this);
    Frame1->setObjectName(u"Frame1"_s);
    // entry_ takes the subclass's boxes first, then the button row that addRecordButtons appends
    // below them.
    entry_ = new QVBoxLayout(Frame1);
    body_->addWidget(Frame1);

    Frame2 = new QGroupBox(captions.listFrame, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto* list = new QVBoxLayout(Frame2);
    ListHeading = new QLabel(captions.listHeading, Frame2);
    ListHeading->setObjectName(captions.listHeadingName);
    List1 = new QListWidget(Frame2);
    List1->setObjectName(u"List1"_s);
    list->addWidget(ListHeading);
    list->addWidget(List1, 1);
    // This slot sits between the list and Command2, so the print button added later appears above
    // the list's exit button.
    listButtons_ = new QVBoxLayout;
    list->addLayout(listButtons_);
    Command2 = makeButton(Frame2, u"Command2"_s, u"종        료"_s);
    list->addWidget(Command2);
    // Frame2 starts hidden, so the screen opens on the entry view.
    Frame2->hide();
    body_->addWidget(Frame2, 1);

    // Command99 is not put in any layout here; addRecordButtons places it.
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);

    on(HScroll1, &QScrollBar::valueChanged, &MasterRecordScreen::HScroll1_Change);
    on(Command2, &QPushButton::clicked, &MasterRecordScreen::Command2_Click);
    on(Command99, &QPushButton::clicked, &MasterRecordScreen::Command99_Click);
    on(mnuclear, &QAction::triggered, &MasterRecordScreen::mnuclear_Click);
    on(mnusave, &QAction::triggered, &MasterRecordScreen::mnusave_Click);
    on(mnuload, &QAction::triggered, &MasterRecordScreen::mnuload_Click);
    on(mnudisplay, &QAction::triggered, &MasterRecordScreen::mnudisplay_Click);
}

// Save and delete go in Frame1 and print goes in Frame2, so each button is visible only with its
// own view. The exit button is moved into the same row, which then reads save, delete, exit. The
// returned pointers let the subclass keep the buttons, for example to move focus to save.
MasterRecordScreen::RecordButtons MasterRecordScreen::addRecordButtons(std::function<void()> save,
                                                                       std::function<void()> remove,
                                                                       std::function<void()> print)
{
    auto* buttons = new QHBoxLayout;
    const RecordButtons made{makeButton(Frame1, u"Command1"_s, u"저    장"_s),
                             makeButton(Frame1, u"Command3"_s, u"삭    제"_s),
                             makeButton(Frame2, u"Command4"_s, u"출        력"_s)};
    // Command99 is reparented into Frame1, so it hides with the entry frame whenever the list view
    // opens.
    Command99->setParent(Frame1);
    buttons->addWidget(made.save);
    buttons->addWidget(made.remove);
    buttons->addWidget(Command99);
    entry_->addLayout(buttons);
    listButtons_->addWidget(made.print);

    on(made.save, &QPushButton::clicked, std::move(save));
    on(made.remove, &QPushButton::clicked, std::move(remove));
    on(made.print, &QPushButton::clicked, std::move(print));
    return made;
}

void MasterRecordScreen::Form_Load()
{
    // The repaint draws the head title at once, before the first record is read.
    Label99->setText(datafiles::loadHeadTitle(ctx_.paths, ctx_.state));
    Label99->repaint();
    showFirstRecord();
}

void MasterRecordScreen::showFirstRecord()
{
    // Either branch results in exactly one HScroll1_Change, because setValue(1) emits valueChanged
    // only when the value was not already 1.
    if (HScroll1->value() == 1)
        HScroll1_Change();
    else
        HScroll1->setValue(1);
}

void MasterRecordScreen::Form_Activate() { Command99->setFocus(); }

// A click on the form itself only beeps and then blocks for half a second through the clock.
void MasterRecordScreen::Form_Click()
{
    ctx_.clock.beep();
    ctx_.clock.busyWait(0.5);
}

void MasterRecordScreen::HScroll1_Change()
{
    // The number label is updated before the subclass fills its boxes for that same number.
    Label1_1->setText(QString::number(recordNo()));
    showRecord(recordNo());
}

void MasterRecordScreen::Command2_Click() { closeListView(); }

void MasterRecordScreen::Command99_Click()
{
    // The subclass hook runs before the screen unloads; the mix screen, for example, reloads its
    // lookup table there.
    beforeExit();
    Unload();
}

// Unloading returns the screen to the entry view, so the next load does not open on the list.
void MasterRecordScreen::Form_Unload() { resetControls(); }

void MasterRecordScreen::resetControls() { closeListView(); }

void MasterRecordScreen::mnuclear_Click()
{
    // Nothing is cleared unless the pass code for the clear-all operation is accepted.
    if (!masterfiles::askProgramPassCode(ctx_.dialogs, ctx_.codes, masterfiles::Operation::ClearAll))
        return;
    masterfiles::clearAll(ctx_.paths, ctx_.state, master_);
    // The boxes show the cleared record, so a later save cannot write old values back.
    HScroll1_Change();
}

bool MasterRecordScreen::askForFloppyCopy()
{
    // The && short-circuits, so the disk prompt appears only after the pass code has been
    // accepted.
    return masterfiles::askProgramPassCode(ctx_.dialogs, ctx_.codes, masterfiles::Operation::FloppyCopy)
        && masterfiles::askForDisk(ctx_.dialogs);
}

void MasterRecordScreen::mnusave_Click()
{
    if (!askForFloppyCopy())
        return;
    // The hourglass lasts until saveToFloppy returns.
    HourglassGuard hourglass(*this);
    masterfiles::saveToFloppy(ctx_.paths, ctx_.state, master_);
}

void MasterRecordScreen::mnuload_Click()
{
    if (!askForFloppyCopy())
        return;
    {
        // The braces end the hourglass before the record is shown again.
        HourglassGuard hourglass(*this);
        masterfiles::loadFromFloppy(ctx_.paths, ctx_.state, master_);
    }
    // The boxes show the loaded record, so a later save cannot write old values back.
    HScroll1_Change();
}

void MasterRecordScreen::mnudisplay_Click()
{
    // The list is rebuilt from listLines on every opening, so it reflects saves and deletes made
    // since the last time.
    openListView();
    List1->clear();
    List1->addItems(listLines());
}

void MasterRecordScreen::openListView()
{
    Frame1->hide();
    Frame2->show();
}

void MasterRecordScreen::closeListView()
{
    Frame2->hide();
    Frame1->show();
}

int MasterRecordScreen::recordNo() const { return HScroll1->value(); }

bool MasterRecordScreen::confirmDelete()
{
    const QString text
        = u"내역을 삭제합니다. \r\r삭제 후에는 입력을 하셔야 합니다.\r\r신중히 결정하시기 바랍니다.\r\r"
          u"삭제 하시겠습니까?\r"_s;
    // Only a Yes answer deletes; any other answer returns false.
    return ctx_.dialogs.messageBox(text, mb::YesNoExclamationNo, u"삭제 메세지"_s) == mb::Yes;
}

void MasterRecordScreen::padOnEnter(TextBox* box, int keyCode)
{
    const QString text = box->text();
    // Only Enter pads, and an empty box is left alone.
    if (text.isEmpty() || keyCode != key::Enter)
        return;
    const QString padded = fieldinput::padToWidth(text, box->maxWidth());
    // The box is rewritten only when padding actually changed its text.
    if (padded != text)
        box->setText(padded);
}

bool MasterRecordScreen::boxesFit(const std::vector<const TextBox*>& boxes)
{
    // The check stops at the first box that does not fit, so only one message is shown however
    // many boxes are bad.
    for (const TextBox* box : boxes) {
        if (!box->fitsField()) {
            ctx_.dialogs.messageBox(u"부정확한 DATA가 있습니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r"_s,
                                    mb::Exclamation, u"DATA ERROR 메세지"_s);
            return false;
        }
    }
    return true;
}

// A string of blanks as wide as the box's field, used to show a deleted record as empty boxes.
QString MasterRecordScreen::blanksOf(const TextBox* box) { return QString(box->maxWidth(), u' '); }

TextBox* MasterRecordScreen::makeBox(const QString& name, int width, QWidget* parent,
                                     fieldinput::Content content)
{
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setField({width, content});
    // Wide enough for the field's columns in the fixed-pitch face.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(width + 2, u'0')) + 8);
    return box;
}

void MasterRecordScreen::onBox(TextBox* box, std::function<void()> click, std::function<void(int)> keyUp)
{
    // An empty function is skipped, so a box can take just a click handler or just a key handler.
    if (click)
        on(box, &TextBox::clicked, std::move(click));
    if (keyUp)
        onKeyUp(box, std::move(keyUp));
}
