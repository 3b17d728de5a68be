#include "foundation/folder_prompts.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/field_input.h"

using namespace Qt::Literals::StringLiterals;

std::optional<QString> askFolder(Dialogs& dialogs, const QString& prompt, const QString& title,
                                 const QString& defaultAnswer)
{
    for (;;) {
        const QString answer = dialogs.inputBox(prompt, title, defaultAnswer, 4500, 4500);
        if (answer.isEmpty() || answer == u" "_s)
            return std::nullopt;
        const QString folder = TrimRight(answer);
        // A character the settings file cannot hold would be stored as "?",
        // and the next start would look for another folder.
        if (!fieldinput::isRepresentable(folder)) {
            dialogs.messageBox(
                u"입력한 영역에 사용할 수 없는 문자가 있습니다.\r\r영문, 숫자, 한글로 입력하여 주십시요."_s,
                mb::Exclamation, title);
            continue;
        }
        if (cp949::width(folder) <= FolderFieldWidth)
            return folder;
        dialogs.messageBox(u"입력한 영역이 너무 깁니다.\r\r40 BYTE(한글 20자) 이내로 입력하여 주십시요."_s,
                           mb::Exclamation, title);
    }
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
    if (!folder)
        return;
    // The folder changes only once it is stored, so the run never works in a
    // folder the settings file does not name.
    const QString before = ctx.state.*t.folder;
    ctx.state.*t.folder = *folder;
    try {
        datafiles::saveFolderSettings(ctx.paths, ctx.state);
    } catch (...) {
        ctx.state.*t.folder = before;
        throw;
    }
}
