#pragma once

#include "app/RecipeListColumns.h"
#include "app/RecipeTreeModel.h"
#include "controls/DialogFrame.h"
#include "util/Settings.h"

#include <QColor>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TData;
class TDirectoryEdit;
class TDropdownCheckList;
class TEnhancedCheckBox;
class TEnhancedEdit;
class TFileNameEdit;
class TQZFontComboBox;
class TQZLabel;

// What the dialog edits beside the program-wide settings: the main list's
// column visibilities and grouping boxes, and the food table's grouping box.
struct TSettingsViewState {
    std::array<bool, RecipeListColumnCount> RecipeColumns = AllShown<RecipeListColumnCount>();
    TRecipeListOptions Grouping;
    bool FoodGrouped = true;
    // The food table window's grouping box can be reached.
    bool FoodGroupingAvailable = false;
};

// The background of a column-list item by the field code its column shows:
// nutrients, vitamins and minerals each in their own colour, the others none.
[[nodiscard]] QColor ColumnItemColor(int fieldCode);
// The recipe-view element of box i of TSettingsDlg::CBData.
[[nodiscard]] TRecipeViewElement RecipeViewBoxElement(std::size_t index);

// The program settings dialog. A section tree chooses one of eleven pages;
// the dialog keeps only its controls consistent. CopyIn fills them from the
// settings, Apply takes them back and tells the lists and windows.
class TSettingsDlg : public TDialogFrame {
    Q_OBJECT
public:
    TSettingsDlg(TData &data, QWidget *opener);
    ~TSettingsDlg() override;

    // Every control from its setting; with a page name only that page can be used.
    void CopyIn(const TSettingsViewState &state, const QString &page);
    // The controls back into the settings, lists and windows, after OK.
    void Apply(TSettingsViewState &state);
    // What showing does: help button, consistency, the chosen page.
    void FormShow();

    [[nodiscard]] QString HelpTopic() const override;
    // The page shown; its name is the caption of its section.
    [[nodiscard]] QString CurrentPageName() const;
    void ShowPage(const QString &name);

    // The consistency handlers.
    void CBRecGroupedListChange();
    void RBExchLocalFolderClick();
    void CBManageFoodStocksChange();
    void LBMenuTypesClick();
    void CBAddToDietListClick();
    void CBMailRequestPWClick();
    void CBHTTPUseProxyClick();
    void CBFTPUseProxyClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls, page by page; tests find them by their object names.
    QTreeWidget *TVSections;
    QStackedWidget *Notebook;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    // Programm
    QCheckBox *CBLogRecipes;
    QCheckBox *CBAutoUpdate;
    QCheckBox *CBUsePNGFormat;
    QCheckBox *CBLoadImages;
    QCheckBox *CBBackupRecFile;
    QSpinBox *SEMinIngrWeight;
    TQZLabel *LblHTTPLink;
    // Rezeptliste
    QListWidget *CLBRecipeColumns;
    QCheckBox *CBRecGroupedList;
    QCheckBox *CBRecGroupByKind;
    QCheckBox *CBRecMainGroupsOnly;
    // Rezeptansicht
    TQZFontComboBox *SFCFontName;
    QSpinBox *SEFontSize;
    // In the order of RecipeViewBoxes.
    std::array<QCheckBox *, 14> CBData{};
    QRadioButton *RBDataNameOnly;
    QRadioButton *RBDataKindAndName;
    QCheckBox *CBShowAbbreviations;
    // Rezeptaustausch
    QCheckBox *CBExchAutomatic;
    QRadioButton *RBExchLocalFolder;
    TDirectoryEdit *DEExchFolder;
    QRadioButton *RBExchTarvos;
    QLineEdit *EditCSVSeparator;
    TQZLabel *LblFTPLink;
    // Lebensmitteltabelle
    QListWidget *CLBFoodColumns;
    QCheckBox *CBFoodGroupedList;
    QSpinBox *SEFVSimilarity;
    QCheckBox *CBManageFoodStocks;
    QCheckBox *CBEmptyStockWarning;
    // Speisepläne
    QListWidget *LBMenuTypes;
    QLabel *LblCourses;
    QListWidget *CLBCourses;
    std::array<QCheckBox *, 4> CBMenuData{};
    // Ernährungskalender
    QComboBox *ComboMetbolicCalcType;
    QComboBox *ComboGermanState;
    QCheckBox *CBAddToDietList;
    TFileNameEdit *FEDietList;
    QLabel *LblDietPersons;
    TDropdownCheckList *CLBDietPersons;
    // Einheiten und Maße
    TEnhancedEdit *EditPortionWeight;
    QRadioButton *RBCaloricJoule;
    QRadioButton *RBCaloricCalories;
    QCheckBox *CBUnitOriginEurope;
    QCheckBox *CBUnitOriginUSA;
    // E-Mail
    QLineEdit *EditMailSender;
    QLineEdit *EditMailServer;
    QSpinBox *EditMailPort;
    QCheckBox *CBMailTLS;
    QLineEdit *EditMailAccount;
    QLineEdit *EditMailPassword;
    QCheckBox *CBMailRequestPW;

    // The proxy controls of one protocol.
    struct TProxyPage {
        TEnhancedCheckBox *CBSystemSettings = nullptr;
        TEnhancedCheckBox *CBUseProxy = nullptr;
        QWidget *PanelProxy = nullptr;
        QLineEdit *EditProxyName = nullptr;
        QSpinBox *EditProxyPort = nullptr;
        QCheckBox *CBProxyAuth = nullptr;
        QLineEdit *EditProxyUsername = nullptr;
        QLineEdit *EditProxyPassword = nullptr;
        QCheckBox *CBRequestProxyData = nullptr;
    };
    TProxyPage HTTP;
    TProxyPage FTP;

    QWidget *addPage(const QString &name, const QString &objectName);
    void buildSections();
    void buildProgramPage();
    void buildRecipeListPage();
    void buildRecipeViewPage();
    void buildExchangePage();
    void buildFoodTablePage();
    void buildMealPlanPage();
    void buildDietPage();
    void buildUnitsPage();
    void buildMailPage();
    void buildProxyPage(TProxyPage &proxy, const QString &scheme, const QString &purpose);
    void fillRecipeColumns();
    void fillFoodColumns();
    void TVSectionsChange(QTreeWidgetItem *node);
    [[nodiscard]] QTreeWidgetItem *findSection(const QString &caption) const;
    void proxyBoxesFromSettings(TProxyPage &proxy, const TOnlineSettings &settings);
    void proxySettingsFromBoxes(const TProxyPage &proxy, TOnlineSettings &settings) const;
    void systemProxyAvailability(TProxyPage &proxy, const QString &scheme);

    TData &m_data;
    // The course sets of meals 1 to 5 while the dialog runs.
    std::array<std::int32_t, MenuTypeCount> m_courses{};
    int m_shownMeal = -1;
    QString m_page;
    bool m_ready = false;
    bool m_loading = false;
};

// Shows the dialog on the page (none: every page), and applies it on OK; true then.
bool RunSettingsDialog(TData &data, QWidget *opener, const QString &page, TSettingsViewState &state);
