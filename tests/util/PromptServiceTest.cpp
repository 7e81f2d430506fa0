/*
 * Checks the prompt layer. TScriptedPromptService replays queued answers in order, records each
 * prompt it gets and gives a cautious default when none is queued. TScopedPromptService makes a
 * service the one PromptService() returns until its scope ends. The file also covers converting
 * file filter strings and the rules for which link targets may be opened, with the recording used
 * to check the kind, caption, buttons and text of each prompt and the links that were opened.
 */
#include "TestEnvironment.h"

#include "util/DialogRoutines.h"
#include "util/PromptService.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

TEST(PromptService, ScriptedServiceAnswersInOrderAndRecords)
{
    TScriptedPromptService prompts;
    // Until scope ends, PromptService() returns prompts, so the calls below reach the script.
    const TScopedPromptService scope(prompts);
    // Answers are used in the order queued: the first prompt gets mrNo, the second mrOk with the
    // text "Neu".
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Neu"));

    EXPECT_EQ(PromptService().Ask(QStringLiteral("Speichern?")), TModalResult::mrNo);
    QString value = QStringLiteral("Alt");
    EXPECT_EQ(PromptService().InputText(QStringLiteral("Name"), QStringLiteral("Name:"), value, true),
              TModalResult::mrOk);
    EXPECT_EQ(value, QStringLiteral("Neu"));

    // Ask is recorded as a Question with caption "Rückfrage" and Yes/No buttons. InputText records
    // the value shown before the answer and its password flag.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Question);
    EXPECT_EQ(prompts.Asked()[0].Caption, QStringLiteral("Rückfrage"));
    EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::Yes | TMsgButton::No);
    EXPECT_EQ(prompts.Asked()[1].What, TPromptKind::InputText);
    EXPECT_EQ(prompts.Asked()[1].Value, QStringLiteral("Alt"));
    EXPECT_TRUE(prompts.Asked()[1].Password);
    EXPECT_EQ(prompts.Unanswered(), 0);
}

TEST(PromptService, UnscriptedPromptsGetTheCautiousAnswer)
{
    struct Case {
        TMsgButtons buttons;
        TModalResult expected;
    };
    // Without a queued answer the service picks Cancel when offered, otherwise No, otherwise OK.
    const Case cases[] = {
        {TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel, TModalResult::mrCancel},
        {TMsgButton::Yes | TMsgButton::No, TModalResult::mrNo},
        {TMsgButton::OK, TModalResult::mrOk},
    };
    TScriptedPromptService prompts;
    for (const Case &c : cases)
        EXPECT_EQ(prompts.Message(TMsgKind::Question, QStringLiteral("?"), c.buttons), c.expected);
    // An unanswered save dialog returns false and leaves the file name as it was. The three
    // messages and this dialog make the four prompts counted below.
    TFileDialogRequest request;
    request.FileName = QStringLiteral("/tmp/a.rez");
    EXPECT_FALSE(prompts.SaveFileDialog(request));
    EXPECT_EQ(request.FileName, QStringLiteral("/tmp/a.rez"));
    EXPECT_EQ(prompts.Unanswered(), 4);
}

TEST(PromptService, FileDialogsTakeTheScriptedPath)
{
    TScriptedPromptService prompts;
    // The filter index queued with a path is written back into the request, and an empty path acts
    // as a cancelled dialog.
    prompts.AnswerFile(QStringLiteral("/daten/Familie.rez"), 2);
    prompts.AnswerFile(QString());
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezeptdatei öffnen");
    EXPECT_TRUE(prompts.OpenFileDialog(request));
    EXPECT_EQ(request.FileName, QStringLiteral("/daten/Familie.rez"));
    EXPECT_EQ(request.FilterIndex, 2);
    QString folder = QStringLiteral("/start");
    // The empty scripted path makes SelectFolder fail and keep the start folder.
    EXPECT_FALSE(prompts.SelectFolder(QStringLiteral("Ordner"), folder));
    EXPECT_EQ(folder, QStringLiteral("/start"));
    // The dialog title is recorded as the prompt's text.
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Rezeptdatei öffnen"));
}

