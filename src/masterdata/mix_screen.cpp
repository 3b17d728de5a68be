/*
 * Implements Form3, the mix-design screen, on the shared master frame: thirteen described entry
 * boxes, the air tolerance box Text2_51, a class-name label and thirteen material boxes, all
 * mapped to and from MixRecord through mixentry. showRecord spreads a stored record over the
 * boxes, and Command1 checks the boxes and writes them back at the scroll position. Command3
 * writes a blank record that keeps the last shown or saved KS flag. Key-up handlers pad the text,
 * fill dependent boxes and move focus along the material boxes to the save button. The A and B
 * panel items set the target panel and then open Form31 if it is registered.
 */
#include "masterdata/mix_screen.h"

#include "foundation/data_files.h"
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "masterdata/master_lists.h"
#include "masterdata/master_printouts.h"
#include "masterdata/master_screen_lists.h"
#include "masterdata/mix_entry.h"
#include "platform/screen_registry_ui.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

using fieldinput::Content;

// One Text2 row; index is both the slot in Text2 and Label2 and the row in the grid.
struct EntryBox {
    int index;
    int width;
    QString caption;
    QString tooltip;
    Content content = Content::Text;
};

// Entries 0 to 12 are listed in order; row 5 also gets the tolerance box and row 6 the class-name
// label, both in grid column 2.
const EntryBox kBoxes[] = {
    {0, 10, u"제   품   명"_s, u"예)25-12.0-40"_s},
    {1, 2, u"골재 최대 치수"_s, {}, Content::Digits},
    {2, 4, u"호칭(지정)강도"_s, {}, Content::Decimal},
    {3, 2, u"슬   럼   프"_s, {}, Content::Digits},
    {4, 1, u"표준.특주 구분 (0,1)"_s, u"표준 = 0,특주 = 1"_s, Content::Digits},
    {5, 3, u"공    기    량"_s, {}, Content::Decimal},
    {6, 1, u"혼화제구분(1,2,3,4)"_s, u"1=지연제, 2=조강제, 3=고유동화제,4=기타"_s, Content::Digits},
    {7, 18, u"혼화제(시멘트)명"_s, u"예)포클랜드"_s},
    {8, 25, u"배합 비고 1"_s, u"예) 가수 금지"_s},
    {9, 25, u"배합 비고 2"_s, u"예) 가수 금지"_s},
    {10, 25, u"배합 비고 3"_s, u"예) 가수 금지"_s},
    {11, 25, u"배합 비고 4"_s, u"예) 가수 금지"_s},
    {12, 3, u"KS구분    (YES,NO )"_s, {}},
};

// Caption i-1 belongs to material box Text4[i].
const QString kMaterialCaptions[] = {u"S 1"_s, u"S 2"_s, u"S 3"_s, u"G 1"_s, u"G 2"_s, u"C 1"_s, u"C 2"_s,
                                     u"W 1"_s, u"W 2"_s, u"A 1"_s, u"A 2"_s, u"A 3"_s, u"A 4"_s};

}  // namespace

