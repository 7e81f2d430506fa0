/*
 * Stands in for the program's windows during tests: each fake derives from one window service
 * interface, and Register points the matching slot of the global WindowServices() at it. Every
 * overridden action formats its name and arguments and hands them to log, which appends to Calls
 * and then calls OnCall, while queries answer from a few fields without being journalled. The
 * fakes hold a reference back to the owner, so the visibility and the shown recipe set on it apply
 * to all of them at once. Registration must follow construction, and the destructor clears every
 * slot of the services.
 */
#pragma once

#include "util/WindowServices.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <functional>

// Window services that write every call into one journal as
// "Window.Method(arguments)", so a test sees which windows the data module
// touched and in what order. Windows are registered one by one and all leave
// the services when the object goes.
class RecordingWindows
{
public:
    // One value per service slot; RecipeEditor and FoodEditor map to two instances of the same
    // fake type, told apart only by their journal prefix.
    enum Window { Main, Viewer, RecipeEditor, FoodTable, FoodEditor, DietCalendar, MealPlan, ShoppingList };

    // Journal in call order, each entry written by one fake, e.g. "Main.FillRecipeList(true)".
    QStringList Calls;
    // Called with each call as it is journalled, for a test that acts at that moment.
    std::function<void(const QString &)> OnCall;

    RecordingWindows() = default;
    // Copying is deleted because the fakes keep a reference to this object and their addresses are
    // stored in the global services, so a copy's fakes would report to the wrong owner.
    RecordingWindows(const RecordingWindows &) = delete;
    RecordingWindows &operator=(const RecordingWindows &) = delete;
    // Destruction clears the services, so no pointer to the fakes is left in them after this
    // object is gone.
    ~RecordingWindows() { UnregisterAll(); }

    // Only the listed slots are set; other slots keep whatever they held, and listing a window
    // twice just writes the same pointer again.
    void Register(std::initializer_list<Window> windows)
    {
        TWindowServices &services = WindowServices();
        for (Window window : windows) {
            switch (window) {
            case Main: services.MainWindow = &m_main; break;
            case Viewer: services.RecipeViewer = &m_viewer; break;
            case RecipeEditor: services.RecipeEditor = &m_recipeEditor; break;
            case FoodTable: services.FoodTable = &m_foodTable; break;
            case FoodEditor: services.FoodEditor = &m_foodEditor; break;
            case DietCalendar: services.DietCalendar = &m_dietCalendar; break;
            case MealPlan: services.MealPlan = &m_mealPlan; break;
            case ShoppingList: services.ShoppingList = &m_shoppingList; break;
            }
        }
    }
    void RegisterAll()
    {
        Register({Main, Viewer, RecipeEditor, FoodTable, FoodEditor, DietCalendar, MealPlan, ShoppingList});
    }
    // Assigns a value-initialised TWindowServices, which resets every slot to its default,
    // including slots this object never set.
    void UnregisterAll() { WindowServices() = TWindowServices{}; }

    // Windows that report themselves hidden.
    void SetVisible(bool visible) { m_visible = visible; }
    // Only the viewer fake reads this, both to answer ShownRecipe and to tell the shown recipe
    // apart in ForgetRecipe.
    void SetShownRecipe(const TRecipe *recipe) { m_shownRecipe = recipe; }
    // Calls of the method in the journal, matched at the start ("MealPlan.SetSaveEnabled").
    [[nodiscard]] QStringList CallsOf(const QString &start) const { return Calls.filter(start); }

private:
    // Writes booleans as words, so journal entries read like calls.
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    // The call is appended before OnCall runs, so a handler finds it as the last entry of Calls,
    // and any window call the handler itself triggers is journalled after it.
    void log(const QString &call)
    {
        Calls << call;
        if (OnCall)
            OnCall(call);
    }

