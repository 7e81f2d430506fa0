#pragma once

#include "model/Operation.h"
#include "model/Recipe.h"
#include "platform/GermanFormat.h"
#include "store/ExchangeImport.h"
#include "store/ImportOptions.h"
#include "util/Settings.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

// What the exchange readers' tests import besides the recipes.
inline constexpr TImportOptions GroupsAndSections = TImportOption::RecipeGroups | TImportOption::Sections;

// Why an import of a text of that size stopped at the items of all its recipes.
inline QString itemsCap(qsizetype fileSize)
{
    return QStringLiteral("Die Rezepte der Datei haben zusammen mehr als %1 Zutaten und Arbeitsschritte, mehr als "
                          "ihre Größe erwarten lässt; das Einlesen wurde abgebrochen.")
        .arg(GermanFormat::numberGrouped(double(TExchangeImport::MaxItemsFor(fileSize)), 0));
}

// The program-wide settings as they were when the test began, restored after it.
class SettingsGuard
{
public:
    SettingsGuard() : m_saved(Settings) {}
    ~SettingsGuard() { Settings = m_saved; }
    SettingsGuard(const SettingsGuard &) = delete;
    SettingsGuard &operator=(const SettingsGuard &) = delete;

private:
    TSettings m_saved;
};

// A folder nobody may write into for one scope. Root writes anywhere, so a test
// running as root acts as the user "nobody" meanwhile.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder) : m_folder(folder)
    {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther);
        m_wasRoot = geteuid() == 0;
        if (m_wasRoot && seteuid(65534) != 0)
            m_wasRoot = false;
    }
    ~ReadOnlyFolder()
    {
        if (m_wasRoot)
            (void)seteuid(0);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_folder;
    bool m_wasRoot = false;
};

// Acts as a user other than root for one scope, so that a file whose
// permissions forbid reading cannot be read, as the user would meet it; without
// root nothing changes. The given folders are open to everyone meanwhile, so
// that the program can still save into them.
class ActingAsUser
{
public:
    explicit ActingAsUser(const QStringList &writableFolders = {})
    {
        // Root's group stays the process's group, so the group may do what others may.
        const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::WriteOther | QFile::ExeOther;
        for (const QString &folder : writableFolders) {
            m_folders.append({folder, QFile::permissions(folder)});
            QFile::setPermissions(folder, m_folders.last().second | open);
        }
        m_wasRoot = geteuid() == 0 && seteuid(65534) == 0;
    }
    ~ActingAsUser()
    {
        if (m_wasRoot)
            (void)seteuid(0);
        for (const auto &[folder, permissions] : m_folders)
            QFile::setPermissions(folder, permissions);
    }
    ActingAsUser(const ActingAsUser &) = delete;
    ActingAsUser &operator=(const ActingAsUser &) = delete;

private:
    QList<QPair<QString, QFile::Permissions>> m_folders;
    bool m_wasRoot = false;
};

// A file nobody may read for one scope, as after a change of its permissions;
// the program still sees it there. The folders above it that another user may
// not pass become passable, so that a reader inside ActingAsUser meets the
// file's own permissions.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path) : m_path(path), m_permissions(QFile::permissions(path))
    {
        const QFile::Permissions pass = QFile::ExeGroup | QFile::ExeOther;
        for (QDir folder = QFileInfo(path).absoluteDir(); !folder.isRoot(); folder.cdUp()) {
            const QFile::Permissions permissions = QFile::permissions(folder.path());
            if ((permissions & pass) != pass)
                QFile::setPermissions(folder.path(), permissions | pass);
        }
        QFile::setPermissions(m_path, {});
    }
    ~UnreadableFile() { QFile::setPermissions(m_path, m_permissions); }
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    QFile::Permissions m_permissions;
};

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of the recipe's steps in order.
inline QStringList StepTexts(const TRecipe &recipe)
{
    QStringList texts;
    for (int i = 0; i < recipe.OperationCount(); ++i)
        texts.append(recipe.GetOperation(i)->Text());
    return texts;
}
