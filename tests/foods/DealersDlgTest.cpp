/*
 * Drives the dealer list dialog through its buttons and checks the data's dealer list, the list
 * rows and the recorded prompts afterwards. Answers for the dealer editor and the import dialog
 * are queued before the click that opens them, because each click blocks until its dialog closes.
 * The fixture adds dealers straight into the shared data and reads row texts from the "lbDealers"
 * list. The tests cover sorting, edit, duplicate and delete, the add limit against a take-over
 * from another food table, CSV export, and the close path that rebuilds the dealer pictures.
 */
#include "ControlLookup.h"
#include "RecipeGroupTesting.h"
#include "tests/store/RecordingWindows.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "foods/DealerDlg.h"
#include "foods/DealersDlg.h"
#include "foods/ImportDlg.h"
#include "platform/MachineFaults.h"
#include "model/Dealer.h"
#include "model/FoodList.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds on RecipeGroupTest, whose data, opener, folder, prompts and messages() every test here
// uses.
struct DealersDlgTest : RecipeGroupTest {
    // Adds the dealer by name and then sets its city. An empty default city lets a test leave the
    // city unset.
    TDealer *addDealer(const QString &name, const QString &city = QString())
    {
        TDealer *dealer = data.Dealers().AddNamed(name);
        dealer->SetCity(city);
        return dealer;
    }
    // Reads the rows top to bottom, so the result shows the dialog's display order rather than the
    // order of the data list.
    [[nodiscard]] QStringList rowTexts(const TDealersDlg &dialog) const
    {
        QStringList texts;
        for (int row = 0; row < ControlNamed<QListWidget>(dialog, "lbDealers").count(); ++row)
            texts << ControlNamed<QListWidget>(dialog, "lbDealers").item(row)->text();
        return texts;
    }
    // The editor that the next command opens takes the name and closes with OK.
    static void answerEditor(const QString &name)
    {
        // Registers a handler for the next TDealerDlg shown, so it must be called before the click
        // that opens the editor.
        ModalTesting::whenShown<TDealerDlg>([name](TDealerDlg &editor) {
            ControlNamed<QLineEdit>(editor, "editName").setText(name);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });
    }
    // NoUpdate moves the current row without selecting it, and the selection is then rebuilt from
    // the listed rows only. The current row can therefore lie outside the selection.
    static void select(TDealersDlg &dialog, std::initializer_list<int> rows, int current)
    {
        ControlNamed<QListWidget>(dialog, "lbDealers").setCurrentRow(current, QItemSelectionModel::NoUpdate);
        ControlNamed<QListWidget>(dialog, "lbDealers").clearSelection();
        for (const int row : rows)
            ControlNamed<QListWidget>(dialog, "lbDealers").item(row)->setSelected(true);
    }
    // Another food table holding dealers of these names, each in the city given.
    [[nodiscard]] QString writeFoodTable(const QStringList &names, const QString &city) const
    {
        // A separate data set, so the written table holds only the named dealers and none of the
        // test's own.
        TData other;
        for (const QString &name : names)
            other.Dealers().AddNamed(name)->SetCity(city);
        const QString path = folder + QStringLiteral("/Andere.leb");
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void. A
        // failed save still returns the path and shows up in later checks.
        EXPECT_EQ(other.SaveFoodTable(path, other.Foods(), false, false), TFileResult::Success);
        return path;
    }
    static void answerTakeOver(const QString &fileName, bool overwrite)
    {
        // The overwrite box decides whether dealers that already exist by name take the other
        // table's data.
        ModalTesting::whenShown<TImportDlg>([fileName, overwrite](TImportDlg &box) {
            ControlNamed<TFileNameEdit>(box, "feFileName").SetText(fileName);
            ControlNamed<TEnhancedCheckBox>(box, "cbDealersOverwrite").SetChecked(overwrite);
            ControlNamed<QPushButton>(box, "btnOK").click();
        });
    }
};

} // namespace