    // Queries such as SearchMode, ProgressPosition and StatusText return fixed neutral values, so
    // code under test never sees search mode, progress or status text from the main window.
    struct MainFake : TMainWindowServices {
        RecordingWindows &r;
        explicit MainFake(RecordingWindows &owner) : r(owner) {}
        void UpdateModifiedState() override { r.log(QStringLiteral("Main.UpdateModifiedState")); }
        void UpdateCaption() override { r.log(QStringLiteral("Main.UpdateCaption")); }
        void ShowRecipeCount() override { r.log(QStringLiteral("Main.ShowRecipeCount")); }
        void FillRecipeList(bool keepFocus) override { r.log(QStringLiteral("Main.FillRecipeList(%1)").arg(flag(keepFocus))); }
        void UpdateListColumns() override { r.log(QStringLiteral("Main.UpdateListColumns")); }
        void FillFilterLists() override { r.log(QStringLiteral("Main.FillFilterLists")); }
        void ComboFiltGroupChange() override { r.log(QStringLiteral("Main.ComboFiltGroupChange")); }
        void SetSearchMode(bool on) override { r.log(QStringLiteral("Main.SetSearchMode(%1)").arg(flag(on))); }
        bool SearchMode() const override { return false; }
        void SetProgressVisible(bool on) override { r.log(QStringLiteral("Main.SetProgressVisible(%1)").arg(flag(on))); }
        void SetProgressMax(int max) override { r.log(QStringLiteral("Main.SetProgressMax(%1)").arg(max)); }
        void SetProgressPosition(int position) override { r.log(QStringLiteral("Main.SetProgressPosition(%1)").arg(position)); }
        int ProgressPosition() const override { return 0; }
        void SetStatusText(int panel, const QString &text) override
        {
            r.log(QStringLiteral("Main.SetStatusText(%1,%2)").arg(panel).arg(text));
        }
        QString StatusText(int) const override { return {}; }
        void RepaintStatusBar() override { r.log(QStringLiteral("Main.RepaintStatusBar")); }
        void SetSearchEnabled(bool on) override { r.log(QStringLiteral("Main.SetSearchEnabled(%1)").arg(flag(on))); }
        void SetReplaceEnabled(bool on) override { r.log(QStringLiteral("Main.SetReplaceEnabled(%1)").arg(flag(on))); }
        void SetPasteEnabled(bool on) override { r.log(QStringLiteral("Main.SetPasteEnabled(%1)").arg(flag(on))); }
        // Logs the menu kind as its integer value and the captions joined with '|', e.g. kind 2
        // with entries A and B gives "Main.SetAttributeMenu(2,A|B)".
        void SetAttributeMenu(TAttributeMenu which, const TMenuEntries &entries) override
        {
            QStringList captions;
            for (const TMenuEntry &entry : entries.Items)
                captions << entry.Caption;
            r.log(QStringLiteral("Main.SetAttributeMenu(%1,%2)").arg(int(which)).arg(captions.join(QLatin1Char('|'))));
        }
    };

    struct ViewerFake : TRecipeViewerServices {
        RecordingWindows &r;
        explicit ViewerFake(RecordingWindows &owner) : r(owner) {}
        void ShowRecipe(TRecipe *) override { r.log(QStringLiteral("Viewer.ShowRecipe")); }
        void UpdateView() override { r.log(QStringLiteral("Viewer.UpdateView")); }
        const TRecipe *ShownRecipe() const override { return r.m_shownRecipe; }
        bool IsVisible() const override { return r.m_visible; }
        // Three journal forms: a null recipe logs "(all)", the recipe set with SetShownRecipe logs
        // "(shown)", and any other recipe logs no argument.
        void ForgetRecipe(const TRecipe *recipe) override
        {
            r.log(!recipe                      ? QStringLiteral("Viewer.ForgetRecipe(all)")
                  : recipe == r.m_shownRecipe ? QStringLiteral("Viewer.ForgetRecipe(shown)")
                                              : QStringLiteral("Viewer.ForgetRecipe"));
        }
    };

    // One editor fake type serves both editor slots; the name given at construction becomes the
    // journal prefix.
    struct EditorFake : TEditorServices {
        RecordingWindows &r;
        QString name;
        EditorFake(RecordingWindows &owner, QString editorName) : r(owner), name(std::move(editorName)) {}
        void SetPasteEnabled(bool on) override { r.log(name + QStringLiteral(".SetPasteEnabled(%1)").arg(flag(on))); }
    };

    struct FoodTableFake : TFoodTableServices {
        RecordingWindows &r;
        explicit FoodTableFake(RecordingWindows &owner) : r(owner) {}
        void UpdateModifiedState() override { r.log(QStringLiteral("FoodTable.UpdateModifiedState")); }
        void UpdateCaption() override { r.log(QStringLiteral("FoodTable.UpdateCaption")); }
        void BuildDynamicMenus() override { r.log(QStringLiteral("FoodTable.BuildDynamicMenus")); }
        void UpdateDealerImages() override { r.log(QStringLiteral("FoodTable.UpdateDealerImages")); }
        // The food list and the flag are not recorded, only that the combo was filled.
        void FillGroupCombo(const TFoodList &, bool) override { r.log(QStringLiteral("FoodTable.FillGroupCombo")); }
        void ComboGroupsChange() override { r.log(QStringLiteral("FoodTable.ComboGroupsChange")); }
        void RepaintFoodTree() override { r.log(QStringLiteral("FoodTable.RepaintFoodTree")); }
        void SetStatusText(int panel, const QString &text) override
        {
            r.log(QStringLiteral("FoodTable.SetStatusText(%1,%2)").arg(panel).arg(text));
        }
        void RepaintStatusBar() override { r.log(QStringLiteral("FoodTable.RepaintStatusBar")); }
        void SetPasteEnabled(bool on) override { r.log(QStringLiteral("FoodTable.SetPasteEnabled(%1)").arg(flag(on))); }
        bool IsVisible() const override { return r.m_visible; }
        void EndDialogs() override { r.log(QStringLiteral("FoodTable.EndDialogs")); }
    };

