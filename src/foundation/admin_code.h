#pragma once
// The administrator code prompt that guards changes to recorded data.
class AccessCodes;
class Dialogs;

// Asks for the administrator code in a password box and answers whether it
// was right. Cancel, an empty answer or a single blank give false; nothing is
// shown either way and no verdict is kept for a later prompt.
bool AskAdminCode(Dialogs& dialogs, const AccessCodes& codes);
