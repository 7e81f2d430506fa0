/*
 * Answers each prompt of the command walk itself and then hands the prompt on to
 * TScriptedPromptService. The reply goes through Answer, AnswerFile or AnswerColor. Only the Agree
 * mode supplies a reply, and only for the first twelve prompts of a command; otherwise the base
 * class is left to answer alone. NextCommand must run between commands to reset that count.
 * m_saved runs across all commands, so each saved file and chosen folder gets a new number in the
 * output folder.
 */
#include "WalkPrompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A command asking more often than this is answered cautiously from then on.
constexpr int AgreedPromptsPerCommand = 12;

// The patterns of a "Description|patterns|..." filter, the shown one first.
QStringList walkFilterPatterns(const TFileDialogRequest &request)
{
    // FilterIndex counts from 1. For "Rezepte|*.rez|Alle|*.*" with index 1, the loop gives [*.rez,
    // *.*], the shown entry puts *.rez in front, and the catch-alls are then removed, leaving
    // [*.rez, *.rez]. An index of 0 or past the end leaves the order unchanged.
    const QStringList parts = request.Filter.split(QLatin1Char('|'));
    QStringList patterns;
    for (int i = 1; i < parts.size(); i += 2)
        patterns << parts.at(i).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int shown = 2 * request.FilterIndex - 1;
    if (shown > 0 && shown < parts.size())
        patterns = parts.at(shown).split(QLatin1Char(';'), Qt::SkipEmptyParts) + patterns;
    patterns.removeAll(QStringLiteral("*.*"));
    patterns.removeAll(QStringLiteral("*"));
    return patterns;
}

} // namespace

TWalkPrompts::TWalkPrompts(const QString &sampleFolder, const QString &outputFolder)
    : m_sampleFolder(sampleFolder), m_outputFolder(outputFolder)
{
}

void TWalkPrompts::NextCommand()
{
    m_prompts = 0;
    Clear();
}

bool TWalkPrompts::agreeing()
{
    // The short circuit means the count only grows in Agree mode. From the thirteenth prompt of a
    // command on, no reply is supplied here.
    return m_mode == Mode::Agree && ++m_prompts <= AgreedPromptsPerCommand;
}

TModalResult TWalkPrompts::Message(TMsgKind kind, const QString &text, TMsgButtons buttons)
{
    // Yes where the buttons offer it, otherwise OK, so a question with only OK is still confirmed.
    if (agreeing())
        Answer(buttons.testFlag(TMsgButton::Yes) ? TModalResult::mrYes : TModalResult::mrOk);
    return TScriptedPromptService::Message(kind, text, buttons);
}

TModalResult TWalkPrompts::InputText(const QString &caption, const QString &prompt, QString &value, bool password,
                                     int width)
{
    if (agreeing())
        Answer(TModalResult::mrOk, value.trimmed().isEmpty() ? QStringLiteral("Rundgang") : value);
    return TScriptedPromptService::InputText(caption, prompt, value, password, width);
}

TModalResult TWalkPrompts::InputCombo(const QString &caption, const QString &prompt, QString &value, bool editable,
                                      const QStringList &items, int width)
{
    if (agreeing()) {
        QString answer = value;
        // The given value is kept when it is one of the items, or when the box is editable and the
        // value is not blank. Otherwise the first item is used. Example: not editable, value "x",
        // items [a, b] gives "a".
        if (!items.isEmpty() && (!editable || answer.trimmed().isEmpty()) && !items.contains(answer))
            answer = items.front();
        Answer(TModalResult::mrOk, answer.trimmed().isEmpty() ? QStringLiteral("Rundgang") : answer);
    }
    return TScriptedPromptService::InputCombo(caption, prompt, value, editable, items, width);
}

QString TWalkPrompts::openCandidate(const TFileDialogRequest &request) const
{
    const QDir folder(m_sampleFolder);
    for (const QString &pattern : walkFilterPatterns(request)) {
        // The first pattern that matches any file wins, taking the first file in name order. With
        // no match the empty name is still passed to AnswerFile.
        const QStringList found = folder.entryList({pattern}, QDir::Files, QDir::Name);
        if (!found.isEmpty())
            return folder.filePath(found.front());
    }
    return {};
}

bool TWalkPrompts::OpenFileDialog(TFileDialogRequest &request)
{
    if (agreeing())
        AnswerFile(openCandidate(request), request.FilterIndex);
    return TScriptedPromptService::OpenFileDialog(request);
}

bool TWalkPrompts::SaveFileDialog(TFileDialogRequest &request)
{
    if (agreeing()) {
        QString extension = request.DefaultExt;
        if (extension.isEmpty())
            extension = walkFilterPatterns(request).value(0).section(QLatin1Char('.'), -1);
        if (extension.isEmpty() || extension.contains(QLatin1Char('*')))
            extension = QStringLiteral("txt");
        // The counter is raised before use, so the first save is rundgang-1 with the chosen
        // extension.
        AnswerFile(QDir(m_outputFolder).filePath(QStringLiteral("rundgang-%1.%2").arg(++m_saved).arg(extension)),
                   request.FilterIndex);
    }
    return TScriptedPromptService::SaveFileDialog(request);
}

bool TWalkPrompts::SelectFolder(const QString &title, QString &folder)
{
    if (agreeing()) {
        const QString chosen = QDir(m_outputFolder).filePath(QStringLiteral("ordner-%1").arg(++m_saved));
        // The folder is created so the answer names one that exists. It shares m_saved with saves,
        // so it may be ordner-2 after rundgang-1.
        QDir().mkpath(chosen);
        AnswerFile(chosen);
    }
    return TScriptedPromptService::SelectFolder(title, folder);
}

bool TWalkPrompts::ChooseColor(QColor &color)
{
    // A fixed colour, so each run picks the same one.
    if (agreeing())
        AnswerColor(QColor(0x40, 0x80, 0xc0));
    return TScriptedPromptService::ChooseColor(color);
}
