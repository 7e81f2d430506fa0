/*
 * Tests what the recipe viewer writes, copies and prints: RTF and picture files, clipboard
 * formats, the program's own clipboard, and printed PDFs. File dialogs are answered with
 * `prompts.AnswerFile` and questions with `prompts.Answer`. The print dialog is a stub installed
 * with `TestSlots().Fill`, and the printer comes from a factory set on `data` that writes a PDF,
 * which `pdftotext` turns back into text. Local helpers inspect the shown `QTextDocument` for
 * pictures and for amount and unit cells that do not share one line.
 */
#include "ControlLookup.h"
#include "OutOfMemoryText.h"
#include "RecTextDlgFixture.h"

#include "TestSlots.h"
#include "UnreadablePicture.h"

#include "platform/MachineFaults.h"
#include "platform/RtfReader.h"
#include "store/ClipboardList.h"
#include "util/PromptService.h"
#include "util/slots/DocumentSlots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

using RecTextDlgOutputTest = RecTextDlgFixture;

// Whether the document shows a picture anywhere.
bool ShowsPicture(const QTextDocument &document)
{
    // Walks every fragment of every top-level block. Text inside tables or other frames is reached
    // too, because `QTextDocument::begin()` iterates all blocks in document order.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

TEST_F(RecTextDlgOutputTest, TextExportWritesRtfThatReadsBack)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("export"));
    Show(potatoSoup);
    // The file answer goes to the save dialog, the `mrNo` to the closing question whether to open
    // the document.
    prompts.AnswerFile(folder + QStringLiteral("/suppe.rtf"));
    prompts.Answer(TModalResult::mrNo);
    Trigger(TRecTextAction::MItemSpeichernText);

    // The first recorded prompt is the save dialog itself, identified by its title.
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Rezeptdokument speichern"));
    const QByteArray bytes = FileBytes(folder + QStringLiteral("/suppe.rtf"));
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    QTextDocument readBack;
    // Reading the file back with the RTF reader shows that it is RTF the program can load, not
    // just a file with the right header.
    ASSERT_TRUE(RtfReader::load(readBack, bytes));
    EXPECT_TRUE(readBack.toPlainText().contains(QStringLiteral("Kartoffelsuppe")));
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Das Dokument \"suppe.rtf\" wurde erfolgreich erstellt.\n\nSoll das Dokument jetzt "
                             "geöffnet werden?"));
    // The chosen path is remembered for the next export.
    EXPECT_EQ(Settings.Export_FileName, folder + QStringLiteral("/suppe.rtf"));
}

TEST_F(RecTextDlgOutputTest, ExportNameIsTheCleanedListName)
{
    // Worked: the folder comes from the last export path ("/daten"), and the leading dots, the
    // colon and the slash are removed from the recipe name. The proposed file is therefore
    // "/daten/Suppe heißkalt.rtf".
    potatoSoup->SetName(QStringLiteral("..Suppe: heiß/kalt"));
    Settings.Export_FileName = QStringLiteral("/daten/alt.rtf");
    Show(potatoSoup);
    // An empty answer cancels the save dialog, so only the proposed value is checked and nothing
    // is written.
    prompts.AnswerFile(QString());
    Trigger(TRecTextAction::MItemSpeichernText);
    EXPECT_EQ(prompts.Asked().first().Value, QStringLiteral("/daten/Suppe heißkalt.rtf"));
}

// `Chosen` is the name answered in the save dialog, `Written` the file expected on disk, and
// `Start` its expected first bytes.
struct PictureCase {
    const char *Chosen;
    const char *Written;
    QByteArray Start;
};

