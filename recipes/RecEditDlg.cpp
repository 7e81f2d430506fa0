/*
 * Builds the recipe editing dialog: actions, menus, toolbar, the description form, the picture
 * panel, user fields and the ingredient and step trees. It then wires these to command objects
 * that share the dialog and the data. The constructor's order matters: actions come before the
 * menus and toolbar that show them, the tree models before TRecipeRows, which works on them, and
 * the ingredient, picture and step commands before the edit commands that take references to them.
 * UpdateActions is the one place that refreshes every command's state; focus, selection and
 * clipboard changes trigger it, and it does nothing until the edit commands exist.
 */
#include "recipes/RecEditDlg.h"

#include "controls/CommandDialog.h"
#include "controls/PlainText.h"
#include "controls/PlainTextBox.h"
#include "controls/RangeSpinBox.h"
#include "controls/ActionMaker.h"

#include "recipes/RecipeEditCommands.h"
#include "recipes/RecipeIngredientCommands.h"
#include "recipes/RecipePictureCommands.h"
#include "recipes/RecipeStepCommands.h"

#include "controls/ColorRoutines.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PropertyEditLink.h"
#include "controls/QZDateEdit.h"
#include "controls/QZGradient.h"
#include "controls/QZLabel.h"
#include "controls/TypedTextLimit.h"
#include "model/Food.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "recipes/IngredientDlg.h"
#include "recipes/PortionCategories.h"
#include "recipes/RecipeRows.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/NodeData.h"
#include "util/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using A = TRecEditAction;

namespace {

// The height of a one-line step row.
constexpr int OneLineStepHeight = 18;

// Lower-cases only the first character, so "MItemRezept" becomes the object name "mItemRezept"; an
// empty name stays empty.
QString lowerFirst(const QString &name)
{
    return name.left(1).toLower() + name.mid(1);
}

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template<typename Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Auto-raised tool buttons whose tip goes to the status bar rather than a tooltip.
QToolButton *smallButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setStatusTip(tip);
    button->setAutoRaise(true);
    return button;
}

// Right-aligned number field with precision 15; digits is passed through as 2 for the cost and 0
// for the energy and alcohol fields.
TEnhancedEdit *numberEdit(QWidget *parent, const QString &name, TFloatFormat format, int digits)
{
    auto *edit = named(new TEnhancedEdit(parent), name);
    edit->SetInputFormat(TInputFormat::ifNumber);
    edit->SetFloatFormat(format);
    edit->SetDigits(digits);
    edit->SetPrecision(15);
    edit->SetAlignment(TAlignment::taRightJustify);
    return edit;
}

TEnhancedEdit *durationEdit(QWidget *parent, const QString &name)
{
    auto *edit = named(new TEnhancedEdit(parent), name);
    edit->SetInputFormat(TInputFormat::ifDuration);
    return edit;
}

// A tree of node records whose columns carry fixed titles.
class TTitledTreeModel : public TNodeTreeModel {
public:
    // The column count is the number of titles.
    TTitledTreeModel(const QStringList &titles, QObject *parent)
        : TNodeTreeModel(int(titles.size()), parent)
        , m_titles(titles)
    {
    }
    // Only horizontal display text within the title range is answered here; every other header
    // request goes to the base model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
            return m_titles.at(section);
        return TNodeTreeModel::headerData(section, orientation, role);
    }
    // What a cell shows beyond its record; an invalid value leaves the record's.
    std::function<QVariant(const QModelIndex &, int role)> CellData;
    // CellData is asked first for every role, and an invalid value falls back to the record, so
    // the callback only has to answer what it overrides. The destructor clears it, so no call
    // reaches the dialog while the views are destroyed.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (CellData) {
            if (QVariant value = CellData(index, role); value.isValid())
                return value;
        }
        return TNodeTreeModel::data(index, role);
    }

private:
    QStringList m_titles;
};

// The model is parented to the view, so it is destroyed with it. Extended selection lets Ctrl and
// Shift pick several rows.
TTitledTreeModel *treeModel(QTreeView *view, const QStringList &titles)
{
    auto *model = new TTitledTreeModel(titles, view);
    view->setModel(model);
    view->setAnimated(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return model;
}

} // namespace

