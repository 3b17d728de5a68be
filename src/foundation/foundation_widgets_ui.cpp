/*
 * Helpers built on the platform's controls: a bold, enlarged title label filled from the
 * head-title file, buttons enabled by registration, and the year-month-day boxes. The boxes' key
 * handling pads month and day and keeps the shared work date in step with them.
 */
#include "foundation/foundation_widgets_ui.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/startup.h"
#include "platform/screen_base_ui.h"
#include "platform/screen_registry_ui.h"

#include <QBoxLayout>
#include <QFont>

using namespace Qt::Literals::StringLiterals;

QLabel* makeHeadTitleLabel(QWidget* parent)
{
    QLabel* label = makeLabel(parent, u"Label99"_s);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // 1.6 times the label's own size, so 9 points becomes 14.4.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    label->setFont(font);
    return label;
}

void showHeadTitle(AppContext& ctx, QLabel* label99)
{
    label99->setText(datafiles::loadHeadTitle(ctx.paths, ctx.state));
    // repaint() draws at once instead of waiting for the event loop, so the new title is visible
    // before the caller's next step.
    label99->repaint();
}

void enableWhenRegistered(const Screens& screens, QPushButton* button, const QString& screenName)
{
    button->setEnabled(screens.isRegistered(screenName));
}

DateBox addDateBox(QWidget* parent, QBoxLayout* row, int index, const QString& unitLabelName)
{
    static const QString units[3] = {u"년"_s, u"월"_s, u"일"_s};
    const int length = index == 0 ? 4 : 2;
    auto* box = named(new TextBox(parent), u"Text1_%1"_s.arg(index));
    box->setMaxLength(length);
    box->setMovesOnWhenFull(true);
    box->setAlignment(Qt::AlignCenter);
    // Room for two more digits than the box holds, plus 8 pixels: the year box is as wide as six
    // zeros, a month or day box as wide as four.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(length + 2, u'0')) + 8);
    row->addWidget(box);
    QLabel* unit = makeLabel(parent, unitLabelName, units[index]);
    row->addWidget(unit);
    return {box, unit};
}

void presetTodayBoxes(ProgramState& state, const Clock& clock, const DateBoxes& boxes)
{
    TakeToday(state, clock);
    boxes[0]->setText(state.TodayYear);
    boxes[1]->setText(state.TodayMonth);
    boxes[2]->setText(state.TodayDay);
}

QString typedDay(const DateBoxes& boxes) { return boxes[0]->text() + boxes[1]->text() + boxes[2]->text(); }

bool padDateBox(const DateBoxes& boxes, int index, int keyCode)
{
    TextBox* box = boxes[index];
    if (index == 0 || box->text().isEmpty())
        return false;
    // Only Enter pads: a single typed "5" becomes "05", while other keys leave one digit alone and
    // the result is false.
    if (keyCode == key::Enter && box->text().size() < 2)
        box->setText(box->text().rightJustified(2, u'0'));
    return box->text().size() == 2;
}

bool dateBoxKeyUp(ProgramState& state, const DateBoxes& boxes, int index, int keyCode)
{
    if (!padDateBox(boxes, index, keyCode))
        return false;
    const QString day = typedDay(boxes);
    // A full but impossible day such as 20240230 leaves WorkDate unchanged, though the result is
    // still true.
    if (isValidDate8(day))
        state.WorkDate = day;
    return true;
}
