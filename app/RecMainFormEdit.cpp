// The main window's edit menu: the program clipboard, recipes copied to and
// pasted from the system clipboard, search and replace.
#include "app/RecMainForm.h"

#include "app/RecipeListColumns.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ImportOptions.h"
#include "store/ResultList.h"
#include "util/ExchangeFormatDetection.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

#include <set>

namespace {

// True only when the system clipboard holds MIME data with non-empty text; the paste-as-text
// command checks this before reading the clipboard.
bool clipboardHasText()
{
    // mimeData() can return null, so the pointer is tested before hasText() is called.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// Wraps the search text in double quotes for the not-found messages, so leading or trailing spaces
// stay visible.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Sections in ingredients and steps; Meal-Master also converts US units.
TImportOptions pasteImportOptions(TRecipeFormat format)
{
    // Every text paste keeps recipe groups and sections; only the format can add more options.
    TImportOptions options = TImportOption::RecipeGroups | TImportOption::Sections;
    if (format == TRecipeFormat::MealMaster)
        options |= TImportOption::ConvertUSUnits;
    return options;
}

// The recipe of the search's last hit; none without a hit in the recipe list.
TRecipe *hitRecipe(TData &data)
{
    // A negative ItemIndex means the search has no hit, and the upper bound keeps an index past
    // the list's end from reaching Items().
    const int index = data.SearchResult().ItemIndex;
    return index >= 0 && index < data.Recipes().Count() ? data.Recipes().Items(index) : nullptr;
}

} // namespace

// Builds the edit menu, the copy submenu, the paste submenu and the search commands. The existing
// copy-recipe action is only connected here, and cut reuses the same handler with cut=true.
void TRecMainForm::CreateEditCommands()
{
    QMenu *edit = m_menus[TMainMenu::Bea];
    QMenu *copy = m_menus[TMainMenu::BeaKopieren];
    using A = TMainAction;
    QAction *copyRecipe = m_actions[A::MItemBeaKopRezept];
    ConnectActionCommand(copyRecipe, this, [this] { MItemBeaKopRezeptClick(false); });
    addCommand(A::MItemBeaKopTextRTF,
               {QStringLiteral("Rezept als Text (&RTF)"),
                QStringLiteral("Das markierte Rezept als formatierten Text in die Zwischenablage kopieren"),
                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
               copy, [this] { MItemBeaKopTextRTFClick(); });
    addCommand(A::MItemBeaKopTextRezKonv,
               {QStringLiteral("Rezept als Text (Rez&Konv)"),
                QStringLiteral("Das markierte Rezept im RezKonv-Format in die Zwischenablage kopieren"),
                QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C)},
               copy, [this] { MItemBeaKopTextRezKonvClick(); });
    addCommand(A::MItemBeaKopRezeptAlsBild,
               {QStringLiteral("Rezept als &Bild"),
                QStringLiteral("Das angezeigte Rezept als Bild in die Zwischenablage kopieren")},
               copy, [this] { MItemBeaKopRezeptAlsBildClick(); });
    QAction *cut
        = addCommand(A::MItemBeaAusschneiden,
                     {QStringLiteral("&Ausschneiden"),
                      QStringLiteral("Die markierten Rezepte ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X)},
                     edit, [this] { MItemBeaKopRezeptClick(true); });
    QAction *popupCopy = m_actions[A::MItemListeKopieren];
    // Puts cut right after the popup's copy entry; if copy is the popup's last action, value()
    // yields null and insertAction appends instead.
    m_listPopup->insertAction(m_listPopup->actions().value(m_listPopup->actions().indexOf(popupCopy) + 1), cut);

    QMenu *paste = AddMenu(TMainMenu::BeaEinfuegen, edit->addMenu(QStringLiteral("&Einfügen..")));
    paste->setObjectName(QStringLiteral("mItemBeaEinfuegen"));
    QAction *fromProgram = addCommand(A::MItemBeaEinProgramm,
                                      {QStringLiteral("Aus &Programm-Zwischenablage"),
                                       QStringLiteral("Die Rezepte der Programm-Zwischenablage einfügen"),
                                       QKeySequence(Qt::CTRL | Qt::Key_V)},
                                      paste, [this] { MItemBeaEinProgrammClick(); });
    // Paste from the program clipboard starts disabled.
    fromProgram->setEnabled(false);
    // A twin of the paste action goes into the list popup right after cut, under its own label.
    m_listPopup->insertAction(m_listPopup->actions().value(m_listPopup->actions().indexOf(cut) + 1),
                              m_actions.MakeTwin(A::MItemListeEinfuegen, *fromProgram, QStringLiteral("&Einfügen..")));
    addCommand(A::MItemBeaEinWindows,
               {QStringLiteral("Rezept als &Text"),
                QStringLiteral("Ein Rezept als Text aus der Zwischenablage einfügen"),
                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V)},
               paste, [this] { MItemBeaEinWindowsClick(); });
    edit->addSeparator();
    addCommand(A::MItemBeaSuchen,
               {QStringLiteral("&Suchen.."), QStringLiteral("Text in den Rezepten suchen"),
                QKeySequence(Qt::CTRL | Qt::Key_F)},
               edit, [this] { MItemBeaSuchenClick(); });
    QAction *again = addCommand(A::MItemBeaWeitersuchen,
                                {QStringLiteral("&Weitersuchen"),
                                 QStringLiteral("Den Suchtext erneut suchen"), QKeySequence(Qt::Key_F3)},
                                edit, [this] { MItemBeaWeitersuchenClick(); });
    // Find-again starts disabled; only a single-style search with a hit in the recipe list enables
    // it.
    again->setEnabled(false);
    addCommand(A::MItemBeaErsetzen,
               {QStringLiteral("&Ersetzen.."), QStringLiteral("Text in den Rezepten ersetzen"),
                QKeySequence(Qt::CTRL | Qt::Key_R)},
               edit, [this] { MItemBeaErsetzenClick(); });
}

// Copy and cut both replace the program clipboard with the marked recipes. Cut does not delete
// anything: it hides each recipe, and paste later treats a hidden recipe as one to move rather
// than copy.
void TRecMainForm::MItemBeaKopRezeptClick(bool cut)
{
    std::vector<TRecipe *> marked;
    // With nothing marked the method returns before the clipboard is cleared, so the earlier
    // clipboard contents survive.
    if (VTRecipes->CollectRecipes(marked, true, false) == 0)
        return;
    m_data.ClearClipboard();
    TClipboardList &clipboard = m_data.ProgramClipboard();
    for (TRecipe *recipe : marked) {
        if (cut)
            recipe->SetVisible(false);
        clipboard.AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    }
    // Recipes an earlier cut hid are shown again, the ones cut now go.
    VTRecipes->UpdateNodeVisibility();
}

// Walks the program clipboard from its end to its start and puts each recipe into the current
// group and kind. Items of other kinds, and items whose recipe is no longer in the list, are
// skipped.
void TRecMainForm::MItemBeaEinProgrammClick()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    // Returns early when the clipboard has no recipe entries, so the list is not refilled for
    // nothing.
    if (clipboard.CountOfKind(TClipboardKind::Recipe) == 0)
        return;
    TRecipeGroup *group = VTRecipes->GetCurrentGroup();
    const QString kind = VTRecipes->GetCurrentKind();
    const QString groupName = group ? group->Name() : QString();
    TRecipeList &recipes = m_data.Recipes();
    TRecipe *last = nullptr;
    for (int i = clipboard.Count() - 1; i >= 0; --i) {
        const TClipboardItem *item = clipboard.GetItem(i);
        if (item->Kind != TClipboardKind::Recipe)
            continue;
        TRecipe *recipe = recipes.FindByID(item->OwnerID);
        if (!recipe)
            continue;
        // A cut recipe moves, any other is copied.
        TRecipe *target = recipe;
        // A visible recipe was copied, so a new recipe receives its data; a hidden one was cut and
        // is moved itself.
        if (recipe->Visible()) {
            target = recipes.Add();
            target->AssignFrom(*recipe, true);
        }
        target->SetGroupKind(groupName, kind);
        // Without a current group, only the empty group name is set and the main group is left as
        // it was.
        if (group)
            target->SetMainGroup(group);
        target->SetVisible(true);
        // Because the loop runs backwards, the recipe focused afterwards belongs to the first
        // clipboard item: with items 0, 1 and 2 it ends on item 0.
        last = target;
    }
    // The list is refilled before focusing, so the pasted recipes have nodes to focus.
    FillRecipeList(false);
    if (last)
        VTRecipes->FocusRecipe(last);
}

void TRecMainForm::MItemBeaKopTextRTFClick()
{
    TRecipe *recipe = VTRecipes->GetFocusedRecipe();
    // Does nothing without a focused recipe or when no RTF copy handler is set.
    if (recipe && RecipeSlots().CopyRecipeAsRtf)
        RecipeSlots().CopyRecipeAsRtf(recipe);
}

void TRecMainForm::MItemBeaKopTextRezKonvClick()
{
    TRecipe *recipe = VTRecipes->GetFocusedRecipe();
    if (!recipe)
        return;
    TResultList &results = m_data.ResultList();
    // The result list is reset to just this recipe before the export.
    results.Clear();
    results.Add(recipe);
    QStringList lines;
    if (m_data.ExportRecipesToText(lines, {recipe}, TRecipeFormat::RezKonv,
                                   TExportSection::IngredientGroups | TExportSection::StepGroups)) {
        // Lines are joined with \n only; on success the method returns and no error is shown.
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    PromptService().ShowError(QStringLiteral("Das Rezept konnte nicht in die Zwischenablage kopiert werden."));
}

void TRecMainForm::MItemBeaKopRezeptAlsBildClick()
{
    // The picture copy only runs while the recipe viewer is shown.
    if (RecipeViewerShown() && RecipeSlots().CopyRecipeAsPicture)
        RecipeSlots().CopyRecipeAsPicture();
}

// Tries a known exchange format first and lets the user pick among the parsed recipes. If the
// format is unknown, the import fails or it throws, the single-recipe text import runs instead. A
// cancel on either path returns before the list or the modified state is touched.
void TRecMainForm::MItemBeaEinWindowsClick()
{
    if (!clipboardHasText()) {
        PromptService().ShowError(QStringLiteral("Die Zwischenablage enthält keinen Text"));
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    // \r\n comes first in the alternation, so "a\r\nb" splits into two lines, not "a", "" and "b".
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const TRecipeFormat format = DetectRecipeTextFormat(lines);
    bool parsed = false;
    bool cancelled = false;
    TRecipe *focus = nullptr;
    if (format != TRecipeFormat::Unknown && DocumentSlots().SelectImportedRecipes) {
        TRecipeList &buffer = m_data.ImpRecipes();
        const TRecipeGroup *group = VTRecipes->GetCurrentGroup();
        try {
            if (m_data.ImportRecipesFromText(lines, format, buffer, group ? group->Name() : QString(), QString(),
                                             pasteImportOptions(format), nullptr) == TFileResult::Success) {
                parsed = true;
                QString singleName;
                // A filled singleName sets the focus by name.
                cancelled = !DocumentSlots().SelectImportedRecipes(singleName);
                if (!cancelled && !singleName.isEmpty())
                    focus = m_data.Recipes().FindByName(singleName);
            }
        } catch (const std::exception &) {
            // A throwing import counts as unparsed and falls back to the text import.
            parsed = false;
        }
    }
    if (!parsed && !cancelled) {
        if (!DocumentSlots().ImportRecipeFromText)
            return;
        // The text import takes the clipboard's text itself.
        focus = DocumentSlots().ImportRecipeFromText(QString());
        // A null recipe from the text import counts as a cancel.
        cancelled = !focus;
    }
    if (cancelled)
        return;
    showRecipesFromText(focus);
    UpdateModifiedState();
}

// Returns false when no search dialog handler is set or the user cancels. In that case neither the
// stored options nor the search position change.
bool TRecMainForm::askNewSearch(bool replace, TSearchOptions &options, bool &listStyle)
{
    const auto &ask = RecipeSlots().AskSearch;
    if (!ask || !ask(replace, options, listStyle))
        return false;
    // A replacement goes through the list row by row.
    options.Replace = replace;
    // FindAll is set only for a plain search in list style; a replace never sets it.
    options.FindAll = !replace && listStyle;
    m_data.SearchOptions() = options;
    m_data.ResetSearch();
    return true;
}

void TRecMainForm::MItemBeaSuchenClick()
{
    // Find-again and the last hit are cleared first, so a cancelled or failed search leaves no
    // stale hit.
    m_actions[TMainAction::MItemBeaWeitersuchen]->setEnabled(false);
    m_foundRecipe = nullptr;
    TSearchOptions options;
    bool listStyle = false;
    if (!askNewSearch(false, options, listStyle))
        return;
    if (!m_data.FindNextRecipe()) {
        PromptService().ShowError(QStringLiteral("Der Text %1 wurde nicht in der Rezeptdatenbank gefunden.")
                                      .arg(quoted(options.SearchText)));
        return;
    }
    // List-style results go to the result view, and find-again stays disabled.
    if (listStyle) {
        ShowSearchResult();
        return;
    }
    m_foundRecipe = hitRecipe(m_data);
    if (!m_foundRecipe) {
        // A hit outside the recipe list only clears the selection.
        VTRecipes->clearSelection();
        return;
    }
    VTRecipes->FocusRecipe(m_foundRecipe);
    m_actions[TMainAction::MItemBeaWeitersuchen]->setEnabled(true);
}

void TRecMainForm::MItemBeaWeitersuchenClick()
{
    // Needs both a hit from the previous search and a valid search position.
    if (!m_foundRecipe || m_data.SearchResult().ItemIndex < 0)
        return;
    m_foundRecipe = nullptr;
    if (m_data.FindNextRecipe())
        m_foundRecipe = hitRecipe(m_data);
    if (m_foundRecipe)
        VTRecipes->FocusRecipe(m_foundRecipe);
    QAction *again = m_actions[TMainAction::MItemBeaWeitersuchen];
    // After a miss, find-again is disabled until a new search finds something.
    again->setEnabled(m_foundRecipe != nullptr);
    if (!m_foundRecipe)
        PromptService().ShowError(QStringLiteral("Der Text %1 wurde nicht noch einmal in der Liste gefunden.")
                                      .arg(quoted(m_data.SearchOptions().SearchText)));
}

// Replaces text in every visible recipe of the list, but only in fields that are both list columns
// and chosen in the options. The changed rows are then added to the cleared selection.
void TRecMainForm::MItemBeaErsetzenClick()
{
    TSearchOptions options;
    bool listStyle = false;
    if (!askNewSearch(true, options, listStyle))
        return;
    VTRecipes->clearSelection();
    // Each recipe once, on its stored field text: a cell shows more than the
    // field holds (the kind, units, the mark of a modified recipe).
    std::set<const TRecipe *> done;
    std::vector<TRecipe *> changed;
    for (const TRecipeListView::Node *node : VTRecipes->Model().AllNodes()) {
        TRecipe *recipe = VTRecipes->Model().RecipeOf(node);
        // Skips nodes without a recipe and hidden nodes, and uses the set to skip a recipe already
        // handled under another node.
        if (!recipe || node->Hidden || !done.insert(recipe).second)
            continue;
        bool replaced = false;
        for (const TRecipeListColumn &column : RecipeListColumns()) {
            // Only column tags that are valid search field indexes and are ticked in the options
            // are searched.
            if (column.Tag < 0 || column.Tag >= SearchFieldCount || !options.Fields[std::size_t(column.Tag)])
                continue;
            const QString text = recipe->GetFieldText(column.Tag);
            const int position = FindText(options.SearchText, text, options, 1);
            // FindText is called once from position 1, and a result of 0 or less is no hit. So
            // only that one hit per field is replaced: in "Salz und Salz" the second "Salz" stays.
            if (position <= 0)
                continue;
            recipe->SetFieldText(column.Tag, ReplaceAt(text, options.ReplaceText, position, int(options.SearchText.size())));
            replaced = true;
        }
        if (replaced)
            changed.push_back(recipe);
    }
    if (changed.empty()) {
        PromptService().ShowError(
            QStringLiteral("Der Text %1 wurde nicht in der Liste gefunden.").arg(quoted(options.SearchText)));
        return;
    }
    // The nodes are looked up after the refill, because the refill rebuilds them.
    FillRecipeList(true);
    for (TRecipe *recipe : changed) {
        if (TRecipeListView::Node *node = VTRecipes->Model().FindRecipeNode(recipe)) {
            const QModelIndex index = VTRecipes->Model().IndexOf(node);
            VTRecipes->scrollTo(index);
            // Select adds to the selection, so every changed recipe ends up selected and the view
            // scrolls to the last one.
            VTRecipes->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}
