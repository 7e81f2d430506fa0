/*
 * Checks that the recipe dialog, the recipe-printing slot and the recipe book dialog report a
 * recipe whose picture could not be read. Each output (saving RTF, printing to PDF, copying to the
 * clipboard) must then end with an error naming that recipe. With every picture readable, each
 * output must give its plain message and really contain a picture. The fixture turns picture
 * export on and stores the settings before any dialog opens. Output bundles one command with a
 * check of what it produced, and check runs a list of them in turn.
 */
#include "ControlLookup.h"
#include "RecipeBookTestSupport.h"
#include "UnreadablePicture.h"

#include "plans/DocumentWindows.h"
#include "plans/ExportListDlg.h"
#include "plans/ExportSettingsFile.h"
#include "platform/RtfClipboard.h"
#include "util/WindowSlots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// A document of recipes, once with a picture that cannot be read ("Kaputt"
// in the recipe document, "Linsensuppe" in the book) and once with every
// picture readable, written, printed and copied by the documents' dialogs.
struct DocumentPicturesTest : RecipeBookTest {
    QString saved;

    void SetUp() override
    {
        RecipeBookTest::SetUp();
        saved = folder + QStringLiteral("/Bilder.rtf");
        // Pictures must be part of the exported data. Without this flag no picture is put in, so
        // none could be left out.
        ExportSettings.Data |= TRecipeViewElement::Images;
        // The document dialog reads the settings as they are stored.
        ASSERT_TRUE(SaveExportSettings(ExportSettings));
    }

    static QImage photo()
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    TRecipe *recipeWith(const QString &name, bool readable)
    {
        TRecipe *recipe = addRecipe(name);
        if (readable)
            recipe->AddPicture(photo());
        else
            GiveUnreadablePicture(*recipe);
        return recipe;
    }

    // An output of a dialog: the command, then whether what it made holds a picture.
    struct Output {
        const char *Name;
        std::function<void()> Run;
        std::function<bool()> HoldsPicture;
        // Start of the error message; check appends the sentence naming the left-out recipe to it.
        QString Made;
        // Message expected when every picture went in. It is empty for printing, which lastMessage
        // also gives when the last prompt has no text or nothing was asked.
        QString Plain;
    };
    Output save(const std::function<void()> &click, const QString &plain)
    {
        // Removes the file of the round before, answers the file prompt with it, then clicks;
        // HoldsPicture looks for an RTF picture group in the bytes written.
        return {"save",
                [this, click] {
                    QFile::remove(saved);
                    prompts.AnswerFile(saved);
                    click();
                },
                [this] { return FileBytes(saved).contains("\\pict"); },
                QStringLiteral("Das Dokument \"Bilder.rtf\" wurde erstellt"), plain};
    }
    Output print(const std::function<void()> &click)
    {
        // HoldsPicture counts the lines pdfimages lists for the PDF. More than two lines, the
        // heading taking the first two, means at least one image was printed.
        return {"print",
                [this, click] {
                    // Removed first so an old PDF cannot satisfy HoldsPicture.
                    QFile::remove(pdf);
                    // Registered before the click, since the print options dialog is modal; the
                    // handler confirms it with OK.
                    ModalTesting::whenShown<TPrintDlg>(
                        [](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
                    click();
                },
                [this] { return tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).count(u'\n') > 2; },
                QStringLiteral("Das Dokument wurde gedruckt"), QString()};
    }
    static Output copy(const std::function<void()> &click)
    {
        return {"copy", click,
                [] {
                    // Reads the RTF format the copy put on the clipboard and looks for a picture
                    // group in it.
                    return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(RtfClipboard::MimeType))
                        .contains("\\pict");
                },
                QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert"),
                QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert.")};
    }

    // Each output names the recipe as an error, or says its plain message
    // and carries the picture when every picture could be put in.
    void check(const std::vector<Output> &outputs, const QString &leftOut, bool readable)
    {
        for (const Output &output : outputs) {
            SCOPED_TRACE(output.Name);
            // Cleared before each output so lastMessage and the error check see only that output's
            // prompts.
            prompts.Clear();
            output.Run();
            if (readable) {
                EXPECT_EQ(lastMessage(), output.Plain);
                EXPECT_TRUE(output.HoldsPicture());
                continue;
            }
            // Unreadable round: only the error is checked, and HoldsPicture is not called.
            ASSERT_FALSE(prompts.Asked().isEmpty());
            EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
            EXPECT_EQ(lastMessage(),
                      output.Made
                          + QStringLiteral(", aber nicht mit allen Bildern.\n\nDas Bild des Rezepts \"%1\" konnte nicht "
                                           "exportiert werden, weil es nicht gelesen werden kann (zu groß, beschädigt "
                                           "oder in einem unbekannten Format).")
                                .arg(leftOut));
        }
    }
};

} // namespace