TEST_F(DealersDlgTest, RowsFollowTheNameOrderAndKeepTheirDealerCurrent)
{
    // The dealers are added as Zeta, Bauer, Äpfelhof, yet the rows come out sorted by name with
    // Äpfelhof ahead of Bauer.
    addDealer(QStringLiteral("Zeta"), QStringLiteral("Ulm"));
    addDealer(QStringLiteral("Bauer"));
    addDealer(QStringLiteral("Äpfelhof"));
    TDealersDlg dialog(data, &opener);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Händler bearbeiten"));
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_Dealers"));
    EXPECT_EQ(rowTexts(dialog), QStringList({"Äpfelhof", "Bauer", "Zeta"}));

    // Each row is painted as its own dealer in the detailed form.
    const auto painted = [&dialog](int row, const TDealer *dealer) {
        // expected starts as a copy of shown, so both images hold the same pixels before one is
        // painted through the list's delegate and the other through DrawDealerItem. The two are
        // then compared pixel for pixel.
        QImage shown(240, 18, QImage::Format_RGB32);
        QImage expected = shown;
        QStyleOptionViewItem option;
        option.rect = shown.rect();
        QPainter viaList(&shown);
        ControlNamed<QListWidget>(dialog, "lbDealers")
            .itemDelegate()
            ->paint(&viaList, option, ControlNamed<QListWidget>(dialog, "lbDealers").model()->index(row, 0));
        viaList.end();
        QPainter direct(&expected);
        DrawDealerItem(direct, expected.rect(), {}, true, QString(), dealer);
        direct.end();
        return shown == expected;
    };
    // Data index 0 is Zeta, shown in row 2, and data index 2 is Äpfelhof, shown in row 0. Each row
    // therefore paints its own dealer, not the dealer at the same data index.
    EXPECT_TRUE(painted(2, data.Dealers().Items(0)));
    EXPECT_TRUE(painted(0, data.Dealers().Items(2)));

    // An edited dealer stays current under its new name.
    select(dialog, {2}, 2);
    // Row 2 is Zeta. Renamed to Aal it sorts to row 0, and the current row moves there with it.
    answerEditor(QStringLiteral("Aal"));
    ControlNamed<QToolButton>(dialog, "sbEdit").click();
    EXPECT_EQ(data.Dealers().Items(0)->Name(), QStringLiteral("Aal"));
    EXPECT_EQ(rowTexts(dialog), QStringList({"Aal", "Äpfelhof", "Bauer"}));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbDealers").currentRow(), 0);

    // A duplicate keeps the name unless changed, and its row becomes current.
    select(dialog, {2}, 2);
    // OK without a change, so the copy keeps Bauer's name and empty city. It is appended at data
    // index 3, and as the second Bauer it sits in row 3, which becomes current.
    ModalTesting::whenShown<TDealerDlg>([](TDealerDlg &editor) { ControlNamed<QPushButton>(editor, "btnOK").click(); });
    ControlNamed<QToolButton>(dialog, "sbDuplicate").click();
    ASSERT_EQ(data.Dealers().Count(), 4);
    EXPECT_EQ(data.Dealers().Items(3)->Name(), QStringLiteral("Bauer"));
    EXPECT_EQ(data.Dealers().Items(3)->City(), QString());
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbDealers").currentRow(), 3);

    // Deleting removes exactly the selected dealers, wherever they are in the list.
    prompts.Answer(TModalResult::mrYes);
    // Yes is queued for the confirmation question. Rows 0 and 2 are Aal and one Bauer, so Äpfelhof
    // and the other Bauer remain.
    select(dialog, {0, 2}, 0);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Möchten Sie wirklich alle markierten Händler löschen?")});
    ASSERT_EQ(data.Dealers().Count(), 2);
    EXPECT_EQ(data.Dealers().Items(0)->Name(), QStringLiteral("Äpfelhof"));
    EXPECT_EQ(data.Dealers().Items(1)->Name(), QStringLiteral("Bauer"));
}

