#pragma once
// The prompts that edit "c:\btdir.dat": the folder prompts of the main menu's
// " 작업 영역 " menu, the folder answer rules shared with the start-up failure
// prompt, and the dispatch screen's shipper-name prompt.
#include "foundation/app_context.h"

#include <QString>

#include <optional>

// The longest folder and shipper name "c:\btdir.dat" can hold (bytes).
inline constexpr int FolderFieldWidth = 40;
inline constexpr int ShipperNameFieldWidth = 10;

enum class FolderKind { Work, Receive, Send };

// The first character of `text` the settings file refuses, described for the
// refusal message by its place (from 1, a surrogate pair counting as one
// character, as the clerk sees it) and what it is: a control character (C0
// or DEL) by its name or code, "3번째 글자: 탭", "1번째 글자: U+0007"; a
// character CP949 has no form for as itself and its code,
// "2번째 글자: '😀' (U+1F600)" (an invisible one by its code only). "" when
// every character may be stored. A pasted control character cannot be seen
// in the box, so the message has to say which it is.
QString refusedCharacter(const QString& text);

// Asks for a folder at (4500, 4500) twips. Returns nullopt for "" (also
// Cancel) or a single blank; otherwise the answer without its trailing blanks
// (leading blanks stay). An answer longer than the settings file can hold, or
// with a character CP949 has no form for or a control character, is refused
// with a message (naming the first such character) and asked again, so the
// program never works in a folder it would not find at the next start.
std::optional<QString> askFolder(Dialogs& dialogs, const QString& prompt, const QString& title,
                                 const QString& defaultAnswer);

// One menu item's prompt: loads the settings so the default is the stored
// value, asks, and saves all four settings when a folder was given. Nothing
// is reloaded afterwards.
void folderPrompt(AppContext& ctx, FolderKind kind);

// The shipper-name prompt: loads the settings so the default is the stored
// name, asks at (4500, 4500) twips and saves all four settings with the name
// as typed. "" (also Cancel) and " " change nothing. A name the settings file
// cannot hold (a character CP949 lacks, a control character, more than 10
// bytes before its trailing blanks) is refused with a message, as in the
// folder prompts, and asked again; it is never stored.
void shipperNamePrompt(AppContext& ctx);
