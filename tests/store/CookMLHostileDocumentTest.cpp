#include "model/RecipeList.h"
#include "store/Data.h"

#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const QByteArray Recipe = "<recipe lang=\"de\"><head title=\"Suppe\" servingqty=\"4\"/></recipe>";

// Ten entities, each ten of the one before: a billion characters from a few hundred bytes.
QByteArray repeatedEntities()
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE cookml [\n<!ENTITY e0 \"Suppe\">\n";
    for (int level = 1; level < 10; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            doc += "&e" + QByteArray::number(level - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n<cookml version=\"1.1\"><recipe><head title=\"&e9;\"/><remark>&e9;</remark></recipe></cookml>";
}

QByteArray manyAttributes(int count)
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<cookml version=\"1.1\"><recipe lang=\"de\"><head";
    for (int i = 0; i < count; ++i)
        doc += " a" + QByteArray::number(i) + "=\"x\"";
    return doc + " title=\"Suppe\"/></recipe></cookml>";
}

QByteArray utf16(const QByteArray &utf8)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

struct CookMLHostileDocument : ::testing::Test {
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("cookml-hostile")) + QStringLiteral("/a.cml");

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

}

TEST_F(CookMLHostileDocument, IsRefusedWithAReasonInBoundedMemoryAndTime)
{
    const QString entities =
        QStringLiteral("Die CookML-Datei deklariert eigene Entitäten (DOCTYPE) und wird deshalb nicht eingelesen.");
    const QString attributes =
        QStringLiteral("Ein Element der CookML-Datei hat mehr als 256 Attribute; die Datei wird nicht eingelesen.");
    const struct {
        const char *what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"repeated entities", repeatedEntities(), entities},
        {"repeated entities in UTF-16", utf16(repeatedEntities()), entities},
        {"40000 attributes", manyAttributes(40000), attributes},
        {"40000 attributes in UTF-16", utf16(manyAttributes(40000)), attributes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 10, .memoryBytes = 64 << 20},
                                                       [&] { return int(importFile(c.bytes)); });
        EXPECT_EQ(usage.ExitCode, int(TFileResult::ReadError));
        EXPECT_LT(usage.PeakGrowthBytes, 64 << 20);

        EXPECT_EQ(importFile(c.bytes), TFileResult::ReadError);
        EXPECT_EQ(data.ImportErrorText(), c.reason);
        EXPECT_EQ(data.ImpRecipes().Count(), 0);

        const QStringList lines = QString::fromUtf8(c.bytes).split(QLatin1Char('\n'));
        if (!c.bytes.startsWith("\xff\xfe")) {
            EXPECT_EQ(data.ImportRecipesFromText(lines, TRecipeFormat::CookML, data.ImpRecipes(), QString(),
                                                 QString(), {}, nullptr),
                      TFileResult::ReadError);
            EXPECT_EQ(data.ImportErrorText(), c.reason);
        }
    }
}

TEST_F(CookMLHostileDocument, PlainDeclarationsAndUsualAttributeCountsStillRead)
{
    const QByteArray documents[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE cookml SYSTEM \"cookml.dtd\">\n<cookml>" + Recipe + "</cookml>",
        "<!DOCTYPE cookml [\n<!ELEMENT cookml ANY>\n]>\n<cookml><!-- <ein Kommentar> -->" + Recipe + "</cookml>",
        manyAttributes(250),
    };
    for (const QByteArray &bytes : documents) {
        SCOPED_TRACE(bytes.left(60).constData());
        data.ImpRecipes().Clear();
        EXPECT_EQ(importFile(bytes), TFileResult::Success);
        EXPECT_EQ(data.ImportErrorText(), QString());
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        EXPECT_EQ(data.ImpRecipes().Items(0)->Name(), QStringLiteral("Suppe"));
    }
}