TEST_F(DocumentPicturesTest, TheRecipeDocumentNamesTheRecipeWhosePictureItLeftOut)
{
    // The unreadable round runs first. Each round adds its own recipe and opens a new dialog for
    // it; "Kaputt" is the expected name only in the first round.
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        TRecipe *recipe = recipeWith(readable ? QStringLiteral("Bildschön") : QStringLiteral("Kaputt"), readable);
        const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
        TExportDocDlg *shown = dialog.get();
        check({save([shown] { shown->BtnSaveClick(); },
                    QStringLiteral("Das Dokument \"Bilder.rtf\" wurde erfolgreich erstellt. Soll die Datei jetzt "
                                   "geöffnet werden?")),
               print([shown] { shown->BtnPrintClick(); }), copy([shown] { shown->BtnCopyClick(); })},
              QStringLiteral("Kaputt"), readable);
    }
}

TEST_F(DocumentPicturesTest, ThePrintedRecipeOfTheSlotNamesItsPicture)
{
    TRecipe *broken = recipeWith(QStringLiteral("Kaputt"), false);
    TRecipe *pictured = recipeWith(QStringLiteral("Bildschön"), true);
    const TWindowSlotScope registered = RegisterDocumentWindows(WindowSlots());
    for (TRecipe *recipe : {broken, pictured}) {
        ModalTesting::whenShown<TExportDocDlg>(
            [](TExportDocDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnOK").click(); });
        QTextDocument document;
        TPicturesLeftOut leftOut;
        // The slot opens the dialog modally and the handler above confirms it. leftOut collects
        // the names of recipes whose pictures were dropped.
        ASSERT_TRUE(DocumentSlots().ExportRecipeDocument(recipe, document, leftOut, nullptr));
        EXPECT_EQ(leftOut.Names(), recipe == broken ? QStringList{QStringLiteral("Kaputt")} : QStringList());
        // QTextDocument shows an inserted image in its plain text as the object replacement
        // character, so the character must appear only for the readable recipe.
        EXPECT_EQ(document.toPlainText().contains(QChar::ObjectReplacementCharacter), recipe == pictured);
    }
}

TEST_F(DocumentPicturesTest, TheRecipeBookNamesTheRecipeWhosePictureItLeftOut)
{
    // The cake's picture stays readable in both rounds; only the lentils' picture changes.
    cake->AddPicture(photo());
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        if (readable)
            lentils->AddPicture(photo());
        else
            GiveUnreadablePicture(*lentils);
        TExportListDlg dialog(data, nullptr);
        dialog.AllRecipes = allRecipes();
        dialog.show();
        // Chooses the recipe book output before any command runs.
        ControlNamed<QRadioButton>(dialog, "rbRecipeBook").click();
        check({save([&dialog] { dialog.BtnSaveClick(); },
                    QStringLiteral("Das Dokument \"Bilder.rtf\" wurde erfolgreich erstellt. Soll es jetzt geöffnet "
                                   "werden?")),
               print([&dialog] { dialog.BtnPrintClick(); }), copy([&dialog] { dialog.BtnCopyClick(); })},
              QStringLiteral("Linsensuppe"), readable);
        // Drops the lentils' pictures so the readable round does not still carry the unreadable
        // one.
        lentils->Images().Clear();
    }
}
