#pragma once
// The rules of one order line of the day schedule, apart from the screen that
// edits it: the values of a new and of a blanked line, the check before a
// save, the padding of the entry boxes, the balance volume, the admixture
// text a mix pick gives, and the guards around saving and blanking.
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/field_input.h"

#include <QString>

#include <array>

namespace schedule {

// Lines the dispatch screen can name: its order-line field is two digits wide.
inline constexpr int MaxOrderLine = 99;

// The entry boxes Text2(0)..Text2(11): the widths of their fields in display
// columns, and which of them hold text (blanks appended) rather than numbers
// (zeros put in front).
inline constexpr std::array<int, 12> NumberBoxLength{10, 7, 7, 4, 2, 2, 2, 3, 24, 7, 10, 7};
inline constexpr int NameBoxLength = 24;
inline constexpr int AdmixtureNameWidth = 10;
bool isTextBox(int index);
// The field box Text2(index) feeds: its width, and digits (with a decimal
// point for the volumes and the distance) in the number boxes.
fieldinput::Field boxField(int index);

// Enter in a Text2 box: a non-empty text narrower than the box is padded to
// its width, text boxes with trailing blanks up to its display columns, number
// boxes with leading "0".
QString padBoxText(int index, const QString& text);
// Enter in a name box: blanks appended up to 24 display columns.
QString padNameText(const QString& text);

// The balance volume: the whole part of balance / unit price as plain digits
// when both number values are above 0; otherwise the current text unchanged.
QString balanceVolumeText(const QString& unitPrice, const QString& balance, const QString& current);

// The admixture text that a mix pick of class k shows. newLine: the line is
// being entered (starts from blanks); otherwise the line's stored name and
// class before the pick decide whether a typed class-4 name is kept.
QString admixtureTextForPick(bool newLine, const QString& lineName, const QString& lineClass,
                             const QString& k);

// The values "입    력" gives a new line; the kind is "" so that one must be
// picked. KsFlag is left as given (the mix pick sets it).
ScheduleRecord newLineValues(const ScheduleRecord& before);
// The values "삭    제" writes: kind " ", blanks and zero counters.
ScheduleRecord blankedLineValues();

// The 18 fields that must not be empty (a text of blanks passes): the index
// of the first empty one, or -1 when all are present.
int firstMissingField(const ScheduleRecord& line);

// The counters that dispatch keeps moving while a line is open here: the
// ordered volume always comes from the stored line, the shipped volume and
// load count too unless the operator typed into their boxes.
void takeStoredCounters(ScheduleRecord& line, const ScheduleRecord& stored, bool shippedTyped,
                        bool loadsTyped);

// True when a queued load of the dispatch screen, reserved on this day, still
// names order line n.
bool lineHeldByQueue(const ProgramState& state, int n, const QString& day);

// The item of the mix pick list for mix i (16 characters).
QString mixPickItem(int i, const LookupEntry& mix);

}  // namespace schedule
