/*
 * Drives the tips-and-tricks window and its name dialog through their public methods and checks
 * loading, saving, editing, searching, renaming, sorting, dropping, closing and the limits on
 * large tips and pictures. Each window test builds the TipsWindowTest fixture: SetUp resets the
 * settings, makes a temporary folder and pins the clock to TipMorning, then open() creates the
 * window with a scripted name dialog. Answers for message boxes, text prompts and file pickers are
 * queued on prompts before the call that asks, and prompts.Asked() is read afterwards to see what
 * was asked. TearDown destroys the window before it empties the shared slots and restores the
 * clock.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "TestSlots.h"
#include "TextPictures.h"
#include "TipsPictures.h"

#include "app/TippNameDlg.h"
#include "app/TippsTricksDlg.h"
#include "controls/HelpRouter.h"
#include "app/TipsTreeModel.h"
#include "app/TipsTreeView.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/RichTextMeasure.h"
#include "store/Data.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowSlots.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The fixed time the clock returns in every test, so a tip that is created or renamed gets a known
// date and identifier that tests compare against DateTimeValue::fromDateTime(TipMorning).
const QDateTime TipMorning(QDate(2025, 3, 5), QTime(10, 0));

// Members are built in declaration order and destroyed in reverse, so the guard outlives
// everything else and promptScope can refer to prompts, which is declared just above it.
struct TipsWindowTest : ::testing::Test {
    SettingsGuard guard;
    // Queued answers and the record of every prompt shown; tests fill it before a call and read
    // Asked() after it.
    TScriptedPromptService prompts;
    // Routes the window's prompts to the scripted service for as long as the fixture lives.
    TScopedPromptService promptScope{prompts};
    TData data;
    // Held by pointer so a test can reset it and open a fresh window on the same file.
    std::unique_ptr<TTippsTricksDlg> window;
    QString folder;
    // What the name dialog answers: group and name, or a cancel when empty.
    QStringList nameAnswers;
    // One entry per time the name dialog was asked for, cancelled calls included, so a test can
    // tell whether the dialog opened at all.
    QStringList nameCaptions;

    void SetUp() override
    {
        // Starts from default settings and deletes the user settings file, so no remembered file,
        // history, sort order or last selected tip carries over from an earlier test.
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        // The user data folder must exist for the window to write its settings when it closes.
        QDir().mkpath(UserDataFolder());
        folder = TestEnvironment::makeTempFolder(QStringLiteral("tips"));
        Clock::setTimeSource([] { return TipMorning; });
    }
    // The window goes first, so it is already gone when the shared slots are emptied and the clock
    // goes back to real time.
    void TearDown() override
    {
        window.reset();
        TestSlots().Empty();
        Clock::setTimeSource({});
    }
    // Gives each test its own writable copy of the fixture. QFile::copy does not overwrite an
    // existing target, hence the remove first, and the owner permissions let the test save over
    // the copy even if the source is read-only.
    QString copyFixture()
    {
        const QString path = folder + QStringLiteral("/Tipps.tip");
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(TestEnvironment::dataFile(QStringLiteral("tips/Tipps.tip")), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // The remembered file name has to be set before construction because the window opens it while
    // it is being built; an empty name gives an empty, unnamed collection.
    void open(const QString &file = QString())
    {
        Settings.TippsTricks_FileName = file;
        window = std::make_unique<TTippsTricksDlg>(data, nullptr);
        // Each accepted call takes two entries, group then name; for example {"Küche", "Erster",
        // "Küche", "Zweiter"} answers two NewTip calls. An empty list returns false, which the
        // window treats as a cancel, and the caption is recorded either way.
        window->SetNameDialog([this](const QString &caption, const QStringList &, QString &group, QString &name) {
            nameCaptions << caption;
            if (nameAnswers.isEmpty())
                return false;
            group = nameAnswers.takeFirst();
            name = nameAnswers.takeFirst();
            return true;
        });
        window->show();
    }
    [[nodiscard]] TTipsTreeModel &model() const { return window->Model(); }
    // Looks a tip up by its identifier, the number tests pass as a double such as 45000.5.
    [[nodiscard]] QModelIndex tip(double id) const { return model().FindTip(id); }
    // Switching rows this way is how tests move between tips; it replaces the selection with the
    // whole row, and the window then stores the body it was showing and loads the one for the new
    // row.
    void focus(const QModelIndex &index) const
    {
        ControlNamed<TTipsTreeView>(*window, "vtTipps")
            .selectionModel()
            ->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    [[nodiscard]] QString editorText() const { return ControlNamed<QTextEdit>(*window, "reText").toPlainText(); }
    // Flattens the tree in shown order, taking each node's name from Texts[1] and indenting
    // children by two spaces, so a kitchen group reads as "Küche" followed by "  Zwiebeln".
    [[nodiscard]] QStringList rowTexts() const
    {
        QStringList texts;
        for (const QModelIndex &node : model().Nodes())
            texts << QString(node.parent().isValid() ? "  " : "") + NodeDataOf(node)->Texts[1];
        return texts;
    }
    [[nodiscard]] bool enabled(TTipsAction action) const { return window->Action(action)->isEnabled(); }
};

}

// Without the help pages the menu bar holds no empty "Hilfe".
TEST_F(TipsWindowTest, NoHelpMenuWithoutTheHelpPages)
{
    // The test environment ships no help pages; the assert stops the test rather than let it pass
    // for the wrong reason if they ever become available.
    ASSERT_FALSE(HelpAvailable());
    open(copyFixture());
    // A title is only collected for a menu that is shown, so an empty, hidden help menu would not
    // appear here either.
    const QStringList titles = MenuClicks::ShownTitles(*window->findChild<QMenuBar *>());
    EXPECT_FALSE(titles.isEmpty());
    EXPECT_FALSE(titles.contains(QStringLiteral("Hilfe"))) << titles.join(QLatin1Char(' ')).toStdString();
}

TEST_F(TipsWindowTest, OpensTheRememberedFileWithGroupsTipsAndCaption)
{
    const QString file = copyFixture();
    open(file);
    // With Fatal reporting, any inconsistency the model shows while loading or during this test
    // aborts at once.
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Sorted by date ascending: groups first in file order, then the tip without group.
    EXPECT_EQ(rowTexts(), (QStringList{"Küche", "  Zwiebeln", "  Brot aufbacken", "Garten", "  Kräuter trocknen",
                                       "Messer schärfen"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tipps und Tricks - Tipps.tip"));
    // Six rows but four tips: the two group rows do not count.
    EXPECT_EQ(ControlNamed<QLabel>(*window, "statusPanel0").text(), QStringLiteral("4 Tipps"));
    EXPECT_EQ(window->RecentFiles(), QStringList{file});
    // A freshly opened file is unchanged, so saving stays disabled.
    EXPECT_FALSE(enabled(TTipsAction::MItemDateiSpeichern));
    const QModelIndex zwiebeln = tip(45000.5);
    // Column 1 holds the date, shown as day.month.year.
    EXPECT_EQ(model().data(zwiebeln.siblingAtColumn(1)).toString(), QStringLiteral("15.03.2023"));
    EXPECT_TRUE(model().data(zwiebeln, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model().data(model().GroupIndex(QStringLiteral("Küche")), Qt::FontRole).value<QFont>().bold());
}

// Writes the last selected tip straight into the settings file, so the window has to read it at
// construction and select that tip on its own.
TEST_F(TipsWindowTest, LastSelectedTipIsShownAndTheEditorIsReadOnlyOnGroups)
{
    TIniList ini;
    ini.WriteFloat(QStringLiteral("TippsTricksDlg"), QStringLiteral("LastSelectedTipp"), 45200.5);
    ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    open(copyFixture());
    EXPECT_EQ(NodeDataOf(ControlNamed<TTipsTreeView>(*window, "vtTipps").currentIndex())->ID, 45200.5);
    EXPECT_EQ(editorText(), QStringLiteral("Kräuter kopfüber an einem luftigen Ort aufhängen."));
    EXPECT_FALSE(ControlNamed<QTextEdit>(*window, "reText").isReadOnly());
    // A group row has no body: the editor is emptied and made read-only so nothing can be typed
    // into a group.
    focus(model().GroupIndex(QStringLiteral("Garten")));
    EXPECT_TRUE(editorText().isEmpty());
    EXPECT_TRUE(ControlNamed<QTextEdit>(*window, "reText").isReadOnly());
}

TEST_F(TipsWindowTest, MovingBetweenTipsStoresBodiesAndLeavesTheClipboardAlone)
{
    // The clipboard is loaded with text and a red picture first, so any use of the clipboard to
    // move bodies between tips would show up as changed content at the end. setMimeData takes
    // ownership of mime.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("Meins"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto *mime = new QMimeData;
    mime->setText(QStringLiteral("Meins"));
    mime->setImageData(picture);
    clipboard->setMimeData(mime);

    open(copyFixture());
    focus(tip(45000.5));
    EXPECT_EQ(editorText(), QStringLiteral("Zwiebeln nicht in der Küche schneiden, sondern kalt abspülen."));
    QTextCursor cursor = ControlNamed<QTextEdit>(*window, "reText").textCursor();
    // Typing at the end of the body marks the collection changed and adds " *" to the title.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" Neu."));
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));
    // Leaving the tip stores the edited body and shows the next one; coming back must show the
    // edit, not the text from the file.
    focus(tip(45100.25));
    EXPECT_EQ(editorText(), QStringLiteral("Altes Brot kurz befeuchten und bei 180 Grad aufbacken."));
    focus(tip(45000.5));
    EXPECT_TRUE(editorText().endsWith(QStringLiteral("abspülen. Neu.")));

    EXPECT_EQ(clipboard->text(), QStringLiteral("Meins"));
    EXPECT_EQ(clipboard->image().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(TipsWindowTest, FailedLoadKeepsTheShownCollectionAndItsName)
{
    const QString file = copyFixture();
    open(file);
    const QString foreign = folder + QStringLiteral("/fremd.tip");
    QFile bad(foreign);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // A short header followed by two zero bytes, which the reader rejects as a file of the wrong
    // kind.
    bad.write(QByteArray("TippsTrickX4.9.1     ") + QByteArray(2, '\0'));
    bad.close();
    EXPECT_EQ(window->LoadFromFile(foreign), TFileResult::WrongKind);

    // The same file is then chosen through the open dialog, to check the dialog's title and its
    // filter, written as description|pattern pairs, and that the failure leaves the shown
    // collection, its name and the recent files as they were.
    prompts.AnswerFile(foreign);
    window->OpenCollection();
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().first().File.Title, QStringLiteral("Tipps und Tricks laden"));
    EXPECT_EQ(prompts.Asked().first().File.Filter,
              QStringLiteral("Tipps und Tricks (*.tip)|*.tip|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(foreign));
    EXPECT_EQ(model().TipCount(), 4);
    EXPECT_EQ(window->FileName(), file);
    EXPECT_EQ(window->RecentFiles(), QStringList{file});
}

// A tip's text is measured before it is read in: one of 666,667 paragraphs
// (3 MB of RTF, which Qt would take minutes and gigabytes to lay out) fails
// the open with the file's name, and the open collection stays as it was.
TEST_F(TipsWindowTest, ATipTooLargeToLayOutFailsTheOpenAndKeepsTheOpenCollection)
{
    const QString file = copyFixture();
    open(file);
    // The paragraphs sit between the #ID marker and #ENDOFTIPP, so they all belong to the single
    // tip whose identifier is 1.
    QByteArray rtf = "{\\rtf1\\ansi #ID:1\\par ";
    rtf += QByteArray("\\par ").repeated(666667);
    rtf += "#ENDOFTIPP\\par}";
    const QString large = folder + QStringLiteral("/Riesig.tip");
    // The last number of the record, 1.0, matches the #ID:1 marker in the text.
    ASSERT_TRUE(TestEnvironment::writeFile(large, TipsFileBytes({{QString(), QStringLiteral("Lang"), 45000.0, 1.0}}, rtf)));
    prompts.AnswerFile(large);
    window->OpenCollection();
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".\n\nDie Datei wird nicht geöffnet, weil der Text "
                             "zu umfangreich ist (seine Absätze, Formate und Listen bräuchten mehr Arbeitsspeicher "
                             "als das Achtfache des Textes und 64 MB).")
                  .arg(large));
    EXPECT_EQ(model().TipCount(), 4);
    EXPECT_EQ(window->FileName(), file);
    EXPECT_EQ(window->RecentFiles(), QStringList{file});
}

// Only the tip shown is laid out, so a file is measured tip by tip, and a
// paste is measured as the tip it makes: two tips given 70,000 lines each by
// paste, saved and opened again, open whole, where the file measured as one
// text was refused after ordinary use. A paste that would make one tip too
// large is refused as it is pasted, so no save writes a tip that the next
// opening refuses.
TEST_F(TipsWindowTest, TipsOfManyPastedLinesOpenAgain)
{
    // Starts with an empty, unnamed collection so the first save has to ask for a file.
    open();
    QString lines;
    // 70,000 lines of roughly 30 characters each, so one paste is about 2 MB of text.
    for (int i = 0; i < 70000; ++i)
        lines += QStringLiteral("Zeile %1 eines langen Tipps\n").arg(i);
    const auto editor = [this]() -> QTextEdit & { return ControlNamed<QTextEdit>(*window, "reText"); };
    const auto pasteLines = [&] {
        QGuiApplication::clipboard()->setText(lines);
        editor().paste();
    };
    // Two pairs of group and name, one for each NewTip call below.
    nameAnswers = QStringList{QStringLiteral("Küche"), QStringLiteral("Erster"), QStringLiteral("Küche"),
                              QStringLiteral("Zweiter")};
    window->NewTip();
    pasteLines();
    // The first paste fits and is taken without a prompt.
    ASSERT_TRUE(prompts.Asked().isEmpty());
    // A second paste into the same tip would double it to 140,000 lines, so it is refused with a
    // message and the tip keeps its 70,000 lines plus the empty block after the last line break,
    // 70,001 blocks.
    pasteLines();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason()));
    EXPECT_EQ(editor().document()->blockCount(), 70001);
    window->NewTip();
    pasteLines();
    const QString file = folder + QStringLiteral("/Lang.tip");
    prompts.AnswerFile(file);
    ASSERT_TRUE(window->SaveCollectionAs());
    // The refusal and the file picker are the only prompts, so the save itself reported nothing.
    ASSERT_EQ(prompts.Asked().size(), 2);

    window.reset();
    open(file);
    QString error;
    // open() has already read the file; loading it again here returns the result code and any
    // error text, so a refusal is reported with its reason.
    ASSERT_EQ(window->LoadFromFile(file, &error), TFileResult::Success) << error.toStdString();
    ASSERT_EQ(model().TipCount(), 2);
    for (const QModelIndex &shown : model().TipNodes()) {
        focus(shown);
        // Without the empty line the last line break left, as a body is stored.
        EXPECT_EQ(editor().document()->blockCount(), 70000);
        EXPECT_EQ(editor().document()->lastBlock().text(), QStringLiteral("Zeile 69999 eines langen Tipps"));
    }
}

// Tips each pasted up to what a paste takes, of lines of one letter (the
// most paragraphs for the fewest bytes), make a file the next opening opens
// whole.
TEST_F(TipsWindowTest, ManyTipsPastedToTheirBoundOpenAgainWhole)
{
    // Five tips of 60,000 single-letter lines each, every one reaching what one paste allows
    // without a prompt.
    open();
    const auto editor = [this]() -> QTextEdit & { return ControlNamed<QTextEdit>(*window, "reText"); };
    for (int i = 0; i < 5; ++i) {
        nameAnswers << QStringLiteral("Küche") << QStringLiteral("Zeilen %1").arg(i);
        window->NewTip();
        QGuiApplication::clipboard()->setText(QStringLiteral("x\n").repeated(60000));
        editor().paste();
        ASSERT_TRUE(prompts.Asked().isEmpty());
    }
    const QString file = folder + QStringLiteral("/Zeilen.tip");
    prompts.AnswerFile(file);
    ASSERT_TRUE(window->SaveCollectionAs());
    // Only the file picker may be asked during the save; a message would mean a tip was reported
    // as too large to open again.
    for (const TPromptRecord &asked : prompts.Asked())
        EXPECT_NE(asked.What, TPromptKind::Message) << asked.Text.toStdString();

    window.reset();
    // Opening empty and then loading gives the result code of the load.
    open();
    QString error;
    ASSERT_EQ(window->LoadFromFile(file, &error), TFileResult::Success) << error.toStdString();
    ASSERT_EQ(model().TipCount(), 5);
    focus(model().TipNodes().back());
    EXPECT_FALSE(editor().isReadOnly());
    EXPECT_EQ(editor().document()->blockCount(), 60000);
}

// A tip grown by a key past what an opening shows (a deleted space makes
// one word of 120,001 letters) is told at its save, which writes it; the
// file opens again with that tip saying so and the others shown, and a save
// after that keeps the tip as it was.
TEST_F(TipsWindowTest, ATipGrownByAKeyIsToldAtItsSaveAndTheFileOpensAgain)
{
    const QString file = folder + QStringLiteral("/Gewachsen.tip");
    // copyFixture returns the path of its own copy, which is copied once more under a new name
    // that is saved over later.
    ASSERT_TRUE(QFile::copy(copyFixture(), file));
    open(file);
    const int tips = model().TipCount();
    nameAnswers = QStringList{QStringLiteral("Küche"), QStringLiteral("Gewachsen")};
    window->NewTip();
    auto &editor = ControlNamed<QTextEdit>(*window, "reText");
    // Two 60,000-letter words separated by one space, which each fit when pasted.
    QGuiApplication::clipboard()->setText(QString(60000, u'a') + u' ' + QString(60000, u'b'));
    editor.paste();
    ASSERT_TRUE(prompts.Asked().isEmpty());
    QTextCursor cursor = editor.textCursor();
    // Position 60000 lies right before the space, so Delete removes it and joins both words into
    // one word of 120,000 letters.
    cursor.setPosition(60000);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Delete);
    ASSERT_EQ(editor.toPlainText(), QString(60000, u'a') + QString(60000, u'b'));
    // The file name is already known, so the save asks for no file; its only prompt is the warning
    // about the grown tip, which is still written.
    ASSERT_TRUE(window->SaveCollection());
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Warning);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Der Tipp \"Gewachsen\" ist gespeichert, wird beim nächsten Öffnen der Datei aber nicht "
                             "angezeigt, weil %1. Kürzen Sie ihn und speichern Sie erneut.")
                  .arg(RichTextTooLargeReason(TRichTextExcess::LongWord)));

    window.reset();
    open(file);
    ASSERT_EQ(model().TipCount(), tips + 1);
    EXPECT_EQ(window->FileName(), file);
    auto &reopened = ControlNamed<QTextEdit>(*window, "reText");
    // After reopening, only the grown tip shows the read-only notice; every other tip shows its
    // text and stays editable.
    for (const QModelIndex &shown : model().TipNodes()) {
        focus(shown);
        if (NodeDataOf(shown)->Texts[1] == QLatin1String("Gewachsen")) {
            EXPECT_EQ(editorText(), QStringLiteral("Dieser Tipp wird nicht angezeigt, weil %1. Die Datei behält ihn "
                                                   "unverändert.")
                                        .arg(RichTextTooLargeReason(TRichTextExcess::LongWord)));
            EXPECT_TRUE(reopened.isReadOnly());
        } else {
            EXPECT_FALSE(editorText().isEmpty());
            EXPECT_FALSE(reopened.isReadOnly());
        }
    }
    // Saving again without touching the grown tip must write its stored text back, so the file
    // still holds the 120,000 letters unchanged.
    ASSERT_TRUE(window->SaveCollection());
    TTipsFileContent saved;
    ASSERT_EQ(LoadTipsFile(file, saved), TFileResult::Success);
    EXPECT_TRUE(saved.Text.contains(QByteArray(60000, 'a') + QByteArray(60000, 'b')));
}

// A tips file whose tip Qt would never end laying out (10,000 words in the
// largest font RTF names) opens, in a process of its own whose clock ends a
// hang: that tip says why it is not shown, in the window as in a printed
// collection, the others are shown, a picture shown at its goal times its
// scale held to a page.
TEST_F(TipsWindowTest, ATipTooLargeToShowSaysSoAndTheOthersOpen)
{
    const QByteArray png = PictureFixtures::encoded(PictureFixtures::blank(16, 16, QImage::Format_RGB32), "png");
    // Three tips: 45001 holds 10,000 words in the largest RTF font size, 45002 a single word, and
    // 45003 a 16 by 16 picture whose goal size and scale are far beyond any page.
    const QByteArray rtf = "{\\rtf1\\ansi #ID:45001\\par {\\fs32767 " + QByteArray("W ").repeated(10000)
                           + "}\\par #ENDOFTIPP\\par #ID:45002\\par Klein\\par #ENDOFTIPP\\par #ID:45003\\par Bild "
                             "{\\pict\\pngblip\\picw16\\pich16\\picwgoal2000000000\\pichgoal2000000000\\picscalex10000"
                             "\\picscaley10000 "
                           + png.toHex() + "}\\par #ENDOFTIPP\\par}";
    const QString file = folder + QStringLiteral("/Riesig.tip");
    ASSERT_TRUE(TestEnvironment::writeFile(
        file, TipsFileBytes({{QString(), QStringLiteral("Riesig"), 45000.0, 45001.0},
                             {QString(), QStringLiteral("Klein"), 45000.0, 45002.0},
                             {QString(), QStringLiteral("Bild"), 45000.0, 45003.0}},
                            rtf)));
    open();
    // The check runs in a child process limited to 60 s of CPU, 120 s of wall time and 512 MB, so
    // a hang or runaway memory ends it instead of the test run. The lambda's return value is the
    // child's exit code, and each nonzero code names the step that failed.
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .wallSeconds = 120, .memoryBytes = 512LL << 20}, [&] {
        prompts.AnswerFile(file);
        window->OpenCollection();
        const bool told = std::any_of(prompts.Asked().cbegin(), prompts.Asked().cend(), [](const TPromptRecord &asked) {
            return asked.What == TPromptKind::Message;
        });
        // Code 1: a message was shown while opening, or not all three tips were read.
        if (told || model().TipCount() != 3)
            return 1;
        auto &editor = ControlNamed<QTextEdit>(*window, "reText");
        focus(tip(45002.0));
        if (editorText() != QStringLiteral("Klein"))
            return 2;
        const QString notice = QStringLiteral("Dieser Tipp wird nicht angezeigt, weil %1. Die Datei behält ihn "
                                              "unverändert.")
                                   .arg(RichTextTooLargeReason(TRichTextExcess::Height));
        focus(tip(45001.0));
        (void)editor.viewport()->grab();
        if (editorText() != notice)
            return 3;
        // As a printed or exported collection takes it.
        QTextDocument printed;
        QTextCursor cursor(&printed);
        // Copies the body of tip 45001 the way a printed or exported collection takes it; it has
        // to give the same notice as the window.
        window->CopyTipText(false, cursor, 45001.0);
        if (printed.toPlainText() != notice)
            return 6;
        focus(tip(45003.0));
        (void)editor.viewport()->grab();
        // Walks the fragments of the first block only and checks the first picture found: code 0
        // when it is held to 1600 by 1600, code 4 when larger, and code 5 when no picture is
        // there.
        for (QTextBlock::iterator it = editor.document()->begin().begin(); !it.atEnd(); ++it) {
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (format.isValid())
                return format.width() <= 1600 && format.height() <= 1600 ? 0 : 4;
        }
        return 5;
    });
    EXPECT_EQ(usage.ExitCode, 0);
}

// Pictures too large to show are left out with the reason, and the rest of
// the collection is read; saving over the file asks first.
TEST_F(TipsWindowTest, PicturesLeftOutAsTooLargeAreNamedAndTheFileIsKeptUnlessTheUserAgrees)
{
    QByteArray rtf = "{\\rtf1\\ansi #ID:1\\par Zwiebeln ";
    // Three 4000 by 4000 bitmaps, numbered 0 to 2, each with a goal size of 3000.
    for (int i = 0; i < 3; ++i)
        rtf += PictureFixtures::rtfBitmapGroup(4000, 4000, i, "\\picwgoal3000\\pichgoal3000");
    rtf += "\\par #ENDOFTIPP\\par}";
    const QString file = folder + QStringLiteral("/Bilder.tip");
    QFile tips(file);
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write(TipsFileBytes({{QString(), QStringLiteral("Bilder"), 45000.0, 1.0}}, rtf));
    tips.close();
    open();
    prompts.AnswerFile(file);
    window->OpenCollection();
    EXPECT_EQ(model().TipCount(), 1);
    EXPECT_EQ(window->FileName(), file);
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Warning);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("3 Bilder der Tipps und Tricks werden nicht angezeigt, weil sie zu groß sind (beim Lesen "
                             "mehr Arbeitsspeicher als das Achtfache ihrer Datei und 64 MB oder als 256 MB, oder eine "
                             "Seite länger als 16.384 Bildpunkte) oder die Bilder der Datei zusammen mehr "
                             "Arbeitsspeicher bräuchten als das Achtfache der Datei und 64 MB. Beim Speichern fehlen "
                             "sie in der Datei."));

    // The file is written over without them only when the user agrees.
    const QByteArray before = tips.open(QIODevice::ReadOnly) ? tips.readAll() : QByteArray();
    tips.close();
    // Answering No to the question before overwriting makes the save fail without touching the
    // file; answering Yes afterwards writes it, now without the left-out pictures.
    prompts.Answer(TModalResult::mrNo);
    EXPECT_FALSE(window->SaveCollection());
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Question);
    ASSERT_TRUE(tips.open(QIODevice::ReadOnly));
    EXPECT_EQ(tips.readAll(), before);
    tips.close();
    prompts.Answer(TModalResult::mrYes);
    EXPECT_TRUE(window->SaveCollection());
    ASSERT_TRUE(tips.open(QIODevice::ReadOnly));
    EXPECT_NE(tips.readAll(), before);
}

// A tips file the program wrote opens whole: nothing is said left out, and
// the tip's pictures draw in the editor, the last one too.
TEST_F(TipsWindowTest, EveryPictureOfATipsFileTheProgramWroteIsDrawn)
{
    constexpr int Pictures = 200;
    const QString file = folder + QStringLiteral("/Bilder.tip");
    QFile tips(file);
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    // 200 pictures of 400 by 300 in one tip, in the layout the program writes itself.
    tips.write(TipsPictures::fileWithPictures(45000.5, Pictures, QSize(400, 300)));
    tips.close();
    open();
    prompts.AnswerFile(file);
    window->OpenCollection();
    ASSERT_EQ(model().TipCount(), 1);
    for (const auto &asked : prompts.Asked())
        EXPECT_NE(asked.Kind, TMsgKind::Warning) << asked.Text.toStdString();

    focus(tip(45000.5));
    auto &editor = ControlNamed<QTextEdit>(*window, "reText");
    // Moving the cursor to the end and making it visible scrolls the last picture into the
    // viewport before the shot is taken.
    QTextCursor end = editor.textCursor();
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    editor.ensureCursorVisible();
    const QImage shot = editor.viewport()->grab().toImage();
    // Each picture has a colour of its own, so counting pixels of the last picture's colour shows
    // whether it was really drawn; more than a tenth of the viewport must be that colour.
    const QRgb last = TipsPictures::plain(QSize(1, 1), TipsPictures::hueOf(Pictures - 1)).pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            drawn += shot.pixel(x, y) == last ? 1 : 0;
    EXPECT_GT(drawn, shot.width() * shot.height() / 10) << "of " << shot.width() << " x " << shot.height();
}

TEST_F(TipsWindowTest, PastedPictureIsKeptFittedWithItsTip)
{
    auto *mime = new QMimeData;
    // A 3200 by 1600 picture is pasted by Ctrl+V; it is fitted to 1600 by 800, half of each side,
    // which keeps its 2:1 shape.
    mime->setData(QStringLiteral("image/png"), PictureFixtures::encoded(TipsPictures::plain(QSize(3200, 1600), 0), "png"));
    QGuiApplication::clipboard()->setMimeData(mime);
    open(copyFixture());
    focus(tip(45000.5));
    auto &editor = ControlNamed<QTextEdit>(*window, "reText");
    editor.setFocus();
    // The key press is only delivered once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ShownPictureSizes(editor), QList<QSize>{QSize(1600, 800)});

    // Leaving the tip and coming back reloads the stored body, which has to keep the fitted size
    // and not revert to the pasted one.
    focus(tip(45100.25));
    focus(tip(45000.5));
    EXPECT_EQ(ShownPictureSizes(editor), QList<QSize>{QSize(1600, 800)});
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(TipsWindowTest, RoundTripThroughTheWindowKeepsFormatsNamesAndGroups)
{
    open();
    nameAnswers << QStringLiteral("Küche") << QStringLiteral("Zwiebeln");
    window->NewTip();
    // NewTip opens the name dialog with the add caption; the group and name come from nameAnswers.
    EXPECT_EQ(nameCaptions, QStringList{QStringLiteral("Tipp hinzufügen")});
    QTextCursor cursor = ControlNamed<QTextEdit>(*window, "reText").textCursor();
    cursor.insertText(QStringLiteral("Nicht "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("weinen"), bold);
    // The cursor is copied, so it has to be set back on the editor for the edit to count as the
    // editor's own.
    ControlNamed<QTextEdit>(*window, "reText").setTextCursor(cursor);

    const QString file = folder + QStringLiteral("/neu.tip");
    prompts.AnswerFile(file);
    // With no file name yet, saving asks for one through the picker answered above.
    EXPECT_TRUE(window->SaveCollection());
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tipps und Tricks - neu.tip"));

    window.reset();
    open(file);
    const QModelIndex zwiebeln = model().TipNodes().at(0);
    const TNodeData &record = *NodeDataOf(zwiebeln);
    EXPECT_EQ(record.Texts[0], QStringLiteral("Küche"));
    EXPECT_EQ(record.Texts[1], QStringLiteral("Zwiebeln"));
    // The new tip's identifier comes from the fixed clock.
    EXPECT_EQ(record.ID, DateTimeValue::fromDateTime(TipMorning));
    focus(zwiebeln);
    EXPECT_EQ(editorText(), QStringLiteral("Nicht weinen"));
    QTextCursor at(ControlNamed<QTextEdit>(*window, "reText").document());
    // "Nicht " takes positions 0 to 5, so position 8 lies inside "weinen", and the format there is
    // that of the character before it, which has to be bold.
    at.setPosition(8);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(TipsWindowTest, TipsMadeInOneClockStepKeepTheirOwnBodies)
{
    open();
    // Empty group answers make both tips ungrouped; both are created at the same fixed clock time.
    nameAnswers << QString() << QStringLiteral("Eins") << QString() << QStringLiteral("Zwei");
    window->NewTip();
    ControlNamed<QTextEdit>(*window, "reText").insertPlainText(QStringLiteral("erster"));
    window->NewTip();
    ControlNamed<QTextEdit>(*window, "reText").insertPlainText(QStringLiteral("zweiter"));
    const std::vector<TTipRecord> tips = model().Tips();
    ASSERT_EQ(tips.size(), 2u);
    // With the clock standing still the two tips still need different identifiers, or their marker
    // lines would match and their bodies would mix.
    EXPECT_NE(TipMarkerLine(tips[0].ID), TipMarkerLine(tips[1].ID));
    focus(tip(tips[0].ID));
    EXPECT_EQ(editorText(), QStringLiteral("erster"));
    focus(tip(tips[1].ID));
    EXPECT_EQ(editorText(), QStringLiteral("zweiter"));
}

TEST_F(TipsWindowTest, SearchSelectsTheTipAboveTheHitAndReportsMisses)
{
    open(copyFixture());
    // The search runs over the stored bodies including the marker lines; a hit on #ENDOFTIPP
    // selects the tip whose body comes before it.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("#ENDOFTIPP"));
    window->Search();
    EXPECT_EQ(NodeDataOf(ControlNamed<TTipsTreeView>(*window, "vtTipps").currentIndex())->ID, 45000.5);
    EXPECT_TRUE(enabled(TTipsAction::MItemBeaWeitersuchen));

    // The match ignores case: searching "LUFTIGEN" selects the lower-case word in the editor.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("LUFTIGEN"));
    window->Search();
    EXPECT_EQ(NodeDataOf(ControlNamed<TTipsTreeView>(*window, "vtTipps").currentIndex())->ID, 45200.5);
    EXPECT_EQ(ControlNamed<QTextEdit>(*window, "reText").textCursor().selectedText(), QStringLiteral("luftigen"));
    // No further hit: a message, and search again is disabled.
    window->SearchAgain();
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Der Text \"LUFTIGEN\" wurde nicht noch einmal in den Tipps und Tricks gefunden."));
    EXPECT_FALSE(enabled(TTipsAction::MItemBeaWeitersuchen));

    prompts.Answer(TModalResult::mrOk, QStringLiteral("Zucker"));
    window->Search();
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Warning);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Der Text \"Zucker\" wurde nicht in den Tipps und Tricks gefunden."));
    EXPECT_FALSE(enabled(TTipsAction::MItemBeaWeitersuchen));
}

TEST_F(TipsWindowTest, RenamingMovingAndDeletingFollowTheGroupRules)
{
    open(copyFixture());
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Only the name: the date becomes now.
    focus(tip(45200.5));
    nameAnswers << QStringLiteral("Garten") << QStringLiteral("Kräuter");
    window->RenameNode();
    EXPECT_EQ(nameCaptions.last(), QStringLiteral("Tipp umbenennen"));
    EXPECT_EQ(NodeDataOf(tip(45200.5))->Texts[1], QStringLiteral("Kräuter"));
    EXPECT_EQ(NodeDataOf(tip(45200.5))->Values[0], DateTimeValue::fromDateTime(TipMorning));
    EXPECT_TRUE(window->Modified());

    // Cancelled: nothing changes.
    window->RenameNode();
    EXPECT_EQ(NodeDataOf(tip(45200.5))->Texts[1], QStringLiteral("Kräuter"));

    // The last tip leaves its group: the group row goes; its body stays with it.
    nameAnswers << QStringLiteral("Küche") << QStringLiteral("Kräuter");
    window->RenameNode();
    EXPECT_FALSE(model().GroupIndex(QStringLiteral("Garten")).isValid());
    EXPECT_EQ(tip(45200.5).parent(), model().GroupIndex(QStringLiteral("Küche")));
    EXPECT_EQ(NodeDataOf(ControlNamed<TTipsTreeView>(*window, "vtTipps").currentIndex())->ID, 45200.5);
    EXPECT_TRUE(editorText().startsWith(QStringLiteral("Kräuter kopfüber")));

    // Deleting a group's tips one by one leaves the empty group row.
    focus(tip(45000.5));
    window->DeleteNodes();
    focus(tip(45100.25));
    window->DeleteNodes();
    focus(tip(45200.5));
    window->DeleteNodes();
    EXPECT_TRUE(model().GroupIndex(QStringLiteral("Küche")).isValid());
    EXPECT_EQ(model().TipCount(), 1);
    EXPECT_FALSE(window->TextBlock().HasBody(45000.5));
    EXPECT_TRUE(window->TextBlock().HasBody(45300.5));
}

TEST_F(TipsWindowTest, RenamingAGroupRenamesItsTips)
{
    open(copyFixture());
    focus(model().GroupIndex(QStringLiteral("Küche")));
    // A group is renamed through a text prompt rather than the name dialog, and every tip in the
    // group takes the new group name.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Backen"));
    window->RenameNode();
    EXPECT_EQ(prompts.Asked().last().Caption, QStringLiteral("Gruppe umbenennen"));
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Gruppenname:"));
    EXPECT_EQ(NodeDataOf(tip(45000.5))->Texts[0], QStringLiteral("Backen"));
    EXPECT_EQ(model().GroupNames(), (QStringList{"Backen", "Garten"}));
}

// A tip or a group confirmed with the name it has changes nothing, the tip's date neither.
TEST_F(TipsWindowTest, ANameConfirmedUnchangedMarksNothing)
{
    open(copyFixture());
    const TNodeData before = *NodeDataOf(tip(45200.5));
    focus(tip(45200.5));
    // Answering with the current group and name must leave the date and the changed flag alone.
    nameAnswers << before.Texts[0] << before.Texts[1];
    window->RenameNode();
    EXPECT_EQ(NodeDataOf(tip(45200.5))->Values[0], before.Values[0]);
    EXPECT_FALSE(window->Modified());

    focus(model().GroupIndex(QStringLiteral("Küche")));
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Küche"));
    window->RenameNode();
    EXPECT_FALSE(window->Modified());
}

TEST_F(TipsWindowTest, SortingByDateOrdersTipsInGroupsAndDescendingReversesKinds)
{
    open(copyFixture());
    // Column 0 sorts by name: groups and the tips in them alphabetically, with the ungrouped tip
    // still last.
    window->SortBy(0, Qt::AscendingOrder);
    EXPECT_EQ(rowTexts(), (QStringList{"Garten", "  Kräuter trocknen", "Küche", "  Brot aufbacken", "  Zwiebeln",
                                       "Messer schärfen"}));
    window->SortBy(1, Qt::AscendingOrder);
    EXPECT_EQ(rowTexts().mid(2, 3), (QStringList{"Küche", "  Zwiebeln", "  Brot aufbacken"}));
    // Descending by date puts the ungrouped tip first, before any group, and checks the matching
    // menu actions.
    window->SortBy(1, Qt::DescendingOrder);
    EXPECT_EQ(rowTexts().first(), QStringLiteral("Messer schärfen"));
    EXPECT_TRUE(window->Action(TTipsAction::MItemSortAbwaerts)->isChecked());
    EXPECT_TRUE(window->Action(TTipsAction::MItemSortDatum)->isChecked());
}

TEST_F(TipsWindowTest, DropOntoAnotherGroupMovesMarksChangedAndSorts)
{
    open(copyFixture());
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    focus(tip(45200.5));
    // Dropping onto the tip's own group or onto a tip row is not allowed; only another group row
    // takes it.
    EXPECT_FALSE(window->MayDropTips(model().GroupIndex(QStringLiteral("Garten"))));
    EXPECT_FALSE(window->MayDropTips(tip(45000.5)));
    const QModelIndex kitchen = model().GroupIndex(QStringLiteral("Küche"));
    ASSERT_TRUE(window->MayDropTips(kitchen));
    // The dropped tip takes the target group's name, its former group goes since it is now empty,
    // and the rows are sorted again.
    window->DropTips(kitchen);
    EXPECT_TRUE(window->Modified());
    EXPECT_FALSE(model().GroupIndex(QStringLiteral("Garten")).isValid());
    EXPECT_EQ(rowTexts(), (QStringList{"Küche", "  Zwiebeln", "  Brot aufbacken", "  Kräuter trocknen",
                                       "Messer schärfen"}));
    EXPECT_EQ(NodeDataOf(tip(45200.5))->Texts[0], QStringLiteral("Küche"));
}

TEST_F(TipsWindowTest, NewEmptiesTreeEditorAndTextBlock)
{
    open(copyFixture());
    focus(tip(45000.5));
    // A new collection empties the tree, the editor and the stored text, resets the title to
    // unnamed and disables the commands that need tips.
    window->NewCollection();
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_TRUE(editorText().isEmpty());
    EXPECT_TRUE(window->TextBlock().Document().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tipps und Tricks - [unbenannt]"));
    EXPECT_FALSE(enabled(TTipsAction::MItemBeaSuchen));
    EXPECT_FALSE(enabled(TTipsAction::MItemTippLoeschen));
}

TEST_F(TipsWindowTest, FailedSaveIsReportedAndKeepsTheChanges)
{
    open(copyFixture());
    focus(tip(45000.5));
    ControlNamed<QTextEdit>(*window, "reText").insertPlainText(QStringLiteral("x"));
    // The subfolder does not exist, so the write fails; the error names the file and the changes
    // are kept.
    const QString file = folder + QStringLiteral("/fehlt/neu.tip");
    prompts.AnswerFile(file);
    EXPECT_FALSE(window->SaveCollectionAs());
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(file));
    EXPECT_TRUE(window->Modified());
}

TEST_F(TipsWindowTest, ClosingWithChangesAsksAndWritesTheSettings)
{
    const QString file = copyFixture();
    open(file);
    focus(tip(45000.5));
    ControlNamed<QTextEdit>(*window, "reText").insertPlainText(QStringLiteral("x"));

    // Cancel at the save question keeps the window open.
    prompts.Answer(TModalResult::mrCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    // Ja with a save that fails keeps the window.
    {
        // The folder is read-only only while this scope lasts, so the answer Yes leads to a failed
        // save and the window must stay open.
        ReadOnlyFolder readOnly(folder);
        prompts.Answer(TModalResult::mrYes);
        EXPECT_FALSE(window->close());
    }
    EXPECT_TRUE(window->isVisible());

    // Yes with a writable folder saves and closes; the settings file is then read back.
    prompts.Answer(TModalResult::mrYes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Möchten Sie die aktuellen Änderungen an den Tipps und Tricks zuerst speichern?"));

    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TippsFileHistory"), QStringLiteral("0"), QString()), file);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("TippsTricksDlg"), QStringLiteral("LastSelectedTipp"), 0), 45000.5);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TippsTricksDlg"), QStringLiteral("SortColumn"), -1), 1);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("TippsTricksDlg"), QStringLiteral("SortAscending"), false));
    // The splitter key is spelled as the settings file stores it.
    EXPECT_GT(ini.ReadInteger(QStringLiteral("TippsTricksDlg"), QStringLiteral("SplitterPosistion"), 0), 0);
    // The columns nobody sized follow the tips and remember no width.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TippsTricksDlg"), QStringLiteral("ListColumnWidth0"), -1), 0);

    // Nein closes without saving.
    window.reset();
    open(file);
    focus(tip(45000.5));
    ControlNamed<QTextEdit>(*window, "reText").insertPlainText(QStringLiteral("y"));
    // No closes without saving even though the tip was changed.
    prompts.Answer(TModalResult::mrNo);
    EXPECT_TRUE(window->close());
}

TEST_F(TipsWindowTest, AFullCollectionTakesNoFurtherTip)
{
    std::vector<TTipRecord> tips;
    // MaxTipCount tips, each with its own date and identifier.
    for (int i = 0; i < MaxTipCount; ++i)
        tips.push_back({QString(), QStringLiteral("Tipp %1").arg(i), 45000.0 + i, 45000.0 + i});
    const QString file = folder + QStringLiteral("/voll.tip");
    ASSERT_EQ(SaveTipsFile(file, tips, QByteArray()), TFileResult::Success);
    open(file);
    // The status bar shows 65535 for a full collection.
    EXPECT_EQ(ControlNamed<QLabel>(*window, "statusPanel0").text(), QStringLiteral("65535 Tipps"));
    EXPECT_FALSE(enabled(TTipsAction::MItemTippNeu));
    nameAnswers << QString() << QStringLiteral("noch einer");
    // NewTip must do nothing here, not even open the name dialog, so nameCaptions stays empty.
    window->NewTip();
    EXPECT_EQ(model().TipCount(), MaxTipCount);
    EXPECT_TRUE(nameCaptions.isEmpty());
}

// Tips whose identifier or date is no number read with new identifiers, each
// keeping a body of its own, and no settings file is given "INF" or "NAN".
TEST_F(TipsWindowTest, TipsWithoutANumberGetNewIdentifiersAndNoSettingHoldsNone)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // Infinite and NaN values placed in the date and identifier fields of three tips.
    const std::vector<TTipRecord> tips{{QString(), QStringLiteral("Unendlich"), Inf, Inf},
                                       {QString(), QStringLiteral("Keine Zahl"), NaN, -Inf},
                                       {QString(), QStringLiteral("Datiert"), 45000.0, NaN}};
    const QString file = folder + QStringLiteral("/keine-zahl.tip");
    ASSERT_EQ(SaveTipsFile(file, tips, QByteArray()), TFileResult::Success);
    open(file);
    ASSERT_EQ(model().TipCount(), 3);
    for (const QModelIndex &node : model().TipNodes()) {
        const TNodeData &tip = *NodeDataOf(node);
        SCOPED_TRACE(tip.Texts[1].toStdString());
        EXPECT_TRUE(std::isfinite(tip.Values[0]));
        // Each tip must be found again by its own identifier, so no two of them share one.
        EXPECT_EQ(model().FindTip(tip.ID), node) << "an identifier of its own";
        focus(node);
        // Typing each tip's name into its body and reading all of them back afterwards shows that
        // every tip keeps a body of its own.
        ControlNamed<QTextEdit>(*window, "reText").insertPlainText(tip.Texts[1]);
    }
    for (const QModelIndex &node : model().TipNodes()) {
        focus(node);
        EXPECT_EQ(editorText(), NodeDataOf(node)->Texts[1]);
    }

    // Yes saves the collection and closes, which writes the settings file checked below.
    prompts.Answer(TModalResult::mrYes);
    ASSERT_TRUE(window->close());
    QFile settings(UserSettingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QString written = QString::fromLatin1(settings.readAll());
    // No written value may be an infinity or NaN in any spelling or case.
    EXPECT_FALSE(written.contains(QRegularExpression(QStringLiteral("=-?(inf|nan)\\b"),
                                                     QRegularExpression::CaseInsensitiveOption)))
        << written.toStdString();
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    // The remembered selection has to name a tip that exists in the collection.
    EXPECT_TRUE(model().FindTip(ini.ReadFloat(QStringLiteral("TippsTricksDlg"), QStringLiteral("LastSelectedTipp"), 0))
                    .isValid());
}

TEST_F(TipsWindowTest, FormatCommandsFollowTheEditorSelection)
{
    open(copyFixture());
    focus(tip(45000.5));
    // With nothing selected in the editor, italics and copying are disabled.
    EXPECT_FALSE(enabled(TTipsAction::MItemFormatKursiv));
    EXPECT_FALSE(enabled(TTipsAction::MItemBeaKopieren));
    // "nicht" is bold in the fixture.
    QTextCursor cursor(ControlNamed<QTextEdit>(*window, "reText").document());
    // Characters 9 to 14 of the fixture's body are the word "nicht", which is bold there, so the
    // bold action shows checked.
    cursor.setPosition(9);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    ControlNamed<QTextEdit>(*window, "reText").setTextCursor(cursor);
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("nicht"));
    EXPECT_TRUE(window->Action(TTipsAction::MItemFormatFett)->isChecked());
    EXPECT_FALSE(window->Action(TTipsAction::MItemFormatKursiv)->isChecked());
    ASSERT_TRUE(enabled(TTipsAction::MItemFormatKursiv));
    window->Action(TTipsAction::MItemFormatKursiv)->trigger();
    EXPECT_TRUE(ControlNamed<QTextEdit>(*window, "reText").currentCharFormat().fontItalic());
    EXPECT_TRUE(window->Modified());
    // A recent file that is gone opens nothing and asks nothing.
    window->OpenRecentFile(folder + QStringLiteral("/weg.tip"));
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(TipsWindowTest, SlotsReachTheOpenWindowOnly)
{
    // Registering the window's slots works before any window exists; they then return no rows.
    const TWindowSlotScope registered = RegisterTipsWindow(WindowSlots());
    ASSERT_TRUE(MainWindowSlots().TipRows);
    EXPECT_TRUE(MainWindowSlots().TipRows().empty());
    open(copyFixture());
    const std::vector<TTipRow> rows = MainWindowSlots().TipRows();
    // Four rows, one per tip, with the ungrouped tip last and an empty group.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Group, QStringLiteral("Küche"));
    EXPECT_EQ(rows[0].Name, QStringLiteral("Zwiebeln"));
    EXPECT_EQ(rows[3].Group, QString());
    QTextDocument document;
    document.setPlainText(QStringLiteral("Titel\n"));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // The body is appended at the given cursor, after the text already in the document.
    MainWindowSlots().CopyTipText(false, cursor, rows[3].ID);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Titel\nDen Wetzstahl flach ansetzen."));
    // Once the window is gone the slots return no rows again.
    window.reset();
    EXPECT_TRUE(MainWindowSlots().TipRows().empty());
}

TEST_F(TipsWindowTest, TheOpenerShowsTheRememberedFileModallyAndFreesTheWindow)
{
    Settings.TippsTricks_FileName = copyFixture();
    // The slot opens the window on the program's data module.
    SetData(&data);
    const TWindowSlotScope registered = RegisterTipsWindow(WindowSlots());
    QString caption;
    // Runs once the modal window is shown; closing it there lets ShowTipsAndTricks return.
    ModalTesting::whenShown<TTippsTricksDlg>([&caption](TTippsTricksDlg &shown) {
        caption = shown.windowTitle();
        shown.close();
    });
    MainWindowSlots().ShowTipsAndTricks();
    SetData(nullptr);
    EXPECT_EQ(caption, QStringLiteral("Tipps und Tricks - Tipps.tip"));
    // Closing the modal window also frees it, so no instance is left afterwards.
    EXPECT_EQ(TTippsTricksDlg::Instance(), nullptr);
}

TEST(TippNameDlg, OkNeedsANameOfAtMostEightyCharacters)
{
    // Arguments are the caption, the list of groups, the preselected group and an empty name.
    TTippNameDlg dialog(QStringLiteral("Tipp hinzufügen"), {QStringLiteral("Küche"), QStringLiteral("Garten")},
                        QStringLiteral("Garten"), QString(), nullptr);
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tipp hinzufügen"));
    EXPECT_EQ(dialog.Group(), QStringLiteral("Garten"));
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboGroup").count(), 2);
    // OK stays disabled while the name is empty.
    EXPECT_FALSE(ok->isEnabled());
    ControlNamed<QLineEdit>(dialog, "editName").setText(QString(100, QLatin1Char('a')));
    EXPECT_TRUE(ok->isEnabled());
    // A 100-character name enables OK, but the dialog hands back only the first 80 characters.
    EXPECT_EQ(dialog.Name().size(), 80);
    // The group box is editable, so a group that is not in the list can be typed.
    ControlNamed<QComboBox>(dialog, "comboGroup").setEditText(QStringLiteral("Neu"));
    EXPECT_EQ(dialog.Group(), QStringLiteral("Neu"));
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_TippName"));
}