TEST_F(DealersDlgTest, AddingStopsAt63WhileATakeOverAddsAnyNumber)
{
    // 62 dealers with two-digit numbers in their names, so a single further add reaches the limit
    // of 63.
    for (int i = 1; i <= 62; ++i)
        addDealer(QStringLiteral("Händler %1").arg(i, 2, 10, QLatin1Char('0')));
    TDealersDlg dialog(data, &opener);
    dialog.show();
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
    answerEditor(QStringLiteral("Neu"));
    // The dealer added through the editor becomes the current row and turns the add button off.
    // Import and export stay enabled.
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    ASSERT_EQ(data.Dealers().Count(), 63);
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbDealers").currentItem()->text(), QStringLiteral("Neu"));
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbImport").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbExport").isEnabled());
    // The Insert key is a second way to add, and at the limit it adds nothing.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbDealers"), Qt::Key_Insert);
    EXPECT_EQ(data.Dealers().Count(), 63);

    // NEU matches the existing Neu regardless of case. Without overwrite only Markt and Hof are
    // added, giving 63 + 2 = 65.
    const QString other = writeFoodTable({QStringLiteral("NEU"), QStringLiteral("Markt"), QStringLiteral("Hof")},
                                         QStringLiteral("Bonn"));
    answerTakeOver(other, false);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(data.Dealers().Count(), 65);
    // Looking up "neu" finds Neu, so the search ignores case. Its city stays empty because the
    // first take-over did not overwrite.
    EXPECT_EQ(data.Dealers().FindByName(QStringLiteral("neu"))->City(), QString());
    // With overwrite, all three dealers count as added or overwritten, the count stays at 65, and
    // Neu takes the city Bonn.
    answerTakeOver(other, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(data.Dealers().Count(), 65);
    EXPECT_EQ(data.Dealers().FindByName(QStringLiteral("neu"))->City(), QStringLiteral("Bonn"));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("2 Händler-Datensätze wurden hinzugefügt."),
                                       QStringLiteral("3 Händler-Datensätze wurden hinzugefügt oder überschrieben.")}));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbDealers").count(), 65);
}

