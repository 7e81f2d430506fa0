#pragma once

#include "model/Operation.h"
#include "model/Recipe.h"
#include "util/Settings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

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
