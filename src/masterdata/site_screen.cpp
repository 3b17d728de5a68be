/*
 * Form6 edits the site records, each tied to a customer. Frame1 shows nine read-only customer
 * fields for the site's customer number. Frame3 holds the four site boxes, and the first of them,
 * the customer number, is read-only. Frame4 picks a customer from Combo1, which Timer1 fills once
 * the screen has loaded. The mode lives only in the enabled states: browse enables
 * Command96/97/98, input (97) enables the pick, and a pick or modify (98) enables Frame3. A save
 * writes the site at recordNo() and returns to browse through the cancel, which restores the
 * customer number from shownCustomerNo_.
 */
#include "masterdata/site_screen.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "masterdata/customer_screen.h"
#include "masterdata/master_lists.h"
#include "masterdata/master_printouts.h"
#include "masterdata/master_screen_lists.h"
#include "platform/dialogs.h"
#include "platform/screen_registry_ui.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SiteBox {
    QString caption;
    int width;
    fieldinput::Content content;
};
// Caption, byte width and allowed characters of the four site boxes, in record order.
const SiteBox kSiteBoxes[] = {{u"거래처 번호"_s, 3, fieldinput::Content::Digits},
                              {u"납 품 처  명"_s, 24, fieldinput::Content::Text},
                              {u"전화 번호"_s, 12, fieldinput::Content::Digits},
                              {u"주     소"_s, 50, fieldinput::Content::Text}};

}  // namespace

