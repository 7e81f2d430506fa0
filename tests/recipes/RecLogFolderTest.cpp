/*
 * Tests the recipe log dialog's folder page and the picture-file helpers behind it. The helpers
 * cover reading a name and a day out of a file name by pattern, sizing thumbnails, listing picture
 * files, and the decoding budget that caps how many pixels a folder scan may decode. The
 * RecipeLogFolder fixture pins the clock and settings and answers prompts from a script. It builds
 * a photo folder of readable, misdated, hidden, non-picture and undecodable files, then opens the
 * dialog on demand. Tests drive the dialog through named controls and actions, then check the tree
 * model, labels and recorded prompts. The final test loads GIF thumbnails in a child process under
 * CPU and memory limits.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "WindowTyping.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "controls/QZLabel.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BoundedPicture.h"
#include "platform/Clock.h"
#include "platform/PictureBudget.h"
#include "platform/DateTimeValue.h"
#include "recipes/PictureFileNames.h"
#include "recipes/PictureFolderScan.h"
#include "recipes/RecImageDlg.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecLogFolderModel.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecipePickList.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"
#include "util/RecipeLogEntry.h"
#include "util/Settings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QHeaderView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Turns a calendar date into the day number DateTimeValue holds, narrowed to the 32-bit form that
// TPictureFileName::Day and log entries use, so expected days compare directly with parsed ones.
std::int32_t folderDay(int year, int month, int day)
{
    return std::int32_t(DateTimeValue::fromDate(QDate(year, month, day)));
}

// Each case gives a file title, a pattern of $yyyy$, $mm$, $dd$ and $name$ tokens, and the name
// and day expected back. The cases expect -50000 wherever no complete, valid date is read.
// Examples are month 13, seven digits where eight are needed, and a pattern without $dd$. When the
// pattern does not match at all, the whole title is returned as the name.
TEST(PictureFileName, PatternGivesNameAndDay)
{
    // As the first case shows, the default format reads an eight-digit date, an underscore and
    // then the name.
    const QString standard = DefaultPictureFileNameFormat;
    const struct {
        QString title;
        QString pattern;
        QString name;
        std::int32_t day;
    } cases[] = {
        {QStringLiteral("20140105_Apfelkuchen"), standard, QStringLiteral("Apfelkuchen"), folderDay(2014, 1, 5)},
        {QStringLiteral("05.01.2014 Apfelkuchen"), QStringLiteral("$dd$.$mm$.$yyyy$ $name$"),
         QStringLiteral("Apfelkuchen"), folderDay(2014, 1, 5)},
        {QStringLiteral("Kuchen_20140105"), QStringLiteral("$name$_$yyyy$$mm$$dd$"), QStringLiteral("Kuchen"),
         folderDay(2014, 1, 5)},
        // A name before the date may have any length.
        {QStringLiteral("Apfelkuchen_20140105"), QStringLiteral("$name$_$yyyy$$mm$$dd$"),
         QStringLiteral("Apfelkuchen"), folderDay(2014, 1, 5)},
        // A name between date fields ends at the next literal.
        {QStringLiteral("2014_Kuchen_0105"), QStringLiteral("$yyyy$_$name$_$mm$$dd$"), QStringLiteral("Kuchen"),
         folderDay(2014, 1, 5)},
        {QStringLiteral("20141332_Test"), standard, QStringLiteral("Test"), -50000},
        {QStringLiteral("2014010_Kuchen"), standard, QStringLiteral("2014010_Kuchen"), -50000},
        {QStringLiteral("20140105 Gulasch"), QStringLiteral("$yyyy$$mm$$dd$"), QStringLiteral("20140105 Gulasch"),
         folderDay(2014, 1, 5)},
        {QStringLiteral("201401_Gulasch"), QStringLiteral("$yyyy$$mm$_$name$"), QStringLiteral("Gulasch"), -50000},
        // Case of the tokens does not matter; the part after the date may be missing.
        {QStringLiteral("20140105"), QStringLiteral("$YYYY$$MM$$DD$_$NAME$"), QString(), folderDay(2014, 1, 5)},
        {QStringLiteral("__Suppe__"), QStringLiteral("$name$"), QStringLiteral("Suppe"), -50000},
    };
    // Each failure message carries the title and pattern, so the failing case can be found among
    // the table rows.
    for (const auto &c : cases) {
        const TPictureFileName parsed = ParseFileName(c.title, c.pattern);
        EXPECT_EQ(parsed.Name, c.name) << c.title.toStdString() << " / " << c.pattern.toStdString();
        EXPECT_EQ(parsed.Day, c.day) << c.title.toStdString() << " / " << c.pattern.toStdString();
    }
}

TEST(PictureFileName, ThumbnailWidthRoundsHalvesToEven)
{
    // Thumbnails are 96 high here, so 400 x 300 gives 96 * 400 / 300 = 128.
    EXPECT_EQ(TRecLogFolderModel::ThumbnailWidth(QSize(400, 300)), 128);
    // 96 * 5 / 64 = 7.5 and 96 * 11 / 64 = 16.5
    EXPECT_EQ(TRecLogFolderModel::ThumbnailWidth(QSize(5, 64)), 8);
    // 7.5 rounds to 8 and 16.5 to 16, each to the even neighbour rather than always up.
    EXPECT_EQ(TRecLogFolderModel::ThumbnailWidth(QSize(11, 64)), 16);
    // A zero height yields width 0 instead of dividing by zero.
    EXPECT_EQ(TRecLogFolderModel::ThumbnailWidth(QSize(10, 0)), 0);
}

// Fixture shared by the dialog tests. Member order matters: prompts exists before scopedPrompts
// binds to it, and data exists before the window built on it. Destruction runs in reverse, so the
// window goes before the data it uses.
struct RecipeLogFolder : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    // Routes every prompt the dialog raises to the scripted service for as long as the fixture
    // lives.
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    QString folder;
    TRecipe *cake = nullptr;
    std::unique_ptr<TRecLogDlg> window;

    void SetUp() override
    {
        // The clock is pinned to one fixed moment, so anything the dialog derives from "now"
        // repeats from run to run; TearDown clears the source again.
        Clock::setTimeSource([] { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
        const QString base = TestEnvironment::makeTempFolder(QStringLiteral("reclogfolder"));
        Settings.Current_FileName = base + QStringLiteral("/Küche.rez");
        // Removes any log and user settings file left behind, so no earlier entries or settings
        // reach this test.
        QFile::remove(TRecLogDlg::LogFileName());
        QFile::remove(UserSettingsFile());
        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Apfelkuchen"));
        folder = base + QStringLiteral("/Fotos");
        // Only a/20140105_Apfelkuchen.jpg ends up as a picture in the model. In b the date has
        // month 13, .hidden is skipped by the scan, c holds only text, and d holds a .jpg of
        // filler bytes that does not decode.
        for (const char *sub : {"a", "b", ".hidden", "c", "d"})
            QDir().mkpath(folder + '/' + QLatin1String(sub));
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(folder + QStringLiteral("/a/20140105_Apfelkuchen.jpg"), "JPG"));
        ASSERT_TRUE(photo.save(folder + QStringLiteral("/b/20141332_Test.png"), "PNG"));
        ASSERT_TRUE(photo.save(folder + QStringLiteral("/.hidden/20140106_X.jpg"), "JPG"));
        writeFile(folder + QStringLiteral("/c/notiz.txt"), "Notiz");
        writeFile(folder + QStringLiteral("/d/20140107_Kaputt.jpg"), QByteArray(2000, '\x5a'));
    }
    void TearDown() override
    {
        // Closing the dialog may ask a question, so an OK answer is queued before close.
        if (window && window->isVisible()) {
            prompts.Answer(TModalResult::mrOk);
            window->close();
        }
        window.reset();
        QFile::remove(TRecLogDlg::LogFileName());
        Clock::setTimeSource({});
    }
    // An ASSERT in this void helper returns only from the helper; the calling test goes on after a
    // failed write.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A folder of GIFs of 35 bytes, each filling a screen of eight million pixels.
    QString screensFolder(int count) const
    {
        // i / 28 picks the month and i % 28 the day, so every name is a valid date. For example i
        // = 29 gives 20140202 and i = 99 gives 20140416.
        const QString screens = folder + QStringLiteral("/schirme");
        QDir().mkpath(screens);
        const QByteArray gif = PictureFixtures::gifOnScreen(2828, 2828);
        for (int i = 0; i < count; ++i)
            writeFile(screens + QStringLiteral("/2014%1%2_Bild.gif")
                                    .arg(1 + i / 28, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                      gif);
        return screens;
    }
    // Scans the folder again, its messages afresh; the pixels it decoded.
    qint64 rescan()
    {
        // Cleared first, so Asked() afterwards holds only the messages of this scan.
        prompts.Clear();
        // DecodedPicturePixels is a running total, so the scan's own share is the difference
        // before and after.
        const qint64 before = DecodedPicturePixels();
        window->ScanFolder();
        return DecodedPicturePixels() - before;
    }
    void writeLog(const QStringList &lines) const
    {
        // The user data folder is created first so the log file has a folder to be saved in; the
        // header ties the log to the current recipe file.
        QDir().mkpath(UserDataFolder());
        ASSERT_TRUE(SaveListWithHeader(TRecLogDlg::LogFileName(), Settings.Current_FileName, lines));
    }
    static QString logLine(const TRecipe &recipe, const QString &name, const QString &kind, std::int32_t day)
    {
        // Builds the line through LogEntryToStr, the same text form the dialog reads back from its
        // log.
        TLogEntry entry;
        entry.ID = recipe.ID();
        entry.Name = name;
        entry.Kind = kind;
        entry.Day = day;
        return LogEntryToStr(entry);
    }
    void open()
    {
        // The page is chosen before show, and the wait for exposure lets later painting, geometry
        // and clicks act on a window that is really on screen.
        window = std::make_unique<TRecLogDlg>(data, nullptr);
        window->ShowFolderPage();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void openScanned()
    {
        open();
        // SetFolder scans at once: the callers check the model on the very next line without
        // waiting.
        window->SetFolder(folder);
    }
    TRecLogFolderModel &model() const { return *window->FolderModel(); }
    // Pictures are children at column 0 of day rows, so a picture index needs its day's index as
    // parent; the defaults name the first picture of the first day.
    QModelIndex picture(int day = 0, int row = 0) const { return model().index(row, 0, model().index(day, 0)); }
    TFolderEntry &pictureEntry() const { return *model().Entry(picture()); }
};

TEST_F(RecipeLogFolder, ScanListsReadablePicturesWithADayByDay)
{
    openScanned();
    // The tester checks the model's structure and signals for as long as it lives, and stops the
    // test at the first inconsistency.
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model().rowCount(), 1);
    const QModelIndex day = model().index(0, 0);
    EXPECT_EQ(day.data().toString(), QStringLiteral("05.01.2014"));
    ASSERT_EQ(model().rowCount(day), 1);
    EXPECT_EQ(model().index(0, TRecLogFolderModel::NameColumn, day).data().toString(), QStringLiteral("Apfelkuchen"));
    // The 400 x 300 photo keeps its aspect ratio at a height of 96.
    EXPECT_EQ(pictureEntry().Thumbnail.size(), QSize(128, 96));
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("1 Einträge"));
    EXPECT_FALSE(ControlNamed<QToolButton>(*window, "sbCancel").isEnabled());
    // After a finished scan the cancel button is off and the progress bar is back at zero.
    EXPECT_EQ(ControlNamed<QProgressBar>(*window, "gauge").value(), 0);
    // The picture's name finds the recipe.
    ControlNamed<QTreeView>(*window, "vtFolder").setCurrentIndex(picture());
    // Selecting the picture makes the recipe whose name matches the file name the current one.
    EXPECT_EQ(window->CurrentRecipe(), cake);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(RecipeLogFolder, TypingAFolderScansOnlyOnEnter)
{
    open();
    QLineEdit *edit = ControlNamed<TDirectoryEdit>(*window, "deFolder").Edit();
    edit->setFocus();
    QTest::keyClicks(edit, folder);
    EXPECT_TRUE(model().IsEmpty());
    EXPECT_TRUE(window->Folder().isEmpty());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window->Folder(), folder);
    EXPECT_EQ(model().PictureCount(), 1);
}

// "Aktualisieren" lists the folder the field shows, typed or pasted without
// Enter: the toolbar button takes no keyboard, so the field is not left.
TEST_F(RecipeLogFolder, RefreshListsTheFolderTheFieldShows)
{
    const QString other = QFileInfo(folder).path() + QStringLiteral("/Neu");
    QDir().mkpath(other);
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    for (const char *name : {"20150301_Gulasch.png", "20150302_Gulasch.png"})
        ASSERT_TRUE(photo.save(other + QLatin1Char('/') + QLatin1String(name), "PNG"));
    // Each pass opens its own window and closes and frees it at the end, so the typed and pasted
    // paths start from the same state.
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        openScanned();
        ASSERT_EQ(model().PictureCount(), 1);
        QLineEdit *edit = ControlNamed<TDirectoryEdit>(*window, "deFolder").Edit();
        window->activateWindow();
        // Keys go through the window handle below, so the window must be active for them to reach
        // the focused field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the folder already shown, so the typed or pasted path replaces it instead
        // of being appended.
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        if (pasted) {
            QGuiApplication::clipboard()->setText(other);
            QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        } else {
            TypeThroughWindow(*window, other);
        }
        ASSERT_EQ(edit->text(), other);
        // Changing the text alone leaves the old listing in place.
        ASSERT_EQ(model().PictureCount(), 1) << "nothing is listed before the refresh";
        auto &refresh = ControlNamed<QToolButton>(*window, "sbLogRefresh");
        QTest::mouseClick(&refresh, Qt::LeftButton);
        EXPECT_EQ(window->Folder(), other);
        EXPECT_EQ(model().PictureCount(), 2);
        // Clicking the refresh button does not take focus from the edit field.
        EXPECT_EQ(QApplication::focusWidget(), edit) << "the field still has the keyboard";
        prompts.Answer(TModalResult::mrOk);
        window->close();
        window.reset();
    }
}

TEST_F(RecipeLogFolder, CancelKeepsThePicturesFoundSoFar)
{
    const QString three = folder + QStringLiteral("/drei");
    QDir().mkpath(three);
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    for (const char *name : {"20140101_Eins", "20140102_Zwei", "20140103_Drei"})
        ASSERT_TRUE(photo.save(three + '/' + QLatin1String(name) + QStringLiteral(".png"), "PNG"));
    open();
    // The scan lets the message loop run after its first picture: the click lands there.
    QTimer::singleShot(0, &ControlNamed<QToolButton>(*window, "sbCancel"), [this] {
        EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbCancel").isEnabled());
        QTest::mouseClick(&ControlNamed<QToolButton>(*window, "sbCancel"), Qt::LeftButton);
    });
    window->SetFolder(three);
    // Of three pictures, only the one read before the cancel remains.
    EXPECT_EQ(model().PictureCount(), 1);
    EXPECT_FALSE(ControlNamed<QToolButton>(*window, "sbCancel").isEnabled());
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("1 Einträge"));
    // A new scan starts afresh.
    window->ScanFolder();
    // A rescan after a cancel reads all three.
    EXPECT_EQ(model().PictureCount(), 3);
}

// A folder's pictures share one budget, as a file's do: a hundred GIFs of
// 35 bytes, each filling a screen of eight million pixels, are decoded only as
// far as the folder's bytes and the allowance go.
TEST_F(RecipeLogFolder, AFoldersPicturesShareOneDecodingBudget)
{
    constexpr int Count = 100;
    const QString screens = screensFolder(Count);
    const qint64 gifBytes = PictureFixtures::gifOnScreen(2828, 2828).size();
    open();
    const qint64 before = DecodedPicturePixels();
    window->SetFolder(screens);
    const qint64 decoded = DecodedPicturePixels() - before;
    EXPECT_GT(model().PictureCount(), 0);
    EXPECT_LT(model().PictureCount(), Count);
    // Each decoded GIF counts its full 2828 x 2828 screen, not its tiny frame, so the total is a
    // whole multiple of that area.
    EXPECT_EQ(decoded, model().PictureCount() * 2828LL * 2828);
    EXPECT_LE(4 * decoded, Count * gifBytes * TPictureBudget::DecodedPerFileByte + TPictureBudget::DecodedAllowance);
}

// A file adds to the folder's budget no more than one picture may cost, and one
// too large to be read nothing: a sparse file of 64 GiB among the GIFs leaves
// as many of them decoded as without it, and every picture left out is named.
TEST_F(RecipeLogFolder, ASparseGiantFileLiftsNoBudget)
{
    constexpr int Count = 20;
    const QString screens = screensFolder(Count);
    open();
    window->SetFolder(screens);
    // The first scan after SetFolder sets the baseline: the pixels decoded, the pictures shown and
    // one message about those left out.
    const qint64 decoded = rescan();
    const int shown = model().PictureCount();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, Count);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Text, FolderPicturesLeftOutText(Count - shown));

    {
        // A real small JPEG is written and the file is then stretched to 64 GiB without writing
        // data. The block closes the file before the next scan.
        QFile sparse(screens + QStringLiteral("/20140201_Riesig.jpg"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        sparse.write(PictureFixtures::encoded(PictureFixtures::blank(64, 48, QImage::Format_RGB32), "jpeg"));
        ASSERT_TRUE(sparse.resize(qint64(64) << 30));
    }
    // The giant file changes neither the pixels decoded nor the number of pictures shown.
    EXPECT_EQ(rescan(), decoded);
    EXPECT_EQ(model().PictureCount(), shown);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Warning);
    // The giant file is named as one more picture left out: Count + 1 - shown.
    EXPECT_EQ(prompts.Asked().last().Text, FolderPicturesLeftOutText(Count + 1 - shown));
}

// A file adds to the folder's budget what it holds on disk, not its size:
// ten sparse files as large as a picture file may be, 4 KB of each written,
// leave as many pictures decoded and shown as without them.
TEST_F(RecipeLogFolder, SparseFilesAddOnlyWhatTheyHoldOnDisk)
{
    constexpr int Count = 20;
    constexpr int SparseFiles = 10;
    const QString screens = screensFolder(Count);
    open();
    window->SetFolder(screens);
    const qint64 decoded = rescan();
    const int shown = model().PictureCount();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, Count);

    for (int i = 1; i <= SparseFiles; ++i) {
        // These names carry valid March dates, so they pass the name parsing and reach the budget
        // check.
        QFile sparse(screens + QStringLiteral("/201403%1_Leer.jpg").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_EQ(sparse.write(QByteArray(4096, 'x')), 4096);
        // Only the 4096 bytes written are on disk; resizing to MaxPictureFileBytes makes the rest
        // a hole.
        ASSERT_TRUE(sparse.resize(MaxPictureFileBytes));
    }
    EXPECT_EQ(rescan(), decoded);
    EXPECT_EQ(model().PictureCount(), shown);
    ASSERT_EQ(prompts.Asked().size(), 1);
    // The left-out message names the same count as before the sparse files were added.
    EXPECT_EQ(prompts.Asked().last().Text, FolderPicturesLeftOutText(Count - shown));
}

// The scan stays inside the folder and a file lifts its budget once: a link
// to "/" and ten links to one large picture, symbolic ones from inside and
// outside and hard ones, leave the same pictures listed, decoded and refused.
TEST_F(RecipeLogFolder, LinksNeitherLeaveTheFolderNorLiftItsBudget)
{
    constexpr int Count = 20;
    const QString screens = screensFolder(Count);
    const QString large = screens + QStringLiteral("/20140301_Gross.jpg");
    const QString outside = QFileInfo(folder).path() + QStringLiteral("/20140302_Fremd.jpg");
    // A small JPEG padded with 2 MiB of filler, written once inside the folder and once in its
    // parent.
    const QByteArray padded = PictureFixtures::encoded(PictureFixtures::blank(64, 48, QImage::Format_RGB32), "jpeg")
                              + QByteArray(2 << 20, '\x5a');
    writeFile(large, padded);
    writeFile(outside, padded);
    open();
    window->SetFolder(screens);
    // Collects the paths the folder listing returns, so the listing can be compared before and
    // after the links are made.
    const auto listed = [&screens] {
        QStringList paths;
        for (const FolderSizeEntry &file : PictureFolderFiles(screens))
            paths.append(file.path);
        return paths;
    };
    const QStringList alone = listed();
    const qint64 decoded = rescan();
    const int shown = model().PictureCount();
    ASSERT_LT(shown, Count);
    ASSERT_EQ(prompts.Asked().size(), 1);
    const QString leftOut = prompts.Asked().last().Text;

    // symlink and link return 0 on success, which this lambda turns into true.
    const auto linked = [](int made) { return made == 0; };
    // A link to the file system root inside the folder; the scan must not descend through it.
    ASSERT_TRUE(linked(symlink("/", QFile::encodeName(screens + QStringLiteral("/wurzel")).constData())));
    // Each pass makes four links named 2014MMii_Link.jpg. Month 04 is a symbolic link outside the
    // folder and 05 a symbolic link to the large picture; 06 and 07 are hard links to it. Five
    // passes make twenty links.
    for (int i = 1; i <= 5; ++i) {
        const auto named = [&screens, i](const char *month) {
            return QFile::encodeName(screens + QStringLiteral("/2014%1%2_Link.jpg").arg(QLatin1String(month)).arg(i, 2, 10, QLatin1Char('0')));
        };
        ASSERT_TRUE(linked(symlink(QFile::encodeName(outside).constData(), named("04").constData())));
        ASSERT_TRUE(linked(symlink(QFile::encodeName(large).constData(), named("05").constData())));
        ASSERT_TRUE(linked(link(QFile::encodeName(large).constData(), named("06").constData())));
        ASSERT_TRUE(linked(link(QFile::encodeName(large).constData(), named("07").constData())));
    }
    // The listing is unchanged, so none of the links adds a path.
    EXPECT_EQ(listed(), alone);
    EXPECT_EQ(rescan(), decoded);
    EXPECT_EQ(model().PictureCount(), shown);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Text, leftOut);
}

TEST_F(RecipeLogFolder, FolderDialogAndPatternRescan)
{
    open();
    // The scripted file answer is wrapped in quotes; the browse must leave the bare folder path in
    // the field.
    prompts.AnswerFile(QStringLiteral("\"") + folder + QStringLiteral("\""));
    ControlNamed<TDirectoryEdit>(*window, "deFolder").Browse();
    EXPECT_EQ(window->Folder(), folder);
    EXPECT_EQ(ControlNamed<TDirectoryEdit>(*window, "deFolder").Text(), folder);
    EXPECT_EQ(model().PictureCount(), 1);

    // A pattern without a day lists nothing.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("$yyyy$$mm$_$name$"));
    window->Action(TRecLogAction::MItemLogDateinamen)->trigger();
    // The browse counted as the first prompt, so the format question is the second.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[1].Caption, QStringLiteral("Dateinamen-Format für Ordneransicht"));
    EXPECT_EQ(window->FileNameFormat(), QStringLiteral("$yyyy$$mm$_$name$"));
    EXPECT_TRUE(model().IsEmpty());
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("0 Einträge"));
}

TEST_F(RecipeLogFolder, PicturesWithoutLogEntryAreMarkedLightRed)
{
    // The first pass writes a log entry for the picture's day and the second writes an empty log;
    // only the second should mark the picture.
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged);
        // The entry names the recipe in capitals, and the picture still counts as logged.
        writeLog(logged ? QStringList{logLine(*cake, QStringLiteral("APFELKUCHEN"), QStringLiteral("Kuchen"),
                                              folderDay(2014, 1, 5))}
                        : QStringList{});
        Settings.RecipeView.ShowKind = true;
        openScanned();
        // The window is enlarged so the name cell is laid out with room to sample its background.
        window->resize(700, 400);
        window->Action(TRecLogAction::MItemAnsTageMarkieren)->trigger();
        EXPECT_EQ(pictureEntry().Marked, !logged);
        const QModelIndex name = model().index(0, TRecLogFolderModel::NameColumn, model().index(0, 0));
        const QRect cell = ControlNamed<QTreeView>(*window, "vtFolder").visualRect(name);
        const QImage painted = ControlNamed<QTreeView>(*window, "vtFolder").viewport()->grab().toImage();
        // The sample is taken near the cell's top right corner, clear of the text drawn from the
        // left.
        const QColor colour = painted.pixelColor(cell.right() - 3, cell.top() + 3);
        EXPECT_EQ(colour,
                  logged ? ControlNamed<QTreeView>(*window, "vtFolder").palette().color(QPalette::Base)
                         : QColor(0xFF, 0xDD, 0xDD));
        window->close();
        window.reset();
    }
}

TEST_F(RecipeLogFolder, AddingAllFoundPicturesBooksNothingAndKeepsLaterDates)
{
    Settings.ManageFoodStocks = true;
    // The recipe's last use is set later than the picture's day, to check that adding an older day
    // does not move it back.
    const double later = folderDay(2020, 3, 1);
    cake->SetLastUsed(later);
    data.Recipes().SetModified(false);
    int lastUsedEvents = 0;
    // Counts last-used notifications; none are expected, since the last-used day stays as it was.
    data.Recipes().SetOnLastUsedChanged(
        TRecipeList::RecipeChangeEvent::Handler([&](TRecipeList &, TRecipe *, TDataChange) { ++lastUsedEvents; }));
    openScanned();
    window->Action(TRecLogAction::MItemAnsTageMarkieren)->trigger();
    ASSERT_TRUE(pictureEntry().Marked);

    window->Action(TRecLogAction::MItemLogHinAlle)->trigger();
    ASSERT_EQ(window->Lines().size(), 1);
    TLogEntry entry;
    // The added line is parsed back with the current layout to check the name and day it holds.
    StrToLogEntry(window->Lines()[0], CurrentLogLayout, entry);
    EXPECT_EQ(entry.Name, QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(entry.Day, folderDay(2014, 1, 5));
    // Once logged, the picture is no longer marked.
    EXPECT_FALSE(pictureEntry().Marked);
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("1 Einträge wurden zum Logbuch hinzugefügt."));
    EXPECT_EQ(cake->LastUsed(), later);
    // The picture's day is recorded among the recipe's usage days even though its last-used day
    // stays later.
    EXPECT_NE(std::find(cake->UsageDays().begin(), cake->UsageDays().end(), folderDay(2014, 1, 5)),
              cake->UsageDays().end());
    EXPECT_EQ(lastUsedEvents, 0);
    EXPECT_TRUE(data.Recipes().Modified());
    EXPECT_TRUE(window->Action(TRecLogAction::SBLogSave)->isEnabled());
    ControlNamed<QTreeView>(*window, "vtFolder").setCurrentIndex(picture());
    EXPECT_EQ(window->CurrentRecipe(), cake);

    // Now in the log: a second run adds nothing.
    window->Action(TRecLogAction::MItemLogHinAlle)->trigger();
    EXPECT_EQ(window->Lines().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Es wurden keine Einträge zum Logbuch hinzugefügt."));
}

TEST_F(RecipeLogFolder, AddingAFocusedPictureWithoutRecipeAsksWithSimilarNames)
{
    // After the rename, the name in the file matches no recipe exactly, so adding it must ask
    // which recipe is meant.
    QFile::rename(folder + QStringLiteral("/a/20140105_Apfelkuchen.jpg"),
                  folder + QStringLiteral("/a/20140105_Apfelkuche.jpg"));
    openScanned();
    ControlNamed<QTreeView>(*window, "vtFolder").setCurrentIndex(picture());
    EXPECT_EQ(window->CurrentRecipe(), nullptr);
    int suggestions = -1;
    // Runs when the select dialog opens. It records how many suggestions the dialog offers,
    // chooses the recipe and accepts.
    ModalTesting::whenShown<TRecSelectDlg>([&](TRecSelectDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TRecSelectMode::Suggestions);
        suggestions = ControlNamed<TRecipePickList>(dialog, "lbSuggestions").model()->rowCount();
        dialog.SelectRecipe(cake->ID());
        dialog.accept();
    });
    window->Action(TRecLogAction::MItemLogHinMarkiert)->trigger();
    EXPECT_EQ(suggestions, 1);
    ASSERT_EQ(window->Lines().size(), 1);
    // The recipe had no last-used day, so the picture's day becomes it.
    EXPECT_EQ(cake->LastUsed(), folderDay(2014, 1, 5));
    EXPECT_TRUE(window->Action(TRecLogAction::SBLogSave)->isEnabled());
    // The chosen recipe stays the current one.
    EXPECT_EQ(window->CurrentRecipe(), cake);
}

TEST_F(RecipeLogFolder, FilterByTextAndMarkWithGroupedBoxes)
{
    // A zero-byte file on the same day is not counted: only the two real pictures are listed.
    writeFile(folder + QStringLiteral("/a/20140105_Gulasch.jpg"), QByteArray());
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/a/20140109_Gulasch.jpg"), "JPG"));
    openScanned();
    ASSERT_EQ(model().PictureCount(), 2);
    // With an empty filter text, both the apply and clear buttons start disabled.
    EXPECT_FALSE(ControlNamed<QToolButton>(*window, "sbFldrFilter").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*window, "sbFldrClearFilter").isEnabled());
    // Walks days and their pictures, skipping rows the view hides, to give the names the filter
    // leaves visible.
    const auto shownNames = [this] {
        QStringList names;
        for (int day = 0; day < model().rowCount(); ++day) {
            const QModelIndex dayIndex = model().index(day, 0);
            if (ControlNamed<QTreeView>(*window, "vtFolder").isRowHidden(day, {}))
                continue;
            for (int row = 0; row < model().rowCount(dayIndex); ++row) {
                if (!ControlNamed<QTreeView>(*window, "vtFolder").isRowHidden(row, dayIndex))
                    names << model().Entry(model().index(row, 0, dayIndex))->Name;
            }
        }
        return names;
    };
    // The lower-case "gul" still matches Gulasch, and typing it enables the apply button.
    QTest::keyClicks(&ControlNamed<QLineEdit>(*window, "editFldrFilter"), QStringLiteral("gul"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbFldrFilter").isEnabled());
    QTest::keyClick(&ControlNamed<QLineEdit>(*window, "editFldrFilter"), Qt::Key_Return);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Gulasch")});
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("1 Einträge"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbFldrClearFilter").isEnabled());

    window->ClearFolderFilter();
    window->Action(TRecLogAction::MItemAnsTageMarkieren)->trigger();
    // The two boxes are grouped: checking "unmarked" after "marked" leaves only "unmarked"
    // checked.
    QTest::mouseClick(&ControlNamed<TEnhancedCheckBox>(*window, "cbFldrFiltMarked"), Qt::LeftButton);
    QTest::mouseClick(&ControlNamed<TEnhancedCheckBox>(*window, "cbFldrFiltUnMarked"), Qt::LeftButton);
    EXPECT_FALSE(ControlNamed<TEnhancedCheckBox>(*window, "cbFldrFiltMarked").Checked());
    EXPECT_TRUE(ControlNamed<TEnhancedCheckBox>(*window, "cbFldrFiltUnMarked").Checked());
    window->ApplyFolderFilter();
    // Every picture was just marked, so a filter for unmarked ones hides them all and the count
    // drops to zero.
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("0 Einträge"));

    window->ClearFolderFilter();
    EXPECT_EQ(shownNames().size(), 2);
    // Clearing the filter disables its clear button again and unchecks the grouped box.
    EXPECT_FALSE(ControlNamed<QToolButton>(*window, "sbFldrClearFilter").isEnabled());
    EXPECT_FALSE(ControlNamed<TEnhancedCheckBox>(*window, "cbFldrFiltUnMarked").Checked());
}

TEST_F(RecipeLogFolder, HeaderClickSortsByNameThenDayDescending)
{
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/a/20140103_Zwiebelkuchen.jpg"), "JPG"));
    openScanned();
    const auto days = [this] {
        QStringList texts;
        for (int day = 0; day < model().rowCount(); ++day)
            texts << model().index(day, 0).data().toString();
        return texts;
    };
    // Day rows start in ascending order of date.
    EXPECT_EQ(days(), (QStringList{QStringLiteral("03.01.2014"), QStringLiteral("05.01.2014")}));
    // Column 0 turns descending; by name the day of the Zwiebelkuchen comes last.
    QTest::mouseClick(
        ControlNamed<QTreeView>(*window, "vtFolder").header()->viewport(), Qt::LeftButton, {},
        QPoint(ControlNamed<QTreeView>(*window, "vtFolder").header()->sectionViewportPosition(0) + 20, 5));
    EXPECT_EQ(days(), (QStringList{QStringLiteral("05.01.2014"), QStringLiteral("03.01.2014")}));
    // Column 1 sorts by name. Apfelkuchen's day comes before Zwiebelkuchen's, which here matches
    // the descending day order.
    QTest::mouseClick(
        ControlNamed<QTreeView>(*window, "vtFolder").header()->viewport(), Qt::LeftButton, {},
        QPoint(ControlNamed<QTreeView>(*window, "vtFolder").header()->sectionViewportPosition(1) + 20, 5));
    EXPECT_EQ(days(), (QStringList{QStringLiteral("05.01.2014"), QStringLiteral("03.01.2014")}));
}

TEST_F(RecipeLogFolder, ExportWritesEveryEntryAsRtfWithoutTheClipboard)
{
    // A sentinel text; the export must not replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("bleibt"));
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/a/20140109_Gulasch.jpg"), "JPG"));
    openScanned();
    // The filter shows only Gulasch, yet the export below still writes both pictures.
    ControlNamed<QLineEdit>(*window, "editFldrFilter").setText(QStringLiteral("Gulasch"));
    window->ApplyFolderFilter();
    const QString target = folder + QStringLiteral("/../Bilder.rtf");
    // The target is answered first and then Yes to the question whether to open the finished file.
    prompts.AnswerFile(target);
    prompts.Answer(TModalResult::mrYes);
    window->Action(TRecLogAction::MItemLogExportieren)->trigger();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains(folder.toLatin1()));
    // One picture group per entry: both pictures are written, filter or not.
    EXPECT_EQ(rtf.count("{\\pict"), 2);
    EXPECT_TRUE(rtf.contains("Apfelkuchen"));
    EXPECT_TRUE(rtf.contains("05.01.2014"));
    EXPECT_EQ(Settings.Export_FileName, target);
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[1].Text, QStringLiteral("Das Dokument \"Bilder.rtf\" wurde erfolgreich erstellt. Soll "
                                                      "die Datei jetzt geöffnet werden?"));
    // Answering Yes opens the created file once through the prompt service.
    EXPECT_EQ(prompts.OpenedLinks().size(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bleibt"));
}

// Only the kinds of picture the program reads are listed or offered, and a
// picture of a one-bit palette keeps its colours in its thumbnail.
TEST_F(RecipeLogFolder, OnlyReadableKindsAreListedAndAPaletteKeepsItsColours)
{
    QImage palette(800, 600, QImage::Format_Mono);
    palette.setColorTable({qRgb(20, 40, 200), qRgb(220, 20, 20)});
    // Fill index 1 selects the second palette colour, so the thumbnail's centre must come out in
    // that red.
    palette.fill(1);
    ASSERT_TRUE(palette.save(folder + QStringLiteral("/a/20140108_Rotkohl.png"), "PNG"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // TIFF, WebP and SVG files are written with valid dates, yet none of them is listed.
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/a/20140109_Foto.tif"), "TIFF"));
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/a/20140110_Foto.webp"), "WEBP"));
    writeFile(folder + QStringLiteral("/a/20140111_Vektor.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    QStringList listed;
    for (const FolderSizeEntry &file : PictureFolderFiles(folder))
        listed.append(QFileInfo(file.path).fileName());
    listed.sort();
    // The listing goes by extension alone. The misdated PNG and the undecodable JPEG are still
    // listed, while the hidden folder, the text file and the other kinds are not.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("20140105_Apfelkuchen.jpg"), QStringLiteral("20140107_Kaputt.jpg"),
                                   QStringLiteral("20140108_Rotkohl.png"), QStringLiteral("20141332_Test.png")}));
    // The open-picture dialog offers the same readable kinds, plus a filter for all files.
    EXPECT_EQ(data.OpenPicDlg().Filter, QStringLiteral("Bilder (*.bmp;*.gif;*.ico;*.jpeg;*.jpg;*.png)|"
                                                       "*.bmp;*.gif;*.ico;*.jpeg;*.jpg;*.png|Alle Dateien (*.*)|*.*"));

    openScanned();
    // The misdated and undecodable files leave only two days, in ascending order, so the palette
    // picture's day is the second row.
    ASSERT_EQ(model().rowCount(), 2);
    const QModelIndex day = model().index(1, 0);
    EXPECT_EQ(day.data().toString(), QStringLiteral("08.01.2014"));
    const QImage thumbnail = model().Entry(model().index(0, 0, day))->Thumbnail;
    ASSERT_EQ(thumbnail.size(), QSize(128, 96));
    EXPECT_EQ(thumbnail.pixelColor(64, 48), QColor(220, 20, 20));
}

TEST_F(RecipeLogFolder, ClickOnAThumbnailShowsThePictureEnlarged)
{
    openScanned();
    window->resize(700, 400);
    QSize shown;
    QString name;
    ModalTesting::whenShown<TRecImageDlg>([&](TRecImageDlg &dialog) {
        shown = dialog.Picture().size();
        name = ControlNamed<TQZLabel>(dialog, "lblRecipeName").Caption();
        dialog.reject();
    });
    // Clicking the centre of the picture's cell opens the enlarged view; the handler above records
    // its size and caption, then closes it.
    const QPoint thumbnail = ControlNamed<QTreeView>(*window, "vtFolder").visualRect(picture()).center();
    QTest::mouseClick(ControlNamed<QTreeView>(*window, "vtFolder").viewport(), Qt::LeftButton, {}, thumbnail);
    // The enlarged view shows the picture at its full 400 x 300, not at thumbnail size.
    EXPECT_EQ(shown, QSize(400, 300));
    EXPECT_EQ(name, QStringLiteral("Apfelkuchen"));
}

} // namespace

// A GIF's decoder fills its logical screen however small its frame is: a
// folder of thirty pictures of 8,000 x 8,000 in some 35 bytes each is refused
// at once instead of costing a quarter gigabyte and seconds a picture.
TEST(PictureFolderThumbnail, AGifIsMeasuredByTheScreenItsDecoderFills)
{
    QTemporaryDir folder;
    QStringList files;
    qint64 bytes = 0;
    for (int i = 0; i < 30; ++i) {
        const QByteArray gif = PictureFixtures::gifOnScreen(8000, 8000);
        files.append(folder.filePath(QStringLiteral("201401%1_Bild.gif").arg(i + 1, 2, 10, QLatin1Char('0'))));
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gif);
        bytes += gif.size();
    }
    // The child may use eight bytes per file byte plus 64 MiB of memory; decoding even one full
    // screen would exceed that.
    const long long bound = 8 * bytes + (64LL << 20);
    // The lambda runs in a child process under a 30 second CPU limit and the memory cap, and the
    // child's exit code and peak memory growth are reported back.
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 30, .memoryBytes = bound}, [&files] {
        int thumbnails = 0;
        for (const QString &file : files)
            thumbnails += LoadFolderThumbnail(file).isNull() ? 0 : 1;
        return thumbnails;
    });
    // Exit code 0 means the child finished every load within its limits.
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, bound);

    // A screen within the cap gives its thumbnail, its frame where it lies.
    const QString small = folder.filePath(QStringLiteral("20140201_Klein.gif"));
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PictureFixtures::gifOnScreen(400, 300));
    file.close();
    // A 400 x 300 screen is small enough to decode and gives the usual 128 x 96 thumbnail.
    EXPECT_EQ(LoadFolderThumbnail(small).size(), QSize(128, 96));
}