    struct DietCalendarFake : TDietCalendarServices {
        RecordingWindows &r;
        // Remembers the last SetSaveEnabled argument, so SaveEnabled answers consistently with it;
        // starts false.
        bool saveEnabled = false;
        explicit DietCalendarFake(RecordingWindows &owner) : r(owner) {}
        void SetSaveEnabled(bool on) override
        {
            saveEnabled = on;
            r.log(QStringLiteral("DietCalendar.SetSaveEnabled(%1)").arg(flag(on)));
        }
        bool SaveEnabled() const override { return saveEnabled; }
        void SetStatusText(int panel, const QString &text) override
        {
            r.log(QStringLiteral("DietCalendar.SetStatusText(%1,%2)").arg(panel).arg(text));
        }
        bool IsVisible() const override { return r.m_visible; }
        void SetCanPaste(bool on) override { r.log(QStringLiteral("DietCalendar.SetCanPaste(%1)").arg(flag(on))); }
        // Logs the file name and the number of entries, not the entries themselves.
        void TakeEntriesWrittenTo(const QString &fileName, const std::vector<const TDietEntry *> &entries) override
        {
            r.log(QStringLiteral("DietCalendar.TakeEntriesWrittenTo(%1,%2)").arg(fileName).arg(entries.size()));
        }
    };

    // Shared base for the meal plan and shopping list fakes, whose service interfaces both have
    // these members; the prefix comes from the name passed in, and saveEnabled works as in the
    // diet calendar fake.
    template<typename Base>
    struct ListWindowFake : Base {
        RecordingWindows &r;
        QString name;
        bool saveEnabled = false;
        ListWindowFake(RecordingWindows &owner, QString windowName) : r(owner), name(std::move(windowName)) {}
        void UpdateCaption() override { r.log(name + QStringLiteral(".UpdateCaption")); }
        void SetCanPaste(bool on) override { r.log(name + QStringLiteral(".SetCanPaste(%1)").arg(flag(on))); }
        void SetSaveEnabled(bool on) override
        {
            saveEnabled = on;
            r.log(name + QStringLiteral(".SetSaveEnabled(%1)").arg(flag(on)));
        }
        bool SaveEnabled() const override { return saveEnabled; }
        void SetStatusText(int panel, const QString &text) override
        {
            r.log(name + QStringLiteral(".SetStatusText(%1,%2)").arg(panel).arg(text));
        }
        bool IsVisible() const override { return r.m_visible; }
    };

    struct MealPlanFake : ListWindowFake<TMealPlanServices> {
        using ListWindowFake::ListWindowFake;
        // Returns no model, so code under test gets no menu tree from the meal plan.
        const QAbstractItemModel *MenuTree() const override { return nullptr; }
    };

    struct ShoppingListFake : ListWindowFake<TShoppingListServices> {
        using ListWindowFake::ListWindowFake;
        // These two entries are journalled with a fixed prefix, not the name member.
        void FillList(const TIngredientList &) override { r.log(QStringLiteral("ShoppingList.FillList")); }
        void RepaintItems() override { r.log(QStringLiteral("ShoppingList.RepaintItems")); }
    };

    // One visibility flag answers IsVisible for every fake that has that query; it starts true.
    bool m_visible = true;
    const TRecipe *m_shownRecipe = nullptr;
    // The fakes are declared after the shared fields and only store a reference to *this, so
    // building them here needs nothing of the owner beyond its address.
    MainFake m_main{*this};
    ViewerFake m_viewer{*this};
    EditorFake m_recipeEditor{*this, QStringLiteral("RecipeEditor")};
    FoodTableFake m_foodTable{*this};
    EditorFake m_foodEditor{*this, QStringLiteral("FoodEditor")};
    DietCalendarFake m_dietCalendar{*this};
    MealPlanFake m_mealPlan{*this, QStringLiteral("MealPlan")};
    ShoppingListFake m_shoppingList{*this, QStringLiteral("ShoppingList")};
};
