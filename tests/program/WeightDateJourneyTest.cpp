/*
 * Drives the diet calendar's person dialog through its weight dialog. An emptied date must bring
 * exactly one message and keep the dialog open. A weight confirmed without touching its date must
 * then appear as a row equal to today's day number. Each whenShown handler for the weight dialog
 * is registered just before the click that opens it, so the first add meets the empty-date handler
 * and the second meets the one that enters 64.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/QZDateEdit.h"
#include "diet/DBPersonDlg.h"
#include "diet/DietCalendarDlg.h"
#include "diet/WeightDlg.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

QStringList rowTexts(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

// "Hinzufügen.." under the weights of the diet calendar's "Personendaten..":
// the date starts at today, and a date typed away is refused with a word
// instead of filing the weight under the birthday.
TEST(WeightDateJourney, ANewWeightIsTodaysAndAnEmptyDateIsRefused)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-weight-date"));
    scope.start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
    TDietCalendarDlg *calendar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (calendar = TProgramScope::openWindow<TDietCalendarDlg>()) != nullptr; }));
    TProgramScope::waitForTheStartInfoToGo();
    // Rows are compared with this day number as text.
    const QString today = QString::number(DateTimeValue::dayNumber(Clock::today()));

    QStringList rows;
    bool refused = false;
    ModalTesting::whenShown<TDBPersonDlg>([&](TDBPersonDlg &person) {
        auto &weights = ControlNamed<QListWidget>(person, "lbWeights");
        // Checked first, so that a row with today's number afterwards can only come from the
        // weight added here.
        ASSERT_FALSE(rowTexts(weights).contains(today));
        ModalTesting::whenShown<TWeightDlg>([&](TWeightDlg &weight) {
            auto &date = ControlNamed<TQZDateEdit>(weight, "deDate");
            date.setFocus(Qt::TabFocusReason);
            date.selectAll();
            KeyThroughWindow(weight, Qt::Key_Delete);
            ASSERT_TRUE(date.IsEmpty());
            scope.prompts.Clear();
            ControlNamed<QPushButton>(weight, "btnOK").click();
            ASSERT_EQ(scope.prompts.Asked().size(), 1);
            EXPECT_EQ(scope.prompts.Asked().first().Text, QStringLiteral("Bitte ein Datum für das Gewicht eingeben."));
            // Read before reject(): still visible here means the OK click left the dialog open.
            refused = weight.isVisible();
            weight.reject();
        });
        ControlNamed<QToolButton>(person, "sbAddWeight").click();
        ModalTesting::whenShown<TWeightDlg>([&](TWeightDlg &weight) {
            // The date is left as the dialog set it, so the weight is filed under its starting
            // date.
            ControlNamed<QDoubleSpinBox>(weight, "seWeight").setValue(64.0);
            ControlNamed<QPushButton>(weight, "btnOK").click();
        });
        ControlNamed<QToolButton>(person, "sbAddWeight").click();
        // Captured while the person dialog is still open, before reject() closes it.
        rows = rowTexts(weights);
        person.reject();
    });
    // Opens the modal person dialog; the handlers above run inside it, and control comes back here
    // once it is rejected.
    calendar->findChild<QAction *>(QStringLiteral("sBEditPerson"))->trigger();
    EXPECT_TRUE(refused) << "the dialog stays open on an empty date";
    EXPECT_TRUE(rows.contains(today)) << rows.join(QLatin1Char(' ')).toStdString();
}
