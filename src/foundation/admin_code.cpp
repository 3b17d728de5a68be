/*
 * Prompts for the administrator code in a password box and checks the answer against the access
 * codes.
 */
#include "foundation/admin_code.h"

#include "platform/access_codes.h"
#include "platform/dialogs.h"

using namespace Qt::Literals::StringLiterals;

bool AskAdminCode(Dialogs& dialogs, const AccessCodes& codes)
{
    // "6237" is the prompt's example, not a code.
    const QString answer
        = dialogs.passwordBox(u"패스워드를 입력하여 주십시요\r\r예) 6237"_s, u"패스워드 입력"_s, 4500, 4500);
    // These answers are refused before the codes are consulted.
    if (answer.isEmpty() || answer == u" "_s)
        return false;
    return codes.checkAdmin(answer);
}
