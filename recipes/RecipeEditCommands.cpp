/*
 * Builds the recipe editor's clipboard and data commands. It creates the actions in the editor's
 * action table, connects them to handlers, places them in the edit menu, the ingredient and step
 * pop-ups and a context menu for the recipe's data fields, and sets their enabled states in
 * UpdateActions. Copying puts rows, marked text or the whole recipe on the program's clipboard
 * list or on the system clipboard. Pasting takes held recipes, foods, ingredients or steps, or
 * lines of system text, into the editor's rows through Rows(). Handlers that change rows or fields
 * then call the editor's change notifications.
 */
#include "recipes/RecipeEditCommands.h"

#include "controls/ActionMaker.h"
#include "controls/PropertyEditLink.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeIngredientCommands.h"
#include "recipes/RecipePictureCommands.h"
#include "recipes/RecipeStepCommands.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/RtfClipboard.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ImportOptions.h"
#include "store/RecipePictureExport.h"
#include "store/RecipeRendering.h"
#include "util/ExchangeFormatDetection.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <vector>

using A = TRecEditAction;

namespace {

bool SystemClipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // True only for non-empty text, so a clipboard that holds just an image or an empty string
    // counts as having no text.
    return data && data->hasText() && !data->text().isEmpty();
}

QStringList TextLines(const QString &text)
{
    // Splits on CRLF, LF or CR alike, so "a\r\nb\rc" gives three lines; a trailing line break adds
    // an empty last line.
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// The editable combo box a widget belongs to: the box itself or its line edit.
QComboBox *EditableCombo(QWidget *widget)
{
    // A focused line edit inside a combo box is a child of the combo, so the parent is checked as
    // well.
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo && widget)
        combo = qobject_cast<QComboBox *>(widget->parentWidget());
    return combo && combo->isEditable() && combo->lineEdit() ? combo : nullptr;
}

QString SelectedTextOf(QWidget *widget)
{
    if (QComboBox *combo = EditableCombo(widget))
        return combo->lineEdit()->selectedText();
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->selectedText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->textCursor().selectedText();
    return {};
}

bool IsTextField(QWidget *widget)
{
    return EditableCombo(widget) || qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
}

TImportOptions PasteImportOptions(TRecipeFormat format)
{
    // Pasted text keeps its recipe groups and sections, and MealMaster text also has its US units
    // converted.
    TImportOptions options = TImportOption::RecipeGroups | TImportOption::Sections;
    if (format == TRecipeFormat::MealMaster)
        options |= TImportOption::ConvertUSUnits;
    return options;
}

} // namespace

QAction *TRecipeEditCommands::Action(TRecEditAction id) const
{
    // The actions are stored in the editor's action table; this class creates them there and looks
    // them up by id.
    return m_editor.Action(id);
}

TRecipeEditCommands::TRecipeEditCommands(TRecEditDlg &editor, TData &data, TRecipeIngredientCommands &ingredients,
                                         TRecipeStepCommands &steps, TRecipePictureCommands &pictures)
    : QObject(&editor)
    , m_editor(editor)
    , m_data(data)
    , m_ingredients(ingredients)
    , m_steps(steps)
    , m_pictures(pictures)
{
    // The order matters: the menus and pop-ups look up the actions that CreateActions made, and
    // ConnectActions needs them to exist.
    CreateActions();
    ConnectActions();
    BuildEditMenu();
    BuildPopups();
    BuildDataMenu();
}

