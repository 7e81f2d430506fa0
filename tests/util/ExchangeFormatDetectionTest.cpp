/*
 * Checks which exchange format a recipe file or a list of text lines is taken for, and which
 * version text a file's header yields. Each byte case goes to its own temporary file through
 * writeFile and reaches DetectRecipeFileFormat or GetFileDescription by path, while
 * DetectRecipeTextFormat gets the lines directly. Files are recognised either by a 21-byte header
 * like the one header() builds or by a marker line near the start.
 */
#include "util/ExchangeFormatDetection.h"

#include <QDir>

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QByteArray &bytes)
{
    // Counts up across calls, so every case lands in a file of its own (file1, file2, ...) and
    // never reads bytes left by an earlier case.
    static int number = 0;
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("detect")) + QStringLiteral("/file")
                         + QString::number(++number);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Always 21 bytes: the kind, then at most five characters of the version, then blanks, cut off if
// longer. "Rezepte" (7) plus "4.9.1" (5) makes 12 bytes followed by 9 blanks.
QByteArray header(const char *kind, const char *version)
{
    QByteArray bytes = QByteArray(kind) + QByteArray(version).left(5);
    return bytes.leftJustified(21, ' ', true);
}

}

TEST(ExchangeFormatDetection, FilesByHeaderOrMarkerLine)
{
    // A NUL inside the kind, or a file shorter than the header, gives Unknown. A marker also
    // counts after other lines and with LF, CR or CRLF endings. A line holding both markers is
    // RezKonv, but the same words spread over three lines are not recognised.
    const struct { QByteArray bytes; TRecipeFormat format; } cases[] = {
        {header("Rezepte", "4.9.1") + "more", TRecipeFormat::Kulinaro},
        {header("Rezept", "4.9.1"), TRecipeFormat::ExchangeFile},
        {header("Lebensmittel", "4.9.1"), TRecipeFormat::Unknown},
        {QByteArray("Rez\0epte4.9.1        ", 21), TRecipeFormat::Unknown},
        {"Rezepte", TRecipeFormat::Unknown},
        {"<?xml version=\"1.0\"?>\r\n<!doctype cookml system \"cookml.dtd\">\r\n<cookml>", TRecipeFormat::CookML},
        {"intro\nMMMMM----- Recipe via Meal-Master (tm) v8.05\n", TRecipeFormat::MealMaster},
        {"---------- Recipe via Meal-Master (tm) v8.01\n", TRecipeFormat::MealMaster},
        {"<?xml version=\"1.0\"?>\n<cookml version=\"1.1\">\n", TRecipeFormat::CookML},
        {"text\r=====REZKONV-Rezept - RezkonvSuite v1.4\r", TRecipeFormat::RezKonv},
        {"-========== REZKONV-Recipe - RezkonvSuite v1.4\n", TRecipeFormat::RezKonv},
        {"MMMMM----- MEAL-MASTER ===== REZKONV\n", TRecipeFormat::RezKonv},
        {"MMMMM\n-----\nMEAL-MASTER\n", TRecipeFormat::Unknown},
        {"", TRecipeFormat::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectRecipeFileFormat(writeFile(c.bytes)), c.format) << c.bytes.constData();
    // A path that does not exist and a folder both give Unknown rather than an error.
    EXPECT_EQ(DetectRecipeFileFormat(TestEnvironment::rootFolder() + QStringLiteral("/missing.rk")),
              TRecipeFormat::Unknown);
    EXPECT_EQ(DetectRecipeFileFormat(TestEnvironment::rootFolder()), TRecipeFormat::Unknown);
}

TEST(ExchangeFormatDetection, ReadsOnlyTheFirst64KiB)
{
    // 70001 bytes, past 64 KiB (65536), so a marker behind them is never read, while the same
    // marker in front is found.
    const QByteArray filler = QByteArray(70000, 'x') + '\n';
    EXPECT_EQ(DetectRecipeFileFormat(writeFile(filler + "=====REZKONV\n")), TRecipeFormat::Unknown);
    EXPECT_EQ(DetectRecipeFileFormat(writeFile("=====REZKONV\n" + filler)), TRecipeFormat::RezKonv);
}

TEST(ExchangeFormatDetection, RealFilesOfOtherPrograms)
{
    const QDir corpus(TestEnvironment::corpusFile(QString()));
    // The corpus of real files lies outside the sources; without it the test is skipped instead of
    // failing.
    if (!corpus.exists())
        GTEST_SKIP() << "no corpus beside the project";
    const struct { const char *folder; TRecipeFormat format; } kinds[] = {
        {"rezkonv", TRecipeFormat::RezKonv},
        {"mealmaster", TRecipeFormat::MealMaster},
        {"cookml", TRecipeFormat::CookML},
    };
    for (const auto &kind : kinds) {
        const QDir folder(corpus.filePath(QString::fromLatin1(kind.folder)));
        const QStringList names = folder.entryList(QDir::Files);
        // An empty folder fails here, so a corpus that has lost its files cannot pass without
        // checking anything.
        EXPECT_FALSE(names.isEmpty()) << kind.folder;
        for (const QString &name : names)
            EXPECT_EQ(DetectRecipeFileFormat(folder.filePath(name)), kind.format) << name.toStdString();
    }
}

TEST(ExchangeFormatDetection, TextsTellEnglishRezKonvApart)
{
    // The first line with a marker decides: English RezKonv before German gives RezKonvEnglish,
    // and MealMaster before RezKonv gives MealMaster. File detection above reports the same
    // English marker line as plain RezKonv.
    const struct { QStringList lines; TRecipeFormat format; } cases[] = {
        {{}, TRecipeFormat::Unknown},
        {{"Hallo", "Welt"}, TRecipeFormat::Unknown},
        {{"x", "<!DOCTYPE CookML SYSTEM \"cookml.dtd\">"}, TRecipeFormat::CookML},
        {{"MMMMM----- Recipe via Meal-Master"}, TRecipeFormat::MealMaster},
        {{"===== REZKONV-Rezept"}, TRecipeFormat::RezKonv},
        {{"-========== REZKONV-Recipe - RezkonvSuite v1.4"}, TRecipeFormat::RezKonvEnglish},
        {{"-==== REZKONV-Recipe", "===== REZKONV-Rezept"}, TRecipeFormat::RezKonvEnglish},
        {{"MMMMM----- Meal-Master", "-==== REZKONV"}, TRecipeFormat::MealMaster},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectRecipeTextFormat(c.lines), c.format) << c.lines.join(QLatin1Char('|')).toStdString();
}

TEST(ExchangeFormatDetection, DescriptionIsTheVersionOfDatabaseAndFoodTable)
{
    const struct { QByteArray bytes; const char *description; } cases[] = {
        {header("Rezepte", "4.9.1"), "4.9.1"},
        {header("Lebensmittel", "4.02"), "4.02"},
        {header("Rezepte", ""), "???"},
        {QByteArray("Rezepte") + QByteArray(12, ' ') + "99", "???"},
        {header("Rezept", "4.9.1"), ""},
        {header("Speiseplan", "4.9.1"), ""},
        {"Rezepte4.9.1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetFileDescription(writeFile(c.bytes)), QString::fromLatin1(c.description)) << c.bytes.constData();
    EXPECT_EQ(GetFileDescription(TestEnvironment::rootFolder() + QStringLiteral("/missing.rez")), QString());
}
