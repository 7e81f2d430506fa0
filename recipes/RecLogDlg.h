#pragma once

#include "controls/ActionMaker.h"
#include "recipes/RecipeLogStatistics.h"
#include "util/FileReadState.h"
#include "util/WindowSlotScope.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>

struct TWindowSlots;

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeView;
class TCheckListBox;
class TData;
class TDirectoryEdit;
class TEnhancedCheckBox;
class TRecLogFolderModel;
struct TFolderEntry;
class TGradientToolbar;
class TQZPeriodSelector;
class TQZYearCalendar;
class TRecHintForm;
class TRecLogTreeModel;
class TRecipe;

// The recipe log's commands, named after their controls.
enum class TRecLogAction {
    // The toolbar's save and clear commands; the menu's entries are their twins.
    SBLogSave,
    SBLogDelete,
    MItemLogSpeichern,
    MItemLogAktualisieren,
    MItemLogLoeschen,
    MItemLogImportieren,
    MItemLogExportieren,
    MItemLogHinMarkiert,
    MItemLogHinAlle,
    MItemLogDateinamen,
    MItemLogSchliessen,
    MItemFltRezepte,
    MItemFltRezeptgruppen,
    MItemFltSortName,
    MItemFltSortHaeufigkeit,
    MItemFltNichts,
    MItemFltAlles,
    MItemFltMarkierte,
    MItemFltNichtMarkierte,
    MItemFltAnwenden,
    MItemFltLoeschen,
    MItemAnsLogKalender,
    MItemAnsLogListe,
    MItemAnsOrdner,
    MItemAnsTageMarkieren,
    MItemAnsBildGrossAnzeigen,
    MItemAnsRezeptAnzeigen,
    MItemHlfHilfe,
    Count
};

// The recipe log book: on which days which recipes were prepared. It loads the
// log of the open database when shown, changes its own copy of the lines, and
// writes the log file only on Save.
class TRecLogDlg : public QDialog {
    Q_OBJECT
public:
    TRecLogDlg(TData &data, QWidget *opener);
    ~TRecLogDlg() override;

    // The log file of the open database.
    [[nodiscard]] static QString LogFileName();

    [[nodiscard]] QAction *Action(TRecLogAction id) const { return m_actions[id]; }
    [[nodiscard]] const QStringList &Lines() const { return m_lines; }
    [[nodiscard]] const TRecipe *CurrentRecipe() const { return m_currentRecipe; }
    // The hover window while it is shown.
    [[nodiscard]] TRecHintForm *HintForm() const;
    [[nodiscard]] TRecLogTreeModel *TreeModel() const { return m_model.get(); }
    [[nodiscard]] int RecipeNodeCount() const { return m_recipeNodes; }

    // Commands.
    void SaveLog();
    void RefreshLog();
    void ClearLog();
    void ImportLog();
    void ShowCurrentRecipe();
    // Ticks the items of the shown filter list: 0 none, 1 all, 2 the selected,
    // 3 the others; then shows the log.
    void MarkFilterItems(int tag);
    void SetSortMode(TLogFilterSort mode);
    void SetDataType(TLogDataType type);
    // The log page's calendar (0) or list (1).
    void ShowLogPage(int page);
    void ShowFolderPage();

    // The picture folder page.
    [[nodiscard]] const QString &Folder() const { return m_folder; }
    [[nodiscard]] const QString &FileNameFormat() const { return m_fileNameFormat; }
    [[nodiscard]] TRecLogFolderModel *FolderModel() const { return m_folderModel.get(); }
    [[nodiscard]] int ShownPictureCount() const { return m_shownPictures; }
    // The folder becomes the edit's text and is scanned.
    void SetFolder(const QString &folder);
    // Lists the pictures of the folder and its sub-folders by day.
    void ScanFolder();
    void CancelScan() { m_cancelScan = true; }
    void EditFileNameFormat();
    void ApplyFolderFilter();
    void ClearFolderFilter();
    // Marks every picture whose day has no log entry naming it.
    void MarkMissingEntries();
    [[nodiscard]] bool IsInLog(const TFolderEntry &entry) const;
    void AddFocusedPicture();
    void AddAllPictures();
    void ShowPicture();
    void ExportFolder();

