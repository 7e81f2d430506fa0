/*
 * Exercises the origin list dialog and its single-origin editor against the fixture's recipe data,
 * driving both through their named controls. The fixture helpers seed origins, read the list rows
 * in display order and the stored names in insertion order, and write a second database for the
 * take-over step to import. The editor and the import box are modal, so each test registers a
 * handler with ModalTesting::whenShown before the click that opens them, and that handler fills
 * the box and presses OK. Prompts are answered or cleared through the fixture's prompts object,
 * and messages() returns the texts that were shown.
 */
#include "ControlLookup.h"
#include "RecipeGroupTesting.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/DBOriginDlg.h"
#include "foods/DBOriginsDlg.h"
#include "foods/FoodWindows.h"
#include "foods/ImportDlg.h"
#include "model/Origin.h"
#include "util/WindowSlots.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

struct DBOriginsDlgTest : RecipeGroupTest {
    // Adds the origin to the fixture's data and returns it. A null flag skips SetFlag, so the
    // origin keeps the flag it was created with.
    TOrigin *addOrigin(const QString &name, const QImage &flag = QImage())
    {
        TOrigin *origin = data.Origins().Add();
        origin->SetName(name);
        if (!flag.isNull())
            origin->SetFlag(flag);
        return origin;
    }
    // Reads the list widget row by row, so the result is in the dialog's display order, which is
    // sorted by name in these tests, and not in the data's order.
    [[nodiscard]] QStringList rows(const TDBOriginsDlg &dialog) const
    {
        QStringList texts;
        for (int row = 0; row < ControlNamed<QListWidget>(dialog, "lbOrigins").count(); ++row)
            texts << ControlNamed<QListWidget>(dialog, "lbOrigins").item(row)->text();
        return texts;
    }
    // Gives the names in the order they sit in data.Origins(). The delete test relies on this
    // order differing from the sorted list.
    [[nodiscard]] QStringList originNames() const
    {
        QStringList names;
        for (int i = 0; i < data.Origins().Count(); ++i)
            names << data.Origins().Items(i)->Name();
        return names;
    }
    // Gives the combo index of a default origin. indexOf returns -1 for an absent name, so the
    // result is then 0, which is the "Kein Symbol" entry. For example, the third default name maps
    // to index 3.
    [[nodiscard]] int defaultEntry(const QString &name) const { return data.StrDefOrigins().indexOf(name) + 1; }
    // Builds a 16 by 16 RGB32 picture of one colour, used as an origin's own flag in the
    // flag-choice test.
    static QImage solidFlag(Qt::GlobalColor color)
    {
        QImage flag(16, 16, QImage::Format_RGB32);
        flag.fill(color);
        return flag;
    }
    // The other recipe database holding origins of these names.
    [[nodiscard]] QString writeOrigins(const QStringList &names) const
    {
        // The current file name is kept and restored around the save, so writing this second
        // database leaves the fixture's setting unchanged.
        const QString current = Settings.Current_FileName;
        TData other;
        for (const QString &name : names)
            other.Origins().Add()->SetName(name);
        // Every call writes to the same path, so a later call replaces the file written before.
        const QString path = folder + QStringLiteral("/Andere.rez");
        EXPECT_EQ(other.SaveDatabase(path, other.Recipes(), false, false, false), TFileResult::Success);
        Settings.Current_FileName = current;
        return path;
    }
    static void answerTakeOver(const QString &fileName, bool overwrite)
    {
        // The handler runs only once the import box is shown, so this must be called before the
        // click on sbImport. It types the file name, sets the overwrite box and confirms.
        ModalTesting::whenShown<TImportDlg>([fileName, overwrite](TImportDlg &box) {
            ControlNamed<TFileNameEdit>(box, "feFileName").SetText(fileName);
            ControlNamed<TEnhancedCheckBox>(box, "cbOriginsOverwrite").SetChecked(overwrite);
            ControlNamed<QPushButton>(box, "btnOK").click();
        });
    }
};

