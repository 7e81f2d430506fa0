#pragma once

#include "controls/DialogFrame.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TData;
class TRecipe;
class TRecipeGroup;
enum class TRecipeFormat : std::uint8_t;

// Where the recipes of an export come from; the last two only name the caption.
enum class TExportSource : std::uint8_t {
    Recipe = 0,
    RecipeList = 1,
    MealPlan = 2,
    MealPlanRecipe = 3,
    ShoppingList = 4,
};

// "Rezepte exportieren": the entry of every export of recipes. Runs the
// HTML folder, CSV, exchange-text, exchange-file and picture exports itself
// and hands RTF and single HTML pages to the document and recipe-list dialogs.
// The choices are kept in the section "ExportDlg" of the per-user settings file.
class TExportFmtDlg : public TDialogFrame {
    Q_OBJECT
public:
    TExportFmtDlg(TData &data, QWidget *opener);

    // Set by the caller before showing.
    TExportSource ExportSource = TExportSource::Recipe;
    TRecipe *Recipe = nullptr;
    const TRecipeGroup *RecipeGroup = nullptr;
    bool AllowBook = false;
    int SelectedCount = 0;
    int TotalCount = 0;
    // The list sources' collector: fills the list with the marked recipes or
    // all of them; the count.
    std::function<int(std::vector<TRecipe *> &list, bool selectedOnly)> CollectRecipes;
    // "Nur markierte Rezepte" can be ticked (there are marked recipes).
    void OfferMarkedOnly(bool offered);

    [[nodiscard]] QString HelpTopic() const override;

    void RBTextClick();
    void CBSelectedOnlyClick();
    void BtnStartClick();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QRadioButton *RBText;
    QRadioButton *RBHTML;
    QRadioButton *RBCSV;
    QRadioButton *RBCookML;
    QRadioButton *RBMealMaster;
    QRadioButton *RBRezKonv;
    QRadioButton *RBExchange;
    QRadioButton *RBExchangeSel;
    QRadioButton *RBExchangeDef;
    QRadioButton *RBPicturesOnly;
    QCheckBox *CBSelectedOnly;
    QCheckBox *CBIngredientGroups;
    QCheckBox *CBOperationGroups;
    QCheckBox *CBMainImagesOnly;
    QLabel *LblCount;
    QPushButton *BtnStart;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    QWidget *makeFormats();
    void makeButtons();
    void readSettings();
    void writeSettings() const;
    [[nodiscard]] bool selectedOnly() const;
    // The recipes of the source into the data module's result list, and as the result.
    std::vector<TRecipe *> CollectExportRecipes();

    // The branches; true when the export ended well.
    bool exportRtf();
    bool exportHtmlRecipe();
    bool exportHtmlFolder();
    bool exportCsv();
    bool exportText(TRecipeFormat format);
    bool exportExchangeFiles();
    bool exportPictures();
    bool exportToExchange();

    TData &m_data;
    bool m_shown = false;
};
