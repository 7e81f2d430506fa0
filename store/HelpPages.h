#pragma once

#include <QString>

// The program's help: one HTML page per topic ("Dlg_" and the dialog's name)
// in a folder of pages, opened through the prompt service. Without the folder
// there is no help and the windows hide their help buttons.
class THelpPages
{
public:
    explicit THelpPages(QString folder);

    [[nodiscard]] QString Folder() const { return m_folder; }
    [[nodiscard]] bool Exists() const;
    [[nodiscard]] QString TopicFile(const QString &topic) const;
    // Opens the topic's page; a missing page gets an error message.
    bool ShowTopic(const QString &topic) const;

private:
    QString m_folder;
};

// The help pages in the folder "help" beside the program.
[[nodiscard]] THelpPages ProgramHelp();
// The two calls the message box and the dialogs take for their help buttons.
[[nodiscard]] bool HelpExists();
void ShowHelpTopic(const QString &topic);