TEST_F(RecTextDlgOutputTest, PictureExportWritesJpegOrBitmap)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("bild"));
    // Only ".jpg" keeps its name. Both ".png" and ".jpeg" are written under the same base name
    // with ".bmp".
    const PictureCase cases[] = {
        {"x.png", "x.bmp", QByteArray("BM")},
        {"y.jpg", "y.jpg", QByteArray("\xFF\xD8")},
        {"z.jpeg", "z.bmp", QByteArray("BM")},
    };
    Show(potatoSoup);
    for (const PictureCase &c : cases) {
        prompts.AnswerFile(folder + QLatin1Char('/') + QLatin1String(c.Chosen));
        prompts.Answer(TModalResult::mrNo);
        Trigger(TRecTextAction::MItemSpeichernBild);
        EXPECT_TRUE(FileBytes(folder + QLatin1Char('/') + QLatin1String(c.Written)).startsWith(c.Start)) << c.Chosen;
    }
    // The name that was chosen but not used must not exist as well.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/x.png")));
}

// The encoder refuses the recipe's picture and throws nothing, as libpng and
// libjpeg do when they get no memory: the command ends with the memory
// message, not as a file that could not be written, and writes none.
TEST_F(RecTextDlgOutputTest, APictureExportItsEncoderRefusesEndsForWantOfMemory)
{
    // A first export at normal conditions writes the picture so that its size can be read. That
    // size is then the one the encoder is told to refuse.
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("bild-verweigert"));
    Show(potatoSoup);
    prompts.AnswerFile(folder + QStringLiteral("/ganz.bmp"));
    prompts.Answer(TModalResult::mrNo);
    Trigger(TRecTextAction::MItemSpeichernBild);
    const QSize written = QImage(folder + QStringLiteral("/ganz.bmp")).size();
    ASSERT_FALSE(written.isEmpty());
    // Resets the refused size when the test ends, even after a failed `ASSERT`, so later tests
    // encode normally.
    const auto machineWorksAgain = qScopeGuard([] { ImageWriterFaults::RefuseSize({}); });
    ImageWriterFaults::RefuseSize(written);
    for (const char *name : {"x.bmp", "y.jpg"}) {
        prompts.Clear();
        prompts.AnswerFile(folder + QLatin1Char('/') + QLatin1String(name));
        Trigger(TRecTextAction::MItemSpeichernBild);
        EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) << name;
        // Exactly two prompts: the save dialog and the memory message, with no further error about
        // the file.
        ASSERT_EQ(prompts.Asked().size(), 2) << name;
        EXPECT_EQ(prompts.Asked().last().Text, OutOfMemory) << name;
    }
}

TEST_F(RecTextDlgOutputTest, CopiesPutTheirFormatsOnTheClipboard)
{
    Show(potatoSoup);
    // RTF copy puts both an RTF format and plain text on the system clipboard.
    Trigger(TRecTextAction::MItemKopRTF);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Kartoffelsuppe")));

    Trigger(TRecTextAction::MItemKopRezKonv);
    const QString rezkonv = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(rezkonv.startsWith(QStringLiteral("========== "))) << rezkonv.left(80).toStdString();
    // The first line of the RezKonv text must begin with the separator and end with the format's
    // name.
    EXPECT_TRUE(rezkonv.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral("nach REZKONV")));

    Trigger(TRecTextAction::MItemKopAlsBild);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(RecTextDlgOutputTest, CopiedIngredientsAreThoseOfTheRecipe)
{
    Show(potatoSoup);
    Trigger(TRecTextAction::MItemKopZutaten);
    // At the recipe's own 4 portions the copy is silent.
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient), 2);
    EXPECT_TRUE(prompts.Asked().isEmpty());

    // With the shown portions changed, the copy still takes the stored amounts and says so in one
    // message, which the queued `mrOk` closes.
    ControlNamed<QSpinBox>(*viewer, "seNumPortions").setValue(2);
    prompts.Answer(TModalResult::mrOk);
    Trigger(TRecTextAction::MItemKopZutaten);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Es wurden die Zutaten-Mengen des Originalrezepts kopiert."));

    Trigger(TRecTextAction::MItemKopArbeitsschritte);
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Operation), 3);
    // The total of 3 equals the operations alone, so copying operations leaves none of the
    // ingredients copied before on the program clipboard.
    EXPECT_EQ(data.ProgramClipboard().Count(), 3);
}