TRecEditDlg::TRecEditDlg(TData &data, QWidget *opener)
    : QDialog(opener)
    , Toolbar(new QToolBar(this))
    , GradToolbar(new TQZGradient(Toolbar))
    , m_data(data)
    , FScratchRecipe(std::make_unique<TRecipe>(&data.Recipes()))
    , FUndoRecipe(std::make_unique<TRecipe>(&data.Recipes()))
    , FOrigIngredients(std::make_unique<TIngredientList>())
    , FImages(std::make_unique<TRecipeImageList>())
    , FRecipe(std::make_unique<TRecipe>(&data.Recipes()))
{
    setObjectName(QStringLiteral("recEditDlg"));
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // All three recipe objects get the data's scale units before anything is loaded into them.
    for (TRecipe *recipe : {FRecipe.get(), FScratchRecipe.get(), FUndoRecipe.get()})
        recipe->SetScaleUnits(&data.ScaleUnits());
    // Sets only the window title, using the editing wording until a caller passes true.
    SetNewRecipe(false);

    // Actions come first because the menus and toolbar built next look them up by id.
    CreateActions();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *menuBar = named(new QMenuBar(this), QStringLiteral("mainMenu"));
    root->setMenuBar(menuBar);
    CreateMenus();
    // The menus appear on the bar in this order.
    for (QMenu *menu : {MItemRezept, MItemBearbeiten, MItemZutat, MItemArbeitsschritt, MItemBeilage, MItemBild,
                        MItemAnsicht, MItemHilfe})
        menuBar->addMenu(menu);
    CreateToolbar();
    root->addWidget(Toolbar);

    // Three panes that can't be collapsed: the description area keeps its height (stretch 0),
    // while ingredients and steps share the rest equally (stretch 1 each).
    SplitterMain = named(new QSplitter(Qt::Vertical, this), QStringLiteral("splitterMain"));
    SplitterMain->setChildrenCollapsible(false);
    auto *top = new QWidget(SplitterMain);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(6, 6, 6, 0);
    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(CreateDescription(), 1);
    descriptionRow->addWidget(CreateImagePanel());
    topLayout->addLayout(descriptionRow);
    topLayout->addWidget(CreateUserFields());
    topLayout->addStretch(1);
    SplitterMain->addWidget(top);
    SplitterMain->addWidget(CreateIngredients());
    SplitterMain->addWidget(CreateOperations());
    SplitterMain->setStretchFactor(0, 0);
    SplitterMain->setStretchFactor(1, 1);
    SplitterMain->setStretchFactor(2, 1);
    root->addWidget(SplitterMain, 1);

    // The rows need both tree models, which CreateIngredients and CreateOperations have just made;
    // the rows start on FRecipe.
    m_rows = std::make_unique<TRecipeRows>(data, *m_ingredientModel, *m_operationModel);
    m_rows->SetRecipe(FRecipe.get());
    // The cast holds because treeModel creates both models as TTitledTreeModel.
    for (TNodeTreeModel *model : {m_ingredientModel, m_operationModel})
        static_cast<TTitledTreeModel *>(model)->CellData = [this](const QModelIndex &index, int role) {
            return CellData(index, role);
        };
    // Adding an ingredient through the rows asks the user through AskIngredient; a false result
    // means it was cancelled.
    m_rows->SetIngredientAsker([this](const TFood *food, const TRecipe *recipe, TIngredient &ingredient) {
        return AskIngredient(food, recipe, ingredient);
    });
    // Turning marks on or off changes which items are visible, so all action states are refreshed.
    m_rows->OnShowMarks = [this](bool) { UpdateActions(); };
    // A row that the rows hide or show is applied to whichever view owns its model.
    m_rows->OnRowHidden = [this](const QModelIndex &row, bool hidden) {
        QTreeView *view = row.model() == m_ingredientModel ? VTIngredients : VTOperations;
        view->setRowHidden(row.row(), row.parent(), hidden);
    };
    ConnectChanges();
    // Window services only hand the editor its paste state.
    m_slotScope.Fill(WindowServices().RecipeEditor, this);

    // The form as it stands before any recipe: what FormCreate leaves.
    LblID->hide();
    Action(A::SBOk)->setEnabled(false);
    SetupTrees();
    // The step commands take the picture commands by reference, so the picture commands are made
    // first.
    m_ingredientCommands = std::make_unique<TRecipeIngredientCommands>(*this, data);
    m_pictureCommands = std::make_unique<TRecipePictureCommands>(*this, data);
    m_stepCommands = std::make_unique<TRecipeStepCommands>(*this, data, *m_pictureCommands);
    CreateSupplementCommands();
    FEventsOn = true;
    resize(900, 760);
    CreateRecipeCommands();
    CreateViewCommands();
    // Built last among the commands because it takes references to the other three; until this
    // point UpdateActions returns at once.
    m_editCommands =
        std::make_unique<TRecipeEditCommands>(*this, data, *m_ingredientCommands, *m_stepCommands, *m_pictureCommands);
    // Connected only now, so the first refresh finds every command in place.
    ConnectActionUpdates();
    FillOpenEditorSlots();
}

TRecEditDlg::~TRecEditDlg()
{
    // The other windows stop reaching the editor before it goes.
    m_slotScope.Empty();
    // An open cell editor writes back while the rows still exist.
    hide();
    // Focus and clipboard changes while the children go update no states.
    m_editCommands.reset();
    // The views outlive the rows while the window's children go.
    for (TNodeTreeModel *model : {m_ingredientModel, m_operationModel})
        static_cast<TTitledTreeModel *>(model)->CellData = nullptr;
}

// Only the window title depends on it: the adding wording when true, the editing wording when
// false.
void TRecEditDlg::SetNewRecipe(bool newRecipe)
{
    setWindowTitle(newRecipe ? QStringLiteral("Rezept hinzufügen") : QStringLiteral("Rezept bearbeiten"));
}

// Creates the action for id with its text, tip and shortcut through the action table, with this
// dialog as owner.
QAction *TRecEditDlg::MakeCommand(TRecEditAction id, const TActionLook &look)
{
    return m_actions.Make(this, id, look);
}

