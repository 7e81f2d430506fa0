/*
 * Checks how the text viewer saves, loads and deletes named recipe views, comparing the views
 * file's raw bytes with sections built by ViewSection. Save, Names and Erase are also called
 * directly on SavedRecipeViews. Prompts are answered in advance through the prompt queue, and the
 * delete dialog is driven by a callback registered before the command opens it.
 */
#include "ControlLookup.h"
#include "RecTextDlgFixture.h"

#include "platform/Cp1252.h"
#include "recipes/ViewSelectDlg.h"
#include "util/ProgramFolders.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using SavedRecipeViewsTest = RecTextDlgFixture;

// The section a view of all elements but the divider writes, CR LF lines.
QByteArray ViewSection(const QString &name)
{
    // Section header, then one "Name=value" line per element in order, with spaces in the names
    // turned into underscores.
    QString text = QStringLiteral("[%1]\r\n").arg(name);
    // Covers bits 0 to 14; bit 1 is written as 0 and every other bit as 1, matching 0x7FFD, which
    // is 0x7FFF with 0x2 cleared.
    for (int bit = 0; bit < 15; ++bit)
        text += QString(RecipeViewElementNames[std::size_t(bit)]).replace(QLatin1Char(' '), QLatin1Char('_'))
                + (bit == 1 ? QStringLiteral("=0\r\n") : QStringLiteral("=1\r\n"));
    // Encoded as Cp1252, the same single-byte text the file's bytes are compared with.
    return Cp1252::encode(text);
}

QAction *LoadItem(TRecTextDlg &viewer, const QString &caption)
{
    // Opening the context menu builds the load submenu, so its items exist before they are
    // searched.
    viewer.MenuTextViewPopup(QPoint());
    for (QAction *item : viewer.Action(TRecTextAction::MItemAnsLaden)->menu()->actions()) {
        if (item->text() == caption)
            return item;
    }
    // Null when no saved view has that caption.
    return nullptr;
}

TEST_F(SavedRecipeViewsTest, SavedViewIsWrittenAsSpecifiedAndAsksBeforeReplacing)
{
    Show(potatoSoup);
    // The same bit pattern ViewSection writes, so the saved section must equal it byte for byte.
    Settings.RecipeView.Data = TRecipeViewElements::fromInt(0x7FFD);
    // Queued answer for the name prompt: OK with "Mein Standard", whose space becomes an
    // underscore in the section header.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Mein Standard"));
    Trigger(TRecTextAction::MItemAnsSpeichern);
    EXPECT_EQ(prompts.Asked().first().Caption, QStringLiteral("Rezeptansicht speichern"));
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Name:"));

    const QByteArray written = FileBytes(SavedRecipeViews::FileName());
    // A new file starts with the "; NoTitle" line and an empty line before the section.
    EXPECT_EQ(written, QByteArray("; NoTitle\r\n\r\n") + ViewSection(QStringLiteral("Mein_Standard")));
    EXPECT_TRUE(written.contains("N\xE4hrwerte=1"));
    EXPECT_TRUE(SavedRecipeViews::FileName().endsWith(QStringLiteral("Familie.vsf")));

    // The same name in other case: "Nein" keeps the stored view.
    Settings.RecipeView.Data = {};
    // Two answers queued in order: the name, then "No" to the overwrite question, which comes
    // because names match regardless of case.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("mein standard"));
    prompts.Answer(TModalResult::mrNo);
    Trigger(TRecTextAction::MItemAnsSpeichern);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Eine Rezeptansicht mit diesem Namen existiert bereits. Soll diese überschrieben werden?"));
    // Answering No leaves the file exactly as it was.
    EXPECT_EQ(FileBytes(SavedRecipeViews::FileName()), written);
}