void TRecipeEditCommands::CreateActions()
{
    const auto item = [this](TRecEditAction id, const TActionLook &look) { return m_editor.MakeCommand(id, look); };
    // The commands on the focused text field, which may be a cell's own editor.
    const auto textItem = [this](TRecEditAction id, const TActionLook &look) {
        QAction *action = m_editor.MakeCommand(id, look);
        KeepCellEditOpenFor(*action);
        return action;
    };
    // %1 takes "Zutaten" or "Arbeitsschritte", so one tip text serves both kinds of row.
    const QString rowsCopyTip = QStringLiteral("Die markierten %1 in die Zwischenablage kopieren");
    const QString rowsCutTip = QStringLiteral("Die markierten %1 ausschneiden");
    const QString zutaten = QStringLiteral("Zutaten");
    const QString schritte = QStringLiteral("Arbeitsschritte");
    const QString textCopyTip = QStringLiteral("Den markierten Text in die Zwischenablage kopieren");
    const QString textCutTip = QStringLiteral("Den markierten Text ausschneiden");
    const QString recipeCopyTip = QStringLiteral("Das Rezept in die Zwischenablage kopieren");
    item(A::MItemBeaKopZutat, {QStringLiteral("Zutat"), rowsCopyTip.arg(zutaten)});
    item(A::MItemBeaKopArbeitsschritt,
         {QStringLiteral("Arbeitsschritt"), rowsCopyTip.arg(schritte)});
    textItem(A::MItemBeaKopMarkiertenText, {QStringLiteral("Markierten Text"), textCopyTip});
    // Shortcuts: Ctrl+C copies the recipe to the program clipboard, Ctrl+Alt+C copies it as RTF
    // and Ctrl+Shift+C as RezKonv; Ctrl+V, Ctrl+Alt+V and Ctrl+Shift+V paste a recipe, recipe text
    // and ingredients.
    item(A::MItemBeaKopAlsTextRTF,
         {QStringLiteral("Rezept als Text (RTF)"),
          QStringLiteral("Das Rezept als formatierten Text in die Zwischenablage kopieren"),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)});
    item(A::MItemBeaKopAlsTextRezKonv,
         {QStringLiteral("Rezept als Text (RezKonv)"),
          QStringLiteral("Das Rezept im RezKonv-Format in die Zwischenablage kopieren"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    item(A::MItemBeaKopRezept,
         {QStringLiteral("Rezept"), recipeCopyTip, QKeySequence(Qt::CTRL | Qt::Key_C)});
    item(A::SBCopy, {QStringLiteral("Kopieren"), recipeCopyTip});
    item(A::MItemBeaAusZutat, {QStringLiteral("Zutat"), rowsCutTip.arg(zutaten)});
    item(A::MItemBeaAusArbeitsschritt,
         {QStringLiteral("Arbeitsschritt"), rowsCutTip.arg(schritte)});
    textItem(A::MItemBeaAusMarkiertenText, {QStringLiteral("Markierten Text"), textCutTip});
    item(A::MItemBeaEinRezept,
         {QStringLiteral("Rezept aus Zwischenablage"),
          QStringLiteral("Das Rezept aus der Zwischenablage übernehmen"), QKeySequence(Qt::CTRL | Qt::Key_V)});
    item(A::MItemBeaEinRezeptText,
         {QStringLiteral("Rezept als Text"),
          QStringLiteral("Ein Rezept aus dem Text der Zwischenablage übernehmen"),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V)});
    item(A::MItemBeaEinZutaten,
         {QStringLiteral("Zutaten aus Zwischenablage"),
          QStringLiteral("Die Zutaten aus der Zwischenablage einfügen"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)});
    item(A::MItemBeaEinZutatenText,
         {QStringLiteral("Zutaten als Text"),
          QStringLiteral("Jede Zeile des Texts der Zwischenablage als Zutat einfügen")});
    item(A::MItemBeaEinArbeitsschritte,
         {QStringLiteral("Arbeitsschritte aus Zwischenablage"),
          QStringLiteral("Die Arbeitsschritte aus der Zwischenablage einfügen")});
    item(A::MItemBeaEinArbeitsschritteText,
         {QStringLiteral("Arbeitsschritte als Text"),
          QStringLiteral("Den Text der Zwischenablage als Arbeitsschritte einfügen")});
    textItem(A::MItemBeaAllesAuswaehlen,
             {QStringLiteral("Alles auswählen"),
              QStringLiteral("Alle Einträge der Liste markieren"), QKeySequence(Qt::CTRL | Qt::Key_A)});
    // The pop-up and data-menu entries repeat the edit menu's tips under the short captions the
    // pop-ups show.
    item(A::MItemIngKopieren, {QStringLiteral("Kopieren"), rowsCopyTip.arg(zutaten)});
    item(A::MItemIngAusschneiden, {QStringLiteral("Ausschneiden"), rowsCutTip.arg(zutaten)});
    item(A::MItemOpKopieren, {QStringLiteral("Kopieren"), rowsCopyTip.arg(schritte)});
    item(A::MItemOpAusschneiden, {QStringLiteral("Ausschneiden"), rowsCutTip.arg(schritte)});
    textItem(A::MItemDatKopieren, {QStringLiteral("Kopieren"), textCopyTip});
    textItem(A::MItemDatAusschneiden, {QStringLiteral("Ausschneiden"), textCutTip});
    textItem(A::MItemDatEinfuegen,
             {QStringLiteral("Einfügen"), QStringLiteral("Den Inhalt der Zwischenablage einfügen")});
    // Takes its tip from MItemBeaEinRezeptText, so that action must already have been made.
    item(A::MItemDatTextEinfuegen,
         {QStringLiteral("Rezept als Text einfügen"),
          Action(A::MItemBeaEinRezeptText)->statusTip()});
}

void TRecipeEditCommands::ConnectActions()
{
    const auto on = [this](QAction *action, auto command) { ConnectActionCommand(action, this, command); };
    // The edit menu entry and its pop-up twin share one handler, so both copy or cut the same
    // rows.
    for (QAction *copy : {Action(A::MItemBeaKopZutat), Action(A::MItemIngKopieren)})
        on(copy, [this] { MItemBeaKopZutatClick(false); });
    // The list button cuts.
    for (QObject *cut :
         {static_cast<QObject *>(Action(A::MItemBeaAusZutat)), static_cast<QObject *>(Action(A::MItemIngAusschneiden))})
        on(static_cast<QAction *>(cut), [this] { MItemBeaKopZutatClick(true); });
    // The ingredient list's button triggers the cut action, the same one as the edit menu's cut
    // entry.
    connect(m_editor.SBCopyIngredient, &QToolButton::clicked, Action(A::MItemBeaAusZutat), &QAction::trigger);
    for (QAction *copy : {Action(A::MItemBeaKopArbeitsschritt), Action(A::MItemOpKopieren)})
        on(copy, [this] { MItemBeaKopArbeitsschrittClick(false); });
    for (QAction *cut : {Action(A::MItemBeaAusArbeitsschritt), Action(A::MItemOpAusschneiden)})
        on(cut, [this] { MItemBeaKopArbeitsschrittClick(true); });
    // The step list's button likewise triggers the step cut action.
    connect(m_editor.SBCopyOperation, &QToolButton::clicked, Action(A::MItemBeaAusArbeitsschritt), &QAction::trigger);
    for (QAction *copy : {Action(A::MItemBeaKopMarkiertenText), Action(A::MItemDatKopieren)})
        on(copy, [this] { MItemBeaKopMarkiertenTextClick(false); });
    for (QAction *cut : {Action(A::MItemBeaAusMarkiertenText), Action(A::MItemDatAusschneiden)})
        on(cut, [this] { MItemBeaKopMarkiertenTextClick(true); });
    on(Action(A::MItemBeaKopAlsTextRTF), &TRecipeEditCommands::MItemBeaKopAlsTextRTFClick);
    on(Action(A::MItemBeaKopAlsTextRezKonv), &TRecipeEditCommands::MItemBeaKopAlsTextRezKonvClick);
    on(Action(A::MItemBeaKopRezept), &TRecipeEditCommands::MItemBeaKopRezeptClick);
    // The toolbar's copy button copies the whole recipe to the program clipboard, as Ctrl+C does.
    on(Action(A::SBCopy), &TRecipeEditCommands::MItemBeaKopRezeptClick);
    on(Action(A::MItemBeaEinRezept), &TRecipeEditCommands::MItemBeaEinRezeptClick);
    on(Action(A::MItemBeaEinRezeptText), &TRecipeEditCommands::MItemBeaEinRezeptTextClick);
    // The data menu's text paste runs the same import as the edit menu's.
    on(Action(A::MItemDatTextEinfuegen), &TRecipeEditCommands::MItemBeaEinRezeptTextClick);
    on(Action(A::MItemBeaEinZutaten), &TRecipeEditCommands::MItemBeaEinZutatenClick);
    // The toolbar's paste button pastes held ingredients.
    on(Action(A::SBPaste), &TRecipeEditCommands::MItemBeaEinZutatenClick);
    on(Action(A::MItemBeaEinZutatenText), &TRecipeEditCommands::MItemBeaEinZutatenTextClick);
    on(Action(A::MItemBeaEinArbeitsschritte), &TRecipeEditCommands::MItemBeaEinArbeitsschritteClick);
    on(Action(A::MItemBeaEinArbeitsschritteText), &TRecipeEditCommands::MItemBeaEinArbeitsschritteTextClick);
    on(Action(A::MItemBeaAllesAuswaehlen), &TRecipeEditCommands::MItemBeaAllesAuswaehlenClick);
    on(Action(A::MItemDatEinfuegen), &TRecipeEditCommands::MItemDatEinfuegenClick);
}

void TRecipeEditCommands::BuildEditMenu()
{
    const auto menu = [this](const char *name, const QString &title) {
        auto *result = new QMenu(title, &m_editor);
        result->setObjectName(ActionObjectName(name));
        return result;
    };
    // Actions shared by these menus and the pop-ups are the same objects, so one enabled state
    // covers every place they appear.
    MItemBeaKopieren = menu("MItemBeaKopieren", QStringLiteral("Kopieren"));
    // MItemBeaKopBild and MItemBeaEinBild are not made in CreateActions, so they must already be
    // in the editor's action table.
    MItemBeaKopieren->addActions({Action(A::MItemBeaKopBild), Action(A::MItemBeaKopZutat),
                                  Action(A::MItemBeaKopArbeitsschritt), Action(A::MItemBeaKopMarkiertenText)});
    MItemBeaKopieren->addSeparator();
    MItemBeaKopieren->addActions(
        {Action(A::MItemBeaKopAlsTextRTF), Action(A::MItemBeaKopAlsTextRezKonv), Action(A::MItemBeaKopRezept)});
    MItemBeaAusschneiden = menu("MItemBeaAusschneiden", QStringLiteral("Ausschneiden"));
    MItemBeaAusschneiden->addActions(
        {Action(A::MItemBeaAusZutat), Action(A::MItemBeaAusArbeitsschritt), Action(A::MItemBeaAusMarkiertenText)});
    MItemBeaEinfuegen = menu("MItemBeaEinfuegen", QStringLiteral("Einfügen"));
    MItemBeaEinfuegen->addActions({Action(A::MItemBeaEinRezept), Action(A::MItemBeaEinRezeptText)});
    MItemBeaEinfuegen->addSeparator();
    MItemBeaEinfuegen->addActions({Action(A::MItemBeaEinZutaten), Action(A::MItemBeaEinZutatenText),
                                   Action(A::MItemBeaEinArbeitsschritte), Action(A::MItemBeaEinArbeitsschritteText)});
    MItemBeaEinfuegen->addSeparator();
    MItemBeaEinfuegen->addAction(Action(A::MItemBeaEinBild));

    // Undo, then the clipboard's menus, then select-all before quick editing.
    QMenu &edit = *m_editor.MItemBearbeiten;
    QAction *quickEditing = Action(A::MItemBeaSchnelleBearbeitung);
    // Index 1 is the entry after undo. value() gives null if the menu has fewer entries, and
    // inserting before null appends to the end.
    QAction *afterUndo = edit.actions().value(1);
    edit.insertSeparator(afterUndo);
    // Each menu is inserted before the same entry, so they appear in list order: copy, cut, paste.
    for (QMenu *clipboardMenu : {MItemBeaKopieren, MItemBeaAusschneiden, MItemBeaEinfuegen})
        edit.insertMenu(afterUndo, clipboardMenu);
    // Placed before quick editing, so MItemBeaSchnelleBearbeitung must already be in the edit
    // menu.
    edit.insertAction(quickEditing, Action(A::MItemBeaAllesAuswaehlen));
    edit.insertSeparator(quickEditing);

    // The copy button goes just before the paste button on the toolbar.
    m_editor.Toolbar->insertAction(Action(A::SBPaste), Action(A::SBCopy));
    // widgetForAction gives null when the toolbar has no button for the action, and then no name
    // is set.
    if (QWidget *button = m_editor.Toolbar->widgetForAction(Action(A::SBCopy)))
        button->setObjectName(QStringLiteral("sbCopyButton"));
}

void TRecipeEditCommands::BuildPopups()
{
    // The pop-up's paste entries say "Einfügen" where the menu names the content.
    m_editor.m_actions.MakeTwin(A::MItemIngEinfuegen, *Action(A::MItemBeaEinZutaten), QStringLiteral("Einfügen"));
    m_editor.m_actions.MakeTwin(A::MItemIngTextEinfuegen, *Action(A::MItemBeaEinZutatenText),
                                QStringLiteral("Text einfügen"));
    QMenu &ingredients = m_ingredients.Popup();
    ingredients.addSeparator();
    ingredients.addActions({Action(A::MItemIngKopieren), Action(A::MItemIngAusschneiden),
                            Action(A::MItemIngEinfuegen), Action(A::MItemIngTextEinfuegen),
                            Action(A::MItemBeaAllesAuswaehlen)});
    ingredients.addSeparator();
    ingredients.addActions({Action(A::MItemAnsLegende), Action(A::MItemAnsHinweise)});
    // The two view checks are set on each opening from whether the legend and hints panels are
    // visible at that moment.
    connect(&ingredients, &QMenu::aboutToShow, this, [this] {
        Action(A::MItemAnsLegende)->setChecked(!m_editor.LBIngrLegend->isHidden());
        Action(A::MItemAnsHinweise)->setChecked(!m_editor.PanelIngrHints->isHidden());
    });
    // The step pop-up uses the edit menu's own paste actions, while the ingredient pop-up uses
    // twins with shorter captions.
    m_steps.Popup().addSeparator();
    m_steps.Popup().addActions({Action(A::MItemOpKopieren), Action(A::MItemOpAusschneiden),
                                Action(A::MItemBeaEinArbeitsschritte), Action(A::MItemBeaEinArbeitsschritteText),
                                Action(A::MItemBeaAllesAuswaehlen)});
}

void TRecipeEditCommands::BuildDataMenu()
{
    // Parented to the editor, which deletes the menu along with itself.
    MenuData = new QMenu(&m_editor);
    MenuData->setObjectName(QStringLiteral("menuData"));
    MenuData->addActions({Action(A::MItemDatKopieren), Action(A::MItemDatAusschneiden), Action(A::MItemDatEinfuegen),
                          Action(A::MItemDatTextEinfuegen)});
    MenuData->addSeparator();
    // The recipe commands as in the menu "Rezept", with a portions menu of their own.
    MItemDatBerechnen = MenuData->addMenu(QStringLiteral("&Berechnen"));
    MItemDatBerechnen->setObjectName(QStringLiteral("mItemDatBerechnen"));
    MItemDatBerPortionen = new QMenu(QStringLiteral("&Portionen"), MItemDatBerechnen);
    MItemDatBerPortionen->setObjectName(QStringLiteral("mItemDatBerPortionen"));
    // Each action of the editor's Berechnen menu is shared, except the entry that opens the
    // portions submenu, which is replaced by MItemDatBerPortionen.
    for (QAction *action : m_editor.MItemRezBerechnen->actions()) {
        if (action->menu() == m_editor.MItemPortPortionen)
            MItemDatBerechnen->addMenu(MItemDatBerPortionen);
        else
            MItemDatBerechnen->addAction(action);
    }
    // Opening it builds its portions menu.
    connect(MItemDatBerechnen, &QMenu::aboutToShow, &m_editor, &TRecEditDlg::MItemRezBerechnenClick);
    MenuData->addActions({Action(A::MItemRezGruppen), Action(A::MItemRezNaehrwerte)});
    MenuData->addSeparator();
    MenuData->addActions({Action(A::MItemRezZutatenVerknuepfen), Action(A::MItemRezZutatenErsetzen),
                          Action(A::MItemRezEinheitenKorrigieren)});
    MenuData->addSeparator();
    MenuData->addAction(Action(A::MItemRezLinkOeffnen));
    MenuData->addSeparator();
    MenuData->addActions({Action(A::MItemRezDrucken), Action(A::MItemRezExportieren)});
    QList<QWidget *> dataWidgets{m_editor.PanelRecDescription, m_editor.PanelRecUser, m_editor.EditName,
                                 m_editor.EditSource, m_editor.EditLink, m_editor.ComboKind, m_editor.ComboUser};
    for (QLineEdit *edit : m_editor.EditUserField)
        dataWidgets << edit;
    // CustomContextMenu replaces a field's own context menu, so line edits show MenuData instead
    // of their standard entries.
    for (QWidget *widget : dataWidgets) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The click point is mapped from the field's coordinates to screen coordinates for popup.
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint &point) { MenuData->popup(widget->mapToGlobal(point)); });
    }
}

