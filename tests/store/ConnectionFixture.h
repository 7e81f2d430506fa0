#pragma once

#include "NetTestSupport.h"

#include "platform/Keyring.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <gtest/gtest.h>

// A data module whose clients trust the test servers, with a scripted prompt
// service and keyring; the program settings are restored afterwards.
class ConnectionTest : public ::testing::Test
{
protected:
    ConnectionTest() : m_savedSettings(Settings), m_prompts(m_prompt), m_keyring(m_secrets)
    {
        Settings = TSettings{};
        for (Net::ConnectionOptions *options : {&data.HTTPClient().connection, &data.HTTPSClient().connection,
                                                &data.FTPClient().connection, &data.SMTPClient().connection}) {
            options->caFile = LocalServers::caFile();
            options->timeoutSeconds = 5;
        }
    }
    ~ConnectionTest() override
    {
        Settings = m_savedSettings;
        WindowServices().AskProxyCredentials = nullptr;
    }

    TData data;
    TScriptedPromptService m_prompt;
    Keyring::ScriptedSecretStore m_secrets;

private:
    TSettings m_savedSettings;
    TScopedPromptService m_prompts;
    Keyring::ScopedSecretStore m_keyring;
};