TEST_F(RecTextDlgOutputTest, PrintLeavesOutThePictureOnlyWhileItPrints)
{
    const QString pdf = TestEnvironment::makeTempFolder(QStringLiteral("druck")) + QStringLiteral("/rezept.pdf");
    // Starts true, so the check below also fails if the factory is never called.
    bool pictureWhilePrinting = true;
    data.SetPrinterFactory([&] {
        // The factory runs while printing is under way, so this records whether the document still
        // holds a picture at that moment.
        pictureWhilePrinting = ShowsPicture(*ControlNamed<TRecipeTextView>(*viewer, "reRecipe").document());
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    TestSlots().Fill(DocumentSlots().AskPrint, [](TPrintRequest &request, QWidget *) {
        EXPECT_TRUE(request.OfferExcludeImage);
        // The stub takes the offered option to leave the picture out.
        request.ExcludeImage = true;
        request.Copies = 1;
        return true;
    });
    Show(potatoSoup);
    ASSERT_TRUE(ShowsPicture(*ControlNamed<TRecipeTextView>(*viewer, "reRecipe").document()));
    Trigger(TRecTextAction::MItemDrucken);

    EXPECT_FALSE(pictureWhilePrinting);
    // Afterwards the view shows the picture again, and the setting that controls pictures is left
    // on.
    EXPECT_TRUE(ShowsPicture(*ControlNamed<TRecipeTextView>(*viewer, "reRecipe").document()));
    EXPECT_TRUE(Settings.RecipeView.Data.testFlag(TRecipeViewElement::Images));
    QProcess pdftotext;
    // Needs the `pdftotext` tool on the path; up to 30 seconds are allowed for it.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Kartoffelsuppe")));
}

// The viewer shows a recipe whose picture cannot be read without a word;
// every command that writes, prints or copies what it shows names it.
TEST_F(RecTextDlgOutputTest, ItsOutputsNameAPictureTheViewLeftOut)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("ohne-bild"));
    data.SetPrinterFactory([&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder + QStringLiteral("/rezept.pdf"));
        return printer;
    });
    TestSlots().Fill(DocumentSlots().AskPrint, [](TPrintRequest &, QWidget *) { return true; });
    TRecipe *broken = data.Recipes().Add();
    broken->SetName(QStringLiteral("Kaputt"));
    // Showing this recipe records no prompt, so the view leaves the picture out silently. The
    // check is then that each output reports it.
    GiveUnreadablePicture(*broken);
    Show(broken);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    const struct {
        TRecTextAction Action;
        const char *File;
        QString Made;
    } cases[] = {
        {TRecTextAction::MItemSpeichernText, "Kaputt.rtf", QStringLiteral("Das Dokument \"Kaputt.rtf\" wurde erstellt")},
        {TRecTextAction::MItemSpeichernBild, "Kaputt.bmp", QStringLiteral("Die Datei \"Kaputt.bmp\" wurde erstellt")},
        {TRecTextAction::MItemKopRTF, nullptr, QStringLiteral("Das Rezept wurde in die Zwischenablage kopiert")},
        {TRecTextAction::MItemKopAlsBild, nullptr, QStringLiteral("Das Rezept wurde in die Zwischenablage kopiert")},
        {TRecTextAction::MItemDrucken, nullptr, QStringLiteral("Das Rezept \"Kaputt\" wurde gedruckt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Made.toStdString());
        prompts.Clear();
        // Only file outputs open a save dialog. The clipboard copies and the print get no file
        // answer, and the print dialog stub above accepts as it is.
        if (c.File)
            prompts.AnswerFile(folder + QLatin1Char('/') + QLatin1String(c.File));
        Trigger(c.Action);
        ASSERT_FALSE(prompts.Asked().isEmpty());
        // The last prompt is an error that pairs the command's success text with the note about
        // the picture.
        EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
        EXPECT_EQ(prompts.Asked().last().Text,
                  c.Made + QStringLiteral(", aber nicht mit allen Bildern.\n\nDas Bild des Rezepts \"Kaputt\" konnte "
                                          "nicht exportiert werden, weil es nicht gelesen werden kann (zu groß, "
                                          "beschädigt oder in einem unbekannten Format)."));
    }
}

} // namespace