// States

void TRecipeEditCommands::UpdateActions()
{
    // Every state is derived from the current focus, the selections and both clipboards, so this
    // must run again whenever any of them changes.
    QWidget *focused = m_editor.focusWidget();
    const bool ingredientRows = m_editor.IngredientSelection().Any;
    const bool stepRows = m_editor.StepSelection().Any;
    // Marked text counts only in an editable combo, a line edit or a plain text edit.
    const bool markedText = !SelectedTextOf(focused).isEmpty();
    // Select-all is enabled for the supplements list and the two row views, the same widgets its
    // handler handles.
    Action(A::MItemBeaAllesAuswaehlen)
        ->setEnabled(focused == m_editor.LBSupplements || focused == m_editor.VTIngredients
                     || focused == m_editor.VTOperations);
    for (QAction *rows : {Action(A::MItemBeaKopZutat), Action(A::MItemIngKopieren), Action(A::MItemIngAusschneiden),
                          Action(A::MItemBeaAusZutat)})
        rows->setEnabled(ingredientRows);
    for (QAction *rows : {Action(A::MItemBeaKopArbeitsschritt), Action(A::MItemOpKopieren),
                          Action(A::MItemOpAusschneiden), Action(A::MItemBeaAusArbeitsschritt)})
        rows->setEnabled(stepRows);
    Action(A::MItemBeaKopMarkiertenText)->setEnabled(markedText);
    Action(A::MItemBeaAusMarkiertenText)->setEnabled(markedText);

    const TClipboardList &clipboard = m_data.ProgramClipboard();
    // The program's clipboard list decides the pastes of rows and recipes; the system clipboard
    // decides the text pastes.
    const bool recipes = clipboard.CountOfKind(TClipboardKind::Recipe) > 0;
    const bool text = SystemClipboardHasText();
    Action(A::MItemBeaEinRezept)->setEnabled(recipes);
    Action(A::MItemBeaEinRezeptText)->setEnabled(text);
    Action(A::MItemBeaEinZutatenText)->setEnabled(text);
    Action(A::MItemBeaEinArbeitsschritteText)->setEnabled(text);
    // Ingredients can be pasted from held recipes or foods as well as from held ingredients, the
    // same three sources MItemBeaEinZutatenClick uses.
    Action(A::MItemBeaEinZutaten)
        ->setEnabled(recipes || clipboard.CountOfKind(TClipboardKind::Food) > 0
                     || clipboard.CountOfKind(TClipboardKind::Ingredient) > 0);
    Action(A::MItemBeaEinArbeitsschritte)->setEnabled(recipes || clipboard.CountOfKind(TClipboardKind::Operation) > 0);

    // In a text field the description's popup works on its text, elsewhere on the recipe.
    const bool textField = IsTextField(focused);
    // Outside a text field copy and cut work on the recipe and stay enabled; inside one they need
    // marked text, so a line edit with nothing marked disables both.
    const bool copy = !textField || markedText;
    Action(A::MItemDatKopieren)->setEnabled(copy);
    Action(A::MItemDatAusschneiden)->setEnabled(copy);
    // In a text field paste needs system text, elsewhere a held recipe, because
    // MItemDatEinfuegenClick then pastes a recipe.
    Action(A::MItemDatEinfuegen)->setEnabled(textField ? text : recipes);
    Action(A::MItemDatTextEinfuegen)->setEnabled(text);
}