Form3::Form3(AppContext& ctx)
    : MasterRecordScreen(
        ctx, masterfiles::Master::Mix,
        {u"배합 사항 업무"_s, u"배합 번호"_s, u"배합 내역"_s, u"배합 내역 확인"_s,
         u"번호 제품명.... 골 호.. 슬  표 공기량   혼  혼화제(시멘트)명.. 비고1.................... "_s,
         u"Label5"_s, u"전체 CLEAR(1회만 사용)"_s})
{
    setObjectName(u"Form3"_s);
    // The menu's object name differs from its member name, so a lookup by name must use "mnefile".
    mnufile->setObjectName(u"mnefile"_s);
    mnuapannel = makeAction(mnufile, u"mnuapannel"_s, u"A 판넬로 자료 이동"_s);
    mnubpannel = makeAction(mnufile, u"mnubpannel"_s, u"B 판넬로 자료 이동"_s);

    auto* grid = new QGridLayout;
    // Column 3 takes the spare width, which keeps the boxes at their fixed widths on the left.
    grid->setColumnStretch(3, 1);
    entryLayout()->addLayout(grid);
    for (const EntryBox& entry : kBoxes) {
        auto* caption = new QLabel(entry.caption, Frame1);
        caption->setObjectName(u"Label2_%1"_s.arg(entry.index));
        Label2[entry.index] = caption;
        auto* box = makeBox(u"Text2_%1"_s.arg(entry.index), entry.width, Frame1, entry.content);
        box->setToolTip(entry.tooltip);
        Text2[entry.index] = box;
        grid->addWidget(caption, entry.index, 0);
        grid->addWidget(box, entry.index, 1);
        // index is copied so each lambda keeps its own row number.
        const int index = entry.index;
        onBox(
            box, [this, index] { Text2_Click(index); }, [this, index](int k) { Text2_KeyUp(index, k); });
    }
    Label2[12]->setToolTip(u"KS=YES,noKS=NO ."_s);
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(new QLabel(u"+/_"_s, Frame1));
    Text2_51 = makeBox(u"Text2_51"_s, 3, Frame1, Content::Decimal);
    tolerance->addWidget(Text2_51);
    grid->addLayout(tolerance, 5, 2);
    onBox(
        Text2_51, [this] { Text2_Click(51); }, [this](int k) { Text2_KeyUp(51, k); });
    // Label2[13] shows the name of the class typed in row 6.
    Label2[13] = new QLabel(Frame1);
    Label2[13]->setObjectName(u"Label2_13"_s);
    grid->addWidget(Label2[13], 6, 2);

    auto* materials = new QGridLayout;
    entryLayout()->addLayout(materials);
    for (int i = 1; i <= mixentry::MaterialCount; ++i) {
        Label4[i] = new QLabel(kMaterialCaptions[i - 1], Frame1);
        Label4[i]->setObjectName(u"Label4_%1"_s.arg(i));
        Text4[i] = makeBox(u"Text4_%1"_s.arg(i), mixentry::MaterialWidth, Frame1, Content::Decimal);
        Text4[i]->setMovesOnWhenFull(true);
        materials->addWidget(Label4[i], 0, i - 1);
        materials->addWidget(Text4[i], 1, i - 1);
        onBox(
            Text4[i], [this, i] { Text4_Click(i); }, [this, i](int k) { text4_KeyUp(i, k); });
    }

    // Called after all boxes are built, so the button row lands below the material grid.
    const RecordButtons made = addRecordButtons([this] { Command1_Click(); }, [this] { Command3_Click(); },
                                                [this] { Command4_Click(); });
    Command1 = made.save;
    Command3 = made.remove;
    Command4 = made.print;
    on(mnuapannel, &QAction::triggered, &Form3::mnuapannel_Click);
    on(mnubpannel, &QAction::triggered, &Form3::mnubpannel_Click);
}

// 51 selects the tolerance box; every other index is taken from Text2.
TextBox* Form3::text2(int index) const { return index == 51 ? Text2_51 : Text2.at(index); }

void Form3::showRecord(int n)
{
    const MixRecord mix = datafiles::openMixFile(ctx_.paths, ctx_.state).read(n);
    Text2[0]->setText(mix.ProductName);
    Text2[1]->setText(mix.MaxAggregateSize);
    Text2[2]->setText(mix.NominalStrength);
    Text2[3]->setText(mix.Slump);
    Text2[4]->setText(mix.OrderType);
    // This reverses airContentField: "4.51.5" splits into "4.5" and "1.5".
    Text2[5]->setText(mix.AirContent.left(3));
    Text2_51->setText(mix.AirContent.mid(3, 3));
    Text2[6]->setText(mix.AdmixtureClass);
    Label2[13]->setText(mixentry::classNameAtDisplay(mix.AdmixtureClass));
    Text2[7]->setText(mix.CementName);
    Text2[8]->setText(mix.Remarks1);
    Text2[9]->setText(mix.Remarks2);
    Text2[10]->setText(mix.Remarks3);
    Text2[11]->setText(mix.Remarks4);
    Text2[12]->setText(mix.KsFlag);
    for (int i = 1; i <= mixentry::MaterialCount; ++i)
        Text4[i]->setText(mixentry::materialAmount(mix.MaterialAmounts, i));
    // The flag is remembered so that a later delete can keep it.
    shownKsFlag_ = mix.KsFlag;
}

void Form3::Command1_Click()
{
    // The air content, its tolerance and the class are converted on the way
    // into the record; every other box is stored as it stands.
    std::vector<const TextBox*> stored{Text2[0], Text2[1], Text2[2],  Text2[3],  Text2[4], Text2[7],
                                       Text2[8], Text2[9], Text2[10], Text2[11], Text2[12]};
    // The material boxes are stored as they stand, so they are checked too.
    for (int i = 1; i <= mixentry::MaterialCount; ++i)
        stored.push_back(Text4[i]);
    if (!boxesFit(stored))
        return;
    mixentry::MixBoxes boxes;
    for (int index = 0; index <= 12; ++index)
        boxes.Text2[index] = Text2[index]->text();
    boxes.AirTolerance = Text2_51->text();
    for (int i = 1; i <= mixentry::MaterialCount; ++i)
        boxes.Amounts << Text4[i]->text();
    const MixRecord mix = mixentry::mixFromBoxes(boxes);
    // The record goes to the number the scroll bar stands on, replacing what was there.
    datafiles::openMixFile(ctx_.paths, ctx_.state).write(recordNo(), mix);
    shownKsFlag_ = mix.KsFlag;
}

