/*
 * Tests the document export dialog across its kinds. They cover which panels and buttons each kind
 * shows and that saved, printed, copied and mailed documents hold what the builder made. They also
 * cover how a failed save or send is reported, how the slots open the dialog for other code, what
 * closing stores, how the picture buttons step and that a refused font size stops every output.
 * DocumentSendTest points the mail settings at a local mail server whose outbox gets one numbered
 * JSON file per mail received, sends TMPDIR to a folder of its own, and keeps recent recipients in
 * its own list through stubbed slots.
 */
#include "ControlLookup.h"
#include "DocumentDialogTestSupport.h"

#include "LocalServers.h"
#include "RangeTyping.h"
#include "TestSlots.h"
#include "UnreadablePicture.h"

#include "controls/EnhancedEdit.h"
#include "controls/RangeSpinBox.h"
#include "model/Ingredient.h"
#include "plans/DocumentWindows.h"
#include "plans/ExportSettingsFile.h"
#include "platform/DateTimeValue.h"
#include "platform/RtfClipboard.h"
#include "platform/RtfReader.h"
#include "util/IniList.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <string>

namespace {

// Parses RTF bytes back into a document. A failed parse is recorded by EXPECT_TRUE, but the text,
// possibly empty, is still returned.
QString readBackText(const QByteArray &rtf)
{
    QTextDocument document;
    EXPECT_TRUE(RtfReader::load(document, rtf));
    return document.toPlainText();
}

// Ends every line, the last included, with CR LF; {"a", "b"} gives "a\r\nb\r\n". toLatin1 turns
// characters outside Latin-1 into '?'.
QByteArray crLfLines(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The one ingredient has only a name, so its amount and unit stay empty, which the mailed-recipe
// test sees as two leading tabs.
TRecipe *soup(TData &data)
{
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Gemüsesuppe"));
    recipe->AddIngredient()->SetName(QStringLiteral("Karotten"));
    return recipe;
}

} // namespace

TEST_F(DocumentDialogTest, ShowsTheControlsAndButtonsOfItsKind)
{
    struct Case {
        TDocKind Kind;
        const char *Caption;
        bool Recipe, Shopping, Week, Outputs, SendEnabled;
    };
    // Outputs true means the save button shows and OK is hidden; false means the dialog confirms
    // with OK instead. Sending is disabled only for the plan picture and tips kinds.
    const Case cases[] = {
        {TDocKind::Recipe, "Rezept exportieren", true, false, false, true, true},
        {TDocKind::RecipePrint, "Rezept drucken", true, false, false, false, true},
        {TDocKind::ShoppingList, "Einkaufsliste exportieren", false, true, false, true, true},
        {TDocKind::PlanListPicture, "Speiseplan exportieren", false, false, false, true, false},
        {TDocKind::WeekCsv, "Speiseplan exportieren", false, false, true, false, true},
        {TDocKind::Tips, "Tipps und Tricks exportieren", false, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Kind));
        const auto dialog = open(c.Kind);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(dialog->findChild<QWidget *>(QStringLiteral("panelRecipe"))->isVisible(), c.Recipe);
        EXPECT_EQ(dialog->findChild<QWidget *>(QStringLiteral("panelShopping"))->isVisible(), c.Shopping);
        EXPECT_EQ(dialog->findChild<QWidget *>(QStringLiteral("panelWeek"))->isVisible(), c.Week);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnSave").isVisible(), c.Outputs);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnOK").isVisible(), !c.Outputs);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnSend").isEnabled(), c.SendEnabled);
    }
}

