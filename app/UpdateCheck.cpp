#include "app/UpdateCheck.h"

#include "app/RecMainForm.h"
#include "store/Data.h"
#include "util/ProgramVersion.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>

namespace {

// A line break of the program's messages shows as an empty line.
const QString Break = QStringLiteral("\n\n");

QString valueOf(const QStringList &lines, QLatin1String name)
{
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at > 0 && QStringView(line).left(at).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(at + 1);
    }
    return {};
}

} // namespace

TUpdateInfo ParseUpdateInfo(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return {valueOf(lines, QLatin1String("UpdateVersionNr")), valueOf(lines, QLatin1String("Description"))};
}

int CompareVersions(const QString &left, const QString &right)
{
    const QStringList a = left.trimmed().split(QLatin1Char('.'));
    const QStringList b = right.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qulonglong x = i < a.size() ? a.at(i).trimmed().toULongLong() : 0;
        const qulonglong y = i < b.size() ? b.at(i).trimmed().toULongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool UpdateIsNewer(const QString &ownVersion, const QString &offeredVersion)
{
    return !offeredVersion.trimmed().isEmpty() && CompareVersions(ownVersion, offeredVersion) < 0;
}

QString UpdateQuestion(const QString &applicationTitle, const QString &ownVersion, const TUpdateInfo &offer,
                       bool automatic)
{
    QString text = QStringLiteral("Ein Update zum Programm \"%1\" ist verfügbar.").arg(applicationTitle) + Break
                   + QStringLiteral("Ihre Programmversion ist %1, die Updateversion ist %2.").arg(ownVersion, offer.Version)
                   + offer.Description + Break
                   + QStringLiteral("Soll das Update jetzt geladen und installiert werden? Das Programm wird dazu "
                                    "vorübergehend beendet und dann neu gestartet.");
    if (automatic)
        text += Break + QStringLiteral("(Klicken Sie auf [Nein], um in Zukunft nicht mehr automatisch nach Updates "
                                       "zu suchen)");
    return text;
}

QStringList UpdaterArguments(const QString &infoAddress, const QString &programFolder, const QString &programFile,
                             const TOnlineSettings &http)
{
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QStringList arguments{QStringLiteral("/S2"), QStringLiteral("/M3"), QStringLiteral("/I:") + infoAddress,
                          QStringLiteral("/F:") + folder, QStringLiteral("/A:") + programFile};
    if (http.ProxyServerBenutzen == TProxyUse::System)
        arguments << QStringLiteral("/X");
    else if (http.ProxyServerBenutzen == TProxyUse::Given)
        arguments << QStringLiteral("/X:") + http.ProxyName;
    return arguments;
}

TUpdateCheck::TUpdateCheck(TData &data, TRecMainForm &mainWindow) : m_data(data), m_mainWindow(mainWindow) {}

void TUpdateCheck::Run(bool asked)
{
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
            const TModalResult answer =
                asked ? PromptService().Ask(question, TMsgButton::Yes | TMsgButton::Cancel)
                      : PromptService().Ask(question, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
            if (answer == TModalResult::mrYes)
                startUpdater();
            else if (answer == TModalResult::mrNo && !asked)
                Settings.AutomatischesUpdate = false;
        }
    }
    if (!asked)
        return;
    if (state == TState::UpToDate)
        PromptService().ShowInformation(
            QStringLiteral("Sie benutzen die aktuelle Programmversion. Ein neueres Update ist nicht verfügbar."));
    else if (state == TState::Unknown)
        PromptService().ShowError(QStringLiteral("Auf dem Tarvos Dateiserver sind keine Update-Informationen "
                                                 "verfügbar. ")
                                  + Break
                                  + QStringLiteral("Es konnte daher nicht überprüft werden, ob ein Update für das "
                                                   "Programm verfügbar ist."));
}

void TUpdateCheck::startUpdater()
{
    // The closing questions may keep the program running; then nothing starts.
    if (!m_mainWindow.close())
        return;
    const QString folder = QCoreApplication::applicationDirPath();
    QProcess::startDetached(m_mainWindow.UpdaterFile(),
                            UpdaterArguments(Settings.UpdateURL, folder, QCoreApplication::applicationFilePath(),
                                             Settings.HTTPSettings),
                            folder);
}
