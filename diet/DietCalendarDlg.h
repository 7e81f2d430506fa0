#pragma once

#include "controls/ActionMaker.h"
#include "controls/PlainText.h"
#include "controls/SelectionLevel.h"
#include "diet/DietCalendarRows.h"
#include "model/FileResult.h"
#include "model/FoodTypes.h"
#include "model/Identifier.h"
#include "util/WindowServices.h"
#include "util/WindowSlotScope.h"

#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QTreeView;
class TData;
class TDietCalendarModel;
class TDietEntry;
class TDietTotalPanel;
class TFood;
class TImportDietDlg;
class TPerson;
class TPersonList;
class TPresetList;
class TQZDateEdit;
class TRecipe;
struct TWindowSlots;

// The person chosen in the calendar, found by name at each use: the persons
// dialog or another database may replace the persons while the calendar is open.
class TChosenPerson {
public:
    explicit TChosenPerson(const TPersonList &persons) : m_persons(persons) {}

    void SetChosenName(const QString &name) { m_name = name; }
    [[nodiscard]] const QString &ChosenName() const { return m_name; }
    // The person of that name in the persons list; none when it is gone.
    [[nodiscard]] const TPerson *get() const;
    const TPerson *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    const TPersonList &m_persons;
    QString m_name;
};

// The diet calendar's commands, one action each, shared by the menus, the
// toolbars and the popup on the calendar.
enum class TDietCalendarAction {
    // The calendar file and the range.
    SBTabNew,
    SBTabOpen,
    SBTabSave,
    MItemKalSpeichernAls,
    SBQuit,
    SBUpdateCalendar,
    MItemTabAllesBerechnen,
    SBEditPerson,
    SBTabPresets,
    // The entries.
    SBAddConsumption,
    RxSpeedButton3,
    SBEinEdit,
    SBEinDelete,
    MItemEinUebDatei,
    MItemEinUebLogbuch,
    // The program clipboard.
    MItemBeaKopieren,
    MItemBeaAusschneiden,
    MItemBeaEinfuegen,
    // The view and help.
    SBAnsDate,
    SBDBDealers,
    MItemAnsNurWert,
    MItemAnsAlleWerte,
    MItemJoule,
    MItemKalorien,
    MItemAnsBrennwertRechner,
    SBHelp,
    Count
};

// "Ernährungskalender": one person's energy balance day by day over a range of
// days, as years, months, days and their entries with the basal rate.
class TDietCalendarDlg : public QMainWindow, public TDietCalendarServices {
    Q_OBJECT
public:
    static constexpr int FileHistoryLength = 4;

    explicit TDietCalendarDlg(TData &data, QWidget *parent = nullptr);
    ~TDietCalendarDlg() override;

    // TDietCalendarServices; the save button's state is the calendar's modified state.
    void SetSaveEnabled(bool enabled) override;
    [[nodiscard]] bool SaveEnabled() const override;
    void SetStatusText(int panel, const QString &text) override;
    [[nodiscard]] bool IsVisible() const override { return isVisible(); }
    // Also shows again the cut entries the program clipboard no longer holds.
    void SetCanPaste(bool canPaste) override;
    [[nodiscard]] bool CanPaste() const { return m_canPaste; }
    // Only while the calendar holds that file (DietCalendarFiles.cpp).
    void TakeEntriesWrittenTo(const QString &fileName, const std::vector<const TDietEntry *> &entries) override;

    [[nodiscard]] TDietCalendarRows &Rows() { return m_rows; }
    [[nodiscard]] TDietCalendarModel &Model() const { return *m_model; }
    [[nodiscard]] TPresetList &Presets() const { return *m_presets; }
    [[nodiscard]] const TPerson *Person() const { return m_person.get(); }
    [[nodiscard]] const QStringList &FileHistory() const { return m_fileHistory; }
    [[nodiscard]] int Total() const { return m_total; }
    [[nodiscard]] int SelectionTotal() const { return m_selectionTotal; }