// Copying

void TRecipeEditCommands::MItemBeaKopRezeptClick()
{
    // Adds the editor's Recipe(), not the scratch copy that the text copies build from the form.
    m_data.ProgramClipboard().AddRecipeItem(&m_editor.Recipe(), TClipboardKind::Recipe, 0);
}

void TRecipeEditCommands::MItemBeaKopZutatClick(bool cut)
{
    // Rows hidden in the view are skipped, so only rows the user can see are copied or cut.
    QModelIndexList selected;
    for (const QModelIndex &row : m_ingredients.SelectedIngredients()) {
        if (!m_editor.Rows().RowHidden(row))
            selected << row;
    }
    if (selected.isEmpty())
        return;
    m_editor.Rows().CopyIngredientRows(selected, cut);
    // A copy leaves the rows and the selection as they are; a cut clears the selection and reports
    // the changed list and name.
    if (!cut)
        return;
    m_editor.VTIngredients->clearSelection();
    m_editor.VTIngredientsChange();
    m_editor.EditNameChange();
}

void TRecipeEditCommands::MItemBeaKopArbeitsschrittClick(bool cut)
{
    QModelIndexList selected;
    for (const QModelIndex &row : m_steps.SelectedSteps()) {
        if (!m_editor.Rows().RowHidden(row))
            selected << row;
    }
    if (selected.isEmpty())
        return;
    m_editor.Rows().CopyStepRows(selected, cut);
    if (!cut)
        return;
    m_editor.VTOperations->clearSelection();
    m_editor.VTOperationsChange();
    m_editor.EditNameChange();
}

