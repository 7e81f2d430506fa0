/*
 * Builds a dialog of seven check boxes, one per value the recipe editor can calculate again. The
 * ticks are read from the user settings file when the dialog is built and written back each time
 * it closes, on OK as on cancel. Chosen finds a TRecalcValue's box by its position in Boxes, so
 * that array's order must match the enum's. SetPortionsChanged only changes the label's text and
 * can be called before the dialog is shown.
 */
#include "recipes/RecalcQueryDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("RecalcQueryDlg");
const QString MarkLine = QStringLiteral("Markieren Sie die Werte für eine Portion, die neu berechnet werden sollen:");

} // namespace

TRecalcQueryDlg::TRecalcQueryDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("RecalcQuery"), opener)
    , LblDecsription(new TPlainLabel(MarkLine, Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Neuberechnung"));
    SetPlacementSection(Section);
    LblDecsription->setObjectName(QStringLiteral("lblDecsription"));
    LblDecsription->setWordWrap(true);
    auto *layout = new QVBoxLayout(Body());
    layout->addWidget(LblDecsription);
    // Each box goes below the label in the order it is made, and its object name is also the stem
    // of its settings key.
    const auto box = [&](const char *name, const QString &caption) {
        auto *result = new QCheckBox(caption, Body());
        result->setObjectName(QString::fromLatin1(name));
        layout->addWidget(result);
        return result;
    };
    CBWeight = box("cbWeight", QStringLiteral("Gewicht"));
    CBCost = box("cbCost", QStringLiteral("Preis"));
    CBCaloricValue = box("cbCaloricValue", QStringLiteral("Brennwert"));
    CBAlcoholContent = box("cbAlcoholContent", QStringLiteral("Alkoholgehalt"));
    CBFLags = box("cbFLags", QStringLiteral("Eigenschaften"));
    CBFoodValues = box("cbFoodValues", QStringLiteral("Nährwerte"));
    CBAllergens = box("cbAllergens", QStringLiteral("Allergene"));
    layout->addStretch(1);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);

    // The load result is ignored; a key the settings do not hold falls back to the default given
    // below.
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    for (QCheckBox *checkBox : Boxes()) {
        // By default weight, cost and caloric value start ticked and the other four start
        // unticked.
        const bool checkedFirst = checkBox == CBWeight || checkBox == CBCost || checkBox == CBCaloricValue;
        // A key is the object name plus "_Checked", e.g. cbWeight_Checked in section
        // RecalcQueryDlg.
        checkBox->setChecked(ini.ReadBool(Section, checkBox->objectName() + QStringLiteral("_Checked"), checkedFirst));
    }
    resize(400, 350);
}

std::array<QCheckBox *, 7> TRecalcQueryDlg::Boxes() const
{
    return {CBWeight, CBCost, CBCaloricValue, CBAlcoholContent, CBFLags, CBFoodValues, CBAllergens};
}

void TRecalcQueryDlg::SetPortionsChanged(bool changed)
{
    LblDecsription->setText(changed ? QStringLiteral("Die Anzahl der Portionen für das Rezept wurde geändert.\n\n")
                                          + MarkLine
                                    : MarkLine);
}

void TRecalcQueryDlg::done(int result)
{
    // Saved for every result, so a cancelled dialog still keeps the ticks the user changed before
    // closing it.
    UpdateIniFile(UserSettingsFile(), [this](TIniList &ini) {
        for (const QCheckBox *checkBox : Boxes())
            ini.WriteBool(Section, checkBox->objectName() + QStringLiteral("_Checked"), checkBox->isChecked());
    });
    TDialogFrame::done(result);
}

bool TRecalcQueryDlg::Chosen(TRecalcValue value) const
{
    // The enum value is the index: Allergens is 6, which selects the seventh box, CBAllergens.
    return Boxes()[std::size_t(value)]->isChecked();
}
