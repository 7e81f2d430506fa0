/*
 * Tests TQtPromptService's save, open and folder dialogs, the German file list model, its input
 * boxes and plain-text messages, link handling once the service is installed, and how prompts deal
 * with the start info window. Each dialog is answered by an action queued through
 * ModalTesting::whenShown before the blocking call that opens it. Controls inside Qt's file dialog
 * are found by their object names, fileNameEdit and treeView. One test removes and recreates the
 * documents folder, and the link test resets the global service and link handler afterwards.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "StartInfo.h"
#include "TestEnvironment.h"

#include "app/GermanFileListModel.h"
#include "app/QtPromptService.h"
#include "controls/LinkOpener.h"
#include "util/WindowServices.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QStandardItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Queues an answer for the next file dialog: filter is a 1-based index into its name filters, 0
// keeping the one it has, so 2 selects nameFilters()[1]; then the name is typed into the file name
// field and the dialog is accepted.
void chooseInFileDialog(const QString &name, int filter)
{
    ModalTesting::whenShown<QFileDialog>([=](QFileDialog &dialog) {
        if (filter > 0)
            dialog.selectNameFilter(dialog.nameFilters().value(filter - 1));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}

}

// The filter string holds label and pattern pairs split by "|"; the dialog shows the labels and
// starts on the first. Rejecting returns false and leaves FileName as it was.
TEST(QtFileDialogs, SaveDialogGivesTheChosenFileAndFilter)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("save-dialog"));
    TQtPromptService prompts;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezeptdatei speichern");
    request.Filter = QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*");
    request.FileName = folder + QStringLiteral("/Familie.rez");
    request.DefaultExt = QStringLiteral("rez");
    ModalTesting::whenShown<QFileDialog>([](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezeptdatei speichern"));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Rezeptdateien (*.rez)"));
        EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("&Abbruch"));
        dialog.reject();
    });
    EXPECT_FALSE(prompts.SaveFileDialog(request));
    EXPECT_EQ(request.FileName, folder + QStringLiteral("/Familie.rez"));

    // The typed "Neu" has no extension and the second filter is *.*, so the ".rez" comes from
    // DefaultExt; FilterIndex is given 1-based.
    chooseInFileDialog(QStringLiteral("Neu"), 2);
    ASSERT_TRUE(prompts.SaveFileDialog(request));
    EXPECT_EQ(request.FileName, folder + QStringLiteral("/Neu.rez"));
    EXPECT_EQ(request.FilterIndex, 2);
}

// A dialog never starts in the program's working folder, where Qt's dialog goes
// for a folder that does not exist: a bare name, a vanished last folder or no
// folder at all start in the documents folder, else at home. No label shows an
// "&" as text.
TEST(QtFileDialogs, StartInAFolderThatExistsNeverTheWorkingFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString vanished = TestEnvironment::makeTempFolder(QStringLiteral("vanished")) + QStringLiteral("/weg");
    enum class Ask { BareName, VanishedFolder, NoFolderToChooseIn };
    const struct {
        Ask ask;
        bool documentsExist;
        QString expected;
    } cases[] = {
        {Ask::BareName, true, documents},
        {Ask::BareName, false, QDir::homePath()},
        {Ask::VanishedFolder, true, documents},
        {Ask::VanishedFolder, false, QDir::homePath()},
        {Ask::NoFolderToChooseIn, true, documents},
        {Ask::NoFolderToChooseIn, false, QDir::homePath()},
    };
    TQtPromptService prompts;
    for (const auto &c : cases) {
        // Numbers the case as ask times two plus whether documents exist, e.g. a vanished folder
        // without documents is 2.
        SCOPED_TRACE(int(c.ask) * 2 + int(c.documentsExist));
        if (c.documentsExist)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            ASSERT_TRUE(QDir(documents).removeRecursively());
        QString folder;
        QStringList literalAmpersands;
        ModalTesting::whenShown<QFileDialog>([&](QFileDialog &dialog) {
            folder = dialog.directory().absolutePath();
            // Only a label with a buddy turns "&" into a shortcut; a visible label without one
            // would show it as text.
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                if (label->isVisibleTo(&dialog) && !label->buddy() && label->text().contains(QLatin1Char('&')))
                    literalAmpersands << label->text();
            dialog.reject();
        });
        TFileDialogRequest request;
        request.FileName = QStringLiteral("Gemüsesuppe.rtf");
        // An empty start folder, so the folder dialog has no folder to start in.
        QString none;
        switch (c.ask) {
        case Ask::BareName: EXPECT_FALSE(prompts.SaveFileDialog(request)); break;
        case Ask::VanishedFolder:
            request.InitialDir = vanished;
            EXPECT_FALSE(prompts.OpenFileDialog(request));
            break;
        case Ask::NoFolderToChooseIn: EXPECT_FALSE(prompts.SelectFolder(QStringLiteral("Ordner"), none)); break;
        }
        EXPECT_EQ(folder, QDir(c.expected).absolutePath());
        EXPECT_NE(folder, QDir::currentPath());
        EXPECT_EQ(literalAmpersands, QStringList());
    }
    // Leaves the documents folder in place for the tests that follow.
    ASSERT_TRUE(QDir().mkpath(documents));
}

// The German list keeps its source's rows as they are. Under the model tester
// over a list of its own: over the dialog's file model the tester would walk the
// whole file system and read every special file it meets (/proc/kmsg blocks).
TEST(QtFileDialogs, GermanFileListPassesTheModelTester)
{
    // Four columns per row and a child under each first item, so the tester also walks a nested
    // level.
    QStandardItemModel files;
    for (const QString &name : {QStringLiteral("Rezepte"), QStringLiteral("Pläne"), QStringLiteral("Listen")}) {
        QList<QStandardItem *> row{new QStandardItem(name), new QStandardItem(QStringLiteral("4 KiB")),
                                   new QStandardItem(QStringLiteral("Ordner")),
                                   new QStandardItem(QStringLiteral("03.12.2026 10:15"))};
        row.first()->appendRow(new QStandardItem(QStringLiteral("Unterordner")));
        files.appendRow(row);
    }
    TGermanFileListModel german;
    german.setSourceModel(&files);
    // Fatal mode stops the test at the first inconsistency the tester finds, including during the
    // row changes below.
    QAbstractItemModelTester tester(&german, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Changes to the source must pass through: one row removed and one inserted leave three rows.
    files.removeRow(1);
    files.insertRow(0, new QStandardItem(QStringLiteral("Neu")));
    EXPECT_EQ(german.rowCount(), 3);
}

// Qt's dialog lists a file's date and size the German way, its type uncut.
TEST(QtFileDialogs, FileListShowsGermanDatesAndWholeColumns)
{
    // A 1536-byte file must show as "1,50 KiB" (1536 / 1024 = 1.5, with a decimal comma) and its
    // date as day.month.year.
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("file-list"));
    QFile file(folder + QStringLiteral("/Wochenplan.xyzzy"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    file.close();
    // setFileTime needs an open file; the time is set after the content was written and closed, so
    // the write cannot change it later.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 3), QTime(10, 15)), QFileDevice::FileModificationTime));
    file.close();
    TQtPromptService prompts;
    TFileDialogRequest request;
    request.InitialDir = folder;
    QStringList row;
    QStringList cut;
    ModalTesting::whenShown<QFileDialog>([&](QFileDialog &dialog) {
        dialog.setViewMode(QFileDialog::Detail);
        auto &files = ControlNamed<QTreeView>(dialog, "treeView");
        // Finds the file's row under the shown folder by name; it stays invalid while the dialog's
        // model is still reading the folder.
        const auto fileRow = [&files] {
            const QModelIndex folderRow = files.rootIndex();
            for (int r = 0; r < files.model()->rowCount(folderRow); ++r)
                if (files.model()->index(r, 0, folderRow).data().toString() == QStringLiteral("Wochenplan.xyzzy"))
                    return files.model()->index(r, 0, folderRow);
            return QModelIndex();
        };
        // Lists the texts of cells whose wanted width is greater than their column, that is, cells
        // shown cut.
        const auto cutCells = [&files, &fileRow] {
            QStringList cells;
            const QModelIndex name = fileRow();
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = name.siblingAtColumn(column);
                QStyleOptionViewItem option;
                option.initFrom(&files);
                option.rect = files.visualRect(cell);
                if (files.itemDelegateForIndex(cell)->sizeHint(option, cell).width() > files.header()->sectionSize(column))
                    cells << cell.data().toString();
            }
            return cells;
        };
        // If the file never appears, row stays empty and the size check after the dialog fails.
        const bool listed = QTest::qWaitFor([&] { return fileRow().isValid(); });
        // The columns follow the rows once they are in.
        if (listed) {
            (void)QTest::qWaitFor([&] { return cutCells().isEmpty(); });
            for (int column = 0; column < 4; ++column)
                row << fileRow().siblingAtColumn(column).data().toString();
            cut = cutCells();
        }
        dialog.reject();
    });
    EXPECT_FALSE(prompts.OpenFileDialog(request));
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[1], QStringLiteral("1,50 KiB"));
    EXPECT_EQ(row[3], QStringLiteral("03.12.2026 10:15"));
    EXPECT_EQ(cut, QStringList());
}

// The dialog starts in folder, as chosen holds it on entry; the typed "Ziel" comes back as the
// full path under it.
TEST(QtFileDialogs, FolderDialogGivesTheChosenFolder)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("folder-dialog"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Ziel")));
    TQtPromptService prompts;
    chooseInFileDialog(QStringLiteral("Ziel"), 0);
    QString chosen = folder;
    ASSERT_TRUE(prompts.SelectFolder(QStringLiteral("Ordner wählen"), chosen));
    EXPECT_EQ(chosen, folder + QStringLiteral("/Ziel"));
}

// Once installed, the service answers LinkOpener::Open and refuses this link with its error text;
// both the service and the link handler are reset so later tests do not use them.
TEST(QtPromptService, InstalledServiceAnswersTheControlsLinks)
{
    InstallQtPromptService();
    QString shown;
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
        shown = box.text();
        box.accept();
    });
    EXPECT_FALSE(LinkOpener::Open(QStringLiteral("file:///bin/sh")));
    EXPECT_EQ(shown, RefusedLinkText(QStringLiteral("file:///bin/sh")));
    SetPromptService(nullptr);
    LinkOpener::SetHandler({});
}

// An input box whose text goes into a record of a width takes no more than
// the width as it is typed, says so at the field, and gives what it showed;
// its typed drop-down list too. A start text stored before at greater length
// is shown and given back whole.
TEST(QtPromptService, AnInputBoxTakesItsRecordsWidth)
{
    // Per case: drop-down list or not, record width (0 for no limit), start text length, typed
    // length and the length given back. Example: width 80 with 100 typed gives 80 and the tip for
    // 80 characters; width 174 with a 200-character start text and nothing typed gives all 200
    // back and no tip.
    TQtPromptService service;
    const struct {
        bool combo;
        int width;
        int preset;
        int typed;
        int given;
    } cases[] = {{false, 80, 0, 100, 80},   {false, 0, 0, 300, 300},  {true, 174, 0, 200, 174},
                 {true, 0, 0, 300, 300},    {false, 174, 200, 0, 200}, {true, 174, 200, 0, 200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.combo ? " in the list" : "") + " with a start text of "
                     + std::to_string(c.preset));
        const QString typed(c.typed, QLatin1Char('x'));
        QString tip;
        ModalTesting::whenShown<QDialog>([&](QDialog &box) {
            QLineEdit *field = c.combo ? box.findChild<QComboBox *>(QStringLiteral("comboInput"))->lineEdit()
                                       : box.findChild<QLineEdit *>(QStringLiteral("editInput"));
            ASSERT_NE(field, nullptr);
            // The box must be the active window before the keys are typed.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            QTest::keyClicks(field, typed);
            // Lets the tip appear before it is read.
            QCoreApplication::processEvents();
            tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            box.accept();
        });
        const QString preset(c.preset, QLatin1Char('v'));
        QString value = preset;
        const TModalResult result =
            c.combo ? service.InputCombo(QStringLiteral("Rezeptgattung ändern"), QStringLiteral("Gattung:"), value,
                                         false, {}, c.width)
                    : service.InputText(QStringLiteral("Händler ändern"), QStringLiteral("Händler:"), value, false,
                                        c.width);
        EXPECT_EQ(result, TModalResult::mrOk);
        EXPECT_EQ(value, c.typed > 0 ? typed.left(c.given) : preset);
        EXPECT_EQ(tip, c.width > 0 && c.typed > c.width
                           ? QStringLiteral("Dieses Feld fasst höchstens %1 Zeichen.").arg(c.width)
                           : QString());
        // Hides the tip and waits until it is gone, so the next case reads only its own tip.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
}

TEST(QtPromptService, MessagesShowPlainText)
{
    TQtPromptService prompts;
    Qt::TextFormat format = Qt::AutoText;
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
        format = box.textFormat();
        box.accept();
    });
    // The path holds markup; in plain text the tags are shown as typed, not rendered.
    prompts.ShowError(ReadErrorText(QStringLiteral("/home/<b>Fett</b>.rez")));
    EXPECT_EQ(format, Qt::PlainText);
}

// For the program's first seconds the start's info window is the active one;
// it closes while a prompt asks, and the prompt stays until it is answered.
TEST(QtPromptService, PromptsOutliveTheStartInfoWindow)
{
    // Each kind of prompt as a named callback, run in turn against a fresh start info window.
    const std::pair<const char *, std::function<void(TQtPromptService &)>> prompts[] = {
        {"message", [](TQtPromptService &service) { service.ShowInformation(QStringLiteral("Hallo")); }},
        {"input",
         [](TQtPromptService &service) {
             QString value;
             service.InputText(QStringLiteral("Name"), QStringLiteral("Name:"), value, false);
         }},
        {"open dialog",
         [](TQtPromptService &service) {
             TFileDialogRequest request;
             service.OpenFileDialog(request);
         }},
        {"folder dialog",
         [](TQtPromptService &service) {
             QString folder = QDir::tempPath();
             service.SelectFolder(QStringLiteral("Ordner"), folder);
         }},
    };
    for (const auto &[name, ask] : prompts) {
        SCOPED_TRACE(name);
        auto *info = new TInfoDlg(nullptr);
        info->SetSplash(true);
        info->show();
        info->activateWindow();
        // The splash window must be the active one before the prompt opens, as it is in the
        // program's first seconds.
        ASSERT_TRUE(QTest::qWaitFor([info] { return QApplication::activeWindow() == info; }));
        bool checked = false;
        // The callback must run with the prompt's dialog; checked shows it was called.
        LetTheStartInfoGoInTheNextDialog([&checked](QDialog *dialog) {
            checked = true;
            EXPECT_NE(dialog, nullptr) << "the prompt went with the info window";
        });
        TQtPromptService service;
        ask(service);
        EXPECT_TRUE(checked);
        // After the prompt, no start info window is shown any more.
        EXPECT_EQ(ShownStartInfo(), nullptr);
    }
}