    // "Neu berechnen": rebuilds the tree, keeping the focused day in view.
    void RecalculateCalendar();
    void RebuildTree();
    void UpdateVisibility();
    void UpdateTotal();
    void UpdateSelectionTotal();
    void UpdateCaption();
    // "Personendaten..": the person editor on the chosen person, whose name stays.
    void EditPersonData();
    void FocusNode(const TDietRow &row);
    [[nodiscard]] int SelectedEntryCount() const;
    // The last selected row in tree order; none without a selection.
    [[nodiscard]] TDietRow *LastSelectedNode() const;
    // The entries of the selected rows, a date row standing for everything below
    // it; basal rows and entries no longer in the list are skipped.
    [[nodiscard]] std::vector<TDietEntry *> CollectEntries() const;
    // The recipes of the calendar's recipe entries when its file was opened.
    [[nodiscard]] const TIDList &LoadedRecipeIDs() const { return m_loadedRecipeIDs; }

    // The calendar file (DietCalendarFiles.cpp). New, Open and Save are also the
    // main window's commands; Save leaves SBTabSave enabled when it failed.
    void MItemKalNeuClick();
    void MItemKalOeffnenClick();
    void MItemKalNeuOeffnenClick(const QString &fileName);
    void MItemKalSpeichernClick();
    void MItemKalSpeichernAlsClick();
    // Loads the file into the diet list and the presets; the loader's result,
    // Missing for an empty name. outOfMemory, when given, tells a read that
    // stopped for want of memory.
    TFileResult OpenFile(const QString &fileName, bool *outOfMemory = nullptr);

    // The entries (DietCalendarEntries.cpp).
    void MItemEinHinVerbrauchClick();
    void MItemEinHinVerzehrClick();
    void MItemEinBearbeitenClick();
    void MItemEinLoeschenClick();
    void MItemKalVerbrauchsvorgabenClick();

    // The program clipboard and drops (DietCalendarTransfers.cpp). Copy and cut
    // take the entries of the selected rows; a cut entry stays hidden in its
    // place until its first paste moves it.
    void MItemBeaKopierenClick(bool cut);
    void MItemBeaEinfuegenClick();
    void PasteEntries(TDietRow &day);
    // One intake of one piece or portion on the row's day; the new entry row.
    TDietRow *AddFoodEntry(TDietRow &row, const TFood &food, bool expand);
    TDietRow *AddRecipeEntry(TDietRow &row, const TRecipe &recipe, bool expand);
    // The selected entries may go to a day row other than the first one's own.
    [[nodiscard]] bool MayDropEntries(const TDietRow *target) const;
    void DropEntries(TDietRow &target, bool copy);
    // Foods or recipes dropped from another window; one alone opens the editor.
    void DropFoods(TDietRow &target, const std::vector<const TFood *> &foods);
    void DropRecipes(TDietRow &target, const std::vector<const TRecipe *> &recipes);
    // Drags: the calendar's own entries, foods of the food table, recipes of the
    // recipe list or the meal plan; only day rows take them. Web addresses go
    // to day and entry rows.
    [[nodiscard]] bool MayDrop(const QMimeData &data, const TDietRow *target) const;
    void ApplyDrop(const QMimeData &data, TDietRow &target, bool copy);
    // A product page's address dropped on a day or entry row becomes one intake
    // of one piece there (DietCalendarWebDrop.cpp); false when the address is no
    // known site's or its page could not be read.
    bool DropWebAddress(TDietRow &target, const QString &address);

