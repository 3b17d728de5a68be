#include "foundation/foundation_widgets_ui.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/screen_ui.h"
#include "platform/screens_ui.h"

#include <QFont>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

QAction* makeAction(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QTimer* makeTimer(QObject* parent, const QString& name, int intervalMs)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    return timer;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QLabel* makeHeadTitleLabel(QWidget* parent)
{
    QLabel* label = makeLabel(parent, u"Label99"_s);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    label->setFont(font);
    return label;
}

void showHeadTitle(AppContext& ctx, QLabel* label99)
{
    label99->setText(datafiles::loadHeadTitle(ctx.paths, ctx.state));
    label99->repaint();
}

void enableWhenRegistered(const Screens& screens, QPushButton* button, const QString& screenName)
{
    button->setEnabled(screens.isRegistered(screenName));
}

void addFootButtons(QVBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    layout->addStretch();
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
}

void presetTodayBoxes(ProgramState& state, const Clock& clock, const DateBoxes& boxes)
{
    const QString today = clock.dateText();
    state.TodayYear = today.mid(0, 4);
    state.TodayMonth = today.mid(5, 2);
    state.TodayDay = today.mid(8, 2);
    boxes[0]->setText(state.TodayYear);
    boxes[1]->setText(state.TodayMonth);
    boxes[2]->setText(state.TodayDay);
}

QString typedDay(const DateBoxes& boxes)
{
    return boxes[0]->text() + boxes[1]->text() + boxes[2]->text();
}

bool padDateBox(const DateBoxes& boxes, int index, int keyCode)
{
    TextBox* box = boxes[index];
    if (index == 0 || box->text().isEmpty())
        return false;
    if (keyCode == key::Enter && box->text().size() < 2)
        box->setText(box->text().rightJustified(2, u'0'));
    return box->text().size() == 2;
}

bool dateBoxKeyUp(ProgramState& state, const DateBoxes& boxes, int index, int keyCode)
{
    if (!padDateBox(boxes, index, keyCode))
        return false;
    const QString day = typedDay(boxes);
    if (isValidDate8(day))
        state.WorkDate = day;
    return true;
}