void TRecEditDlg::CreateActions()
{
    // Each action is made in m_actions and then fetched back by id through Action to be connected.
    m_actions.Make(this, A::SBOk, {QStringLiteral("Änderungen &speichern"),
                                     QStringLiteral("Die Änderungen am Rezept speichern und das Fenster schließen"),
                                     QKeySequence(Qt::CTRL | Qt::Key_S)});
    ConnectActionCommand(Action(A::SBOk), this, &TRecEditDlg::MItemRezSpeichernClick);
    m_actions.Make(this, A::SBCancel, {QStringLiteral("Änderungen &verwerfen"),
                                         QStringLiteral("Das Fenster schließen, ohne die Änderungen zu übernehmen")});
    ConnectActionCommand(Action(A::SBCancel), this, &TRecEditDlg::MItemRezVerwerfenClick);
    LeaveCellEditsToTheClose(*Action(A::SBCancel));
    // A focused text field takes Ctrl+Z for its own undo before the window does.
    m_actions.Make(this, A::MItemBeaRueckgaengig, {QStringLiteral("Rückgängig"),
                      QStringLiteral("Den letzten Löschvorgang rückgängig machen"), QKeySequence(QKeySequence::Undo)});
    ConnectActionCommand(Action(A::MItemBeaRueckgaengig), this, &TRecEditDlg::MItemBeaRueckgaengigClick);
    // The toolbar undo shares the menu item's handler and status tip but has no shortcut, so
    // Ctrl+Z is bound only once.
    m_actions.Make(this, A::SBUndo, {QStringLiteral("Rückgängig"), Action(A::MItemBeaRueckgaengig)->statusTip()});
    ConnectActionCommand(Action(A::SBUndo), this, &TRecEditDlg::MItemBeaRueckgaengigClick);
    m_actions.Make(this, A::MItemBeaSchnelleBearbeitung, {QStringLiteral("Schnelle Bearbeitung"),
                      QStringLiteral("Zutaten und Arbeitsschritte direkt in der Liste bearbeiten")});
    // Quick editing starts on; QuickEditing reads this check state.
    Action(A::MItemBeaSchnelleBearbeitung)->setCheckable(true);
    Action(A::MItemBeaSchnelleBearbeitung)->setChecked(true);
    // Paste gets no handler here and starts disabled; SetPasteEnabled switches it.
    MakeCommand(A::SBPaste, {QStringLiteral("Einfügen"), QStringLiteral("Den Inhalt der Zwischenablage einfügen")});
    Action(A::SBPaste)->setEnabled(false);
    m_actions.Make(this, A::SBShowRecDescription, {QStringLiteral("Rezeptbeschreibung"),
                                                     QStringLiteral("Die Rezeptbeschreibung ein- oder ausblenden")});
    // The description toggle starts checked, matching the visible panel.
    Action(A::SBShowRecDescription)->setCheckable(true);
    Action(A::SBShowRecDescription)->setChecked(true);
    ConnectActionCommand(Action(A::SBShowRecDescription), this, &TRecEditDlg::SBShowRecDescriptionClick);
    m_actions.Make(this, A::SBHelp, {QStringLiteral("Hilfe zur Rezeptbearbeitung.."),
                      QStringLiteral("Die Hilfe zur Rezeptbearbeitung anzeigen"), QKeySequence(Qt::Key_F1)});
    // F1 does nothing when no help is available.
    ConnectActionCommand(Action(A::SBHelp), this, [] {
        if (HelpAvailable())
            HelpRouter().ShowTopic(QStringLiteral("Dlg_RecipeEdit"));
    });
    // Puts both undo actions into their state with nothing to undo.
    UpdateUndoActions(false, QString());
}

void TRecEditDlg::CreateMenus()
{
    // Every menu gets its field name with a lower-case first letter as its object name.
    const auto menu = [this](const QString &name, const QString &title) {
        return named(new QMenu(title, this), lowerFirst(name));
    };
    MItemRezept = menu(QStringLiteral("MItemRezept"), QStringLiteral("&Rezept"));
    MItemRezept->addAction(Action(A::SBOk));
    MItemRezept->addAction(Action(A::SBCancel));
    MItemRezept->addSeparator();
    MItemRezBerechnen = menu(QStringLiteral("MItemRezBerechnen"), QStringLiteral("&Berechnen"));
    MItemPortPortionen = menu(QStringLiteral("MItemPortPortionen"), QStringLiteral("&Portionen"));
    // The calculation actions must exist before they are added below.
    CreateCalcActions();
    MItemRezBerechnen->addAction(Action(A::MItemRezBerAuswahl));
    MItemRezBerechnen->addSeparator();
    // The calculation items in menu order, followed by the portions submenu and the amounts item.
    for (QAction *item : {Action(A::MItemRezBerGewicht), Action(A::MItemRezBerKosten), Action(A::MItemRezBerBrennwert),
                          Action(A::MItemRezBerAlkoholgehalt), Action(A::MItemRezBerEigenschaften),
                          Action(A::MItemRezBerNaehrwerte), Action(A::MItemRezBerAllergene)})
        MItemRezBerechnen->addAction(item);
    MItemRezBerechnen->addSeparator();
    MItemRezBerechnen->addMenu(MItemPortPortionen);
    MItemRezBerechnen->addAction(Action(A::MItemRezBerMengen));
    MItemRezept->addMenu(MItemRezBerechnen);
    // Opening it builds its portions menu.
    connect(MItemRezBerechnen, &QMenu::aboutToShow, this, &TRecEditDlg::MItemRezBerechnenClick);

    MItemBearbeiten = menu(QStringLiteral("MItemBearbeiten"), QStringLiteral("&Bearbeiten"));
    MItemBearbeiten->addAction(Action(A::MItemBeaRueckgaengig));
    MItemBearbeiten->addSeparator();
    MItemBearbeiten->addAction(Action(A::MItemBeaSchnelleBearbeitung));
    // The ingredient, step, supplement and picture menus get no items in this method.
    MItemZutat = menu(QStringLiteral("MItemZutat"), QStringLiteral("&Zutat"));
    MItemArbeitsschritt = menu(QStringLiteral("MItemArbeitsschritt"), QStringLiteral("&Arbeitsschritt"));
    MItemBeilage = menu(QStringLiteral("MItemBeilage"), QStringLiteral("Bei&lage"));
    MItemBild = menu(QStringLiteral("MItemBild"), QStringLiteral("B&ild"));
    MItemAnsicht = menu(QStringLiteral("MItemAnsicht"), QStringLiteral("An&sicht"));
    MItemAnsicht->addAction(Action(A::SBShowRecDescription));
    MItemHilfe = menu(QStringLiteral("MItemHilfe"), QStringLiteral("&Hilfe"));
    MItemHilfe->addAction(Action(A::SBHelp));
}

// Every group opens with a separator. The entry text becomes the action's icon text, which is what
// the text-only toolbar shows, and the button widget gets the entry's Latin-1 name.
void TRecEditDlg::AddToolbarButtons(std::initializer_list<TToolbarButton> buttons)
{
    Toolbar->addSeparator();
    for (const TToolbarButton &entry : buttons) {
        entry.Action->setIconText(entry.Text);
        Toolbar->addAction(entry.Action);
        if (QWidget *button = Toolbar->widgetForAction(entry.Action))
            button->setObjectName(QString::fromLatin1(entry.Name));
    }
}