void Form3::Command3_Click()
{
    if (!confirmDelete())
        return;
    MixRecord blank;
    // The deleted record is blank except for the KS flag, which keeps its last shown or saved
    // value.
    blank.KsFlag = shownKsFlag_;
    datafiles::openMixFile(ctx_.paths, ctx_.state).write(recordNo(), blank);
    // Boxes 0 to 11 are blanked; the KS box keeps its text, matching the flag kept in the record.
    for (int index = 0; index <= 11; ++index)
        Text2[index]->setText(blanksOf(Text2[index]));
    Text2_51->setText(blanksOf(Text2_51));
    for (int i = 1; i <= mixentry::MaterialCount; ++i)
        Text4[i]->setText(blanksOf(Text4[i]));
}

void Form3::Command4_Click()
{
    HourglassGuard hourglass(*this);
    masterprint::printMixList({ctx_.paths, ctx_.state, ctx_.clock});
}

void Form3::Text2_Click(int index)
{
    // A click empties the box, and for the class box it also clears the class name.
    text2(index)->setText(QString());
    if (index == 6)
        Label2[13]->setText(QString());
}

void Form3::Text2_KeyUp(int index, int keyCode)
{
    TextBox* box = text2(index);
    // The class name is cleared on every key and shown again only when the box still holds text.
    if (index == 6)
        Label2[13]->setText(QString());
    if (box->text().isEmpty())
        return;
    padOnEnter(box, keyCode);
    // The text is read again because padding may have changed it.
    const QString text = box->text();
    if (index == 6)
        Label2[13]->setText(mixentry::classNameAtKeyUp(text));
    // A full name such as "25-12.0-40" fills the size, strength and slump boxes with "25", "12.0"
    // and "40".
    if (index == 0 && mixentry::isFullProductName(text)) {
        const auto parts = mixentry::splitProductName(text);
        Text2[1]->setText(parts.size);
        Text2[2]->setText(parts.strength);
        Text2[3]->setText(parts.slump);
    }
    if (index == 12 && mixentry::refusesKsFlag(text))
        box->setText(QString());
}

void Form3::Text4_Click(int index) { Text4.at(index)->setText(QString()); }

void Form3::text4_KeyUp(int index, int keyCode)
{
    TextBox* box = Text4.at(index);
    const QString text = box->text();
    if (text.isEmpty())
        return;
    // A typed key that is not Enter and gets dropped ends the handler there; Enter pads with zeros
    // instead, so "12.5" becomes "012.5".
    if (keyCode != key::Enter) {
        const QString kept = mixentry::filterMaterialKey(text);
        if (kept != text) {
            box->setText(kept);
            return;
        }
    } else {
        box->setText(mixentry::padMaterialAmount(text));
    }
    // Focus moves on only when the box holds exactly 5 characters: the next material box is
    // emptied and takes focus, and after box 13 focus goes to save.
    if (box->text().size() != mixentry::MaterialWidth)
        return;
    if (index < mixentry::MaterialCount) {
        Text4[index + 1]->setText(QString());
        Text4[index + 1]->setFocus();
    } else {
        Command1->setFocus();
    }
}

void Form3::mnuapannel_Click() { sendToPanel(u"A"_s); }

void Form3::mnubpannel_Click() { sendToPanel(u"B"_s); }

void Form3::sendToPanel(const QString& panel)
{
    HourglassGuard hourglass(*this);
    // TargetPanel is stored in the shared state, where Form31 can read it; nothing opens if Form31
    // is not registered.
    ctx_.state.TargetPanel = panel;
    if (ctx_.screens.isRegistered(u"Form31"_s))
        ctx_.screens.showModal(u"Form31"_s);
}

QStringList Form3::listLines() { return masterlists::mixScreenList(ctx_.paths, ctx_.state); }

void Form3::beforeExit()
{
    HourglassGuard hourglass(*this);
    // On exit the mix lookup table is reloaded from the file under an hourglass, so it includes
    // the edits made on this screen.
    datafiles::loadMixLookupTable(ctx_.paths, ctx_.state);
}