TEST(PromptService, FilterPairsBecomeQtNameFilters)
{
    // Each pair is a description and a pattern. The bracketed part is rebuilt from the pattern,
    // with ; turned into a blank and *.* into *, and a description with no pattern after it is
    // dropped.
    EXPECT_EQ(FileDialogNameFilters(QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*")),
              (QStringList{QStringLiteral("Rezeptdateien (*.rez)"), QStringLiteral("Alle Dateien (*)")}));
    EXPECT_EQ(FileDialogNameFilters(QStringLiteral("JPEG-Dateien (*.jpg;jpeg)|*.jpg;*.jpeg|Rest")),
              (QStringList{QStringLiteral("JPEG-Dateien (*.jpg *.jpeg)")}));
    EXPECT_TRUE(FileDialogNameFilters(QString()).isEmpty());
}

TEST(PromptService, LinksOpenOnlyWebMailAndPlainFiles)
{
    // Three empty files: a document, a script and a launcher file. Only the script gets the owner
    // execute bit.
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("links"));
    const QString document = folder + QStringLiteral("/Rezept.rtf");
    const QString program = folder + QStringLiteral("/start.sh");
    const QString launcher = folder + QStringLiteral("/start.desktop");
    for (const QString &path : {document, program, launcher}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Harmless names that resolve to a launcher and to a document.
    const QString launcherLink = folder + QStringLiteral("/Rezept.pdf");
    const QString documentLink = folder + QStringLiteral("/Verweis.pdf");
    // Symbolic links are judged by the file they point to, not by their own .pdf name.
    ASSERT_TRUE(QFile::link(launcher, launcherLink));
    ASSERT_TRUE(QFile::link(document, documentLink));

    struct Case {
        QString target;
        bool allowed;
    };
    // Web links need a host and mail links an address. Local paths and file URLs without a host
    // must be existing files, checked after following links, that are neither executable nor a
    // launcher. Other schemes, folders, missing files and empty text are refused.
    const Case cases[] = {
        {QStringLiteral("https://www.example.org/rezept?id=1"), true},
        {QStringLiteral(" http://example.org "), true},
        {QStringLiteral("mailto:koch@example.org"), true},
        {document, true},
        {QUrl::fromLocalFile(document).toString(), true},
        {program, false},
        {launcher, false},
        {launcherLink, false},
        {documentLink, true},
        {folder, false},
        {folder + QStringLiteral("/fehlt.rtf"), false},
        {QStringLiteral("http://"), false},
        {QStringLiteral("mailto:"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("ftp://example.org/x"), false},
        {QStringLiteral("smb://server/share"), false},
        {QStringLiteral("file://fremd/etc/passwd"), false},
        {QString(), false},
    };
    TScriptedPromptService prompts;
    for (const Case &c : cases) {
        // LinkTargetAllowed and OpenLink must agree on every case.
        EXPECT_EQ(LinkTargetAllowed(c.target), c.allowed) << c.target.toStdString();
        EXPECT_EQ(prompts.OpenLink(c.target), c.allowed) << c.target.toStdString();
    }
    // Six targets are allowed: the two web links, the mail link, the document, its file URL and
    // documentLink.
    EXPECT_EQ(prompts.OpenedLinks().size(), 6);
    // canonicalFilePath resolves the link and any link in the folder path, so the comparison holds
    // even where the temp folder itself lies behind a link.
    EXPECT_EQ(prompts.OpenedLinks().last(), QUrl::fromLocalFile(QFileInfo(document).canonicalFilePath()).toString())
        << "the link's target is opened";
    // Each refusal told the user why.
    int errors = 0;
    for (const TPromptRecord &record : prompts.Asked())
        errors += record.Kind == TMsgKind::Error ? 1 : 0;
    // Each of the twelve refused cases adds one error message.
    EXPECT_EQ(errors, 12);
    // The empty target is the last refused case, so its refusal text is the last prompt.
    EXPECT_EQ(prompts.Asked().last().Text, RefusedLinkText(QString()));
    EXPECT_TRUE(RefusedLinkText(QStringLiteral("smb://x")).startsWith(QStringLiteral("Der Verweis \"smb://x\"")));
}

TEST(PromptService, RegistrationRestoresThePreviousService)
{
    // The service in place before any scope, which must be back at the end.
    TPromptService *builtIn = &PromptService();
    {
        TScriptedPromptService outer;
        const TScopedPromptService outerScope(outer);
        {
            TScriptedPromptService inner;
            const TScopedPromptService innerScope(inner);
            EXPECT_EQ(&PromptService(), &inner);
        }
        // Leaving the inner scope restores outer, not the built-in service, so registrations nest
        // like a stack.
        EXPECT_EQ(&PromptService(), &outer);
    }
    EXPECT_EQ(&PromptService(), builtIn);
}

TEST(PromptService, LocalFilesThatAreNoDocumentsOpenOnlyAfterAskingWithTheirPath)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("link-files"));
    // Extensions compare without case, so Seite.HTML counts. The jar, exe, msi and deb files and a
    // name without an extension are no documents.
    const struct {
        const char *name;
        bool document;
    } cases[] = {
        {"Rezept.pdf", true}, {"Seite.HTML", true}, {"Foto.jpeg", true}, {"Liste.odt", true},
        {"Notiz.txt", true},  {"spiel.jar", false}, {"setup.exe", false}, {"setup.msi", false},
        {"paket.deb", false}, {"ohne-endung", false},
    };
    for (const auto &c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_EQ(IsDocumentFile(path), c.document);
        // Each file is tried with both answers: documents open either way, other files only after
        // Yes.
        for (const TModalResult answer : {TModalResult::mrNo, TModalResult::mrYes}) {
            TScriptedPromptService prompts;
            prompts.Answer(answer);
            const bool opened = prompts.OpenLink(path);
            EXPECT_EQ(opened, c.document || answer == TModalResult::mrYes);
            const QStringList expected = opened ? QStringList{QUrl::fromLocalFile(path).toString()} : QStringList();
            EXPECT_EQ(prompts.OpenedLinks(), expected);
            if (c.document)
                continue;
            // A file that is no document gets exactly one Question, and its text names the path in
            // quotes.
            ASSERT_EQ(prompts.Asked().size(), 1);
            EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Question);
            EXPECT_TRUE(prompts.Asked().first().Text.contains(QStringLiteral("\"%1\"").arg(path)));
        }
    }
}