void TRecEditDlg::CreateToolbar()
{
    Toolbar->setObjectName(QStringLiteral("toolbar"));
    Toolbar->setMovable(false);
    // The buttons are text-only, so the icon texts set in AddToolbarButtons are what appear.
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    GradToolbar->setObjectName(QStringLiteral("gradToolbar"));
    // The gradient runs from the button face to a darker shade of it. lower() puts it under the
    // toolbar's other children, so it paints behind the buttons.
    GradToolbar->SetStartColor(clBtnFace);
    GradToolbar->SetEndColor(AdjustColorBrightness(clBtnFace, -0.7f));
    GradToolbar->lower();
    Toolbar->installEventFilter(this);
    // Each button widget is named after its action with "Button" appended, for example
    // "sbOkButton" when the action is named "sbOk".
    for (QAction *action : {Action(A::SBOk), Action(A::SBCancel), Action(A::SBUndo), Action(A::SBPaste),
                            Action(A::SBShowRecDescription), Action(A::SBHelp)}) {
        Toolbar->addAction(action);
        if (QWidget *button = Toolbar->widgetForAction(action))
            button->setObjectName(action->objectName() + QStringLiteral("Button"));
    }
}

QWidget *TRecEditDlg::CreateDescription()
{
    PanelRecDescription = named(new QWidget(this), QStringLiteral("panelRecDescription"));
    auto *grid = new QGridLayout(PanelRecDescription);
    grid->setContentsMargins(0, 0, 0, 0);
    PanelNameL = named(new QWidget(PanelRecDescription), QStringLiteral("panelNameL"));
    auto *nameLabel = new TPlainLabel(QStringLiteral("&Name:"), PanelNameL);
    auto *nameLayout = new QHBoxLayout(PanelNameL);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(nameLabel);
    EditName = named(new QLineEdit(PanelRecDescription), QStringLiteral("editName"));
    // Typing is limited to the recipe's long text width.
    LimitTypedText(*EditName, TRecipe::LongTextWidth);
    nameLabel->setBuddy(EditName);
    grid->addWidget(PanelNameL, 0, 0);
    // The name spans columns 1 to 5, across all three label-field pairs.
    grid->addWidget(EditName, 0, 1, 1, 5);

    // A label's buddy makes its & mnemonic focus the field; a null buddy leaves it plain.
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *result = new TPlainLabel(text, PanelRecDescription);
        result->setBuddy(buddy);
        return result;
    };
    const auto combo = [this](const QString &name, bool editable) {
        // The fixed lists paint their entries (groups, bars, flags).
        auto *result = named(editable ? new QComboBox(PanelRecDescription)
                                      : new TOwnerDrawComboBox(PanelRecDescription),
                             name);
        result->setEditable(editable);
        // Editable combos accept typed text but never add it as a new entry.
        result->setInsertPolicy(QComboBox::NoInsert);
        return result;
    };
    // The check lists are fixed to the height of a line edit, so they line up with the other
    // fields in the grid.
    const auto checkList = [this](const QString &name) {
        auto *list = named(new TDropdownCheckList(PanelRecDescription), name);
        list->setFixedHeight(EditName->sizeHint().height());
        return list;
    };

    ComboGroup = combo(QStringLiteral("comboGroup"), false);
    SBEditGroups = smallButton(PanelRecDescription, QStringLiteral("sbEditGroups"), QStringLiteral("..."),
                               QStringLiteral("Das Rezept mehreren Gruppen zuordnen"));
    SBEditGroups->setEnabled(false);
    ComboKindGroup = combo(QStringLiteral("comboKindGroup"), false);
    ComboKind = combo(QStringLiteral("comboKind"), true);
    ComboRating = combo(QStringLiteral("comboRating"), false);
    ComboSkill = combo(QStringLiteral("comboSkill"), false);
    ComboOrigin = combo(QStringLiteral("comboOrigin"), false);
    EditSource = named(new QLineEdit(PanelRecDescription), QStringLiteral("editSource"));
    LimitTypedText(*EditSource, TRecipe::ShortTextWidth);
    ComboUser = combo(QStringLiteral("comboUser"), true);
    // For the editable user combo, the limit goes on its inner line edit.
    LimitTypedText(*ComboUser->lineEdit(), TRecipe::ShortTextWidth);
    CBPublic = named(new QCheckBox(QStringLiteral("Ö&ffentlich"), PanelRecDescription), QStringLiteral("cbPublic"));
    CLTypes = checkList(QStringLiteral("clTypes"));
    CLFlags = checkList(QStringLiteral("clFlags"));
    CLAllergens = checkList(QStringLiteral("clAllergens"));
    CLPersons = checkList(QStringLiteral("clPersons"));
    EditPreparationTime = durationEdit(PanelRecDescription, QStringLiteral("editPreparationTime"));
    EditCookingTime = durationEdit(PanelRecDescription, QStringLiteral("editCookingTime"));
    DELastUsed = named(new TQZDateEdit(PanelRecDescription), QStringLiteral("deLastUsed"));
    SBHistory = smallButton(PanelRecDescription, QStringLiteral("sbHistory"), QStringLiteral("..."),
                            QStringLiteral("Die Tage anzeigen, an denen das Rezept zubereitet wurde"));
    EditLink = named(new QLineEdit(PanelRecDescription), QStringLiteral("editLink"));
    LimitTypedText(*EditLink, TRecipe::LongTextWidth);
    SBOpenLink = smallButton(PanelRecDescription, QStringLiteral("sbOpenLink"), QStringLiteral("Öffnen"),
                             QStringLiteral("Den Link des Rezepts öffnen"));
    // Enabled only while the link field has text (see ConnectChanges).
    SBOpenLink->setEnabled(false);
    LblWeight = named(new TPlainLabel(PanelRecDescription), QStringLiteral("lblWeight"));
    LblWeight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblWeight->setFrameShape(QFrame::StyledPanel);
    EditCost = numberEdit(PanelRecDescription, QStringLiteral("editCost"), TFloatFormat::ffFixed, 2);
    EditCaloricValue = numberEdit(PanelRecDescription, QStringLiteral("editCaloricValue"), TFloatFormat::ffFixed, 0);
    LblCaloricValue =
        named(new TPlainLabel(QStringLiteral("kJ"), PanelRecDescription), QStringLiteral("lblCaloricValue"));
    EditAlcoholContent = numberEdit(PanelRecDescription, QStringLiteral("editAlcoholContent"),
                                    TFloatFormat::ffGeneral, 0);
    CBByPortion = named(new QCheckBox(QStringLiteral("* &Werte pro Portion"), PanelRecDescription),
                        QStringLiteral("cbByPortion"));
    // The starred values are per portion from the start.
    CBByPortion->setChecked(true);
    SENumPortions = named(new TRangeSpinBox(NumberRange::RecipePortions, PanelRecDescription),
                          QStringLiteral("seNumPortions"));
    LblModifiedDate = named(new TPlainLabel(PanelRecDescription), QStringLiteral("lblModifiedDate"));
    LblAdditionDate = named(new TPlainLabel(PanelRecDescription), QStringLiteral("lblAdditionDate"));
    LblID = named(new TPlainLabel(PanelRecDescription), QStringLiteral("lblId"));
    auto *comment = named(new TPlainTextBox(PanelRecDescription), QStringLiteral("editComment"));
    comment->SetMaxLength(TRecipe::LongTextWidth);
    EditComment = comment;
    EditComment->setTabChangesFocus(true);
    // Three lines of the font plus 12 pixels: a line spacing of 16 gives 60.
    EditComment->setFixedHeight(EditComment->fontMetrics().lineSpacing() * 3 + 12);

    // Places the first widget, which takes the spare width, and the rest side by side in a box
    // parented to the first widget's parent.
    const auto line = [](QWidget *first, std::initializer_list<QWidget *> rest) {
        auto *box = new QWidget(first->parentWidget());
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(first, 1);
        for (QWidget *widget : rest)
            layout->addWidget(widget);
        return box;
    };
    const auto pair = [&line](QWidget *first, QWidget *second) { return line(first, {second}); };
    const auto calcButton = [this](const QString &name, const QString &tip) {
        return smallButton(PanelRecDescription, name, QStringLiteral("="), tip);
    };
    SBCalcWeight = calcButton(QStringLiteral("sbCalcWeight"), QStringLiteral("Das Gewicht aus den Zutaten berechnen"));
    SBCalcCost = calcButton(QStringLiteral("sbCalcCost"), QStringLiteral("Den Preis aus den Zutaten berechnen"));
    SBCalcCaloricValue = calcButton(QStringLiteral("sbCalcCaloricValue"),
                                    QStringLiteral("Den Brennwert aus den Zutaten berechnen"));
    SBCalcAlcoholicContent = calcButton(QStringLiteral("sbCalcAlcoholicContent"),
                                        QStringLiteral("Den Alkoholgehalt aus den Zutaten berechnen"));
    SBCalcFlags = calcButton(QStringLiteral("sbCalcFlags"),
                             QStringLiteral("Die Eigenschaften aus den Zutaten ermitteln"));
    SBCalcAllergens = calcButton(QStringLiteral("sbCalcAllergens"),
                                 QStringLiteral("Die Allergene aus den Zutaten ermitteln"));
    SBCheckAlcohol = smallButton(PanelRecDescription, QStringLiteral("sbCheckAlcohol"), QStringLiteral("..."),
                                 QStringLiteral("Die Werte auswählen, die neu berechnet werden sollen"));
    // Each entry is a label text, the widget or box beside it, and the label's buddy; a null buddy
    // gives a plain label for a read-only value.
    const struct Cell {
        QString text;
        QWidget *field;
        QWidget *buddy;
    } cells[] = {
        {QStringLiteral("&Gruppe:"), pair(ComboGroup, SBEditGroups), ComboGroup},
        {QStringLiteral("Gattung in:"), ComboKindGroup, ComboKindGroup},
        {QStringLiteral("Gattung:"), ComboKind, ComboKind},
        {QStringLiteral("&Bewertung:"), ComboRating, ComboRating},
        {QStringLiteral("Sch&wierigkeit:"), ComboSkill, ComboSkill},
        {QStringLiteral("&Land/Region:"), ComboOrigin, ComboOrigin},
        {QStringLiteral("&Quelle/Autor:"), EditSource, EditSource},
        {QStringLiteral("Ben&utzer:"), pair(ComboUser, CBPublic), ComboUser},
        {QStringLiteral("T&ypen:"), CLTypes, CLTypes},
        {QStringLiteral("Eigens&chaften:"), pair(CLFlags, SBCalcFlags), CLFlags},
        {QStringLiteral("Allergene:"), pair(CLAllergens, SBCalcAllergens), CLAllergens},
        {QStringLiteral("&Personen:"), CLPersons, CLPersons},
        {QStringLiteral("&Vorbereitung:"), EditPreparationTime, EditPreparationTime},
        {QStringLiteral("Zubereitung:"), EditCookingTime, EditCookingTime},
        {QStringLiteral("Zuletzt &benutzt:"), pair(DELastUsed, SBHistory), DELastUsed},
        {QStringLiteral("Lin&k:"), pair(EditLink, SBOpenLink), EditLink},
        {QStringLiteral("Portionen:"), line(SENumPortions, {CBByPortion, SBCheckAlcohol}), SENumPortions},
        {QStringLiteral("Gewicht (g)*:"), pair(LblWeight, SBCalcWeight), nullptr},
        {QStringLiteral("&Kosten (€)*:"), pair(EditCost, SBCalcCost), EditCost},
        {QStringLiteral("&Brennwert*:"), line(EditCaloricValue, {LblCaloricValue, SBCalcCaloricValue}),
         EditCaloricValue},
        {QStringLiteral("Alkohol (%):"), pair(EditAlcoholContent, SBCalcAlcoholicContent), EditAlcoholContent},
        {QStringLiteral("Erstellt:"), LblAdditionDate, nullptr},
        {QStringLiteral("Geändert:"), LblModifiedDate, nullptr},
    };
    // The cells fill the grid column by column, eight rows each. Entry 0 goes to row 1, column 0;
    // entry 8 to row 1, column 2; entry 17 (weight) to row 1 + 17 % 8 = 2, column 2 * (17 / 8) =
    // 4. The 23 cells leave the third column pair with seven rows.
    constexpr int Rows = 8;
    int index = 0;
    for (const Cell &cell : cells) {
        const int row = 1 + index % Rows;
        const int column = 2 * (index / Rows);
        grid->addWidget(label(cell.text, cell.buddy), row, column);
        grid->addWidget(cell.field, row, column + 1);
        ++index;
    }
    // The comment goes to row 9 and the ID to row 10, below the eight cell rows; row 0 holds the
    // name.
    grid->addWidget(label(QStringLiteral("K&ommentar:"), EditComment), Rows + 1, 0);
    grid->addWidget(EditComment, Rows + 1, 1, 1, 5);
    grid->addWidget(LblID, Rows + 2, 1);
    // Only the field columns stretch; the label columns keep their width.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    return PanelRecDescription;
}

