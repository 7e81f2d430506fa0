#pragma once

#include "GalleryWindows.h"
#include "StoreTestSupport.h"

#include "platform/Keyring.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <memory>

// What every gallery window is opened in: fresh settings, the scripted prompt
// service, no keyring, and a copy of the sample database in a folder of its own.
class TGallerySession {
    // Declared before the data module, so that it goes first.
    SettingsGuard m_settings;
    TScriptedPromptService m_prompts;
    TScopedPromptService m_promptScope{m_prompts};
    Keyring::ScriptedSecretStore m_keyring;
    Keyring::ScopedSecretStore m_keyringScope{m_keyring};
    QString m_folder;
    TWindowSlotScope m_registrations;

public:
    // Starts from no settings files, or from those an earlier session left (a restart).
    enum class TSettingsStart { Fresh, Kept };
    explicit TGallerySession(const QString &windowName, TSettingsStart start = TSettingsStart::Fresh);
    ~TGallerySession();
    TGallerySession(const TGallerySession &) = delete;
    TGallerySession &operator=(const TGallerySession &) = delete;

    // Opens the window, shows it at its gallery size and waits until it has settled;
    // null when it could not be opened or shown.
    [[nodiscard]] std::unique_ptr<QWidget> Show(const TGalleryWindow &entry);

    TData Data;
};

// The gallery's entry of that name; fails the test when there is none.
[[nodiscard]] const TGalleryWindow *FindGalleryWindow(const QString &name);
