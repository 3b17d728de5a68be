#pragma once
// Helpers the screens share on top of the platform's controls: the
// head-title label, buttons that open a screen only once it exists, and the
// date boxes.
#include "foundation/app_context.h"
#include "platform/controls_ui.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

#include <array>

class QBoxLayout;
class Screens;
class TextBox;

// The head-title label Label99 at the top of a screen.
QLabel* makeHeadTitleLabel(QWidget* parent);
// Reads the head title from "head.dat" and shows it in the label, repainted
// at once; screens do this when they load.
void showHeadTitle(AppContext& ctx, QLabel* label99);
// Enables a button only when the screen it opens has been registered, so a
// screen that is not part of the program yet cannot be asked for.
void enableWhenRegistered(const Screens& screens, QPushButton* button, const QString& screenName);

// The year, month and day boxes of a screen that works on a typed day.
using DateBoxes = std::array<TextBox*, 3>;
// Box `index` of a typed date or month (0 year, 1 month, 2 day), added to the
// row with its unit label ("년", "월", "일") after it: named "Text1_<index>",
// four characters for the year and two otherwise, centred, as wide as they
// need, moving on when full. The unit label is named unitLabelName.
struct DateBox {
    TextBox* box;
    QLabel* unit;
};
DateBox addDateBox(QWidget* parent, QBoxLayout* row, int index, const QString& unitLabelName);
// Stores today's parts of the date text yyyy-mm-dd (characters 1-4, 6-7 and
// 9-10) as TodayYear, TodayMonth and TodayDay and shows them in the boxes.
void presetTodayBoxes(ProgramState& state, const Clock& clock, const DateBoxes& boxes);
// Their texts joined: yyyymmdd when fully typed.
QString typedDay(const DateBoxes& boxes);
// A key released in the month or day box: Enter pads one digit to two with a
// leading zero. The result says whether the box then holds two characters
// (the year box and an empty box give false and are left alone).
bool padDateBox(const DateBoxes& boxes, int index, int keyCode);
// A key released in the month or day box, padded as above. Once the box holds two digits the shared work date
// follows the boxes, but only while they name a real day, so no other screen builds a file name from a
// half-typed date; the result says whether it holds two.
bool dateBoxKeyUp(ProgramState& state, const DateBoxes& boxes, int index, int keyCode);
