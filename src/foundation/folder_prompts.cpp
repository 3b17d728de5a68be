#include "foundation/folder_prompts.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/field_input.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "U+0007", "U+1F600": at least four upper-case hex digits.
QString characterCode(char32_t c)
{
    return u"U+"_s + QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

// The control characters a clerk may paste or type by mistake, by the names
// they know; any other by its code.
QString controlCharacterName(char32_t c)
{
    switch (c) {
    case 0x00: return u"NUL"_s;
    case 0x09: return u"탭"_s;
    case 0x0a:
    case 0x0d: return u"줄바꿈"_s;
    case 0x0c: return u"용지넘김"_s;
    case 0x1b: return u"ESC"_s;
    case 0x7f: return u"DEL"_s;
    default: return characterCode(c);
    }
}

// Asks at (4500, 4500) twips for a text of a settings field `width` bytes
// wide; nullopt for "" (also Cancel) or a single blank. `noun` names the
// field in the refusals ("영역"). A character the file cannot hold would be
// stored as "?", a longer text cut, and a control character (TAB, CR, LF,
// ESC, ...) would reach the printer with the name on every slip: each is
// refused and asked again.
std::optional<QString> askSettingText(Dialogs& dialogs, const QString& prompt, const QString& title,
                                      const QString& defaultAnswer, const QString& noun, int width,
                                      bool trimTrailingBlanks)
{
    for (;;) {
        const QString answer = dialogs.inputBox(prompt, title, defaultAnswer, 4500, 4500);
        if (answer.isEmpty() || answer == u" "_s)
            return std::nullopt;
        const QString text = trimTrailingBlanks ? TrimRight(answer) : answer;
        if (const QString refused = refusedCharacter(text); !refused.isEmpty()) {
            dialogs.messageBox(u"입력한 "_s + noun + u"에 사용할 수 없는 문자가 있습니다.\r\r"_s + refused
                                   + u"\r\r영문, 숫자, 한글로 입력하여 주십시요."_s,
                               mb::Exclamation, title);
            continue;
        }
        // Trailing blanks past the field are cut without loss.
        if (cp949::width(TrimRight(text)) <= width)
            return text;
        dialogs.messageBox(u"입력한 "_s + noun + u"이 너무 깁니다.\r\r"_s + QString::number(width)
                               + u" BYTE(한글 "_s + QString::number(width / 2)
                               + u"자) 이내로 입력하여 주십시요."_s,
                           mb::Exclamation, title);
    }
}

// Sets one setting and saves all four. The setting changes only once it is
// stored, so the run never works with a value the settings file does not hold.
void storeSetting(AppContext& ctx, QString ProgramState::*setting, const QString& value)
{
    const QString before = ctx.state.*setting;
    ctx.state.*setting = value;
    try {
        datafiles::saveFolderSettings(ctx.paths, ctx.state);
    } catch (...) {
        ctx.state.*setting = before;
        throw;
    }
}

}  // namespace

QString refusedCharacter(const QString& text)
{
    if (fieldinput::isRepresentable(text) && !fieldinput::hasControlCharacter(text))
        return {};
    int position = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        ++position;
        // One character as the clerk sees it: a surrogate pair is one.
        qsizetype length = 1;
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        const QString character = text.mid(i, length);
        i += length - 1;
        // One CP949 lacks shows in quotes with its code, or by its code alone
        // where it would show as nothing (half a pair, a format character).
        QString what;
        if (fieldinput::hasControlCharacter(character))
            what = controlCharacterName(c);
        else if (!fieldinput::isRepresentable(character))
            what = QChar::isPrint(c) ? u"'"_s + character + u"' ("_s + characterCode(c) + u')'
                                     : characterCode(c);
        else
            continue;
        return QString::number(position) + u"번째 글자: "_s + what;
    }
    return {};
}

std::optional<QString> askFolder(Dialogs& dialogs, const QString& prompt, const QString& title,
                                 const QString& defaultAnswer)
{
    return askSettingText(dialogs, prompt, title, defaultAnswer, u"영역"_s, FolderFieldWidth, true);
}

void folderPrompt(AppContext& ctx, FolderKind kind)
{
    struct Texts {
        QString request, example, title;
        QString ProgramState::*folder;
    };
    static const Texts texts[] = {
        {u"작업 영역을 입력하여 주십시요"_s, u"예) c:\\zir\\"_s, u"PROGRAM 작업 영역 입력(수정)"_s,
         &ProgramState::WorkFolder},
        {u"DATA 수신 영역을 입력하여 주십시요"_s, u"예) x:\\dpsin\\"_s, u"DATA 수신 영역 입력(수정)"_s,
         &ProgramState::ReceiveFolder},
        {u"DATA 송신 영역을 입력하여 주십시요"_s, u"예) x:\\dpsout\\"_s, u"DATA 송신 영역 입력(수정)"_s,
         &ProgramState::SendFolder},
    };
    const Texts& t = texts[int(kind)];

    datafiles::loadFolderSettings(ctx.paths, ctx.state);
    const std::optional<QString> folder
        = askFolder(ctx.dialogs, t.request + u"\r\r"_s + t.example, t.title, ctx.state.*t.folder);
    if (folder)
        storeSetting(ctx, t.folder, *folder);
}

void shipperNamePrompt(AppContext& ctx)
{
    ProgramState& s = ctx.state;
    datafiles::loadFolderSettings(ctx.paths, s);
    const std::optional<QString> name
        = askSettingText(ctx.dialogs, u"출하자명을 입력하여 주십시요\r\r"_s, u"출하자명 입력"_s,
                         s.ShipperName, u"출하자명"_s, ShipperNameFieldWidth, false);
    if (name)
        storeSetting(ctx, &ProgramState::ShipperName, *name);
}
