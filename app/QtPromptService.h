#pragma once

#include "util/PromptService.h"

#include <QPointer>

#include <memory>

class TMsgDlg;
class TMsgDlgProgress;

// The prompt service of the running program: German Qt message boxes, the input
// box, Qt's file dialogs, the message box as progress box, and links opened by
// the desktop.
class TQtPromptService : public TPromptService {
public:
    TQtPromptService();
    ~TQtPromptService() override;

    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override;
    TModalResult InputText(const QString &caption, const QString &prompt, QString &value,
                           bool password, int width = 0) override;
    TModalResult InputCombo(const QString &caption, const QString &prompt, QString &value, bool editable,
                            const QStringList &items, int width = 0) override;
    bool OpenFileDialog(TFileDialogRequest &request) override;
    bool SaveFileDialog(TFileDialogRequest &request) override;
    bool SelectFolder(const QString &title, QString &folder) override;
    bool ChooseColor(QColor &color) override;
    TProgressBox *ShowProgress(const QString &caption, int max) override;
    [[nodiscard]] TProgressBox *Progress() const override;
    void CloseProgress() override;

    // The progress box while it is shown.
    [[nodiscard]] TMsgDlg *MsgDlg() const;

protected:
    bool OpenAllowedLink(const QUrl &url) override;

private:
    bool fileDialog(bool save, TFileDialogRequest &request);

    // Owned by the window it belongs to while it shows, freed on closing.
    QPointer<TMsgDlg> m_msgDlg;
    std::unique_ptr<TMsgDlgProgress> m_progress;
};

// Registers one Qt prompt service for the program's run and routes the links of
// the controls through it, so that a refused link gets its message.
void InstallQtPromptService();
