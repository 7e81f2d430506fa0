#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "diet/DBPersonDlg.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "platform/BinaryWriter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QAbstractSpinBox>

#include <functional>
#include <ostream>

namespace {

// An editor reached from a window of the program: what it opens, the one
// value a changed confirmation types, and the record it edits as the file
// keeps it.
struct TEditorCase {
    const char *name;
    bool inFoodTable;
    std::function<void(TProgramScope &, const std::function<void(QDialog &)> &)> open;
    std::function<void(QDialog &)> changeOneValue;
    std::function<QByteArray(TData &)> record;
};

void PrintTo(const TEditorCase &c, std::ostream *out)
{
    *out << c.name;
}

const QString FoodName = QStringLiteral("Butter");

QByteArray foodRecord(TData &data)
{
    const TFood *food = data.Foods().FindByName(FoodName);
    BinaryWriter writer;
    if (food)
        food->WriteToStream(writer, true);
    return writer.bytes();
}

QByteArray personRecord(TData &data)
{
    BinaryWriter writer;
    if (data.PersonList().Count() > 0)
        data.PersonList().Items(0)->WriteToStream(writer);
    return writer.bytes();
}

// "Lebensmittel > Bearbeiten.." on a food of the food table.
void openFoodEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    TFood *food = scope.data().Foods().FindByName(FoodName);
    ASSERT_NE(food, nullptr);
    table->FocusFood(food);
    bool shown = false;
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        shown = true;
        inEditor(editor);
    });
    auto *edit = table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*table, *edit));
    ASSERT_TRUE(shown);
    EXPECT_EQ(table->windowTitle().endsWith(QStringLiteral(" *")), scope.data().FoodTableModified())
        << table->windowTitle().toStdString();
}

// "Personendaten.." of the diet calendar, opened with the program, for its chosen person.
void openPersonEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    TDietCalendarDlg *calendar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (calendar = TProgramScope::openWindow<TDietCalendarDlg>()) != nullptr; }));
    ASSERT_NE(calendar->Person(), nullptr);
    ASSERT_EQ(calendar->Person()->Name(), scope.data().PersonList().Items(0)->Name());
    bool shown = false;
    ModalTesting::whenShown<TDBPersonDlg>([&](TDBPersonDlg &editor) {
        shown = true;
        inEditor(editor);
    });
    calendar->findChild<QAction *>(QStringLiteral("sBEditPerson"))->trigger();
    ASSERT_TRUE(shown);
}

const TEditorCase EditorCases[] = {
    {"FoodTableFoodEditor", true, openFoodEditor,
     [](QDialog &editor) { ControlNamed<QLineEdit>(editor, "editComment").setText(QStringLiteral("frisch")); },
     foodRecord},
    {"DietCalendarPersonEditor", false, openPersonEditor,
     [](QDialog &editor) { ControlNamed<QAbstractSpinBox>(editor, "seHeight").stepUp(); },
     personRecord},
};

struct UnchangedDialogsJourney : ::testing::TestWithParam<TEditorCase> {};

} // namespace

// OK on an editor nobody changed leaves the record as it was and marks
// nothing; one changed value is a change of its file.
TEST_P(UnchangedDialogsJourney, OKWithoutAnEditChangesNothing)
{
    const TEditorCase &c = GetParam();
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "one value changed" : "unchanged");
        TProgramScope scope;
        const QString database = TProgramScope::copySample(QStringLiteral("journey-unchanged-dialog"));
        scope.start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
        TProgramScope::waitForTheStartInfoToGo();
        TData &data = scope.data();
        ASSERT_FALSE(data.FoodTableModified());
        ASSERT_FALSE(data.RecipeDBModified());
        const QByteArray before = c.record(data);
        ASSERT_FALSE(before.isEmpty());

        c.open(scope, [&](QDialog &editor) {
            if (change)
                c.changeOneValue(editor);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });

        const bool fileModified = c.inFoodTable ? data.FoodTableModified() : data.RecipeDBModified();
        EXPECT_EQ(fileModified, change);
        EXPECT_EQ(c.record(data) != before, change);
        EXPECT_EQ(data.RecipeDBModified() || data.FoodTableModified(), change);
        EXPECT_EQ(scope.action("mItemDatSpeichern")->isEnabled(), change);
        EXPECT_EQ(scope.main().windowTitle().endsWith(QStringLiteral(" *")), change && !c.inFoodTable)
            << scope.main().windowTitle().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, UnchangedDialogsJourney, ::testing::ValuesIn(EditorCases),
                         [](const auto &info) { return std::string(info.param.name); });
