/*
 * Downloads the update information from the configured address and compares its version with the
 * program's own four-number version. When the offer is newer, it asks whether to install; a yes
 * closes the main window and starts the updater. A user-asked check always reports its outcome.
 * The automatic check shows only the offer, and there a No turns automatic checks off.
 */
#include "app/UpdateCheck.h"

#include "app/RecMainForm.h"
#include "store/Data.h"
#include "util/ProgramVersion.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

TUpdateCheck::TUpdateCheck(TData &data, TRecMainForm &mainWindow) : m_data(data), m_mainWindow(mainWindow) {}

void TUpdateCheck::Run(bool asked)
{
    // The state stays Unknown when the download fails. Offered needs no closing message, because
    // the question already spoke.
    TState state = TState::Unknown;
    QString text;
    if (m_data.HttpGetText(Settings.UpdateURL, text, asked ? TCredentialPrompt::MayAsk : TCredentialPrompt::Never)) {
        const TUpdateInfo offer = ParseUpdateInfo(text);
        const QString ownVersion = ProgramVersionText(VersionTextForm::FourNumbers);
        if (!UpdateIsNewer(ownVersion, offer.Version)) {
            state = TState::UpToDate;
        } else {
            state = TState::Offered;
            const QString question =
                UpdateQuestion(QGuiApplication::applicationDisplayName(), ownVersion, offer, !asked);
            // Only the automatic check offers No, because only there does No have a meaning: it
            // switches the automatic check off.
            const TModalResult answer =
                asked ? PromptService().Ask(question, TMsgButton::Yes | TMsgButton::Cancel)
                      : PromptService().Ask(question, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
            // Cancel, or any other answer, changes nothing.
            if (answer == TModalResult::mrYes)
                startUpdater();
            else if (answer == TModalResult::mrNo && !asked)
                Settings.AutomatischesUpdate = false;
        }
    }
    // The automatic check stays silent unless it found an offer.
    if (!asked)
        return;
    if (state == TState::UpToDate)
        PromptService().ShowInformation(
            QStringLiteral("Sie benutzen die aktuelle Programmversion. Ein neueres Update ist nicht verfügbar."));
    else if (state == TState::Unknown)
        PromptService().ShowError(QStringLiteral("Auf dem Tarvos Dateiserver sind keine Update-Informationen "
                                                 "verfügbar. ")
                                  + QStringLiteral("\n\n")
                                  + QStringLiteral("Es konnte daher nicht überprüft werden, ob ein Update für das "
                                                   "Programm verfügbar ist."));
}

void TUpdateCheck::startUpdater()
{
    // The closing questions may keep the program running; then nothing starts.
    if (!m_mainWindow.close())
        return;
    // The program's folder is both the updater's working directory and the folder passed in its
    // switches.
    const QString folder = QCoreApplication::applicationDirPath();
    QProcess::startDetached(m_mainWindow.UpdaterFile(),
                            UpdaterArguments(Settings.UpdateURL, folder, QCoreApplication::applicationFilePath(),
                                             Settings.HTTPSettings),
                            folder);
}