TEST_F(DocumentDialogTest, SavedDocumentsReadBack)
{
    // The plan as a list is saved as built, line for line.
    {
        const auto dialog = open(TDocKind::PlanListRtf, [this](TDocumentBuilder &builder) { planWeek(builder); });
        prompts.AnswerFile(folder + QStringLiteral("/Woche.rtf"));
        dialog->BtnSaveClick();
        // The first prompt is the file dialog, and its FileName is the proposal. For the plan it
        // is the menu file's folder and base name with ".rtf", here Woche.men giving Woche.rtf.
        EXPECT_EQ(prompts.Asked().first().File.FileName, folder + QStringLiteral("/Woche.rtf"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Das Dokument \"Woche.rtf\" wurde erfolgreich erstellt. "
                                                "Soll die Datei jetzt geöffnet werden?"));
        const QByteArray bytes = FileBytes(folder + QStringLiteral("/Woche.rtf"));
        // The file is exactly the builder's DocLines, each ended by CR LF.
        EXPECT_EQ(bytes, crLfLines(dialog->Builder().DocLines));
        EXPECT_TRUE(readBackText(bytes).contains(QStringLiteral("Linsensuppe")));
    }
    // A recipe as the preview shows it.
    prompts.Clear();
    {
        TRecipe *recipe = soup(data);
        const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
        prompts.AnswerFile(folder + QStringLiteral("/Suppe.rtf"));
        dialog->BtnSaveClick();
        // A recipe's proposal is its name with ".rtf" and no folder, whatever path the answer then
        // gives.
        EXPECT_EQ(prompts.Asked().first().File.FileName, QStringLiteral("Gemüsesuppe.rtf"));
        const QString text = readBackText(FileBytes(folder + QStringLiteral("/Suppe.rtf")));
        EXPECT_TRUE(text.contains(QStringLiteral("Gemüsesuppe")));
        EXPECT_TRUE(text.contains(QStringLiteral("Karotten")));
    }
    // The shopping list as its text lines.
    prompts.Clear();
    {
        shoppingLines();
        const auto dialog = open(TDocKind::ShoppingList);
        prompts.AnswerFile(folder + QStringLiteral("/Einkauf.txt"));
        dialog->BtnSaveClick();
        // Text files get CR LF after every line. Their success message speaks of "Die Datei",
        // where documents say "Das Dokument".
        EXPECT_EQ(FileBytes(folder + QStringLiteral("/Einkauf.txt")), "2 kg Mehl\r\n1 l Milch\r\n");
        EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei \"Einkauf.txt\" wurde erfolgreich erstellt. "
                                                "Soll die Datei jetzt geöffnet werden?"));
    }
}

TEST_F(DocumentDialogTest, ThePlanPictureIsSavedByItsExtension)
{
    const auto dialog = open(TDocKind::PlanListPicture, [this](TDocumentBuilder &builder) { planWeek(builder); });
    // The bitmap is drawn while the dialog is opened, before any save.
    ASSERT_FALSE(dialog->Builder().PlanBitmap.isNull());
    struct Case {
        const char *Name;
        int Filter;
        QByteArray Start;
    };
    // The extension decides the format, not the filter index: the JPEG names give JPEG start bytes
    // under filters 1 and 2, and ".BMP" gives "BM" under filters 1 to 3. "plan.png" also gets "BM"
    // under filter 2, so a name that is not a JPEG one falls to BMP here.
    const Case cases[] = {
        {"plan.jpg", 2, QByteArray("\xFF\xD8", 2)}, {"plan.JPEG", 1, QByteArray("\xFF\xD8", 2)},
        {"plan.BMP", 1, "BM"}, {"plan.BMP", 2, "BM"}, {"plan.BMP", 3, "BM"}, {"plan.png", 2, "BM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Filter));
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.Name);
        // Removed first so startsWith checks the file just written; plan.BMP is written three
        // times.
        QFile::remove(path);
        // The second argument is the filter index the file prompt reports as chosen.
        prompts.AnswerFile(path, c.Filter);
        dialog->BtnSaveClick();
        EXPECT_TRUE(FileBytes(path).startsWith(c.Start));
    }
}

