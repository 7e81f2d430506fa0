#include "HelpPages.h"

#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFileInfo>

THelpPages::THelpPages(QString folder) : m_folder(std::move(folder))
{
}

bool THelpPages::Exists() const
{
    return QFileInfo(m_folder).isDir();
}

QString THelpPages::TopicFile(const QString &topic) const
{
    return QDir(m_folder).filePath(topic + QStringLiteral(".html"));
}

bool THelpPages::ShowTopic(const QString &topic) const
{
    const QString page = TopicFile(topic);
    if (!QFileInfo(page).isFile()) {
        PromptService().ShowError(QStringLiteral("Die Hilfeseite \"%1\" wurde nicht gefunden.").arg(page));
        return false;
    }
    return PromptService().OpenLink(page);
}

THelpPages ProgramHelp()
{
    return THelpPages(FindBesideProgram(QStringLiteral("help")));
}

bool HelpExists()
{
    return ProgramHelp().Exists();
}

void ShowHelpTopic(const QString &topic)
{
    ProgramHelp().ShowTopic(topic);
}