TEST_F(SavedRecipeViewsTest, NamesWithAmpersandOrNothingAreHandled)
{
    // An empty name is refused and no file is created.
    EXPECT_FALSE(SavedRecipeViews::Save(QString(), DefaultRecipeViewElements));
    EXPECT_FALSE(QFile::exists(SavedRecipeViews::FileName()));
    // The ampersand is dropped from the name, leaving its two spaces, as Names shows.
    ASSERT_TRUE(SavedRecipeViews::Save(QStringLiteral("Kurz & knapp"), DefaultRecipeViewElements));
    EXPECT_EQ(SavedRecipeViews::Names(), QStringList({QStringLiteral("Kurz  knapp")}));
}

// A database not saved yet keeps its views in the per-user ".vsf".
TEST_F(SavedRecipeViewsTest, AnUnnamedDatabaseSavesItsViewsInThePerUserFile)
{
    // With no current file name, the views go to the per-user file.
    Settings.Current_FileName.clear();
    Show(potatoSoup);
    Settings.RecipeView.Data = TRecipeViewElements::fromInt(0x7FFD);
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Ohne Datei"));
    Trigger(TRecTextAction::MItemAnsSpeichern);
    EXPECT_EQ(SavedRecipeViews::FileName(), UserDataFolder() + QStringLiteral(".vsf"));
    EXPECT_EQ(FileBytes(SavedRecipeViews::FileName()), QByteArray("; NoTitle\r\n\r\n") + ViewSection(QStringLiteral("Ohne_Datei")));
    EXPECT_EQ(SavedRecipeViews::Names(), QStringList({QStringLiteral("Ohne Datei")}));
}

TEST_F(SavedRecipeViewsTest, LoadingReadsOddValuesAsOnAndMissingViewsAsAllOn)
{
    Show(potatoSoup);
    // Only 0x0004 is set, so every other key is written as 0.
    ASSERT_TRUE(SavedRecipeViews::Save(QStringLiteral("Nur Zutaten"), TRecipeViewElements::fromInt(0x0004)));
    QByteArray bytes = FileBytes(SavedRecipeViews::FileName());
    // Spoils one value in the file; the loader reads it as on, as the expected bits show.
    bytes.replace("Preis=0", "Preis=x");
    QFile file(SavedRecipeViews::FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Settings.RecipeView.Data = TRecipeViewElement::Unknown;
    // The item comes from the rebuilt menu and is triggered to load the edited view.
    QAction *item = LoadItem(*viewer, QStringLiteral("Nur Zutaten"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Settings.RecipeView.Data.toInt(), 0x0004 | 0x0400 | 0x8000);

    // Deleted meanwhile: every element falls back to on.
    item = LoadItem(*viewer, QStringLiteral("Nur Zutaten"));
    ASSERT_TRUE(SavedRecipeViews::Erase(QStringLiteral("Nur Zutaten")));
    Settings.RecipeView.Data = {};
    item->trigger();
    EXPECT_EQ(Settings.RecipeView.Data.toInt(), 0x7FFF);
}

TEST_F(SavedRecipeViewsTest, DeletingRemovesTheSectionWithTheEmptyLineAbove)
{
    const TRecipeViewElements shown = TRecipeViewElements::fromInt(0x7FFD);
    // Two sections under one header; deleting the first must leave only the header and the second.
    ASSERT_TRUE(SavedRecipeViews::Save(QStringLiteral("Erste"), shown));
    ASSERT_TRUE(SavedRecipeViews::Save(QStringLiteral("Zweite"), shown));
    Show(potatoSoup);
    // Registered before the trigger because the dialog runs modally; OK stays disabled until a row
    // is chosen, and row 0 is the first saved view.
    ModalTesting::whenShown<TViewSelectDlg>([](TViewSelectDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezeptansicht löschen"));
        EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbViews").count(), 2);
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        ControlNamed<QListWidget>(dialog, "lbViews").setCurrentRow(0);
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    Trigger(TRecTextAction::MItemAnsLoeschen);
    EXPECT_EQ(FileBytes(SavedRecipeViews::FileName()), QByteArray("; NoTitle\r\n\r\n") + ViewSection(QStringLiteral("Zweite")));
}

} // namespace