TEST_F(DBOriginsDlgTest, AddedOriginIsCurrentInNameOrderAndKeepsTheNewFlagWithoutSymbol)
{
    addOrigin(QStringLiteral("Spanien"));
    addOrigin(QStringLiteral("Frankreich"));
    TDBOriginsDlg dialog(data, &opener);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Länder/Regionen bearbeiten"));
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbDuplicate").isHidden());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbUp").isHidden());
    EXPECT_EQ(ControlNamed<QToolButton>(dialog, "sbEdit").toolTip(), QStringLiteral("Das markierte Land bearbeiten"));
    // This is registered before sbAdd is clicked because the editor opens modally, and the click
    // returns only after this handler has pressed OK.
    ModalTesting::whenShown<TDBOriginDlg>([](TDBOriginDlg &editor) {
        QTest::keyClicks(&ControlNamed<QLineEdit>(editor, "editName"), QStringLiteral("Italien"));
        // Index 0 is "Kein Symbol", so Italien gets no chosen flag and keeps the one a fresh
        // TOrigin has, as checked below.
        ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").setCurrentIndex(0);
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    EXPECT_EQ(rows(dialog), (QStringList{QStringLiteral("Frankreich"), QStringLiteral("Italien"),
                                         QStringLiteral("Spanien")}));
    // Italien sits between Frankreich and Spanien in the sorted list, so the added origin at row 1
    // is the current one.
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbOrigins").currentRow(), 1);
    const TOrigin *italy = data.Origins().FindByName(QStringLiteral("Italien"));
    ASSERT_NE(italy, nullptr);
    EXPECT_EQ(italy->Flag(), TOrigin().Flag());
    ControlNamed<QPushButton>(dialog, "btnClose").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DBOriginsDlgTest, FlagChoiceTakesTheNameOnlyUntilTheUserTypes)
{
    const QImage ownFlag = solidFlag(Qt::magenta);
    TOrigin *origin = addOrigin(QStringLiteral("Heimat"), ownFlag);
    // defaultEntry is 0 when the name is missing, so this check stops the cases below from quietly
    // testing "Kein Symbol" instead.
    const int france = defaultEntry(QStringLiteral("Frankreich"));
    ASSERT_GT(france, 0);
    // Combo entry n matches default flag n - 1 because entry 0 is "Kein Symbol".
    const QImage franceFlag = data.ILDefOrigins().at(france - 1);
    struct Case {
        const char *what;
        bool typeFirst;
        int entry;
        QString name;
        QImage flag;
    };
    const Case cases[] = {
        {"no symbol keeps the flag", false, 0, QStringLiteral("Heimat"), ownFlag},
        {"a default entry before typing renames", false, france, QStringLiteral("Frankreich"), franceFlag},
        {"after a key only the flag changes", true, france, QStringLiteral("Heimatx"), franceFlag},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // WriteTo changed the origin in the previous case, so the name and flag are reset before
        // every case.
        origin->SetName(QStringLiteral("Heimat"));
        origin->SetFlag(ownFlag);
        TDBOriginDlg editor(data, &opener);
        editor.FillFrom(*origin);
        // With a name that is no default origin, the combo starts with nothing chosen.
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").currentIndex(), -1);
        editor.show();
        if (c.typeFirst) {
            // Moves the cursor to the end so the typed X yields "Heimatx".
            ControlNamed<QLineEdit>(editor, "editName").end(false);
            QTest::keyClick(&ControlNamed<QLineEdit>(editor, "editName"), Qt::Key_X);
        }
        ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").setCurrentIndex(c.entry);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice.
        // Emitting it by hand makes the editor react as it would to a user's pick.
        Q_EMIT ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").activated(c.entry);
        ControlNamed<QPushButton>(editor, "btnOK").click();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
        editor.WriteTo(*origin);
        EXPECT_EQ(origin->Name(), c.name);
        // Both sides are converted to RGB32 so that pixels are compared, not the image formats the
        // editor and the default list use.
        EXPECT_EQ(origin->Flag().convertToFormat(QImage::Format_RGB32), c.flag.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(DBOriginsDlgTest, EditorOpensOnTheDefaultOriginOfTheSameName)
{
    const TOrigin *origin = addOrigin(QStringLiteral("Frankreich"));
    TDBOriginDlg editor(data, &opener);
    editor.FillFrom(*origin);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").currentIndex(),
              defaultEntry(QStringLiteral("Frankreich")));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").itemText(0), QStringLiteral("Kein Symbol"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(editor, "comboFlags").count(), data.StrDefOrigins().size() + 1);
}

// The edited origin is compared too: a change of letter case only is refused.
TEST_F(DBOriginsDlgTest, ChangedNameMustDifferFromEveryOrigin)
{
    addOrigin(QStringLiteral("Spanien"));
    const TOrigin *origin = addOrigin(QStringLiteral("gemüse"));
    // "SPANIEN" clashes with another origin when case is ignored, and "Gemüse" differs from the
    // edited origin's own "gemüse" only in case. The unchanged name and a new name both pass.
    for (const auto &[name, accepted] : {std::pair{QStringLiteral("SPANIEN"), false},
                                         std::pair{QStringLiteral("Gemüse"), false},
                                         std::pair{QStringLiteral("gemüse"), true},
                                         std::pair{QStringLiteral("Gemüse aus Spanien"), true}}) {
        prompts.Clear();
        TDBOriginDlg editor(data, &opener);
        editor.FillFrom(*origin);
        editor.show();
        ControlNamed<QLineEdit>(editor, "editName").setText(name);
        ControlNamed<QPushButton>(editor, "btnOK").click();
        // A refused name leaves the editor open and shows the duplicate message. An accepted name
        // closes the editor.
        EXPECT_EQ(editor.isVisible(), !accepted) << name.toStdString();
        EXPECT_EQ(messages(), accepted ? QStringList() : QStringList{DuplicateOriginText(name)});
    }
    EXPECT_EQ(DuplicateOriginText(QStringLiteral("X")),
              QStringLiteral("Ein Land/eine Region mit dem Namen \"X\" gibt es bereits. Bitte wählen Sie einen "
                             "anderen Namen."));
}

TEST_F(DBOriginsDlgTest, DeletingRemovesExactlyTheSelectedRows)
{
    for (const char *name : {"Spanien", "Frankreich", "Italien", "Belgien"})
        addOrigin(QString::fromUtf8(name));
    TDBOriginsDlg dialog(data, &opener);
    dialog.show();
    // The list is sorted while the data keeps insertion order, so rows 0 and 2 below are Belgien
    // and Italien.
    ASSERT_EQ(rows(dialog), (QStringList{QStringLiteral("Belgien"), QStringLiteral("Frankreich"),
                                         QStringLiteral("Italien"), QStringLiteral("Spanien")}));
    ControlNamed<QListWidget>(dialog, "lbOrigins").clearSelection();
    ControlNamed<QListWidget>(dialog, "lbOrigins").item(0)->setSelected(true);
    ControlNamed<QListWidget>(dialog, "lbOrigins").item(2)->setSelected(true);
    // Answers Yes to the delete confirmation, whose text is checked last.
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    // Belgien and Italien are gone, and the remaining origins keep their insertion order.
    EXPECT_EQ(originNames(), (QStringList{QStringLiteral("Spanien"), QStringLiteral("Frankreich")}));
    EXPECT_EQ(prompts.Asked().constFirst().Text,
              QStringLiteral("Möchten Sie wirklich alle markierten Länder/Regionen löschen?"));
}

TEST_F(DBOriginsDlgTest, TakeOverReportsWhatItAddedOrOverwrote)
{
    addOrigin(QStringLiteral("Spanien"));
    // "spanien" differs from the existing "Spanien" only in letter case, so the import treats it
    // as the same origin.
    const QString other = writeOrigins({QStringLiteral("spanien")});
    struct Case {
        bool overwrite;
        QString message;
        QString name;
    };
    // The data carries over between cases. Without overwrite nothing is taken and "Spanien" stays.
    // With overwrite the one match replaces it, and the name becomes "spanien".
    for (const Case &c : {Case{false, QStringLiteral("Es wurden keine Länder/Regionen übernommen."),
                                QStringLiteral("Spanien")},
                           Case{true, QStringLiteral("1 Länder/Regionen wurden hinzugefügt oder überschrieben."),
                                QStringLiteral("spanien")}}) {
        prompts.Clear();
        TDBOriginsDlg dialog(data, &opener);
        dialog.show();
        answerTakeOver(other, c.overwrite);
        ControlNamed<QToolButton>(dialog, "sbImport").click();
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(originNames(), QStringList{c.name});
    }
    // Two new names imported without overwrite are counted as added. The list then shows them
    // sorted together with the overwritten "spanien".
    const QString more = writeOrigins({QStringLiteral("Peru"), QStringLiteral("Chile")});
    prompts.Clear();
    TDBOriginsDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(more, false);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("2 Länder/Regionen wurden hinzugefügt.")});
    EXPECT_EQ(rows(dialog), (QStringList{QStringLiteral("Chile"), QStringLiteral("Peru"), QStringLiteral("spanien")}));
}

TEST_F(DBOriginsDlgTest, UnreadableTakeOverLeavesTheOrigins)
{
    addOrigin(QStringLiteral("Spanien"));
    // Nothing in the test writes this path, so reading it fails.
    const QString missing = folder + QStringLiteral("/fehlt.rez");
    TDBOriginsDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(missing, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    // The error message names the file, and the existing origins stay as they were even though
    // overwrite was on.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(missing)});
    EXPECT_EQ(originNames(), QStringList{QStringLiteral("Spanien")});
}

TEST_F(DBOriginsDlgTest, SlotShowsTheListInEditMode)
{
    // The slot works on the global data set here. Registering the food windows fills FoodSlots()
    // while registered is alive.
    SetData(&data);
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    ASSERT_TRUE(FoodSlots().EditOrigins);
    ModalTesting::whenShown<TDBOriginsDlg>([](TDBOriginsDlg &dialog) {
        EXPECT_TRUE(dialog.EditMode());
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    // Closing without a change makes the slot report false.
    EXPECT_FALSE(FoodSlots().EditOrigins()) << "nothing changed";
}

} // namespace
