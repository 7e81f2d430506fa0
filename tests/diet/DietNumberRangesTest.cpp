/*
 * Checks the range limits of the spin boxes in the consumption, activity, feed, weight and person
 * dialogs, reusing the consumption dialog fixture's data, prompts and table. A table of cases
 * opens each dialog already filled so that its OK button would accept. Each case then types a
 * number past the field's end and expects OK to refuse it with the range message. A second test
 * checks that stepping with the arrows clamps to the same ends instead.
 */
#include "ControlLookup.h"
#include "IntakeDialogTest.h"
#include "RangeTyping.h"

#include "diet/ActivityDlg.h"
#include "diet/ConsumptionDlg.h"
#include "diet/DBPersonDlg.h"
#include "diet/FeedDlg.h"
#include "diet/WeightDlg.h"
#include "model/Person.h"
#include "model/Food.h"
#include "model/FoodList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <memory>

namespace {

struct DietNumberRangesTest : ConsumptionDialogTest {
    // The consumption dialog takes a preset list, and an empty one is enough for these checks.
    TPresetList presets;
};

// Selects a combo box item by its shown text. With no such item, findText gives -1 and the box is
// left without a selection.
void choose(QWidget &dialog, const char *combo, const QString &text)
{
    auto &box = ControlNamed<QComboBox>(dialog, combo);
    box.setCurrentIndex(box.findText(text));
}

} // namespace

// A number a spin box of the diet dialogs cannot mean is refused when OK is
// pressed, as typed, instead of losing its last digit or being cut to the end
// of the range without a word.
TEST_F(DietNumberRangesTest, SpinBoxesRefuseTypedNumbersBeyondTheirMeaning)
{
    TFood *apple = data.Foods().Add();
    apple->SetName(QStringLiteral("Apfel"));
    apple->SetCaloricValue(250);
    struct Case {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> open;
        const char *field;
        const char *typed;
        const char *message;
    };
    // Each case's open function sets only what its dialog needs before the field counts, such as
    // the activity radio, category and activity for the minutes, or a chosen food and the
    // by-weight mode for the grams.
    const Case cases[] = {
        {"minutes of an activity in the consumption dialog",
         [this] {
             auto dialog = std::make_unique<TConsumptionDlg>(data, presets, nullptr, table());
             dialog->SetRange(juneDay(2), juneDay(2));
             dialog->SetWeight(70000);
             ControlNamed<QRadioButton>(*dialog, "rbActivity").click();
             choose(*dialog, "comboCategory", QStringLiteral("Sport"));
             choose(*dialog, "comboActivity", QStringLiteral("Laufen"));
             return dialog;
         },
         "seTime", "10000", "Bitte eine Zahl zwischen 0 und 1.440 eingeben."},
        {"individual energy of a consumption",
         [this] {
             auto dialog = std::make_unique<TConsumptionDlg>(data, presets, nullptr, table());
             dialog->SetRange(juneDay(2), juneDay(2));
             ControlNamed<QLineEdit>(*dialog, "editDescription").setText(QStringLiteral("Gartenarbeit"));
             return dialog;
         },
         "seIndividualValue", "70000", "Bitte eine Zahl zwischen 0 und 64.000 eingeben."},
        {"minutes of the activity dialog",
         [this] {
             auto dialog = std::make_unique<TActivityDlg>(data, nullptr, table());
             ControlNamed<QDoubleSpinBox>(*dialog, "seIndividualValue").setValue(3.0);
             return dialog;
         },
         "seTime", "2000", "Bitte eine Zahl zwischen 0 und 1.440 eingeben."},
        {"grams of an eaten food",
         [this, apple] {
             auto dialog = std::make_unique<TFeedDlg>(data);
             dialog->SetDay(juneDay(2));
             ControlNamed<QRadioButton>(*dialog, "rbFood").click();
             dialog->SelectFoodByID(apple->ID());
             ControlNamed<QRadioButton>(*dialog, "rbFoodWeight").click();
             return dialog;
         },
         "seFoodWeight", "99000", "Bitte eine Zahl zwischen 0 und 64.000 eingeben."},
        {"body weight of a weighing", [] { return std::make_unique<TWeightDlg>(); }, "seWeight", "999",
         "Bitte eine Zahl zwischen 1 und 400 eingeben."},
        {"height of a person",
         [this] {
             auto dialog = std::make_unique<TDBPersonDlg>(data);
             dialog->Person().SetName(QStringLiteral("Anna"));
             return dialog;
         },
         "seHeight", "18", "Bitte eine Zahl zwischen 0 und 3 eingeben."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each dialog is owned for one pass and shown active before the typed number goes into its
        // field.
        const std::unique_ptr<QWidget> dialog = c.open();
        ShowActive(*dialog);
        auto &ok = ControlNamed<QPushButton>(*dialog, "btnOK");
        auto &field = ControlNamed<QAbstractSpinBox>(*dialog, c.field);
        // The messages write the range with a dot as the thousands separator, as in 1.440 and
        // 64.000.
        ExpectTypedNumberRefused(prompts, *dialog, field, QString::fromLatin1(c.typed), QString::fromUtf8(c.message),
                                 ok);
    }
}

// The arrows stay within the range, so that only a typed number is refused.
TEST_F(DietNumberRangesTest, ArrowsStopAtTheEndsOfTheRange)
{
    TConsumptionDlg dialog(data, presets, nullptr, table());
    auto &minutes = ControlNamed<QSpinBox>(dialog, "seTime");
    minutes.setValue(1439);
    // From 1439, five steps up stop at 1440, and 2000 steps down stop at 0, the same ends the
    // typed numbers are checked against.
    minutes.stepBy(5);
    EXPECT_EQ(minutes.value(), 1440);
    minutes.stepBy(-2000);
    EXPECT_EQ(minutes.value(), 0);
}