Form6::Form6(AppContext& ctx)
    : MasterRecordScreen(
        ctx, masterfiles::Master::Site,
        {u"납품처 관리 업무"_s, u"납품처 번호"_s, u"거래처 내역"_s, u"납품처 내역 확인"_s,
         u"번호 거번  거래처명................전화번호....  납품처명................전화번호...."_s,
         u"Label9"_s, u"전체 CLEAR"_s})
{
    setObjectName(u"Form6"_s);
    mnugeraimenu = new QMenu(u"    거래처 관리 업무    "_s, menuBar);
    mnugeraimenu->setObjectName(u"mnugeraimenu"_s);
    // Inserting before mnudis's action places the customer menu ahead of it in the menu bar.
    menuBar->insertMenu(mnudis->menuAction(), mnugeraimenu);
    mnugerai = makeAction(mnugeraimenu, u"mnugerai"_s, u"거래처 관리 업무"_s);

    // The customer panel (Frame1), display only.
    auto* panel = new QGridLayout;
    entryLayout()->addLayout(panel);
    const std::vector<PlainRecordScreen::Box> customer = customerBoxes();
    // customer[i] is indexed without a check, so customerBoxes() must give at least nine entries;
    // Label4 holds the values that showCustomer fills.
    for (int i = 0; i < 9; ++i) {
        Label2[i] = new QLabel(customer[i].caption, Frame1);
        Label2[i]->setObjectName(u"Label2_%1"_s.arg(i));
        Label4[i] = new QLabel(Frame1);
        Label4[i]->setObjectName(u"Label4_%1"_s.arg(i));
        panel->addWidget(Label2[i], i, 0);
        panel->addWidget(Label4[i], i, 1);
    }

    // The site entry (Frame3).
    Frame3 = new QGroupBox(u"납품처 내역"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    auto* entry = new QGridLayout(Frame3);
    entry->setColumnStretch(3, 1);
    for (int i = 0; i < 4; ++i) {
        Label5[i] = new QLabel(kSiteBoxes[i].caption, Frame3);
        Label5[i]->setObjectName(u"Label5_%1"_s.arg(i));
        Text5[i] = makeBox(u"Text5_%1"_s.arg(i), kSiteBoxes[i].width, Frame3, kSiteBoxes[i].content);
        entry->addWidget(Label5[i], i, 0);
        entry->addWidget(Text5[i], i, 1);
        onBox(
            Text5[i], [this, i] { Text5_Click(i); }, [this, i](int k) { Text5_KeyUp(i, k); });
    }
    // The customer number changes only through a pick or by showing a record, never by typing;
    // Label5[4] says so while modify is active.
    Text5[0]->setReadOnly(true);
    Label5[4] = new QLabel(u"(거래처 번호 수정은 입력 업무임)"_s, Frame3);
    Label5[4]->setObjectName(u"Label5_4"_s);
    entry->addWidget(Label5[4], 0, 2);
    Command1 = makeButton(Frame3, u"Command1"_s, u"저    장"_s);
    Command3 = makeButton(Frame3, u"Command3"_s, u"취    소"_s);
    entry->addWidget(Command1, 4, 0);
    entry->addWidget(Command3, 4, 1);
    body()->insertWidget(1, Frame3);

    // The customer pick (Frame4).
    Frame4 = new QGroupBox(u"거래처 번호 선택"_s, this);
    Frame4->setObjectName(u"Frame4"_s);
    auto* pick = new QHBoxLayout(Frame4);
    Label3 = new QLabel(u"거래처 번호"_s, Frame4);
    Label3->setObjectName(u"Label3"_s);
    Combo1 = new QComboBox(Frame4);
    Combo1->setObjectName(u"Combo1"_s);
    Command4 = makeButton(Frame4, u"Command4"_s, u"취 소"_s);
    pick->addWidget(Label3);
    pick->addWidget(Combo1, 1);
    pick->addWidget(Command4);
    body()->insertWidget(2, Frame4);

    auto* buttons = new QHBoxLayout;
    Command97 = makeButton(this, u"Command97"_s, u"입    력"_s);
    Command98 = makeButton(this, u"Command98"_s, u"수    정"_s);
    Command96 = makeButton(this, u"Command96"_s, u"삭    제"_s);
    buttons->addWidget(Command97);
    buttons->addWidget(Command98);
    buttons->addWidget(Command96);
    // Command99 is taken from the base screen and placed after the three mode buttons.
    buttons->addWidget(Command99);
    body()->addLayout(buttons);

    Command5 = makeButton(Frame2, u"Command5"_s, u"출        력"_s);
    Command6 = makeButton(Frame2, u"Command6"_s, u"거래처별 납품처 출력"_s);
    listButtons()->addWidget(Command5);
    listButtons()->addWidget(Command6);

    // The 100 ms timer is started by Form_Load and stops itself after one fill, so the combo is
    // built after the screen is up.
    Timer1 = makeTimer(this, u"Timer1"_s, 100);

    on(Timer1, &QTimer::timeout, &Form6::Timer1_Timer);
    on(Combo1, &QComboBox::activated, &Form6::Combo1_Click);
    on(Command97, &QPushButton::clicked, &Form6::Command97_Click);
    on(Command98, &QPushButton::clicked, &Form6::Command98_Click);
    on(Command1, &QPushButton::clicked, &Form6::Command1_Click);
    on(Command3, &QPushButton::clicked, &Form6::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form6::Command4_Click);
    on(Command96, &QPushButton::clicked, &Form6::Command96_Click);
    on(Command5, &QPushButton::clicked, &Form6::Command5_Click);
    on(Command6, &QPushButton::clicked, &Form6::Command6_Click);
    on(mnugerai, &QAction::triggered, &Form6::mnugerai_Click);

    // The screen starts in browse mode: every frame is disabled and the mode buttons are enabled.
    resetControls();
}

void Form6::resetControls()
{
    // The base reset runs first, and then this screen's frames are disabled on top of it.
    MasterRecordScreen::resetControls();
    Frame1->setEnabled(false);
    Frame3->setEnabled(false);
    Frame4->setEnabled(false);
    Label5[4]->setEnabled(false);
    setBrowseButtons(true);
}

void Form6::setBrowseButtons(bool enabled)
{
    Command96->setEnabled(enabled);
    Command97->setEnabled(enabled);
    Command98->setEnabled(enabled);
}

void Form6::Form_Load()
{
    Label99->setText(datafiles::loadHeadTitle(ctx_.paths, ctx_.state));
    Label99->repaint();
    Timer1->start();
    showFirstRecord();
}

void Form6::Timer1_Timer()
{
    HourglassGuard hourglass(*this);
    // Clearing first keeps a second load, such as the one after the customer screen closes, from
    // doubling the entries.
    Combo1->clear();
    auto customers = datafiles::openCustomerFile(ctx_.paths, ctx_.state);
    masterlists::forEachNamed(customers, 999, &CustomerRecord::CustomerName,
                              [this](int i, const CustomerRecord& customer) {
                                  // For example, record 7 becomes "007 " followed by the name.
                                  // Combo1_Click reads the number back from the first three
                                  // characters.
                                  Combo1->addItem(ZeroPad(i, 3) + u' ' + customer.CustomerName);
                              });
    Timer1->stop();
}

void Form6::showRecord(int n)
{
    const SiteRecord site = datafiles::openSiteFile(ctx_.paths, ctx_.state).read(n);
    Text5[0]->setText(site.CustomerNo);
    Text5[1]->setText(site.SiteName);
    Text5[2]->setText(site.Phone);
    Text5[3]->setText(site.Address);
    // Kept so that a cancel can put back the number that a pick overwrote.
    shownCustomerNo_ = site.CustomerNo;
    showCustomer(site.CustomerNo);
}

void Form6::showCustomer(const QString& customerNo)
{
    QStringList fields(9, QString());
    // A number below 1 (blank or zero) leaves all nine labels empty and does not open the customer
    // file.
    if (RecordCodeNumber(customerNo) >= 1) {
        auto customers = datafiles::openCustomerFile(ctx_.paths, ctx_.state);
        fields = masterfiles::customerFields(masterfiles::readSiteCustomer(customers, customerNo));
    }
    for (int i = 0; i < 9; ++i)
        Label4[i]->setText(fields[i]);
}

void Form6::Combo1_Click()
{
    // A pick whose number is below 1 changes nothing.
    pickedCustomerNo_ = Combo1->currentText().left(3);
    if (RecordCodeNumber(pickedCustomerNo_) < 1)
        return;
    showCustomer(pickedCustomerNo_);
    Text5[0]->setText(pickedCustomerNo_);
    // The pick goes straight into modify, so Frame3 is enabled while Frame4 stays enabled.
    Command98_Click();
}

void Form6::Command97_Click()
{
    setBrowseButtons(false);
    Frame4->setEnabled(true);
}

void Form6::Command98_Click()
{
    setBrowseButtons(false);
    Frame3->setEnabled(true);
    Label5[4]->setEnabled(true);
}

void Form6::Command1_Click()
{
    // When the boxes do not fit, the screen stays in modify and nothing is written.
    if (!boxesFit({Text5.begin(), Text5.end()}))
        return;
    // The value-initialized last member writes the record's trailing field empty.
    const SiteRecord site{Text5[0]->text(), Text5[1]->text(), Text5[2]->text(), Text5[3]->text(), {}};
    datafiles::openSiteFile(ctx_.paths, ctx_.state).write(recordNo(), site);
    // This must run before Command3_Click, because the cancel puts this number back into Text5[0].
    shownCustomerNo_ = site.CustomerNo;
    Command3_Click();
}

void Form6::Command3_Click()
{
    setBrowseButtons(true);
    Frame3->setEnabled(false);
    Label5[4]->setEnabled(false);
    // Undoes a customer pick that was never saved.
    Text5[0]->setText(shownCustomerNo_);
    Command99->setFocus();
}

void Form6::Command4_Click()
{
    // Leaves modify through the normal cancel, then also closes the pick frame.
    Command3_Click();
    Frame4->setEnabled(false);
}

void Form6::Command96_Click()
{
    if (!confirmDelete())
        return;
    // The blank record is both written to the file and shown, and the customer panel is emptied,
    // so the screen matches the file.
    const SiteRecord blank = blankRecord<SiteRecord>();
    datafiles::openSiteFile(ctx_.paths, ctx_.state).write(recordNo(), blank);
    Text5[0]->setText(blank.CustomerNo);
    Text5[1]->setText(blank.SiteName);
    Text5[2]->setText(blank.Phone);
    Text5[3]->setText(blank.Address);
    shownCustomerNo_ = blank.CustomerNo;
    for (QLabel* label : Label4)
        label->setText(QString());
}

void Form6::Text5_Click(int index)
{
    // Box 0, the read-only customer number, is neither cleared nor padded.
    if (index > 0)
        Text5.at(index)->setText(QString());
}

void Form6::Text5_KeyUp(int index, int keyCode)
{
    if (index > 0)
        padOnEnter(Text5.at(index), keyCode);
}

void Form6::mnugerai_Click()
{
    // A customer screen already open from the main menu is brought forward
    // instead of being shown modally a second time.
    ctx_.screens.showModal(u"Form5"_s);
    // Running Form_Load again reloads the title, refills Combo1 with any new customers and shows
    // the first record.
    Form_Load();
}

void Form6::Command2_Click() { closeListView(); }

QList<QWidget*> Form6::entryControls() const
{
    // Frame2 is not in this list, so the list view and these controls swap visibility.
    return {Frame1, Frame3, Frame4, Command96, Command97, Command98, Command99};
}

void Form6::openListView()
{
    for (QWidget* w : entryControls())
        w->hide();
    Frame2->show();
    Refresh();
}

void Form6::closeListView()
{
    Frame2->hide();
    for (QWidget* w : entryControls())
        w->show();
}

QStringList Form6::listLines() { return masterlists::siteScreenList(ctx_.paths, ctx_.state); }

void Form6::Command5_Click()
{
    HourglassGuard hourglass(*this);
    masterprint::printSiteList({ctx_.paths, ctx_.state, ctx_.clock});
}

void Form6::Command6_Click()
{
    // The inner block ends the hourglass guard before the message box is shown.
    bool printed = false;
    {
        HourglassGuard hourglass(*this);
        printed = masterprint::printSitesByCustomer({ctx_.paths, ctx_.state, ctx_.clock});
    }
    if (!printed)
        ctx_.dialogs.messageBox(u"확인하실 자료가 없습니다.\r\r"_s, mb::Information, u"확인 자료 없음"_s);
}
