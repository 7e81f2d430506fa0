/*
 * Drives the text-import dialog through its widgets to check how marked passages of a loaded or
 * pasted text become fields of a recipe. Each test builds a dialog over the fixture's store with
 * dialogOn, marks character ranges with select and presses field buttons. It then reads the
 * dialog's state, the colours painted into the text box, the prompts recorded by the scripted
 * prompt service, or the recipe made by Import. The fixture makes its store the global data for
 * each test and gives each test its own temporary folder for files and templates.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "TextPictures.h"

#include "model/FieldCodes.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "platform/RichTextMeasure.h"
#include "plans/ImportTextDlg.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Offsets the tests rely on: the name is characters 0 to 20 (21 long) and the newline is at 21.
// The two ingredient lines run from 22 to 52 (31 long) and the two step lines from 54 to 73 (20
// long), so the whole text is 74 characters.
const QString SampleText = QStringLiteral("apfelkuchen mit sahne\n200 g Mehl\n100 g Zucker, Butter\nTeig kneten.\nBacken.");

struct ImportTextDlgTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    // Declared after prompts so that, with members built in declaration order, it is handed a
    // service that already exists. While it lives, the dialogs' messages are recorded in prompts,
    // where tests read them through Asked.
    TScopedPromptService promptScope{prompts};
    TData data;
    // Made anew whenever the fixture is built, which gtest does once for each test.
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("importtext"));

    // SetData makes the fixture's store the global one during the test; TearDown sets it back to
    // null before data is destroyed with the fixture.
    void SetUp() override { SetData(&data); }
    void TearDown() override { SetData(nullptr); }

    // The text goes into rEText as plain text, so every offset passed to select counts plain
    // characters.
    std::unique_ptr<TImportTextDlg> dialogOn(const QString &text,
                                             TTextImportTarget target = TTextImportTarget::Database)
    {
        auto dialog = std::make_unique<TImportTextDlg>(data, target);
        ControlNamed<QTextEdit>(*dialog, "rEText").setPlainText(text);
        return dialog;
    }
    // Moves the anchor to start and the position to start + length. A length of 0 leaves only a
    // cursor, which the dialog treats as no marked passage.
    static void select(TImportTextDlg &dialog, int start, int length)
    {
        QTextCursor cursor = ControlNamed<QTextEdit>(dialog, "rEText").textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        ControlNamed<QTextEdit>(dialog, "rEText").setTextCursor(cursor);
    }
    // Name, the ingredient lines and the steps of the sample text.
    static void assignSample(TImportTextDlg &dialog)
    {
        select(dialog, 0, 21);
        dialog.FieldButton(0)->click();
        // 22 + 31 ends just after index 52, the last character of the second ingredient line, so
        // the newline at 53 is left out.
        select(dialog, 22, 31);
        dialog.FieldButton(10)->click();
        select(dialog, 54, 20);
        dialog.FieldButton(11)->click();
    }
    // A cursor at position + 1 reports the format of the character just before it, so this reads
    // the colour of the character at position itself.
    static QColor colorAt(TImportTextDlg &dialog, int position)
    {
        QTextCursor cursor(ControlNamed<QTextEdit>(dialog, "rEText").document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().foreground().color();
    }
};

} // namespace

TEST_F(ImportTextDlgTest, ButtonsFollowTheSelectionAndTheAssignments)
{
    // Only user field 1 gets a caption, so its button 6 exists. Button 5, which the editor-import
    // test shows belongs to user field 0, stays null because field 0 has no caption. The & in the
    // caption makes Q the button's shortcut letter.
    data.Recipes().SetUserFieldCaption(1, QStringLiteral("Quelle"));
    auto dialog = dialogOn(SampleText);
    EXPECT_EQ(dialog->FieldButton(5), nullptr);
    ASSERT_NE(dialog->FieldButton(6), nullptr);
    EXPECT_EQ(dialog->FieldButton(6)->text(), QStringLiteral("-> &Quelle"));
    EXPECT_EQ(dialog->FieldButton(0)->objectName(), QStringLiteral("sBAssignData0"));
    // With nothing marked and nothing assigned, the field buttons and OK are all disabled.
    EXPECT_FALSE(dialog->FieldButton(0)->isEnabled());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());

    select(*dialog, 0, 21);
    EXPECT_TRUE(dialog->FieldButton(0)->isEnabled());
    dialog->FieldButton(0)->click();
    // The click assigns the 21 marked characters to field 0 and checks the button. The first
    // assignment enables OK and the clear button, and paints the passage in field 0's colour,
    // which is tested at character 3.
    EXPECT_TRUE(dialog->Assigned());
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sBClearAssignments").isEnabled());
    EXPECT_EQ(dialog->Field(0).Length, 21);
    EXPECT_EQ(colorAt(*dialog, 3), QColor(128, 0, 0));

    // Without a selection only the pressed button stays usable; releasing it
    // paints the passage black again.
    select(*dialog, 5, 0);
    EXPECT_TRUE(dialog->FieldButton(0)->isEnabled());
    EXPECT_FALSE(dialog->FieldButton(10)->isEnabled());
    dialog->FieldButton(0)->click();
    EXPECT_EQ(dialog->Field(0).Length, 0);
    EXPECT_EQ(colorAt(*dialog, 3), QColor(Qt::black));
}

// A field button's caption shows its field's colour only while the button can
// be used; disabled it is drawn grey as every disabled button.
TEST_F(ImportTextDlgTest, DisabledFieldButtonsAreDrawnGrey)
{
    auto dialog = dialogOn(SampleText);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QToolButton &name = *dialog->FieldButton(0);
    const QColor fieldColor(128, 0, 0);
    // A pixel counts when its red, green and blue differences from the field colour add up to less
    // than 40. (150, 10, 5) counts with 22 + 10 + 5 = 37, while grey (128, 128, 128) gives 0 + 128
    // + 128 = 256 and does not.
    const auto fieldColoredPixels = [&name, &fieldColor] {
        const QImage drawn = name.grab().toImage();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (std::abs(pixel.red() - fieldColor.red()) + std::abs(pixel.green() - fieldColor.green())
                        + std::abs(pixel.blue() - fieldColor.blue())
                    < 40)
                    ++count;
            }
        return count;
    };
    ASSERT_FALSE(name.isEnabled());
    // While the button is disabled, not one pixel may come near the field colour.
    EXPECT_EQ(fieldColoredPixels(), 0);
    select(*dialog, 0, 21);
    ASSERT_TRUE(name.isEnabled());
    // Marking a passage enables the button, and its caption then shows the colour.
    EXPECT_GT(fieldColoredPixels(), 0);
}

TEST_F(ImportTextDlgTest, ShortcutLetterAssignsAndEscapeClearsBeforeClosing)
{
    auto dialog = dialogOn(SampleText);
    dialog->show();
    select(*dialog, 0, 21);
    // With a passage marked, N is taken as field 0's shortcut instead of being typed, so the text
    // stays as it was.
    QTest::keyClick(&ControlNamed<QTextEdit>(*dialog, "rEText"), Qt::Key_N);
    EXPECT_EQ(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText(), SampleText);
    EXPECT_TRUE(dialog->FieldButton(0)->isChecked());
    EXPECT_EQ(dialog->Field(0).Length, 21);

    // Without a marked passage a letter is just typed.
    select(*dialog, 0, 0);
    QTest::keyClick(&ControlNamed<QTextEdit>(*dialog, "rEText"), Qt::Key_X);
    // A key click without Shift types the lower-case letter at the cursor.
    EXPECT_TRUE(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText().startsWith(QLatin1Char('x')));

    // The first Escape only clears every assignment and leaves the dialog open. A second Escape
    // closes it as rejected.
    QTest::keyClick(&ControlNamed<QTextEdit>(*dialog, "rEText"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->Assigned());
    EXPECT_FALSE(dialog->FieldButton(0)->isChecked());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(&ControlNamed<QTextEdit>(*dialog, "rEText"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(ImportTextDlgTest, ImportAddsOneFilledRecipeToTheDatabase)
{
    auto dialog = dialogOn(SampleText);
    assignSample(*dialog);
    const int before = data.Recipes().Count();
    ControlNamed<QPushButton>(*dialog, "btnOK").click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(data.Recipes().Count(), before + 1);
    // ImportedRecipe points at the recipe now held by the store's list, as its owner shows.
    TRecipe *recipe = dialog->ImportedRecipe();
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->Owner(), &data.Recipes());
    // The import gives each word of the name a capital letter.
    EXPECT_EQ(recipe->Name(), QStringLiteral("Apfelkuchen Mit Sahne"));
    // The line "100 g Zucker, Butter" yields two ingredients, and Butter takes the unit g from
    // that line, so there are three in all.
    ASSERT_EQ(recipe->IngredientCount(), 3);
    EXPECT_EQ(recipe->GetIngredient(2)->Name(), QStringLiteral("Butter"));
    EXPECT_EQ(recipe->GetIngredient(2)->Unit(), QStringLiteral("g"));
    // Each of the two step lines becomes one operation.
    EXPECT_EQ(recipe->OperationCount(), 2);
}

TEST_F(ImportTextDlgTest, ImportForTheEditorLeavesTheDatabaseAlone)
{
    data.Recipes().SetUserFieldCaption(0, QStringLiteral("Herkunft"));
    // DetachedRecipe makes the recipe for the editor: it is built but not added to the store, so
    // it has no owner.
    auto dialog = dialogOn(SampleText + QStringLiteral("\nvon Oma"), TTextImportTarget::DetachedRecipe);
    assignSample(*dialog);
    // "von Oma" starts at 75, after the newline the added line puts at 74, and is 7 characters
    // long. Button 5 is user field 0's, which was captioned above.
    select(*dialog, 75, 7);
    dialog->FieldButton(5)->click();
    dialog->Import();

    EXPECT_EQ(data.Recipes().Count(), 0);
    // TakeImportedRecipe hands the recipe to the caller as a unique_ptr.
    std::unique_ptr<TRecipe> recipe = dialog->TakeImportedRecipe();
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->Owner(), nullptr);
    EXPECT_EQ(recipe->IngredientCount(), 3);
    EXPECT_EQ(recipe->GetUserField(0), QStringLiteral("von Oma"));
}

TEST_F(ImportTextDlgTest, TemplateMarksTheSamePassagesInAnotherText)
{
    auto first = dialogOn(SampleText);
    assignSample(*first);
    const QString file = folder + QStringLiteral("/layout.tmp");
    ASSERT_TRUE(first->SaveTemplate(file));

    // Same layout as SampleText. Its ingredient lines run from 22 to 50, so character 40 lies on
    // the second of them.
    const QString other = QStringLiteral("linsensuppe mit speck\n250 g Linsen\n1 Zwiebel, Speck\nLinsen kochen.\nWürzen.");
    auto second = dialogOn(other);
    second->LoadTemplate(file);
    EXPECT_TRUE(second->Assigned());
    // Field 10 starts where it did in the first text.
    EXPECT_EQ(second->Field(10).StartPos, 22);
    // The passages cross line breaks as they did in the first text.
    EXPECT_EQ(colorAt(*second, 22), QColor(255, 0, 255));
    EXPECT_EQ(colorAt(*second, 40), QColor(255, 0, 255));
    EXPECT_FALSE(ControlNamed<QTextEdit>(*second, "rEText").textCursor().hasSelection());
    second->Import();
    ASSERT_NE(second->ImportedRecipe(), nullptr);
    // The name passage came from the template too, and is capitalised as on a normal import.
    EXPECT_EQ(second->ImportedRecipe()->Name(), QStringLiteral("Linsensuppe Mit Speck"));
}

TEST_F(ImportTextDlgTest, FilesAndTemplatesThatFailAreReported)
{
    auto dialog = dialogOn(QStringLiteral("bleibt"));
    const QString missing = folder + QStringLiteral("/fehlt.txt");
    // A missing file makes LoadFromFile return false and report once, and the text already shown
    // is kept.
    EXPECT_FALSE(dialog->LoadFromFile(missing));
    EXPECT_EQ(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText(), QStringLiteral("bleibt"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Die Datei \"") + missing + QStringLiteral("\" konnte nicht geöffnet werden."));

    const QString readOnly = TestEnvironment::makeTempFolder(QStringLiteral("importtext-ro"));
    const QString file = readOnly + QStringLiteral("/layout.tmp");
    {
        ReadOnlyFolder locked(readOnly);
        EXPECT_FALSE(dialog->SaveTemplate(file));
    }
    // The message is checked after the block and names the file that could not be written.
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Die Vorgaben konnten nicht in der Datei \"") + file
                                               + QStringLiteral("\" gespeichert werden."));
}

// A FIFO chosen as the text would block the open, a link to /dev/zero never
// ends, and a sparse file may be larger than memory: each is refused at once
// with the message, and the text shown stays.
TEST_F(ImportTextDlgTest, FilesThatAreNoTextOfARecipeAreRefusedAtOnce)
{
    const QString fifo = folder + QStringLiteral("/text.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = folder + QStringLiteral("/zero.txt");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = folder + QStringLiteral("/huge.txt");
    QFile sparse(huge);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // 64 << 30 bytes is 64 GiB; resize only sets the length and writes none of the bytes.
    ASSERT_TRUE(sparse.resize(qint64(64) << 30));
    sparse.close();
    auto dialog = dialogOn(QStringLiteral("bleibt"));
    for (const QString &file : {fifo, zero, huge}) {
        SCOPED_TRACE(file.toStdString());
        // Clearing makes Asked hold only this file's message.
        prompts.Clear();
        const ChildUsage usage =
            RunWithResourceLimits({.cpuSeconds = 5, .wallSeconds = 60, .memoryBytes = 64LL << 20}, [&] {
                const bool refused = !dialog->LoadFromFile(file) && prompts.Asked().size() == 1
                                     && prompts.Asked()[0].Text
                                            == QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(file)
                                     && ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText() == QStringLiteral("bleibt");
                return refused ? 0 : 1;
            });
        EXPECT_EQ(usage.ExitCode, 0);
        // Peak growth must also stay below 64 MiB, so a refusal may not come after reading much of
        // the file.
        EXPECT_LT(usage.PeakGrowthBytes, 64LL << 20);
    }
}

// A text is measured before it is read in and, read into a document nobody
// shows, before the box lays it out: 666,667 lines, a word of 1 MB and
// 10,000 words in the largest font RTF names, which Qt would take minutes to
// lay out or never end, are refused with the reason and the text shown
// stays; a table's cell padding beyond a page is held to one.
TEST_F(ImportTextDlgTest, ATextTooLargeToLayOutIsRefused)
{
    using enum TRichTextExcess;
    // Each case names a file, its bytes and the reason the message must give. 666,667 lines of 7
    // bytes make 4,666,669 bytes. 1 << 20 is 1,048,576 letters with no space. 100,000 repeats of
    // ten letters make one word of 1,000,000 letters. \fs32767 sets the font size for 10,000 short
    // words.
    const struct {
        const char *file;
        QByteArray bytes;
        TRichTextExcess why;
    } refused[] = {
        {"zeilen.txt", QByteArray("Linsen\n").repeated(666667), Memory},
        {"wort.txt", QByteArray(1 << 20, 'a'), LongWord},
        {"wort.rtf", "{\\rtf1\\ansi " + QByteArray("abcdefghij").repeated(100000) + "}", LongWord},
        {"schrift.rtf", "{\\rtf1\\ansi\\fs32767 " + QByteArray("W ").repeated(10000) + "}", Height},
    };
    for (const auto &text : refused) {
        SCOPED_TRACE(text.file);
        prompts.Clear();
        const QString file = folder + QLatin1Char('/') + QLatin1String(text.file);
        ASSERT_TRUE(TestEnvironment::writeFile(file, text.bytes));
        auto dialog = dialogOn(QStringLiteral("bleibt"));
        EXPECT_FALSE(dialog->LoadFromFile(file));
        EXPECT_EQ(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText(), QStringLiteral("bleibt"));
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().last().Text,
                  QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden, weil %2.")
                      .arg(file, RichTextTooLargeReason(text.why)));
    }

    // The row's \trgaph gap and \cellx cell edge are both 2,000,000,000. The file still loads, but
    // the shown table's padding and first column width may not exceed 1600.
    const QString padded = folder + QStringLiteral("/tabelle.rtf");
    ASSERT_TRUE(TestEnvironment::writeFile(padded, "{\\rtf1\\ansi \\trowd\\trgaph2000000000\\cellx2000000000 "
                                                   "Linsen\\cell\\row}"));
    auto dialog = dialogOn(QString());
    ASSERT_TRUE(dialog->LoadFromFile(padded));
    const QTextDocument &shown = *ControlNamed<QTextEdit>(*dialog, "rEText").document();
    // The table is the root frame's only child frame.
    const QList<QTextFrame *> frames = shown.rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    const auto *table = qobject_cast<QTextTable *>(frames.first());
    ASSERT_NE(table, nullptr);
    EXPECT_LE(table->format().cellPadding(), 1600);
    EXPECT_LE(table->format().columnWidthConstraints().value(0).rawValue(), 1600);
}

TEST_F(ImportTextDlgTest, RtfAndWindowsTextFilesLoad)
{
    const QString rtf = folder + QStringLiteral("/rezept.rtf");
    QFile rtfFile(rtf);
    ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
    // The bold group joins the word before it and \par becomes a line break.
    rtfFile.write("{\\rtf1\\ansi Linsen{\\b eintopf}\\par 200 g Linsen}");
    rtfFile.close();
    auto dialog = dialogOn(QString());
    ASSERT_TRUE(dialog->LoadFromFile(rtf));
    EXPECT_EQ(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText(), QStringLiteral("Linseneintopf\n200 g Linsen"));

    const QString plain = folder + QStringLiteral("/rezept.txt");
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    // The bytes 0xE4 stand for ä as in Windows-1252, and the line ends in CR LF. Trimming drops
    // what is left of the line end.
    plainFile.write("K\xe4sesp\xe4tzle\r\n");
    plainFile.close();
    ASSERT_TRUE(dialog->LoadFromFile(plain));
    EXPECT_EQ(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText().trimmed(), QStringLiteral("Käsespätzle"));
}

// A text read with pictures left out says so, as the tips window does.
TEST_F(ImportTextDlgTest, PicturesOfATextLeftOutAsTooLargeAreNamed)
{
    const QString rtf = folder + QStringLiteral("/bilder.rtf");
    QFile rtfFile(rtf);
    ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
    // Two 4000 x 4000 bitmaps follow "Linsen ", the first with goal sizes. Neither reaches the
    // text, which keeps the space before them.
    rtfFile.write("{\\rtf1\\ansi Linsen " + PictureFixtures::rtfBitmapGroup(4000, 4000, 1, "\\picwgoal3000\\pichgoal3000")
                  + PictureFixtures::rtfBitmapGroup(4000, 4000, 2, {}) + "\\par 200 g Linsen}");
    rtfFile.close();
    auto dialog = dialogOn(QString());
    ASSERT_TRUE(dialog->LoadFromFile(rtf));
    EXPECT_EQ(ControlNamed<QTextEdit>(*dialog, "rEText").toPlainText(), QStringLiteral("Linsen \n200 g Linsen"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    // One warning, not one per picture, names the count of both.
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Warning);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("2 Bilder des Textes werden nicht angezeigt, weil sie zu groß sind (beim Lesen mehr "
                             "Arbeitsspeicher als das Achtfache ihrer Datei und 64 MB oder als 256 MB, oder eine Seite "
                             "länger als 16.384 Bildpunkte) oder die Bilder der Datei zusammen mehr Arbeitsspeicher "
                             "bräuchten als das Achtfache der Datei und 64 MB."));
}

TEST_F(ImportTextDlgTest, PicturePassageGivesTheRecipeItsPictureWithoutTheClipboard)
{
    // The clipboard is set first so the test can show the picture reaches the recipe without
    // passing through it.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    auto dialog = dialogOn(QStringLiteral("Brot\n"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 20, 20));
    ControlNamed<QTextEdit>(*dialog, "rEText")
        .document()
        ->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild")), picture);
    QTextCursor cursor(ControlNamed<QTextEdit>(*dialog, "rEText").document());
    cursor.movePosition(QTextCursor::End);
    // The picture goes in at 5, after "Brot" and its newline, so select(5, 1) marks just the
    // picture.
    cursor.insertImage(QStringLiteral("bild"));
    select(*dialog, 0, 4);
    dialog->FieldButton(0)->click();
    select(*dialog, 5, 1);
    // Button 12 takes the picture passage.
    dialog->FieldButton(12)->click();
    dialog->Import();

    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    TRecipe *recipe = dialog->ImportedRecipe();
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->Name(), QStringLiteral("Brot"));
    ASSERT_EQ(recipe->ImageCount(), 1);
    // (200, 150) lies outside the 40 x 30 source, so the main picture is stored larger than the
    // picture in the text.
    EXPECT_EQ(recipe->MainPicture().pixelColor(200, 150), QColor(200, 20, 20));
}

TEST_F(ImportTextDlgTest, SlotsGiveTheCallersTheirRecipeOrNone)
{
    // Keeps the text-import slots registered while this test runs.
    const TWindowSlotScope registered = RegisterTextImport(WindowSlots());
    const QString file = folder + QStringLiteral("/rezept.txt");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(SampleText.toUtf8());
    text.close();

    // whenShown runs the callback when the modal dialog appears, in place of the user.
    ModalTesting::whenShown<TImportTextDlg>([](TImportTextDlg &dialog) {
        EXPECT_EQ(ControlNamed<QTextEdit>(dialog, "rEText").toPlainText(), SampleText);
        assignSample(dialog);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // Importing from a file opens the dialog with the file's text and returns the recipe added to
    // the store.
    TRecipe *recipe = DocumentSlots().ImportRecipeFromText(file);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(data.Recipes().Count(), 1);
    EXPECT_EQ(recipe->Name(), QStringLiteral("Apfelkuchen Mit Sahne"));

    // The editor import starts from the clipboard, so SampleText is put there first.
    QApplication::clipboard()->setText(SampleText);
    ModalTesting::whenShown<TImportTextDlg>([](TImportTextDlg &dialog) {
        EXPECT_EQ(ControlNamed<QTextEdit>(dialog, "rEText").toPlainText(), SampleText);
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    // Cancelling yields null, and the store still holds only the first recipe.
    EXPECT_EQ(DocumentSlots().ImportRecipeTextForEditor(nullptr), nullptr);
    EXPECT_EQ(data.Recipes().Count(), 1);
    TestSlots().Empty();
}

TEST_F(ImportTextDlgTest, PastedPicturesAreReadOnlyThroughThePictureDoorAndKeptAsShown)
{
    // A kind Qt reads but the program does not: its reader is never measured.
    const QByteArray portablePixmap = PictureFixtures::encoded(PictureFixtures::blank(40, 30, QImage::Format_RGB32), "ppm");
    // Without a ppm encoder the html cases would point at no picture.
    ASSERT_FALSE(portablePixmap.isEmpty());
    const QString pixmapFile = folder + QStringLiteral("/bild.ppm");
    QFile file(pixmapFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(portablePixmap);
    file.close();
    // A data URL carrying the same ppm bytes.
    const QString pixmapData =
        QStringLiteral("data:image/x-portable-pixmap;base64,") + QString::fromLatin1(portablePixmap.toBase64());
    // What the box shows for a picture it does not read: the style's sign of a file.
    const QSize notRead(16, 16);
    // A 3200 x 1600 picture that the box shows at half size, 1600 x 800.
    const QByteArray largePng =
        PictureFixtures::encoded(PictureFixtures::blank(3200, 1600, QImage::Format_RGB32), "png");

    // shown lists the sizes of the pictures the box holds after the paste; refused says whether
    // one message must be raised.
    struct Case {
        const char *what;
        QString type;
        QByteArray bytes;
        QList<QSize> shown;
        bool refused;
    };
    // The declared 100,000 x 100,000 png and the 8,000 x 8,000 gif screen are refused with one
    // message and nothing shown. The svg shows nothing and raises no message. A file URL, a path
    // or a ppm data URL shows only the 16 x 16 sign, while a png data URL and an rtf picture are
    // read.
    const Case cases[] = {
        {"svg", QStringLiteral("image/svg+xml"), "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>", {}, false},
        {"png declaring 100,000 x 100,000", QStringLiteral("image/png"), PictureFixtures::pngDeclaring(100000, 100000), {}, true},
        {"gif of one pixel on a screen of 8,000 x 8,000", QStringLiteral("image/gif"), PictureFixtures::gifOnScreen(8000, 8000), {}, true},
        {"png larger than shown", QStringLiteral("image/png"), largePng, {QSize(1600, 800)}, false},
        {"html naming a file url", QStringLiteral("text/html"),
         ("<p>x<img src=\"" + QUrl::fromLocalFile(pixmapFile).toString() + "\"></p>").toUtf8(), {notRead}, false},
        {"html naming a path", QStringLiteral("text/html"), ("<p>x<img src=\"" + pixmapFile + "\"></p>").toUtf8(),
         {notRead}, false},
        {"html naming a data url", QStringLiteral("text/html"), ("<p>x<img src=\"" + pixmapData + "\"></p>").toUtf8(),
         {notRead}, false},
        {"html naming a png data url", QStringLiteral("text/html"),
         "<p>x<img src=\"data:image/png;base64," + largePng.toBase64() + "\"></p>", {QSize(1600, 800)}, false},
        {"rtf with a picture", QStringLiteral("text/rtf"),
         "{\\rtf1\\ansi Linsen " + PictureFixtures::rtfBitmapGroup(40, 30, 1, {}) + "}", {QSize(40, 30)}, false},
    };
    for (const Case &pasted : cases) {
        SCOPED_TRACE(pasted.what);
        prompts.Clear();
        auto dialog = dialogOn(QString());
        // setMimeData takes ownership of the QMimeData, so the loop does not delete it.
        auto *data = new QMimeData;
        data->setData(pasted.type, pasted.bytes);
        QApplication::clipboard()->setMimeData(data);
        // PasteText reads the clipboard's data of the case's type into the box.
        dialog->PasteText();
        EXPECT_EQ(ShownPictureSizes(ControlNamed<QTextEdit>(*dialog, "rEText")), pasted.shown);
        EXPECT_EQ(prompts.Asked().size(), pasted.refused ? 1 : 0);
    }
}