QWidget *TRecEditDlg::CreateImagePanel()
{
    PanelImage = named(new QWidget(this), QStringLiteral("panelImage"));
    auto *layout = new QVBoxLayout(PanelImage);
    layout->setContentsMargins(0, 0, 0, 0);
    ImgImage = named(new TPlainLabel(PanelImage), QStringLiteral("imgImage"));
    // The picture box has a fixed size of 200 by 150; it and the number label start hidden.
    ImgImage->setFixedSize(200, 150);
    ImgImage->setAlignment(Qt::AlignCenter);
    ImgImage->hide();
    LblImgNumber = named(new TPlainLabel(PanelImage), QStringLiteral("lblImgNumber"));
    LblImgNumber->setAlignment(Qt::AlignCenter);
    LblImgNumber->hide();
    auto *buttons = new QHBoxLayout;
    // Each button is also added to the button row, in the order of creation.
    const auto button = [&](const QString &name, const QString &text, const QString &tip) {
        QToolButton *result = smallButton(PanelImage, name, text, tip);
        buttons->addWidget(result);
        return result;
    };
    SBImagePrev = button(QStringLiteral("sbImagePrev"), QStringLiteral("<"), QStringLiteral("Vorheriges Bild"));
    SBImageNext = button(QStringLiteral("sbImageNext"), QStringLiteral(">"), QStringLiteral("Nächstes Bild"));
    SBImageMoveTop = button(QStringLiteral("sbImageMoveTop"), QStringLiteral("|<"),
                            QStringLiteral("Das Bild nach vorn verschieben"));
    SBImageMoveBottom = button(QStringLiteral("sbImageMoveBottom"), QStringLiteral(">|"),
                               QStringLiteral("Das Bild nach hinten verschieben"));
    SBImageMain = button(QStringLiteral("sbImageMain"), QStringLiteral("H"), QStringLiteral("Als Hauptbild festlegen"));
    // The main and link buttons are toggles.
    SBImageMain->setCheckable(true);
    SBImageLink = button(QStringLiteral("sbImageLink"), QStringLiteral("A"),
                         QStringLiteral("Das Bild mit dem Arbeitsschritt verknüpfen"));
    SBImageLink->setCheckable(true);
    SBImageAdd = button(QStringLiteral("sbImageAdd"), QStringLiteral("+"),
                        QStringLiteral("Ein Bild aus einer Datei hinzufügen"));
    SBImageDelete = button(QStringLiteral("sbImageDelete"), QStringLiteral("X"), QStringLiteral("Das Bild löschen"));
    SBImageClear = button(QStringLiteral("sbImageClear"), QStringLiteral("XX"), QStringLiteral("Alle Bilder löschen"));
    layout->addWidget(ImgImage);
    layout->addWidget(LblImgNumber);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return PanelImage;
}

