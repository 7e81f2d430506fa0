#pragma once

#include "StoreTestSupport.h"

#include "platform/Keyring.h"
#include "store/Data.h"
#include "util/PromptService.h"

// What the tests of the program's windows run in: the program settings
// restored afterwards, a scripted prompt service and keyring, and a data module.
struct TAppTestScope {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore keyringScope{keyring};
    TData data;
};
