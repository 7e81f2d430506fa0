#pragma once

#include "store/Data.h"
#include "util/PromptService.h"

#include "TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Imports the bytes given as a CookML file of a fresh data module, as the import dialog does.
struct TCookMLFileImport {
    explicit TCookMLFileImport(const QString &folderName)
        : fileName(TestEnvironment::makeTempFolder(folderName) + QStringLiteral("/a.cml"))
    {
    }

    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString fileName;

    TFileResult importFile(const QByteArray &bytes)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return TFileResult::CannotCreate;
        file.close();
        return data.ImportRecipesFromFile(fileName, TRecipeFormat::CookML, nullptr, {}, QString(), QString(),
                                          data.ImpRecipes());
    }
};