void TRecipeEditCommands::MItemBeaKopMarkiertenTextClick(bool cut)
{
    QWidget *focused = m_editor.focusWidget();
    // For a combo the whole current text goes to the clipboard, and a cut deletes only the marked
    // part of its line edit.
    if (QComboBox *combo = EditableCombo(focused)) {
        QGuiApplication::clipboard()->setText(combo->currentText());
        if (cut && combo->lineEdit()->hasSelectedText()) {
            combo->lineEdit()->del();
            m_editor.EditNameChange();
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(focused); line && line->hasSelectedText()) {
        // A read-only line edit only copies, since its text cannot be removed.
        cut && !line->isReadOnly() ? line->cut() : line->copy();
        if (cut)
            m_editor.EditNameChange();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focused); memo && memo->textCursor().hasSelection()) {
        cut ? memo->cut() : memo->copy();
    }
}

void TRecipeEditCommands::MItemBeaKopAlsTextRTFClick()
{
    // The form is written into the scratch recipe first, so the copy includes unsaved edits and
    // the stored recipe stays as it is.
    m_editor.FormToRecipe(&m_editor.ScratchRecipe());
    QTextDocument document;
    TPicturesLeftOut leftOut;
    int pageCounter = 0;
    // Pictures the renderer leaves out are collected in leftOut and reported together with the
    // success message.
    m_data.RenderRecipe(m_editor.ScratchRecipe(), document, pageCounter, -1, Settings.RecipeView,
                        m_editor.SelectedGroup(), TRenderMode::Viewer, &leftOut);
    RtfClipboard::copy(document);
    (void)ReportPicturesLeftOut(leftOut, QStringLiteral("Das Rezept wurde in die Zwischenablage kopiert"));
}

