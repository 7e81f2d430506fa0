#pragma once

#include "util/PromptService.h"

#include <QString>

// The scripted prompts of the command walk: while cancelling, every prompt gets
// the cautious answer; while agreeing, messages get "Ja" or "OK", input boxes a
// valid text, open dialogs a file of the right kind from the sample folder and
// save dialogs a new file in a scratch folder. A command that keeps asking gets
// the cautious answers after a while, so "Ja" to "Noch einmal?" cannot loop.
class TWalkPrompts : public TScriptedPromptService {
public:
    enum class Mode { Cancel, Agree };

    // sampleFolder holds the files open dialogs choose from; outputFolder takes saved files.
    TWalkPrompts(const QString &sampleFolder, const QString &outputFolder);

    void SetMode(Mode mode) { m_mode = mode; }
    [[nodiscard]] Mode CurrentMode() const { return m_mode; }
    // Starts the count of prompts for the next command.
    void NextCommand();

    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override;
    TModalResult InputText(const QString &caption, const QString &prompt, QString &value, bool password,
                           int width = 0) override;
    TModalResult InputCombo(const QString &caption, const QString &prompt, QString &value, bool editable,
                            const QStringList &items, int width = 0) override;
    bool OpenFileDialog(TFileDialogRequest &request) override;
    bool SaveFileDialog(TFileDialogRequest &request) override;
    bool SelectFolder(const QString &title, QString &folder) override;
    bool ChooseColor(QColor &color) override;

private:
    // True while this command may still be agreed to.
    bool agreeing();
    [[nodiscard]] QString openCandidate(const TFileDialogRequest &request) const;

    QString m_sampleFolder;
    QString m_outputFolder;
    Mode m_mode = Mode::Cancel;
    int m_prompts = 0;
    int m_saved = 0;
};
