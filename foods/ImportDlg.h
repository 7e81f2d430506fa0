#pragma once

#include "controls/DialogFrame.h"
#include "foods/FoodListTakeOver.h"

#include <cstdint>

class QLabel;
class QPushButton;
class TEnhancedCheckBox;
class TFileNameEdit;

// What a take-over reads from another file; the numbers are the box's kinds.
enum class TImportKind : std::uint8_t {
    Foods = 0,
    FoodGroups = 1,
    RecipeGroups = 2,
    Dealers = 3,
    Origins = 4,
    Persons = 5,
    Presets = 6,
};

// The take-over box: the other file and how existing entries are treated,
// shown before any command takes data over from another file. It proposes the
// file of the last take-over, refuses the open recipe database and remembers
// the chosen file in Import_FileName on OK. The caller reads FileName() and the
// options of its kind and does the take-over itself.
class TImportDlg : public TDialogFrame {
    Q_OBJECT
public:
    TImportDlg(TImportKind kind, QWidget *opener = nullptr);
    ~TImportDlg() override;

    [[nodiscard]] TImportKind Kind() const { return m_kind; }
    // The chosen file without enclosing double quotes.
    [[nodiscard]] QString FileName() const;
    // The one overwrite option of the kind; false for the foods.
    [[nodiscard]] bool Overwrite() const;
    // The four options of the foods.
    [[nodiscard]] TFoodTakeOverOptions FoodOptions() const;

    void accept() override;

private:
    QLabel *Label1;
    TFileNameEdit *FEFileName;
    // Each options panel after its check boxes.
    TEnhancedCheckBox *CBNewDatasets;
    TEnhancedCheckBox *CBNewData;
    TEnhancedCheckBox *CBNewGroups;
    TEnhancedCheckBox *CBGroupAssignments;
    QWidget *PanelFoods;
    TEnhancedCheckBox *CBGroupsOverwrite;
    QWidget *PanelGroups;
    TEnhancedCheckBox *CBOriginsOverwrite;
    QWidget *PanelOrigins;
    TEnhancedCheckBox *CBDealersOverwrite;
    QWidget *PanelDealers;
    TEnhancedCheckBox *CBPersonsOverwrite;
    QWidget *PanelPersons;
    TEnhancedCheckBox *CBPresetsOverwrite;
    QWidget *PanelPresets;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    // The kind's picture on the left strip, one of the three shown.
    QLabel *ImgFood;
    QLabel *ImgRecipe;
    QLabel *ImgPresets;

    void placePictures();
    void proposeFile();
    [[nodiscard]] TEnhancedCheckBox *overwriteOption() const;

    TImportKind m_kind;
};

// The file the box proposes for a kind from the remembered take-over file and
// the open database: empty when both name the same file, else the remembered
// file, with ".leb" or ".dlf" for a food table or diet calendar kind.
[[nodiscard]] QString ProposedImportFile(TImportKind kind, const QString &remembered, const QString &current);
// The message for the open database chosen as the source.
[[nodiscard]] QString OpenDatabaseRefusedText();