    // Rebuilds both filter lists from the lines, then the shown list's items are
    // all ticked and the log is shown.
    void FillFilterLists();
    void ComboDataTypeClick();
    void ShowLog();
    // The hover window follows the calendar day under pos.
    void CalYearMouseMove(const QPoint &pos);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *Toolbar;
    QLabel *LblCount;
    QTabWidget *PCMain;
    QSplitter *PanelMain;
    QWidget *PanelList;
    QComboBox *ComboDataType;
    TCheckListBox *CLBRecipes;
    TCheckListBox *CLBGroups;
    QTabWidget *PCLogFile;
    TQZYearCalendar *CalYear;
    TQZPeriodSelector *SelPeriod;
    QTreeView *VTLogList;
    TDirectoryEdit *DEFolder = nullptr;
    QLineEdit *EditFldrFilter = nullptr;
    QToolButton *SBFldrFilter = nullptr;
    QToolButton *SBFldrClearFilter = nullptr;
    TEnhancedCheckBox *CBFldrFiltMarked = nullptr;
    TEnhancedCheckBox *CBFldrFiltUnMarked = nullptr;
    QTreeView *VTFolder = nullptr;
    QProgressBar *Gauge = nullptr;
    QToolButton *SBCancel = nullptr;

    void CreateActions();
    void CreateMenus();
    void CreateToolbar(TGradientToolbar *toolbar);
    void CreatePages();
    void CreateFolderActions();
    void CreateFolderPage();
    [[nodiscard]] bool FolderPageShown() const;
    void UpdateFolderActions();
    void EditFldrFilterChange();
    void DEFolderChange();
    void DEFolderAfterDialog(QString &name, bool &accept);
    void VTFolderChange();
    [[nodiscard]] TFolderEntry *FocusedFolderEntry() const;
    [[nodiscard]] bool OverThumbnail(const QPoint &pos) const;
    void VTFolderMouseEvent(QEvent *event);
    void VTFolderHeaderClick();
    QAction *addCommand(TRecLogAction id, const QString &text, const QString &hint,
                        std::function<void()> command);
    void FormShow();
    void readSettings();
    void writeSettings() const;
    void UpdateActions();
    void PCMainChange();
    void updateCount();
    void setSaveEnabled(bool enabled);
    void linesChanged();
    [[nodiscard]] TCheckListBox *shownList() const;
    [[nodiscard]] std::vector<TLogFilterItem> itemsOf(const TCheckListBox &list) const;
    void putItems(TCheckListBox &list, const std::vector<TLogFilterItem> &items);
    void sortFilterLists();
    void expandTree();
    void setYearRange(int minYear, int maxYear);
    void CLBRecipesClick();
    void VTLogListChange();
    void listDoubleClicked(TCheckListBox &list, int row);
    void CalYearYearChange();
    void setCurrentRecipe(const TRecipe *recipe);
    void closeHint();
    // Tells that the log could not be read and is not saved over.
    void showLogKept() const;

    TData &m_data;
    TRecipeLogStatistics m_stats;
    std::unique_ptr<TRecLogTreeModel> m_model;
    TActionTable<TRecLogAction> m_actions;
    QMenuBar *m_menuBar = nullptr;
    // "Logbuch" (titled "Ordner" on the folder page), its "Eintrag hinzufügen"
    // and the filter menu's "Sortieren".
    QMenu *m_logMenu = nullptr;
    QMenu *m_addMenu = nullptr;
    QMenu *m_sortMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_filterPopup = nullptr;
    QStringList m_lines;
    TReadState m_logState = TReadState::Missing;
    TLogFilterSort m_sortMode = TLogFilterSort::Name;
    int m_recipeMax = 1;
    int m_groupMax = 1;
    int m_yearEntries = 0;
    int m_recipeNodes = 0;
    double m_lastHover = 0;
    const TRecipe *m_currentRecipe = nullptr;
    QPointer<TRecHintForm> m_hint;
    bool m_shown = false;
    bool m_treeExpanded = false;
    std::unique_ptr<TRecLogFolderModel> m_folderModel;
    QMenu *m_folderPopup = nullptr;
    QString m_folder;
    QString m_fileNameFormat;
    int m_shownPictures = 0;
    bool m_cancelScan = false;
    bool m_scanning = false;
    bool m_folderScanned = false;
};

// Fills the recipe log's slot, which opens the log on the program's data module.
[[nodiscard]] TWindowSlotScope RegisterRecipeLog(TWindowSlots &slots);