namespace {

// The shown table's amount and unit cells of each row: each one line, both
// at the height of the row.
QStringList BrokenAmounts(const QTextDocument &document)
{
    QStringList broken;
    // Only direct child frames of the root are checked. `qobject_cast` gives null for frames that
    // are not tables, which ends the row loop at once.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<const QTextTable *>(frame);
        for (int row = 0; table && row < table->rows(); ++row) {
            const QTextBlock amount = table->cellAt(row, 0).firstCursorPosition().block();
            const QTextBlock unit = table->cellAt(row, 1).firstCursorPosition().block();
            const QRectF amountLine = document.documentLayout()->blockBoundingRect(amount);
            const QRectF unitLine = document.documentLayout()->blockBoundingRect(unit);
            // A row is broken if either cell wraps onto a second line, or the two cells start at
            // different heights, or the amount's right edge runs past the unit's left edge.
            if (amount.layout()->lineCount() != 1 || unit.layout()->lineCount() != 1 || amountLine.top() != unitLine.top()
                || amountLine.right() > unitLine.left())
                broken << amount.text() + QLatin1Char(' ') + unit.text();
        }
    }
    return broken;
}

}

// At every size the settings offer (the viewer 4 to 40, the documents,
// rendered alike, 2 to 50), in a wide font, "1,50 kg" stands on one line in
// the viewer and its print.
TEST_F(RecTextDlgOutputTest, AnAmountAndItsUnitStayOnOneLineAtEverySize)
{
    TRecipe *beef = data.Recipes().Add();
    beef->SetName(QStringLiteral("Rinderbraten"));
    beef->SetPortions(4);
    beef->AddIngredient(1.5, QStringLiteral("kg"), QStringLiteral("Rindfleisch"), QString(), QString());
    beef->AddIngredient(0.003, QStringLiteral("kg"), QStringLiteral("Kümmel"), QStringLiteral("gemahlen"), QString());
    beef->AddIngredient(1234.75, QStringLiteral("geh. EL"), QStringLiteral("Zucker"), QString(), QString());
    // Two fonts at seven sizes give 14 layouts. Each one is shown afresh so that the new font
    // settings take effect.
    for (const QString &font : {QStringLiteral("DejaVu Serif"), QStringLiteral("Arial")}) {
        for (const int size : {2, 4, 10, 13, 24, 40, 50}) {
            SCOPED_TRACE(font.toStdString() + " " + std::to_string(size));
            Settings.RecipeView.FontName = font;
            Settings.RecipeView.FontSize = size;
            Show(beef);
            const QTextDocument &shown = *ControlNamed<TRecipeTextView>(*viewer, "reRecipe").document();
            // In plain text the table cells come out one per line. The amounts are formatted with
            // a decimal comma: 1.5 as "1,50" and 0.003 as "0,003".
            ASSERT_TRUE(ShownText().contains(QStringLiteral("1,50\nkg\nRindfleisch"))) << ShownText().toStdString();
            ASSERT_TRUE(ShownText().contains(QStringLiteral("0,003\nkg\nKümmel"))) << ShownText().toStdString();
            // Joining the broken rows gives an empty string when there are none, and names every
            // broken row when there are.
            EXPECT_EQ(BrokenAmounts(shown).join(QStringLiteral(", ")).toStdString(), "");
        }
    }

    const QString pdf = TestEnvironment::makeTempFolder(QStringLiteral("druck")) + QStringLiteral("/braten.pdf");
    data.SetPrinterFactory([&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    TestSlots().Fill(DocumentSlots().AskPrint, [](TPrintRequest &request, QWidget *) {
        request.Copies = 1;
        return true;
    });
    // Prints the recipe as last shown, in Arial at size 50.
    Trigger(TRecTextAction::MItemDrucken);
    QProcess pdftotext;
    // `-layout` keeps cells that stand on one printed line on one output line, so the regexes
    // below can require only spaces between amount and unit.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral(R"(1,50 +kg)")))) << printed.toStdString();
    // 1234.75 is printed as "1234,75", and the multi-word unit "geh. EL" must follow it on the
    // same line.
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral(R"(1234,75 +geh\. EL)")))) << printed.toStdString();
}