TEST(PromptService, AFileNoProgramOpensIsNamedInAMessage)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("link-unopened")) + QStringLiteral("/Plan.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TScriptedPromptService prompts;
    // Makes the scripted service act as if no program is set for the file type.
    prompts.SetLinksOpen(false);
    EXPECT_FALSE(prompts.OpenLink(path));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Für diese Art von Datei ist kein "
                             "Programm eingestellt.")
                  .arg(path));
}

TEST(PromptService, MailLinksKeepOnlyAddressSubjectTextAndCopies)
{
    // Only the address and the subject, body, cc and to fields survive, with field names matched
    // without case. attach, attachment, bcc and a percent-escaped field name are dropped.
    const struct {
        const char *link;
        const char *opened;
    } cases[] = {
        {"mailto:koch@example.org", "mailto:koch@example.org"},
        {"mailto:koch@example.org?subject=Suppe%20heute&body=Hallo&cc=b@example.org&to=c@example.org",
         "mailto:koch@example.org?subject=Suppe%20heute&body=Hallo&cc=b@example.org&to=c@example.org"},
        {"mailto:koch@example.org?attach=/home/koch/.ssh/id_rsa&Subject=Suppe&attachment=x&bcc=d@example.org",
         "mailto:koch@example.org?Subject=Suppe"},
        {"mailto:koch@example.org?%61ttach=/etc/passwd", "mailto:koch@example.org"},
    };
    for (const auto &c : cases) {
        TScriptedPromptService prompts;
        EXPECT_TRUE(prompts.OpenLink(QString::fromLatin1(c.link)));
        // The expected link also passes through QUrl, so the comparison does not depend on how
        // QUrl encodes the query.
        EXPECT_EQ(prompts.OpenedLinks(), QStringList{QUrl(QString::fromLatin1(c.opened)).toString()}) << c.link;
    }
}