void TRecipeEditCommands::MItemBeaKopAlsTextRezKonvClick()
{
    m_editor.FormToRecipe(&m_editor.ScratchRecipe());
    QStringList lines;
    // On success the clipboard gets the lines joined by LF; only a failed export shows an error.
    if (m_data.ExportRecipesToText(lines, {&m_editor.ScratchRecipe()}, TRecipeFormat::RezKonv,
                                   TExportSection::IngredientGroups | TExportSection::StepGroups)) {
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    PromptService().ShowError(QStringLiteral("Das Rezept konnte nicht in die Zwischenablage kopiert werden."));
}

// Pasting

bool TRecipeEditCommands::ClipboardText(QString &text)
{
    if (!SystemClipboardHasText()) {
        PromptService().ShowError(QStringLiteral("Die Zwischenablage enthält keinen Text."));
        return false;
    }
    text = QGuiApplication::clipboard()->text();
    return true;
}

void TRecipeEditCommands::MItemBeaEinRezeptClick()
{
    std::vector<const TClipboardItem *> held;
    // With no held recipe this returns silently; UpdateActions disables the action in that case.
    if (m_data.ProgramClipboard().GetItemsOfKind(held, TClipboardKind::Recipe) == 0)
        return;
    // With several held recipes only the first is taken, and only after the user confirms with OK.
    if (held.size() > 1
        && PromptService().Message(TMsgKind::Question,
                                   QStringLiteral("In der Zwischenablage befinden sich mehrere Rezepte, in dieser "
                                                  "Ansicht kann aber nur ein Rezept eingefügt werden.\n\n"
                                                  "Soll nur das erste Rezept aus der Zwischenablage eingefügt werden?"),
                                   TMsgButton::OK | TMsgButton::Cancel)
               != TModalResult::mrOk)
        return;
    // The held item refers to its recipe by ID, and a recipe that is no longer found pastes
    // nothing.
    const TRecipe *recipe = m_data.Recipes().FindByID(held.front()->OwnerID);
    if (!recipe)
        return;
    // The form works on a copy, so the database's recipe stays as it is.
    m_editor.ScratchRecipe().AssignFrom(*recipe, false);
    m_editor.RecipeToForm(&m_editor.ScratchRecipe());
    m_editor.EditNameChange();
}

void TRecipeEditCommands::TakePastedRecipe(const TRecipe &recipe)
{
    // The same steps as pasting a held recipe, followed by the units replacement over names and
    // units.
    m_editor.ScratchRecipe().AssignFrom(recipe, false);
    m_editor.RecipeToForm(&m_editor.ScratchRecipe());
    m_editor.EditNameChange();
    m_editor.RunUnitsReplace(TUnitsReplaceDlg::NamesAndUnits, false);
}

void TRecipeEditCommands::MItemBeaEinRezeptTextClick()
{
    QString text;
    if (!ClipboardText(text))
        return;
    const QStringList lines = TextLines(text);
    const TRecipeFormat format = DetectRecipeTextFormat(lines);
    // A recognised format is imported into the shared ImpRecipes buffer, which is cleared before
    // and after, so no imported recipe stays in it.
    if (format != TRecipeFormat::Unknown) {
        TRecipeList &buffer = m_data.ImpRecipes();
        buffer.Clear();
        // The CurrentGroup slot may be unset; then no group name is passed to the import.
        const TRecipeGroup *group = MainWindowSlots().CurrentGroup ? MainWindowSlots().CurrentGroup() : nullptr;
        TFileResult result = TFileResult::ReadError;
        // An exception is treated like a read error, which falls through to the import from marked
        // ranges below.
        try {
            result = m_data.ImportRecipesFromText(lines, format, buffer, group ? group->Name() : QString(),
                                                  QString(), PasteImportOptions(format), nullptr);
        } catch (const std::exception &) {
            result = TFileResult::ReadError;
        }
        if (result == TFileResult::Success) {
            // A text without any recipe is no failure: nothing is taken.
            if (buffer.Count() > 0)
                TakePastedRecipe(*buffer.Items(0));
            buffer.Clear();
            return;
        }
        buffer.Clear();
    }
    // The text import builds the recipe from marked ranges of the clipboard's text.
    if (!DocumentSlots().ImportRecipeTextForEditor)
        return;
    // A null result takes nothing.
    if (const std::unique_ptr<TRecipe> imported = DocumentSlots().ImportRecipeTextForEditor(&m_editor))
        TakePastedRecipe(*imported);
}

void TRecipeEditCommands::MItemBeaEinZutatenClick()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    // The anchor is the first selected row that is visible; without one it stays invalid.
    QModelIndex anchor;
    for (const QModelIndex &row : m_ingredients.SelectedIngredients()) {
        if (!m_editor.Rows().RowHidden(row)) {
            anchor = row;
            break;
        }
    }
    bool changed = false;
    // Held recipes, foods and ingredients are pasted in turn at the same anchor, so one paste can
    // add all three kinds.
    if (clipboard.CountOfKind(TClipboardKind::Recipe) > 0) {
        const TModalResult answer = PromptService().Message(
            TMsgKind::Question,
            QStringLiteral("Sollen die Rezepte aus der Zwischenablage als neue Rezeptabschnitte hinzugefügt werden?"
                           "\n\n[Ja] - Als Rezeptabschnitte hinzufügen\n[Nein] - Als einzelne Zutaten hinzufügen"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        // Yes adds each recipe as a section and No adds it as single ingredients; Cancel skips the
        // recipes but still pastes held foods and ingredients.
        if (answer == TModalResult::mrYes || answer == TModalResult::mrNo) {
            std::vector<TRecipe *> held;
            m_data.GetClipboardRecipes(held);
            QList<TRecipe *> recipes(held.begin(), held.end());
            // Left in the list are the recipes whose amount was not cancelled.
            m_editor.Rows().AddRecipesAsIngredients(recipes, answer == TModalResult::mrYes, anchor);
            changed = true;
            // Steps are offered only for sections, and only if some recipe is left in the list
            // after AddRecipesAsIngredients.
            if (answer == TModalResult::mrYes && !recipes.isEmpty()
                && PromptService().Message(TMsgKind::Question,
                                           QStringLiteral("Sollen auch die Arbeitsschritte der eingefügten Rezepte "
                                                          "hinzugefügt werden?"),
                                           TMsgButton::Yes | TMsgButton::No)
                       == TModalResult::mrYes) {
                m_editor.Rows().AddStepsFromRecipes(recipes);
                m_editor.VTOperationsChange();
            }
        }
    }
    if (clipboard.CountOfKind(TClipboardKind::Food) > 0) {
        std::vector<TFood *> held;
        m_data.GetClipboardFoods(held);
        QList<TFood *> foods(held.begin(), held.end());
        m_editor.Rows().AddFoodsAsIngredients(foods, anchor);
        changed = true;
    }
    if (clipboard.CountOfKind(TClipboardKind::Ingredient) > 0) {
        // Pasted ingredients join the anchor row's section, or no section when there is no anchor.
        const QString section =
            anchor.isValid() ? m_editor.Rows().GetSection(m_editor.IngredientModel(), anchor) : QString();
        m_editor.Rows().PasteHeldIngredients(anchor, section);
        changed = true;
    }
    if (!changed)
        return;
    m_editor.VTIngredientsChange();
    m_editor.EditNameChange();
}

void TRecipeEditCommands::MItemBeaEinArbeitsschritteClick()
{
    if (m_data.ProgramClipboard().CountOfKind(TClipboardKind::Operation) == 0)
        return;
    QModelIndex anchor;
    for (const QModelIndex &row : m_steps.SelectedSteps()) {
        if (!m_editor.Rows().RowHidden(row)) {
            anchor = row;
            break;
        }
    }
    // New steps go into the section of the anchor, the first visible selected step.
    const QString section = anchor.isValid() ? m_editor.Rows().GetSection(m_editor.StepModel(), anchor) : QString();
    m_editor.Rows().PasteHeldSteps(anchor, section);
    m_editor.VTOperationsChange();
    m_editor.EditNameChange();
}

void TRecipeEditCommands::MItemBeaEinZutatenTextClick()
{
    QString text;
    if (!ClipboardText(text))
        return;
    const QModelIndexList selected = m_ingredients.SelectedIngredients();
    const QString section =
        selected.isEmpty() ? QString() : m_editor.Rows().GetSection(m_editor.IngredientModel(), selected.first());
    // AddIngredientLines reports whether a line had a unit it did not know; only then is the units
    // replacement opened.
    const bool unknownUnit = m_editor.Rows().AddIngredientLines(TextLines(text), section);
    m_editor.VTIngredientsChange();
    m_editor.EditNameChange();
    if (unknownUnit)
        m_editor.RunUnitsReplace(TUnitsReplaceDlg::NamesAndUnits, false);
}

void TRecipeEditCommands::MItemBeaEinArbeitsschritteTextClick()
{
    QString text;
    if (!ClipboardText(text))
        return;
    const QModelIndexList selected = m_steps.SelectedSteps();
    const QString section =
        selected.isEmpty() ? QString() : m_editor.Rows().GetSection(m_editor.StepModel(), selected.first());
    // The whole text is passed at once, so AddStepTexts decides how it is split into steps.
    m_editor.Rows().AddStepTexts(text, section);
    m_editor.VTOperationsChange();
    m_editor.EditNameChange();
}

void TRecipeEditCommands::MItemBeaAllesAuswaehlenClick()
{
    QWidget *focused = m_editor.focusWidget();
    // After everything is selected, the list's click handler runs so the editor reacts as it does
    // to a user's selection.
    if (focused == m_editor.LBSupplements) {
        m_editor.LBSupplements->selectAll();
        m_editor.LBSupplementsClick();
    } else if (focused == m_editor.VTIngredients || focused == m_editor.VTOperations) {
        static_cast<QTreeView *>(focused)->selectAll();
    }
}

void TRecipeEditCommands::MItemDatEinfuegenClick()
{
    QWidget *focused = m_editor.focusWidget();
    if (QComboBox *combo = EditableCombo(focused)) {
        // Without system text the combo is left unchanged.
        if (SystemClipboardHasText()) {
            // Typed in place of the whole text, so a field narrower than the
            // text takes what it holds and says so.
            combo->lineEdit()->selectAll();
            combo->lineEdit()->insert(QGuiApplication::clipboard()->text());
            m_editor.EditNameChange();
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        // Line edits paste natively and then report the change.
        line->paste();
        m_editor.EditNameChange();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focused)) {
        memo->paste();
    } else {
        // With no text field focused a held recipe is pasted, matching the enabled state that
        // UpdateActions set.
        MItemBeaEinRezeptClick();
    }
}