TEST_F(DocumentDialogTest, AFailedSaveKeepsTheOldFileAndTheDialog)
{
    shoppingLines();
    for (const TDocKind kind : {TDocKind::Recipe, TDocKind::ShoppingList}) {
        SCOPED_TRACE(int(kind));
        TRecipe *recipe = soup(data);
        const auto dialog = open(kind, [&](TDocumentBuilder &builder) {
            if (kind == TDocKind::Recipe)
                builder.Recipe = recipe;
        });
        const QString path = folder + QStringLiteral("/alt.rtf");
        QFile old(path);
        // Both the open and a three-byte write must succeed, or the later check against "alt"
        // would prove nothing.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
        old.close();
        {
            // The folder is read-only only inside this block, so the save fails and the lock ends
            // before the checks.
            const ReadOnlyFolder locked(folder);
            prompts.AnswerFile(path);
            dialog->BtnSaveClick();
        }
        // The recipe's message speaks of "Das Dokument", the shopping list's of "Die Datei"; both
        // name only the file, not its folder.
        EXPECT_EQ(lastMessage(), QStringLiteral("%1 \"alt.rtf\" konnte nicht gespeichert werden.")
                                     .arg(kind == TDocKind::Recipe ? QStringLiteral("Das Dokument")
                                                                   : QStringLiteral("Die Datei")));
        EXPECT_EQ(FileBytes(path), "alt");
        // A failed save leaves the dialog open for another try.
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(DocumentDialogTest, PrintsThePreviewWithTheChosenCopies)
{
    shoppingLines();
    const auto dialog = open(TDocKind::ShoppingList);
    // Removes the PDF, sets the copies in the modal options and confirms them, then returns the
    // pages printed; 0 means nothing was printed.
    const auto print = [&](int copies) {
        QFile::remove(pdf);
        ModalTesting::whenShown<TPrintDlg>([copies](TPrintDlg &options) {
            ControlNamed<QSpinBox>(options, "seNumCopies").setValue(copies);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        dialog->BtnPrintClick();
        return pdfPages();
    };
    const int single = print(1);
    ASSERT_GE(single, 1);
    const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("2 kg Mehl")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 l Milch")));
    // The PDF's title metadata comes from the document's kind.
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Title:\\s+Einkaufsliste"))));
    // Two copies must print exactly twice the pages of one; a one-page list gives 2.
    EXPECT_EQ(print(2), 2 * single);
}

TEST_F(DocumentDialogTest, PrintingARecipeCanSetItsUsageDate)
{
    TRecipe *recipe = soup(data);
    // The fixed clock's value, a day count whose fraction is the time of day.
    const double today = Clock::now();
    const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });

    // Last used three days ago, so the print options offer the box and check it.
    recipe->SetLastUsed(today - 3);
    bool offered = false;
    ModalTesting::whenShown<TPrintDlg>([&offered](TPrintDlg &options) {
        offered = ControlNamed<QCheckBox>(options, "cbSetLastUsed").isVisible()
            && ControlNamed<QCheckBox>(options, "cbSetLastUsed").isChecked();
        ControlNamed<QPushButton>(options, "btnOK").click();
    });
    dialog->BtnPrintClick();
    EXPECT_TRUE(offered);
    // Confirming with the box checked sets the last-used day to today; only the whole day is
    // compared.
    EXPECT_EQ(DateTimeValue::dayNumber(recipe->LastUsed()), DateTimeValue::dayNumber(today));

    // Used today already: no box, and the date stays.
    recipe->SetLastUsed(std::floor(today) + 0.25);
    // Same day, a quarter of a day in. The box is hidden and the exact value must survive the
    // print.
    ModalTesting::whenShown<TPrintDlg>([&offered](TPrintDlg &options) {
        offered = ControlNamed<QCheckBox>(options, "cbSetLastUsed").isVisible();
        ControlNamed<QPushButton>(options, "btnOK").click();
    });
    dialog->BtnPrintClick();
    EXPECT_FALSE(offered);
    EXPECT_EQ(recipe->LastUsed(), std::floor(today) + 0.25);
}

TEST_F(DocumentDialogTest, CopiesRichTextPlainLinesOrThePicture)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    {
        TRecipe *recipe = soup(data);
        const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
        dialog->BtnCopyClick();
        // A recipe copies as RTF, together with plain text that still holds the ingredient.
        EXPECT_TRUE(RtfClipboard::rtf(clipboard->mimeData()).startsWith("{\\rtf1"));
        EXPECT_TRUE(clipboard->mimeData()->text().contains(QStringLiteral("Karotten")));
        EXPECT_EQ(lastMessage(), QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert."));
    }
    {
        shoppingLines();
        const auto dialog = open(TDocKind::ShoppingList);
        dialog->BtnCopyClick();
        // The shopping list copies as plain lines joined by LF, with no newline after the last
        // one, unlike the CR LF file.
        EXPECT_EQ(clipboard->text(), QStringLiteral("2 kg Mehl\n1 l Milch"));
    }
    {
        const auto dialog = open(TDocKind::PlanListPicture, [this](TDocumentBuilder &builder) { planWeek(builder); });
        dialog->BtnCopyClick();
        // The plan picture copies as an image of the bitmap's size.
        EXPECT_EQ(clipboard->image().size(), dialog->Builder().PlanBitmap.size());
    }
}

struct DocumentSendTest : DocumentDialogTest {
    QString temporaryFolder;
    // Read at construction; null means TMPDIR was unset, and TearDown then unsets it again rather
    // than setting it empty.
    QByteArray savedTmpDir = qgetenv("TMPDIR");
    // Recent recipients, read and updated only through the two stubbed slots.
    QStringList recent;

    void SetUp() override
    {
        DocumentDialogTest::SetUp();
        temporaryFolder = TestEnvironment::makeTempFolder(QStringLiteral("tmp"));
        // Temporary files the dialog makes land in this folder, so the first send test can check
        // it is empty afterwards.
        qputenv("TMPDIR", temporaryFolder.toUtf8());
        TMailSettings &mail = Settings.EMail;
        mail.Servername = QStringLiteral("127.0.0.1");
        mail.Serverport = LocalServers::mailPort(LocalServers::Mail::Plain);
        mail.Sender_Adress = QStringLiteral("koch@example.org");
        // Keeps a mail that cannot be delivered from holding a test for long.
        data.SMTPClient().connection.timeoutSeconds = 5;
        recent = {QStringLiteral("alt@example.org")};
        TestSlots().Fill(MainWindowSlots().ReadRecentEMails, [this](QStringList &list) { list = recent; });
        // Moves the address to the front, dropping an earlier copy. Starting from one old address,
        // sending to the guest and then to a new address gives new, guest, old.
        TestSlots().Fill(MainWindowSlots().AddRecentEMail, [this](QStringList &list, const QString &address) {
            list.removeAll(address);
            list.prepend(address);
            recent = list;
        });
    }
    void TearDown() override
    {
        if (savedTmpDir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmpDir);
        DocumentDialogTest::TearDown();
    }
    // Counts the JSON files in the outbox, one per mail received.
    static int sentCount()
    {
        return int(QDir(LocalServers::outbox(LocalServers::Mail::Plain))
                       .entryList({QStringLiteral("*.json")}, QDir::Files)
                       .size());
    }
    static QJsonObject lastSent()
    {
        // Reads the file named by the count, so mails are taken to be numbered from 1 in the order
        // they arrived.
        QFile file(LocalServers::outbox(LocalServers::Mail::Plain) + QStringLiteral("/%1.json").arg(sentCount()));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    QJsonObject send(TExportDocDlg &dialog, const QString &address)
    {
        const int before = sentCount();
        // Answers the address prompt with OK and the given address before the click that asks it.
        prompts.Answer(TModalResult::mrOk, address);
        dialog.BtnSendClick();
        // An empty object when no new mail arrived, so a refused or failed send reads as empty.
        return sentCount() > before ? lastSent() : QJsonObject();
    }
};

TEST_F(DocumentSendTest, TheShoppingListGoesAsTextAndThePlanWithItsRtf)
{
    shoppingLines();
    const QString recipient = QStringLiteral("gast@example.org");
    {
        const auto dialog = open(TDocKind::ShoppingList);
        const QJsonObject mail = send(*dialog, recipient);
        // The address prompt offers the recent recipients as its items.
        EXPECT_EQ(prompts.Asked().first().Caption, QStringLiteral("Einkaufsliste versenden"));
        EXPECT_EQ(prompts.Asked().first().Items, QStringList{QStringLiteral("alt@example.org")});
        // The subject carries the fixed clock's date and time.
        EXPECT_EQ(mail[QStringLiteral("subject")].toString(), QStringLiteral("Einkaufsliste 05.03.2025 10:15:30"));
        EXPECT_FALSE(mail[QStringLiteral("multipart")].toBool());
        // The shopping list goes as the plain body, its lines joined by CR LF, with no attachment.
        EXPECT_EQ(mail[QStringLiteral("text")].toString().trimmed(), QStringLiteral("2 kg Mehl\r\n1 l Milch"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Die Einkaufsliste wurde erfolgreich versandt"));
    }
    {
        const auto dialog = open(TDocKind::PlanListRtf, [this](TDocumentBuilder &builder) { planWeek(builder); });
        const QJsonObject mail = send(*dialog, QStringLiteral("neu@example.org"));
        // The plan's subject and attachment name come from the menu file name; the RTF attachment
        // holds the same bytes a save would write.
        EXPECT_EQ(mail[QStringLiteral("subject")].toString(), QStringLiteral("Speiseplan: Woche"));
        EXPECT_EQ(mail[QStringLiteral("text")].toString().trimmed(), QStringLiteral("Siehe Anhang"));
        const QJsonArray attachments = mail[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(attachments.size(), 1);
        EXPECT_EQ(attachments.first()[QStringLiteral("filename")].toString(), QStringLiteral("Woche.men.rtf"));
        EXPECT_EQ(QByteArray::fromBase64(attachments.first()[QStringLiteral("data")].toString().toLatin1()),
                  crLfLines(dialog->Builder().DocLines));
    }
    // Both sends stored their recipients, the newest first.
    EXPECT_EQ(recent, (QStringList{QStringLiteral("neu@example.org"), recipient, QStringLiteral("alt@example.org")}));
    EXPECT_EQ(Settings.EMail.Last_Recipient, QStringLiteral("neu@example.org"));
    // Nothing may be left in the temporary folder after the sends, hidden entries included.
    EXPECT_TRUE(QDir(temporaryFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(DocumentSendTest, ARecipeNameCannotAddHeadersAndARefusedAddressSendsNothing)
{
    TRecipe *recipe = soup(data);
    // A name with CR LF and a path in it.
    recipe->SetName(QStringLiteral("Suppe\r\nBcc: fremd@example.org/../x"));
    const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
    const QJsonObject mail = send(*dialog, QStringLiteral("gast@example.org"));
    // CR and LF each become a space in the subject, so "\r\n" turns into two spaces and no second
    // header line is formed.
    EXPECT_EQ(mail[QStringLiteral("subject")].toString(), QStringLiteral("Rezept: Suppe  Bcc: fremd@example.org/../x"));
    // Only the one recipient from the prompt is in the envelope.
    EXPECT_EQ(mail[QStringLiteral("rcpt_tos")].toArray().size(), 1);
    const QJsonArray attachments = mail[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 1);
    // The attachment name keeps no folder separator from the recipe name.
    EXPECT_FALSE(attachments.first()[QStringLiteral("filename")].toString().contains(QLatin1Char('/')));

    const int before = sentCount();
    // An address holding CR LF is refused: no mail reaches the outbox and the recipe's failure
    // message is shown.
    EXPECT_TRUE(send(*dialog, QStringLiteral("gast@example.org>\r\nRCPT TO:<x@example.org")).isEmpty());
    EXPECT_EQ(sentCount(), before);
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Rezept konnte nicht versandt werden."));
}

TEST_F(DocumentSendTest, ARecipeSentWithoutItsPictureNamesIt)
{
    TRecipe *recipe = soup(data);
    GiveUnreadablePicture(*recipe);
    // Turns picture export on and stores it, since the dialog reads the settings as they are
    // stored.
    ExportSettings.Data |= TRecipeViewElement::Images;
    ASSERT_TRUE(SaveExportSettings(ExportSettings));
    const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
    // The mail is still sent with its one attachment, and the error afterwards names the recipe
    // whose picture was left out.
    const QJsonObject mail = send(*dialog, QStringLiteral("gast@example.org"));
    EXPECT_EQ(mail[QStringLiteral("attachments")].toArray().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Rezept wurde versandt, aber nicht mit allen Bildern.\n\nDas Bild des "
                                            "Rezepts \"Gemüsesuppe\" konnte nicht exportiert werden, weil es nicht "
                                            "gelesen werden kann (zu groß, beschädigt oder in einem unbekannten "
                                            "Format)."));
}

TEST_F(DocumentSendTest, TheMailedRecipeHasOneIngredientALine)
{
    TRecipe *recipe = soup(data);
    // A full ingredient with amount, unit and name, next to soup's ingredient that has a name
    // only.
    TIngredient *potatoes = recipe->AddIngredient();
    potatoes->SetAmount(800);
    potatoes->SetUnit(QStringLiteral("g"));
    potatoes->SetName(QStringLiteral("Kartoffeln"));
    const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
    const QJsonObject mail = send(*dialog, QStringLiteral("gast@example.org"));
    // The mailed recipe is the plain body; split on CR LF, each element is one line.
    const QStringList lines = mail[QStringLiteral("text")].toString().split(QStringLiteral("\r\n"));
    // Amount, unit and name of each ingredient stand in their columns, one ingredient a line.
    EXPECT_TRUE(lines.contains(QStringLiteral("\t\tKarotten"))) << lines.join(u'|').toStdString();
    // A full ingredient reads amount, tab, unit, tab, name.
    EXPECT_TRUE(lines.contains(QStringLiteral("800\tg\tKartoffeln"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Gemüsesuppe")));
}

TEST_F(DocumentSendTest, AFailedSendingSaysWhyAndAStoppedOneSaysNothing)
{
    using LocalServers::Mail;
    shoppingLines();
    TRecipe *recipe = soup(data);
    // Points the client at the server of the kind. TLS is on only for the implicit TLS server, the
    // stalling server gets no user name, and the test CA is trusted only when asked.
    const auto useServer = [this](Mail kind, bool trusted, const QString &password) {
        Settings.EMail.Serverport = LocalServers::mailPort(kind);
        Settings.EMail.UseTLS = kind == Mail::ImplicitTls;
        Settings.EMail.Username = kind == Mail::Stalling ? QString() : LocalServers::mailUser;
        Settings.EMail.Password = password;
        data.SMTPClient().connection.caFile = trusted ? LocalServers::caFile() : QString();
    };
    // Each case pairs a server kind with the failure heading and the reason expected after a blank
    // line.
    const struct {
        const char *label;
        TDocKind kind;
        Mail server;
        bool trusted;
        QString failed;
        QString reason;
    } cases[] = {
        {"refused login", TDocKind::Recipe, Mail::StartTls, true,
         QStringLiteral("Das Rezept konnte nicht versandt werden."),
         QStringLiteral("Die Anmeldung am Server ist fehlgeschlagen.")},
        {"no STARTTLS", TDocKind::Recipe, Mail::PlainWithLogin, true,
         QStringLiteral("Das Rezept konnte nicht versandt werden."),
         QStringLiteral("Der Server bietet keine verschlüsselte Verbindung an.")},
        {"refused certificate", TDocKind::ShoppingList, Mail::ImplicitTls, false,
         QStringLiteral("Die Einkaufsliste konnte nicht versandt werden."),
         QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Only the STARTTLS case gets the wrong password, so its login is the one refused.
        const bool refusedLogin = c.server == Mail::StartTls;
        useServer(c.server, c.trusted, refusedLogin ? QStringLiteral("falsch") : LocalServers::mailPassword);
        const auto dialog = open(c.kind, [&](TDocumentBuilder &builder) {
            if (c.kind == TDocKind::Recipe)
                builder.Recipe = recipe;
        });
        prompts.Clear();
        EXPECT_TRUE(send(*dialog, QStringLiteral("gast@example.org")).isEmpty());
        ASSERT_FALSE(prompts.Asked().isEmpty());
        EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
        // The error begins with the failure heading, a blank line and the reason, and may go on
        // after it.
        EXPECT_TRUE(lastMessage().startsWith(c.failed + QStringLiteral("\n\n") + c.reason))
            << lastMessage().toStdString();
    }

    // Abbruch in the progress box: nothing to report.
    useServer(Mail::Stalling, true, QString());
    // The stalling server keeps the send waiting, so the progress box can be cancelled.
    const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
    prompts.Clear();
    // Cancels the progress box, index 0 as the argument.
    prompts.CancelProgressAt(0);
    EXPECT_TRUE(send(*dialog, QStringLiteral("gast@example.org")).isEmpty());
    // A cancelled send may record other prompts, but no message prompt.
    for (const TPromptRecord &record : prompts.Asked())
        EXPECT_NE(record.What, TPromptKind::Message) << record.Text.toStdString();
}

TEST_F(DocumentDialogTest, TheSlotsOpenTheDialogForTheirCallers)
{
    // Registration lasts for the scope object's life.
    const TWindowSlotScope registered = RegisterDocumentWindows(WindowSlots());
    TRecipe *recipe = soup(data);
    QTextDocument document;
    TPicturesLeftOut leftOut;
    QString caption;
    ModalTesting::whenShown<TExportDocDlg>([&caption](TExportDocDlg &dialog) {
        caption = dialog.windowTitle();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // The slot opens the print kind, whose title is "Rezept drucken"; OK fills the given document
    // and the slot returns true.
    ASSERT_TRUE(DocumentSlots().ExportRecipeDocument(recipe, document, leftOut, nullptr));
    EXPECT_EQ(caption, QStringLiteral("Rezept drucken"));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Karotten")));

    ModalTesting::whenShown<TExportDocDlg>(
        [](TExportDocDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    // Cancelling makes the slot return false.
    EXPECT_FALSE(DocumentSlots().ExportRecipeDocument(recipe, document, leftOut, nullptr));

    ModalTesting::whenShown<TExportDocDlg>([&caption](TExportDocDlg &dialog) {
        caption = dialog.windowTitle();
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    // The unit table dialog is shown and left with its close button.
    DocumentSlots().ShowUnitTableDocument(nullptr);
    EXPECT_EQ(caption, QStringLiteral("Einheitentabelle exportieren"));
    // Registration has also filled the other document slots.
    EXPECT_TRUE(DocumentSlots().AskPrint && DocumentSlots().ShowRecipeDocument
                && DocumentSlots().ShowTipsDocument);
}

TEST_F(DocumentDialogTest, ClosingStoresTheExportSettingsAndLeavesThePrintSettings)
{
    // Stored first, so the file already holds this margin before the dialog opens.
    PrintSettings.LeftMargin = 120;
    ASSERT_TRUE(SavePrintSettings(PrintSettings));
    {
        const auto dialog = open(TDocKind::UnitTable);
        ControlNamed<QSpinBox>(*dialog, "seFontSize").setValue(14);
        // Closing stores the export settings, here the changed font size.
        ControlNamed<QPushButton>(*dialog, "btnClose").click();
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    // The default 0 makes a missing key fail the check.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ExportSettings"), QStringLiteral("FontSize"), 0), 14);
    // The margin stored before is still in the file after closing.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("PrintSettings"), QStringLiteral("LeftMargin"), 0), 120);
}

TEST_F(DocumentDialogTest, ThePictureButtonsWalkTheRecipesPictures)
{
    TRecipe *recipe = soup(data);
    for (const QColor colour : {Qt::red, Qt::green, Qt::blue}) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(colour);
        recipe->AddPicture(picture);
    }
    const auto dialog = open(TDocKind::Recipe, [recipe](TDocumentBuilder &builder) { builder.Recipe = recipe; });
    // The first picture added is the main one.
    const int main = recipe->MainImageIndex();
    ASSERT_EQ(main, 0);
    // Enabled states of the main, back and forward buttons, in that order.
    const auto states = [&] {
        return std::vector<bool>{ControlNamed<QToolButton>(*dialog, "sbMainImage").isEnabled(),
                                 ControlNamed<QToolButton>(*dialog, "sbPrevImage").isEnabled(),
                                 ControlNamed<QToolButton>(*dialog, "sbNextImage").isEnabled()};
    };
    // At the main picture, main and back are disabled and only forward works.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    ControlNamed<QToolButton>(*dialog, "sbNextImage").click();
    // One step forward: index 1, with all three buttons enabled.
    EXPECT_EQ(dialog->Builder().ImageIndex, 1);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true}));
    ControlNamed<QToolButton>(*dialog, "sbNextImage").click();
    // At the last of the three pictures, forward is disabled.
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false}));
    // Main jumps back to index 0.
    ControlNamed<QToolButton>(*dialog, "sbMainImage").click();
    EXPECT_EQ(dialog->Builder().ImageIndex, 0);

    // Up shows every picture and hides the stepping buttons.
    ControlNamed<QToolButton>(*dialog, "sbShowMainImage").click();
    // The global is put back by the fixture's TearDown.
    EXPECT_TRUE(ExportSettings.ShowAllImages);
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbNextImage").isVisible());

    // A second recipe with no picture at all.
    const auto bare = open(TDocKind::Recipe, [this](TDocumentBuilder &builder) { builder.Recipe = soup(data); });
    ASSERT_TRUE(ControlNamed<QToolButton>(*bare, "sbPrevImage").isVisible());
    // Its stepping buttons are visible but neither can be used.
    EXPECT_FALSE(ControlNamed<QToolButton>(*bare, "sbPrevImage").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*bare, "sbNextImage").isEnabled());
}

// A slip in the font size, which the preview follows as it is typed, stops
// every button that saves, prints, copies or confirms the document: the size
// takes the slip back as the click leaves it, the user is told once, and no
// file or print dialog opens, nothing is written.
TEST_F(DocumentDialogTest, ASlipInTheFontSizeStopsEveryOutput)
{
    // Each pair is a kind with the button that outputs it, covering save, print, copy and OK.
    const struct {
        TDocKind Kind;
        const char *Button;
    } cases[] = {
        {TDocKind::Recipe, "btnSave"},      {TDocKind::Recipe, "btnPrint"},   {TDocKind::Recipe, "btnCopy"},
        {TDocKind::RecipePrint, "btnOK"},   {TDocKind::WeekRtf, "btnSave"},   {TDocKind::WeekHtml, "btnOK"},
        {TDocKind::ShoppingList, "btnPrint"},
    };
    shoppingLines();
    TRecipe *recipe = soup(data);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Kind)) + " " + c.Button);
        // Week kinds need the plan; every other kind gets the soup recipe.
        const auto dialog = open(c.Kind, [&](TDocumentBuilder &builder) {
            if (c.Kind == TDocKind::WeekRtf || c.Kind == TDocKind::WeekHtml)
                planWeek(builder);
            else
                builder.Recipe = recipe;
        });
        // The dialog must be the active window for the typed text and the click to act as a user's
        // would.
        ShowActive(*dialog);
        auto &size = ControlNamed<TRangeSpinBox>(*dialog, "seFontSize");
        // The size before the slip, which must come back.
        const int held = size.value();
        // Types "2-3" into the size and clicks the case's button; the refusal argument describes
        // the message expected.
        ExpectTypedNumberRefused(prompts, *dialog, size, QStringLiteral("2-3"),
                                 NumberRefusal(std::nan(""), NumberRange::FontSize, true),
                                 ControlNamed<QPushButton>(*dialog, c.Button));
        EXPECT_EQ(size.value(), held);
        EXPECT_FALSE(QFileInfo::exists(pdf));
        // No file name in the folder contains ".rtf".
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).filter(QStringLiteral(".rtf")).isEmpty());
    }
}