    // Taking entries over (DietCalendarTakeOver.cpp).
    void MItemEinUebPersonClick(int personIndex);
    void MItemEinUebDateiClick();
    void MItemEinUebLogbuchClick();
    void TakeOverEntries(const TImportDietDlg &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QComboBox *ComboPerson;
    TQZDateEdit *DEStartDate;
    TQZDateEdit *DEEndDate;
    QTreeView *VTCalendar;
    TDietTotalPanel *PanelTotal;
    TDietTotalPanel *PanelSelection;
    QLabel *PanelClipboard;
    QLabel *PanelHint;

    // The hint also serves as the tooltip of the toolbar's buttons.
    template <typename Command>
    QAction *makeAction(TDietCalendarAction id, const TActionLook &look, Command command)
    {
        QAction *action = m_actions.Make(this, id, look, command);
        action->setToolTip(PlainToolTip(look.StatusTip));
        return action;
    }
    // Every enabled, checked and visible state that follows the selection, the
    // clipboards, the settings and the other windows.
    void UpdateActions();
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void fillPersons();
    // Refills the person box when the persons changed while the calendar was
    // in the background, keeping the chosen person where it still exists.
    void followPersons();
    void personChanged();
    void rangeChanged();
    void checkToggled(TDietRow *row);
    void focusChanged();
    void updateClipboardActions();
    void expandRows(bool allRows);
    void expandSiblings(const QModelIndex &index, bool expand);
    void applyRowStates();
    void applyTree(const std::function<void()> &change);
    void setEnergyUnit(TCaloricScale scale);
    void createFileActions();
    void createEntryActions();
    void createTransferActions();
    void showTakeOverDialog();
    void createTakeOverMenu(QMenu &entryMenu);
    void rebuildPersonMenu();
    // Gives the entry's row the entry's day, moving it there.
    void moveEntryRow(const TDietEntry &entry);
    // New entries in the diet list only, of the chosen person.
    TDietEntry *addFoodEntry(int day, const TFood &food);
    TDietEntry *addRecipeEntry(int day, const TRecipe &recipe);
    template<typename Item, typename Add>
    void dropItems(TDietRow &target, const std::vector<const Item *> &items, Add add);
    bool dragEvent(QEvent *event);
    bool clipboardKey(QEvent *event);
    void rebuildRecentMenu();
    // Before New, Open and Reopen: false when the user cancelled or saving failed.
    bool askToSave(bool withCancel);
    // Writes the calendar, asking for a name when none is given; none when that
    // dialog was cancelled. written gets the name that was tried.
    std::optional<TFileResult> saveFile(const QString &fileName, QString &written);
    void askForUsageDates();
    // OpenFile, a failed read told to the user; the loader's result.
    TFileResult openAndReport(const QString &fileName);
    [[nodiscard]] bool mayDropUnreadPresets(const QString &fileName);
    // Adds rows for new entries, each day expanded and summed again.
    void addEntryRows(const std::vector<TDietEntry *> &entries, bool sort);
    void entriesChanged();
    // The dialogs may rebuild the rows (the energy unit) or the entries: the
    // entry is found again by its identifier afterwards.
    void editConsumption(TItemID id);
    void editIntake(TItemID id);
    void updateEditedRow(const TDietEntry &entry);
    [[nodiscard]] std::vector<TDietRow *> selectedRows() const;
    void LoadSettings();
    void SaveSettings();

    TData &m_data;
    TDietCalendarRows m_rows;
    TDietCalendarModel *m_model;
    std::unique_ptr<TPresetList> m_presets;
    // The open file whose presets could not be read: saving over it asks first
    // and keeps it as "<file>.old".
    QString m_presetsUnreadFile;
    QStringList m_fileHistory;
    TIDList m_loadedRecipeIDs;
    TChosenPerson m_person;
    TActionTable<TDietCalendarAction> m_actions;
    QMenu *m_reopenMenu = nullptr;
    QMenu *m_takeOverMenu = nullptr;
    QMenu *m_personMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_popup = nullptr;
    int m_total = 0;
    int m_selectionTotal = 0;
    bool m_canPaste = false;
    bool m_ready = true;
    TSelectionLevel m_selectionLevel{TSelectionLevel::Depth};
    bool m_shown = false;
    std::optional<QPoint> m_dragStart;
};

// Fills the window slots through which the other windows open the calendar.
[[nodiscard]] TWindowSlotScope RegisterDietCalendar(TWindowSlots &slots);