QWidget *TRecEditDlg::CreateUserFields()
{
    PanelRecUser = named(new QWidget(this), QStringLiteral("panelRecUser"));
    auto *layout = new QHBoxLayout(PanelRecUser);
    layout->setContentsMargins(0, 4, 0, 0);
    PanelRecUserLeft = named(new QWidget(PanelRecUser), QStringLiteral("panelRecUserLeft"));
    auto *right = named(new QWidget(PanelRecUser), QStringLiteral("panelRecUserRight"));
    auto *leftForm = new QFormLayout(PanelRecUserLeft);
    auto *rightForm = new QFormLayout(right);
    // Six user fields: 0 to 2 on the left form and 3 to 5 on the right, each label a buddy of its
    // field.
    for (int i = 0; i < 6; ++i) {
        QWidget *side = i < 3 ? PanelRecUserLeft : right;
        LblUserField[std::size_t(i)] = named(new TPlainLabel(side), QStringLiteral("lblUserField%1").arg(i));
        EditUserField[std::size_t(i)] = named(new QLineEdit(side), QStringLiteral("editUserField%1").arg(i));
        LimitTypedText(*EditUserField[std::size_t(i)], TRecipe::LongTextWidth);
        LblUserField[std::size_t(i)]->setBuddy(EditUserField[std::size_t(i)]);
        (i < 3 ? leftForm : rightForm)->addRow(LblUserField[std::size_t(i)], EditUserField[std::size_t(i)]);
    }
    layout->addWidget(PanelRecUserLeft, 1);
    layout->addWidget(right, 1);
    return PanelRecUser;
}

