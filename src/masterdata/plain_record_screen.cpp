/*
 * Lays out one caption and one box per Box entry, row by row in a grid, and hands each box's click
 * and key-up to handlers that know the box's index. showRecord fills the boxes in order from the
 * subclass's readFields. A save writes the box texts through writeFields at recordNo(). A delete
 * writes an all-empty field list and then shows each box's blanks.
 */
#include "masterdata/plain_record_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

PlainRecordScreen::PlainRecordScreen(AppContext& ctx, masterfiles::Master master, const Captions& captions,
                                     const std::vector<Box>& boxes)
    : MasterRecordScreen(ctx, master, captions)
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    entryLayout()->addLayout(grid);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The index is captured by value, so each box's handlers report its own position, which is
        // also its grid row.
        const int index = static_cast<int>(i);
        auto* caption = new QLabel(boxes[i].caption, Frame1);
        caption->setObjectName(u"Label2_%1"_s.arg(index));
        auto* box = makeBox(u"Text2_%1"_s.arg(index), boxes[i].width, Frame1, boxes[i].content);
        grid->addWidget(caption, index, 0);
        grid->addWidget(box, index, 1);
        Label2.push_back(caption);
        Text2.push_back(box);
        onBox(
            box, [this, index] { Text2_Click(index); }, [this, index](int k) { Text2_KeyUp(index, k); });
    }

    const RecordButtons made = addRecordButtons([this] { Command1_Click(); }, [this] { Command3_Click(); },
                                                [this] { Command4_Click(); });
    Command1 = made.save;
    Command3 = made.remove;
    Command4 = made.print;
}

void PlainRecordScreen::showRecord(int n)
{
    const QStringList fields = readFields(n);
    // QStringList::value gives an empty string past the end, so a record with fewer fields than
    // boxes blanks the remaining boxes.
    for (std::size_t i = 0; i < Text2.size(); ++i)
        Text2[i]->setText(fields.value(static_cast<int>(i)));
}

void PlainRecordScreen::Command1_Click()
{
    // A save that fails boxesFit writes nothing.
    if (!boxesFit({Text2.begin(), Text2.end()}))
        return;
    QStringList fields;
    for (const TextBox* box : Text2)
        fields << box->text();
    writeFields(recordNo(), fields);
}

void PlainRecordScreen::Command3_Click()
{
    if (!confirmDelete())
        return;
    // The empty list has one entry per box, so the delete writes exactly as many fields as a save
    // does.
    writeFields(recordNo(), QStringList(static_cast<int>(Text2.size()), QString()));
    for (TextBox* box : Text2)
        box->setText(blanksOf(box));
}

// vector::at throws on an index outside the boxes.
void PlainRecordScreen::Text2_Click(int index) { Text2.at(index)->setText(QString()); }

void PlainRecordScreen::Text2_KeyUp(int index, int keyCode) { padOnEnter(Text2.at(index), keyCode); }
