/*
 * Finds and opens the HTML help pages: a THelpPages maps a topic to a page file in its folder, and
 * ProgramHelp builds one for the folder beside the program anew on each call.
 */
#include "HelpPages.h"

#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QDir>
#include <QUrl>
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
    // "Dlg_Settings#HTTP" is the section "HTTP" of the page "Dlg_Settings".
    return QDir(m_folder).filePath(topic.section(QLatin1Char('#'), 0, 0) + QStringLiteral(".html"));
}

bool THelpPages::ShowTopic(const QString &topic) const
{
    const QString page = TopicFile(topic);
    if (!QFileInfo(page).isFile()) {
        PromptService().ShowError(QStringLiteral("Die Hilfeseite \"%1\" wurde nicht gefunden.").arg(page));
        return false;
    }
    // Everything after the first '#' is the section; a page with one is opened as a file URL,
    // since only a URL carries the fragment.
    const QString section = topic.section(QLatin1Char('#'), 1);
    if (section.isEmpty())
        return PromptService().OpenLink(page);
    QUrl link = QUrl::fromLocalFile(page);
    link.setFragment(section);
    return PromptService().OpenLink(link.toString(QUrl::FullyEncoded));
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