QWidget *TRecEditDlg::CreateIngredients()
{
    PanelRecIngredients = named(new QWidget(this), QStringLiteral("panelRecIngredients"));
    auto *layout = new QVBoxLayout(PanelRecIngredients);
    layout->setContentsMargins(6, 0, 6, 0);
    auto *caption = new QHBoxLayout;
    caption->addWidget(new TPlainLabel(QStringLiteral("Zutaten"), PanelRecIngredients));
    LblUnknownUnits = named(new TPlainLabel(QStringLiteral("Die Zutatenliste enthält unbekannte Einheiten."),
                                            PanelRecIngredients),
                            QStringLiteral("lblUnknownUnits"));
    // The unknown-units notice and the legend list start hidden.
    LblUnknownUnits->hide();
    caption->addWidget(LblUnknownUnits);
    caption->addStretch(1);
    layout->addLayout(caption);
    auto *lists = new QHBoxLayout;
    VTIngredients = named(new TRecEditTreeView(PanelRecIngredients), QStringLiteral("vtIngredients"));
    // Six columns, titled through the model's headerData.
    m_ingredientModel = treeModel(VTIngredients, {QStringLiteral("Menge"), QStringLiteral("Einheit"),
                                                  QStringLiteral("Name"), QStringLiteral("Form"),
                                                  QStringLiteral("Preis"), QStringLiteral("Brennwert")});
    LBIngrLegend = named(new QListWidget(PanelRecIngredients), QStringLiteral("lbIngrLegend"));
    LBIngrLegend->setFixedWidth(220);
    LBIngrLegend->hide();
    lists->addWidget(VTIngredients, 1);
    lists->addWidget(LBIngrLegend);
    layout->addLayout(lists, 1);
    PanelIngrHints = named(new QWidget(PanelRecIngredients), QStringLiteral("panelIngrHints"));
    auto *hints = new QHBoxLayout(PanelIngrHints);
    hints->setContentsMargins(0, 0, 0, 0);
    // Shows the hint of the food under the mouse.
    hints->addWidget(new TPlainLabel(PanelIngrHints));
    layout->addWidget(PanelIngrHints);
    return PanelRecIngredients;
}

QWidget *TRecEditDlg::CreateOperations()
{
    PanelRecOperations = named(new QWidget(this), QStringLiteral("panelRecOperations"));
    auto *layout = new QHBoxLayout(PanelRecOperations);
    layout->setContentsMargins(6, 0, 6, 6);
    VTOperations = named(new TRecEditTreeView(PanelRecOperations), QStringLiteral("vtOperations"));
    m_operationModel = treeModel(VTOperations, {QStringLiteral("Arbeitsschritt"), QStringLiteral("Dauer"),
                                                QStringLiteral("Schwierigkeit")});
    // Word wrap lets a long step text take several lines; StepTextMetrics measures against the
    // first column.
    VTOperations->setWordWrap(true);
    auto *supplements = new QVBoxLayout;
    supplements->addWidget(new TPlainLabel(QStringLiteral("Beilagen"), PanelRecOperations));
    LBSupplements = named(new QListWidget(PanelRecOperations), QStringLiteral("lbSupplements"));
    LBSupplements->setSelectionMode(QAbstractItemView::ExtendedSelection);
    supplements->addWidget(LBSupplements, 1);
    // Steps take three parts of the width and supplements one.
    layout->addWidget(VTOperations, 3);
    layout->addLayout(supplements, 1);
    return PanelRecOperations;
}

void TRecEditDlg::ConnectChanges()
{
    // textEdited fires only for typing, not for text set by code, so filling the fields does not
    // count as a change.
    for (QLineEdit *edit : {EditName, EditSource, EditLink})
        connect(edit, &QLineEdit::textEdited, this, &TRecEditDlg::EditNameChange);
    for (QLineEdit *edit : EditUserField)
        connect(edit, &QLineEdit::textEdited, this, &TRecEditDlg::EditNameChange);
    // textChanged also follows text set by code, so the open button is right after loading as
    // well.
    connect(EditLink, &QLineEdit::textChanged, this, [this] { SBOpenLink->setEnabled(!EditLink->text().isEmpty()); });
    connect(EditComment, &QPlainTextEdit::textChanged, this, &TRecEditDlg::EditNameChange);
    for (TEnhancedEdit *edit : {EditPreparationTime, EditCookingTime, EditAlcoholContent})
        connect(edit, &TEnhancedEdit::OnChange, this, &TRecEditDlg::EditNameChange);
    // Cost and energy pass their typed value into the per-portion fields instead of the general
    // change handler.
    connect(EditCost, &TEnhancedEdit::OnChange, this, [this] { TakeTypedValue(*EditCost, m_costPerPortion); });
    connect(EditCaloricValue, &TEnhancedEdit::OnChange, this,
            [this] { TakeTypedValue(*EditCaloricValue, m_energyPerPortion); });
    // activated fires only on a user's choice; group and kind use currentIndexChanged below and
    // have handlers of their own.
    for (QComboBox *combo : {ComboRating, ComboSkill, ComboOrigin})
        connect(combo, &QComboBox::activated, this, &TRecEditDlg::EditNameChange);
    connect(ComboUser, &QComboBox::editTextChanged, this, &TRecEditDlg::EditNameChange);
    connect(CBPublic, &QCheckBox::clicked, this, &TRecEditDlg::EditNameChange);
    for (TDropdownCheckList *list : {CLTypes, CLFlags, CLAllergens, CLPersons})
        connect(list, &TDropdownCheckList::OnClickCheck, this, &TRecEditDlg::EditNameChange);
    // The history button needs a date, meaning Date() above 0.
    connect(DELastUsed, &TQZDateEdit::OnChange, this, [this] {
        SBHistory->setEnabled(DELastUsed->Date() > 0);
        EditNameChange();
    });
    connect(SENumPortions, &QSpinBox::valueChanged, this, &TRecEditDlg::SENumPortionsChange);
    ConnectCalcButtons();
    connect(ComboGroup, &QComboBox::currentIndexChanged, this, &TRecEditDlg::ComboGroupChange);
    connect(ComboKindGroup, &QComboBox::currentIndexChanged, this, &TRecEditDlg::ComboKindGroupChange);
    connect(ComboKind, &QComboBox::editTextChanged, this, &TRecEditDlg::ComboKindChange);
    connect(CBByPortion, &QCheckBox::clicked, this, &TRecEditDlg::CBByPortionClick);
}