TEST_F(DealersDlgTest, AnOverwritingTakeOverMarksTheFoodTableModified)
{
    addDealer(QStringLiteral("Markt"), QStringLiteral("Ulm"));
    const QString other = writeFoodTable({QStringLiteral("markt")}, QStringLiteral("Bonn"));
    // The modified mark is cleared first, so the check after the import shows that the overwrite
    // itself set it.
    data.Foods().SetModified(false);
    TDealersDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(other, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(data.Dealers().Items(0)->City(), QStringLiteral("Bonn"));
    EXPECT_TRUE(data.FoodTableModified());
}

TEST_F(DealersDlgTest, ClosingRebuildsTheDealerPicturesAndTellsWhetherAnythingChanged)
{
    // Records the calls made to a registered food table window, so the refreshes made on close can
    // be counted.
    RecordingWindows windows;
    windows.Register({RecordingWindows::FoodTable});
    addDealer(QStringLiteral("Markt"));
    {
        // A dealer that no list event announced, so no picture shows it yet.
        TEventsOff silent(data.Dealers());
        // Added while the list's events are off, so the picture list ILDealers still has only
        // Markt's entry.
        addDealer(QStringLiteral("Hof"));
    }
    ASSERT_EQ(data.ILDealers().size(), 1);
    // Closing with Escape gives Rejected when nothing changed and Accepted after an edit. In both
    // runs the pictures are rebuilt to two entries and each refresh call is made exactly once.
    for (const bool change : {false, true}) {
        TDealersDlg dialog(data, &opener);
        dialog.show();
        if (change) {
            select(dialog, {0}, 0);
            answerEditor(QStringLiteral("Laden"));
            ControlNamed<QToolButton>(dialog, "sbEdit").click();
        }
        // Drops the calls made during the edit, so only those made on close are counted.
        windows.Calls.clear();
        // exec blocks, so the Escape key is queued to run once exec's event loop is running.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbDealers"), Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), change ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(data.ILDealers().size(), 2);
        EXPECT_EQ(windows.CallsOf(QStringLiteral("FoodTable.BuildDynamicMenus")).size(), 1);
        EXPECT_EQ(windows.CallsOf(QStringLiteral("FoodTable.UpdateDealerImages")).size(), 1);
    }
}

TEST_F(DealersDlgTest, ExportWritesTheListOrderInWindows1252)
{
    // A fixed time source while the dealers are added, so each dealer's change stamp in the file
    // is known. The source is reset right after.
    Clock::setTimeSource([] { return QDateTime(QDate(2025, 3, 1), QTime(9, 5)); });
    TDealer *zeta = addDealer(QStringLiteral("Zeta"), QStringLiteral("Köln"));
    zeta->SetStreet(QStringLiteral("Hauptstr."));
    zeta->SetHouseNumber(QStringLiteral("5"));
    // A name holding the separator ";" is written in double quotes, as the expected bytes show.
    addDealer(QStringLiteral("Alpha; Beta"));
    addDealer(QStringLiteral("Mitte"));
    Clock::setTimeSource({});
    const QString file = folder + QStringLiteral("/Händler.csv");
    TDealersDlg dialog(data, &opener);
    dialog.show();
    // The answered save request and the success message are the two prompts counted below.
    prompts.AnswerFile(file);
    ControlNamed<QToolButton>(dialog, "sbExport").click();

    ASSERT_EQ(prompts.Asked().size(), 2);
    const TFileDialogRequest &asked = prompts.Asked().first().File;
    EXPECT_EQ(asked.Title, QStringLiteral("Händler exportieren"));
    EXPECT_EQ(asked.DefaultExt, QStringLiteral("csv"));
    EXPECT_EQ(asked.Filter, QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*"));
    // The chosen path is remembered in the settings.
    EXPECT_EQ(Settings.CSV_FileName, file);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Die Daten wurden erfolgreich exportiert.")});
    // The umlauts are single bytes, lines end in CR LF, and street and house number are joined
    // with a space in the Adresse column.
    const QByteArray expected = "Name;Adresse;PLZ;Ort;Telefon;E-Mail;URL;\xD6" "ffnungszeiten;\xC4nderungsdatum\r\n"
                                "Zeta;Hauptstr. 5;;K\xF6ln;;;;;01.03.2025 09:05:00\r\n"
                                "\"Alpha; Beta\";;;;;;;;01.03.2025 09:05:00\r\n"
                                "Mitte;;;;;;;;01.03.2025 09:05:00\r\n";
    EXPECT_EQ(FileBytes(file), expected);

    // A failed write says so and leaves the earlier file as it was.
    prompts.Clear();
    // With a changed name, a successful write would produce different bytes, so identical bytes
    // show the old file was left alone.
    data.Dealers().Items(2)->SetName(QStringLiteral("Neu"));
    {
        // Inside this scope the export's write fails, as the expected write-error message
        // confirms.
        ReadOnlyFolder readOnly(folder);
        prompts.AnswerFile(file);
        ControlNamed<QToolButton>(dialog, "sbExport").click();
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Export der Daten!\n\n") + WriteErrorText(file)});
    EXPECT_EQ(FileBytes(file), expected);
}

// A take-over whose food table read stops for want of memory as it opens
// the file says so: the file is not damaged. No dealer changes.
TEST_F(DealersDlgTest, ATakeOverReadOutOfMemorySaysSo)
{
    addDealer(QStringLiteral("Markt"), QStringLiteral("Ulm"));
    const QString other = writeFoodTable({QStringLiteral("Markt"), QStringLiteral("Hof")}, QStringLiteral("Bonn"));
    // Opening a read of the other table's path fails as if memory ran out. The scope guard resets
    // this with an empty path even when an ASSERT ends the test early.
    ReadMemoryFaults::FailOpeningOfReadsEndingWith(other);
    const auto machineWorksAgain = qScopeGuard([] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString()); });
    TDealersDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(other, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(prompts.Asked().last().Text, ReadStoppedText(ReadErrorText(other), true));
    // The failed read leaves the single dealer and its city as they were.
    ASSERT_EQ(data.Dealers().Count(), 1);
    EXPECT_EQ(data.Dealers().Items(0)->City(), QStringLiteral("Ulm"));
}
