#pragma once

#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"
#include "store/RecipePictureExport.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextDocument;
class QToolButton;
class QWidget;
class TData;
class TDropdownCheckList;
class TFileNameEdit;
class TQZFontComboBox;
class TRadioGroup;
class TRecipe;
enum class TRecipeListOutput;

// What the recipe-list dialog is opened for.
enum class TListMode : std::uint8_t {
    // Save, print or copy the document here.
    Export = 0,
    // The options page of the HTML export: no form choice, no page numbers.
    HtmlOptions = 1,
    // The caller prints after OK.
    Print = 2,
};

// "Rezeptliste exportieren": a list of recipes as a list of names, as single
// recipe pages or as a recipe book with title page, contents, chapters, unit
// table and page numbers. The export settings are read when it is made and
// written whenever it closes and before every build.
class TExportListDlg : public TDialogFrame {
    Q_OBJECT
public:
    TExportListDlg(TData &data, QWidget *opener);

    // Set by the caller before showing.
    TListMode ListMode = TListMode::Export;
    std::vector<TRecipe *> MarkedRecipes;
    std::vector<TRecipe *> AllRecipes;

    // The recipe book form may be chosen; without it single recipes are preset.
    void AllowRecipeBook(bool allowed);
    // For printing: "Nur markierte Rezepte" with the count of recipes printed,
    // ticked and enabled when the caller's choice was the marked recipes.
    void ShowPrintCount(bool markedOnly);
    // The HTML options: a contents page and a page per chapter.
    [[nodiscard]] bool WithContents() const;
    [[nodiscard]] bool WithChapterPages() const;

    [[nodiscard]] QString HelpTopic() const override;
    [[nodiscard]] TRecipeListOutput Form() const;
    // The marked recipes when "Nur markierte Rezepte" is shown, enabled and checked, else all.
    [[nodiscard]] const std::vector<TRecipe *> &Source() const;
    // Builds the chosen document into result with the settings as the
    // controls stand; false when the build was cancelled. Recipes whose
    // picture it could not show are named in the dialog's left-out list.
    bool BuildDocument(QTextDocument &result, bool withoutPictures = false);

    // The enabling rules, each calling the next ones.
    void RBRecipeListClick();
    void CBPrintContentClick();
    void CBPrintTitleClick();
    void CBPrintTitleImageClick();
    void FETitleImageChange();
    void CBSelectedOnlyClick();

    void BtnSaveClick();
    void BtnPrintClick();
    void BtnCopyClick();

protected:
    void Closing(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *PanelForm;
    QRadioButton *RBRecipeList;
    QRadioButton *RBSingleRecipes;
    QRadioButton *RBRecipeBook;
    QCheckBox *CBPrintContent;
    QCheckBox *CBPrintSectionPages;
    QCheckBox *CBPrintIndex;
    QCheckBox *CBPrintPageNumbers;
    QCheckBox *CBPrintUnitTable;
    QCheckBox *CBPrintTitle;
    QLineEdit *EditTitle;
    QCheckBox *CBPrintTitleImage;
    TFileNameEdit *FETitleImage;
    QLabel *ImgTitle;
    TDropdownCheckList *CLRecipeData;
    QToolButton *SBFormats;
    QMenu *MenuFormats;
    TRadioGroup *RGShowKind;
    TQZFontComboBox *SFCFontName;
    TRangeSpinBox *SEFontSize;
    QCheckBox *CBSelectedOnly;
    QLabel *LblCount;
    QPushButton *BtnClose;
    QPushButton *BtnSave;
    QPushButton *BtnPrint;
    QPushButton *BtnCopy;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    QWidget *makeFormPanel();
    QWidget *makeBookPanel();
    QWidget *makeRecipePanel();
    void makeButtons();
    void fillSavedViews();
    void FormShow();
    void LoadSettings();
    void SettingsToControls();
    void ControlsToSettings();
    void SaveSettings();
    // While a build runs only its progress box can be used.
    void setBuilding(bool building);
    [[nodiscard]] bool htmlMode() const { return ListMode == TListMode::HtmlOptions; }

    TData &m_data;
    TPicturesLeftOut m_picturesLeftOut;
    QWidget *m_bookPanel = nullptr;
    bool m_shown = false;
};