// The paste state reaches this method through the window services slot filled in the constructor.
void TRecEditDlg::SetPasteEnabled(bool enabled)
{
    Action(A::SBPaste)->setEnabled(enabled);
    // Every clipboard change ends here; rows cut while nothing holds them any more show again.
    m_rows->ShowRowsNoLongerHeld();
    // A refresh follows because rows shown again can change which actions apply.
    UpdateActions();
}

bool TRecEditDlg::QuickEditing() const
{
    // Reads the check state of the quick-editing menu item, which starts on.
    return Action(A::MItemBeaSchnelleBearbeitung)->isChecked();
}

void TRecEditDlg::ConnectActionUpdates()
{
    // The states follow the focus, the selections and both clipboards as they
    // change, so that a shortcut works whenever its item would.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Only focus that moves into this dialog counts; focus changes in other windows are
        // ignored.
        if (now && isAncestorOf(now))
            UpdateActions();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TRecEditDlg::UpdateActions);
    // findChildren runs once, so a field created after this call is not connected.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::selectionChanged, this, &TRecEditDlg::UpdateActions);
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>())
        connect(memo, &QPlainTextEdit::selectionChanged, this, &TRecEditDlg::UpdateActions);
    UpdateActions();
}

void TRecEditDlg::UpdateActions()
{
    // The selection handlers run while the form is still being built.
    if (!m_editCommands)
        return;
    // Each command object refreshes its own actions first, then the dialog's recipe, calculation
    // and supplement states.
    m_ingredientCommands->UpdateActions();
    m_stepCommands->UpdateActions();
    m_pictureCommands->UpdateActions();
    m_editCommands->UpdateActions();
    UpdateRecipeActions();
    UpdateCalcButtons();
    UpdateSupplementActions();
    // Both mark-clearing items are visible only while marks are shown.
    for (QAction *marksOff : {Action(A::MItemLegMarkierungAufheben), Action(A::MItemAnsMarkierungAufheben)})
        marksOff->setVisible(m_rows->ShowMarks());
}

void TRecEditDlg::RebuildPortionMenu()
{
    // Entries come from the recipe's mask, but the menu stays disabled while no portion weight is
    // set, even when categories are allowed.
    TMenuEntries entries = PortionMenuEntries(PortionMask());
    entries.Enabled = entries.Enabled && Settings.PortionWeight != 0;
    // The portions submenu and the edit commands' portions menu get the same entries; the second
    // is skipped until the edit commands exist.
    for (QMenu *menu : {MItemPortPortionen, m_editCommands ? m_editCommands->PortionsMenu() : nullptr}) {
        if (menu)
            ApplyMenuEntries(*menu, entries,
                             [this](QAction *item) { Q_EMIT PortionCategoryChosen(item->data().toInt()); });
    }
}

TRecipeRows::TStepTextMetrics TRecEditDlg::StepTextMetrics() const
{
    TRecipeRows::TStepTextMetrics metrics;
    metrics.Font = VTOperations->font();
    const int frameMargin = VTOperations->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, VTOperations);
    // The text margin is twice the focus-frame margin plus one: a margin of 3 gives 8.
    const int textMargin = 2 * (frameMargin + 1);
    metrics.Indentation = VTOperations->indentation();
    // The first column's width less the margin and, when root items are decorated, one
    // indentation: 300 - 8 - 20 = 272.
    metrics.TextWidth = VTOperations->header()->sectionSize(0) - textMargin
                        - (VTOperations->rootIsDecorated() ? metrics.Indentation : 0);
    // At least 18 pixels; a font 16 pixels high gives 20.
    metrics.RowHeight = std::max(OneLineStepHeight, QFontMetrics(metrics.Font).height() + 4);
    return metrics;
}

QString TRecEditDlg::EnteredName() const
{
    // What the name field shows now, whether saved or not.
    return EditName->text();
}

QColor TRecEditDlg::GroupColor() const
{
    // An invalid QColor when no group is selected.
    const TRecipeGroup *group = SelectedGroup();
    return group ? group->Color() : QColor();
}

bool TRecEditDlg::AskIngredient(const TFood *food, const TRecipe *recipe, TIngredient &ingredient)
{
    TIngredientDlg dialog(m_data, this);
    // The dialog shows the recipe being edited, with its name and group color, as context for the
    // item.
    dialog.SetMode(TIngredientDlgMode::GivenItem);
    dialog.ShowRecipeName(EnteredName(), GroupColor());
    // A food gives its name, group color and character; a recipe gives its list name and main
    // group color; with neither, no item name is set.
    if (food) {
        dialog.ShowItemName(food->Name(), food->GroupColor(QColor()));
        dialog.SetCharacter(food->Character());
    } else if (recipe) {
        const TRecipeGroup *group = recipe->MainGroup();
        dialog.ShowItemName(RecipeListName(*recipe, recipe->MainGroupName(), ExportSettings),
                            group ? group->Color() : QColor());
    }
    // On cancel the ingredient is left untouched and false is returned; only an accepted dialog
    // writes into it.
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    dialog.StoreIngredient(ingredient);
    return true;
}
