/*
 * Sets up the ingredient and step trees of the recipe dialog: their cell delegates, key, mouse and
 * drop hooks, button strips, the legend, and the display roles of their cells. CellData reads each
 * row's TNodeData through m_rows. SelectionOf reduces a selection to a TRowSelection, which
 * VTIngredientsChange and VTOperationsChange use to enable the strip buttons and, for steps, to
 * set the picture-link state that ShowPictureLink shows. In-place edits pass through TreeEditing,
 * which records a section's old name, and then through the *Edited handlers, which offer the same
 * rename in the other list. SetupTrees needs the models, m_rows and the panels, and it creates the
 * buttons that the later handlers read.
 */
#include "controls/PlainText.h"
#include "recipes/RecEditDlg.h"

#include "controls/ActionMaker.h"

#include "recipes/RecipeEditCommands.h"
#include "recipes/RecipeIngredientCommands.h"

#include "controls/ColorRoutines.h"
#include "controls/ColumnFit.h"
#include "model/ModelPickLists.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "recipes/RecEditTreeDelegate.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/SharedImages.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using A = TRecEditAction;

namespace {

using Rows = TRecipeRows;

// Each symbol is 16 px square. An ingredient row shows two of them side by side, hence the 32×16
// icon size in SetupTrees.
constexpr int ImageSize = 16;
// The images beside an ingredient row: its type, then whether it is included.
enum TStateImage { siNone, siFood, siRecipe, siText, siExcluded, siIncluded, siLinkedPicture, siCount };

// Drawn rather than loaded: a bold 12 px dark-blue "T" centred on a transparent 16×16 image.
QImage TextSymbol()
{
    QImage image(ImageSize, ImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::darkBlue);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return image;
}

const QImage &StateImage(int index)
{
    // Built once, on the first call. value() gives a null image where a source list is shorter
    // than the index.
    static const std::array<QImage, siCount> images = [] {
        const QList<QImage> nodes = DefaultNodeImages();
        const QList<QImage> boxes = CheckboxImages();
        return std::array<QImage, siCount>{QImage(), nodes.value(6), nodes.value(3), TextSymbol(),
                                           boxes.value(0), boxes.value(1), nodes.value(5)};
    }();
    static const QImage none;
    // An index outside 0..siCount-1 yields the null image.
    return index >= 0 && index < siCount ? images[std::size_t(index)] : none;
}

// Column 0 of an ingredient row: the type symbol, then the consistency symbol.
QImage TypeAndCharacterImage(int type, int character)
{
    // One slot for each of 4 types × 6 characters, at type * 6 + character (type 2, character 3 is
    // slot 15), each drawn on first use. Values out of range get just the state image.
    static std::array<QImage, 4 * 6> cache;
    if (type < 0 || type > 3 || character < 0 || character > 5)
        return StateImage(type);
    QImage &image = cache[std::size_t(type * 6 + character)];
    if (image.isNull()) {
        static const QList<QImage> characters = CharacterImages();
        image = QImage(2 * ImageSize, ImageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawImage(0, 0, StateImage(type));
        painter.drawImage(ImageSize, 0, characters.value(character));
    }
    return image;
}

// The type symbol takes the left half of column 0's image.
QRect StateImageRect(const TRecEditTreeView &view, const QModelIndex &cell)
{
    // An empty rect (no image drawn) is passed on as it is.
    const QRect image = view.ImageRect(cell.siblingAtColumn(0));
    return image.isEmpty() ? image : QRect(image.left(), image.top(), ImageSize, image.height());
}

bool ControlOnly(const QKeyEvent &event)
{
    // The keypad flag is ignored, so Ctrl with a keypad key counts as Ctrl alone; any further
    // modifier gives false.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

QToolButton *TreeListButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    // The tooltip goes through PlainToolTip; the status tip keeps the raw text.
    button->setToolTip(PlainToolTip(tip));
    button->setStatusTip(tip);
    button->setAutoRaise(true);
    return button;
}

// "Menge", "Einheit", then the name.
constexpr int IngredientNameColumn = 2;

// ShowPictureLink chooses between these two by whether the step is linked.
const QString LinkHint = QStringLiteral("Den markierten Arbeitsschritt mit dem angezeigten Bild verknüpfen");
const QString UnlinkHint = QStringLiteral("Die Verknüpfung des Arbeitsschrittes mit dem angezeigten Bild aufheben");

}

void TRecEditDlg::SetupTrees()
{
    // The columns follow their contents, the name and the step text take the
    // rest, but for a column the user sized.
    KeepColumnsFitted(*VTIngredients, IngredientNameColumn);
    // Column 0 is given for the step tree because it holds the step text.
    KeepColumnsFitted(*VTOperations, 0);
    // Step texts wrap at their column's width, also for steps added later.
    connect(VTOperations->header(), &QHeaderView::sectionResized, this, [this](int column) {
        // Only column 0 wraps, so only its resizing updates the metrics.
        if (column == 0)
            m_rows->SetStepTextMetrics(StepTextMetrics());
    });
    VTIngredients->setIconSize(QSize(2 * ImageSize, ImageSize));

    // Pick lists are built from the data's units, foods and recipes and set from the unit display
    // settings.
    m_pickLists = std::make_unique<TModelPickLists>(&m_data.ScaleUnits(), &m_data.Foods(), &m_data.Recipes());
    m_pickLists->SetShortUnitNames(Settings.ShowShortUnitNames);
    m_pickLists->SetUnitOrigins(std::uint8_t(Settings.UnitOrigin.toInt()));
    auto *ingredientCells = new TRecEditTreeDelegate(VTIngredients, m_pickLists.get(), -1);
    ingredientCells->SetColumnRange(Rows::ColAmount, NumberRange::Amount);
    // The unit column is limited to UnitWidth characters and every other ingredient column to
    // TextWidth.
    ingredientCells->SetTextWidths([](const QModelIndex &cell) {
        return cell.column() == Rows::ColUnit ? TIngredient::UnitWidth : TIngredient::TextWidth;
    });
    VTIngredients->setItemDelegate(ingredientCells);
    connect(ingredientCells, &TPropertyEditLink::OnEdited, this, &TRecEditDlg::VTIngredientsEdited);
    auto *stepCells = new TRecEditTreeDelegate(VTOperations, m_pickLists.get(), 2);
    VTOperations->setItemDelegate(stepCells);
    connect(stepCells, &TPropertyEditLink::OnEdited, this, &TRecEditDlg::VTOperationsEdited);
    // The Ok action is enabled whenever the offer reports true; Watch hooks both delegates into
    // it.
    m_cellTyping = new TCellTypingOffer(
        this, [this] { return !FEventsOn || Modified(); },
        [this](bool offered) { Action(A::SBOk)->setEnabled(offered); });
    m_cellTyping->Watch(*ingredientCells);
    m_cellTyping->Watch(*stepCells);

    VTIngredients->Editing = [this](const QModelIndex &cell) { return TreeEditing(*VTIngredients, cell); };
    VTOperations->Editing = [this](const QModelIndex &cell) { return TreeEditing(*VTOperations, cell); };
    VTIngredients->KeyDown = [this](QKeyEvent &event) {
        // Keys go to ListKeyDown first, and only keys it leaves unhandled may start typing into
        // the current cell.
        return ListKeyDown(event, *VTIngredients, true) || TypeToEdit(event);
    };
    // Step keys have no typing-to-edit fallback.
    VTOperations->KeyDown = [this](QKeyEvent &event) { return ListKeyDown(event, *VTOperations, false); };
    VTIngredients->MouseDown = [this](QMouseEvent &event) { return IngredientMouseDown(event); };
    VTIngredients->MouseMove = [this](QMouseEvent &event) { IngredientMouseMove(event); };
    VTIngredients->DoubleClick = [this] { IngredientDoubleClick(); };
    // A drop inside the tree moves the selected rows to the target, in the same model.
    VTIngredients->DropRows = [this](const QModelIndex &target) {
        m_rows->DropRows(*m_ingredientModel, SelectedRows(*VTIngredients), target);
        EditNameChange();
    };
    VTOperations->DropRows = [this](const QModelIndex &target) {
        m_rows->DropRows(*m_operationModel, SelectedRows(*VTOperations), target);
        EditNameChange();
    };
    // From outside, only data with FoodMimeType is accepted.
    VTIngredients->AcceptsData = [](const QMimeData &data) { return data.hasFormat(FoodMimeType); };
    VTIngredients->DropData = [this](const QMimeData &data, const QModelIndex &target) { DropFoods(data, target); };

    connect(VTIngredients->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRecEditDlg::VTIngredientsChange);
    connect(VTOperations->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRecEditDlg::VTOperationsChange);
    // Adding or removing ingredient rows calls SENumPortionsChange, but only while FEventsOn is
    // set.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_ingredientModel, signal, this, [this] {
            if (FEventsOn)
                SENumPortionsChange();
        });

    // The cast needs the panel's layout to be a QVBoxLayout; the strip goes in at position 1.
    auto *ingredientPanel = static_cast<QVBoxLayout *>(PanelRecIngredients->layout());
    ingredientPanel->insertWidget(1, CreateListButtons(true));
    // For steps, a new column with the buttons above the tree is put first in the panel with
    // stretch 3, and the tree is moved into it.
    auto *stepPanel = static_cast<QHBoxLayout *>(PanelRecOperations->layout());
    auto *stepColumn = new QVBoxLayout;
    stepColumn->addWidget(CreateListButtons(false));
    stepPanel->insertLayout(0, stepColumn, 3);
    stepPanel->removeWidget(VTOperations);
    stepColumn->addWidget(VTOperations, 1);
    SetupLegend();
    // Initial button states, computed once the buttons exist.
    VTIngredientsChange();
    VTOperationsChange();
}

// Names are "sb" + name + the list's word, e.g. "sbAddIngredient"; buttons appear in the order
// they are made.
QWidget *TRecEditDlg::CreateListButtons(bool ingredients)
{
    auto *strip = new QWidget(ingredients ? PanelRecIngredients : PanelRecOperations);
    strip->setObjectName(ingredients ? QStringLiteral("panelIngredientButtons")
                                     : QStringLiteral("panelOperationButtons"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString item = ingredients ? QStringLiteral("Ingredient") : QStringLiteral("Operation");
    const QString what = ingredients ? QStringLiteral("Zutat") : QStringLiteral("Arbeitsschritt");
    const QString whats = ingredients ? QStringLiteral("Zutaten") : QStringLiteral("Arbeitsschritte");
    const auto button = [&](const QString &name, const QString &text, const QString &tip) {
        QToolButton *result = TreeListButton(strip, QStringLiteral("sb") + name + item, text, tip);
        layout->addWidget(result);
        return result;
    };
    QToolButton *add = button(QStringLiteral("Add"), QStringLiteral("Neu"), QStringLiteral("Neue ") + what);
    if (ingredients) {
        // Made outside the lambda so that it gets its own name, and added right after Add.
        SBAddText = TreeListButton(strip, QStringLiteral("sbAddText"), QStringLiteral("Textelement"),
                                   QStringLiteral("Einen Text in die Zutatenliste einfügen"));
        layout->addWidget(SBAddText);
    }
    QToolButton *copy = button(QStringLiteral("Copy"), QStringLiteral("Ausschneiden"),
                               QStringLiteral("Die markierten %1 ausschneiden").arg(whats));
    QToolButton *group = button(QStringLiteral("SetGroup"), QStringLiteral("Abschnitt"),
                                QStringLiteral("Die markierten %1 einem Abschnitt zuordnen").arg(whats));
    // Only the ingredient strip has a shopping-list button; the step strip leaves it null.
    QToolButton *shopping = ingredients ? button(QStringLiteral("ShoppingList"), QStringLiteral("Einkaufsliste"),
                                                 QStringLiteral("Die markierten Zutaten zur Einkaufsliste"))
                                        : nullptr;
    QToolButton *remove = button(QStringLiteral("Delete"), QStringLiteral("Löschen"),
                                 QStringLiteral("Die markierten %1 löschen").arg(whats));
    QToolButton *up = button(QStringLiteral("MoveUp"), QStringLiteral("Nach oben"),
                             QStringLiteral("Die markierten %1 nach oben verschieben").arg(whats));
    QToolButton *down = button(QStringLiteral("MoveDown"), QStringLiteral("Nach unten"),
                               QStringLiteral("Die markierten %1 nach unten verschieben").arg(whats));
    QToolButton *edit = button(QStringLiteral("Edit"), QStringLiteral("Bearbeiten"),
                               QStringLiteral("Die markierte %1 bearbeiten").arg(what));
    if (ingredients) {
        SBAddIngredient = add;
        SBCopyIngredient = copy;
        SBSetGroupIngredient = group;
        SBShoppingListIngredient = shopping;
        SBDeleteIngredient = remove;
        SBMoveUpIngredient = up;
        SBMoveDownIngredient = down;
        SBEditIngredient = edit;
    } else {
        SBAddOperation = add;
        SBCopyOperation = copy;
        SBSetGroupOperation = group;
        SBDeleteOperation = remove;
        SBMoveUpOperation = up;
        SBMoveDownOperation = down;
        SBEditOperation = edit;
        // Only the step strip gets the checkable picture-link button, after Edit.
        SBLinkOperation = button(QStringLiteral("Link"), QStringLiteral("Bild"), LinkHint);
        SBLinkOperation->setCheckable(true);
    }
    // The stretch keeps the buttons at the left.
    layout->addStretch(1);
    return strip;
}

void TRecEditDlg::SetupLegend()
{
    for (const TRecipeRows::TLegendLine &line : TRecipeRows::Legend()) {
        auto *item = new QListWidgetItem(line.Text, LBIngrLegend);
        item->setBackground(line.Color);
        // Black text for every line, whatever its background colour.
        item->setForeground(Qt::black);
    }
    LBIngrLegend->setItemDelegate(new TLegendDelegate(LBIngrLegend));
    MenuLegend = new QMenu(LBIngrLegend);
    MenuLegend->setObjectName(QStringLiteral("menuLegend"));
    m_actions.Make(this, A::MItemLegAusblenden, {QStringLiteral("Legende ausblenden")},
                                                  [this] { LBIngrLegend->setVisible(LBIngrLegend->isHidden()); });
    m_actions.Make(this, A::MItemLegMarkierungAufheben, {QStringLiteral("Markierung aufheben")},
                     &TRecEditDlg::MItemAnsMarkierungAufhebenClick);
    MenuLegend->addActions({Action(A::MItemLegAusblenden), Action(A::MItemLegMarkierungAufheben)});
    LBIngrLegend->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LBIngrLegend, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuLegend->popup(LBIngrLegend->viewport()->mapToGlobal(point)); });
}

void TRecEditDlg::MItemAnsMarkierungAufhebenClick()
{
    // Marks are switched off and the legend is hidden together.
    m_rows->SetShowMarks(false);
    LBIngrLegend->hide();
}

QVariant TRecEditDlg::CellData(const QModelIndex &index, int role) const
{
    // Only these six roles are served; any other role returns an empty value without reading the
    // node.
    const bool shown = role == Qt::DisplayRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole
                       || role == Qt::FontRole || role == Qt::DecorationRole || role == Qt::TextAlignmentRole;
    // The record itself comes from the model under its own role.
    const TNodeData *row = shown ? NodeDataOf(index) : nullptr;
    if (!row || !m_rows)
        return {};
    const bool ingredients = index.model() == m_ingredientModel;
    switch (role) {
    case Qt::DisplayRole:
        // Only ingredient rows get display text from here; step rows return an empty value.
        return ingredients ? QVariant(m_rows->GetNodeText(*m_ingredientModel, index, index.column())) : QVariant();
    case Qt::BackgroundRole:
        return m_rows->RowBackground(index);
    case Qt::ForegroundRole: {
        const QColor color = m_rows->CellTextColor(index);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // The amount column and every column from ColPrice on are right-aligned.
        if (ingredients && (index.column() == Rows::ColAmount || index.column() >= Rows::ColPrice))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (ingredients && RowKind(*row) == TRecipeRowKind::Section) {
            QFont font = VTIngredients->font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::DecorationRole:
        // A step's column 0 shows the link symbol when its picture ID in Values[3] is positive.
        if (!ingredients)
            return index.column() == 0 && RowKind(*row) == TRecipeRowKind::Item && row->Values[3] > 0
                       ? StateImage(siLinkedPicture)
                       : QVariant();
        if (RowKind(*row) == TRecipeRowKind::Section)
            return {};
        // In the amount column, items get the combined type and character image and other
        // non-section rows only their state image.
        if (index.column() == Rows::ColAmount)
            return RowKind(*row) == TRecipeRowKind::Item ? TypeAndCharacterImage(row->ExtraIndex, row->ImageIndex)
                                                         : StateImage(row->ExtraIndex);
        // In the price column, the included and excluded checkboxes follow ValIncluded.
        if (index.column() == Rows::ColPrice && RowKind(*row) == TRecipeRowKind::Item)
            return StateImage(row->Values[Rows::ValIncluded] > 0 ? siIncluded : siExcluded);
        return {};
    default:
        return {};
    }
}

QModelIndexList TRecEditDlg::SelectedRows(const TRecEditTreeView &view) const
{
    // One index per fully selected row; with no selection model the list is empty.
    return view.selectionModel() ? view.selectionModel()->selectedRows(0) : QModelIndexList();
}

// List buttons

namespace {

// Only the first and last selected rows decide movability. Example: under a parent with rows 0..4,
// a selection of rows 2 and 3 can move both ways, while one that starts at row 0 cannot move up.
TRowSelection SelectionOf(const TNodeTreeModel &tree, const QModelIndexList &rows)
{
    const QModelIndexList selected = TRecipeRows::InTreeOrder(tree, rows);
    TRowSelection state;
    state.Any = !selected.isEmpty();
    state.SectionSelected = std::any_of(selected.begin(), selected.end(), [](const QModelIndex &row) {
        return RowKind(*NodeDataOf(row)) == TRecipeRowKind::Section;
    });
    state.FirstHasPrevious = state.Any && selected.first().row() > 0;
    state.LastHasNext = state.Any && selected.last().row() < tree.rowCount(selected.last().parent()) - 1;
    state.Single = selected.size() == 1;
    return state;
}

}

TRowSelection TRecEditDlg::IngredientSelection() const
{
    return SelectionOf(*m_ingredientModel, SelectedRows(*VTIngredients));
}

TRowSelection TRecEditDlg::StepSelection() const
{
    return SelectionOf(*m_operationModel, SelectedRows(*VTOperations));
}

void TRecEditDlg::VTIngredientsChange()
{
    const TRowSelection state = IngredientSelection();
    SBCopyIngredient->setEnabled(state.Any);
    // A section row anywhere in the selection disables assigning a section.
    SBSetGroupIngredient->setEnabled(state.Any && !state.SectionSelected);
    SBShoppingListIngredient->setEnabled(state.Any);
    SBDeleteIngredient->setEnabled(state.Any);
    SBMoveUpIngredient->setEnabled(state.FirstHasPrevious);
    SBMoveDownIngredient->setEnabled(state.LastHasNext);
    SBEditIngredient->setEnabled(state.Single);
    UpdateActions();
}

void TRecEditDlg::VTOperationsChange()
{
    const QModelIndexList selected = SelectedRows(*VTOperations);
    const TRowSelection state = SelectionOf(*m_operationModel, selected);
    SBCopyOperation->setEnabled(state.Any);
    SBSetGroupOperation->setEnabled(state.Any && !state.SectionSelected);
    SBDeleteOperation->setEnabled(state.Any);
    SBMoveUpOperation->setEnabled(state.FirstHasPrevious);
    SBMoveDownOperation->setEnabled(state.LastHasNext);
    SBEditOperation->setEnabled(state.Single);

    bool linked = false;
    // A single selected step whose picture ID is found in FImages shows that picture and counts as
    // linked.
    if (selected.size() == 1) {
        const TItemID picture = NodeDataOf(selected.first())->Values[3];
        if (const int index = picture > 0 ? FImages->IndexOfID(picture) : -1; index >= 0) {
            ShowImage(index);
            linked = true;
        }
    }
    // Linking is offered only for one selected row while a picture is shown and FImages has more
    // than one entry; both sides get the same flag.
    m_pictureLink.StepSide = state.Single && FImageIndex >= 0 && FImages->Count() > 1;
    m_pictureLink.PictureSide = m_pictureLink.StepSide;
    m_pictureLink.Linked = linked;
    ShowPictureLink();
    UpdateActions();
}

void TRecEditDlg::ShowPictureLink()
{
    SBLinkOperation->setEnabled(m_pictureLink.StepSide);
    SBImageLink->setEnabled(m_pictureLink.PictureSide);
    // Both buttons show the same checked state.
    for (QToolButton *button : {SBLinkOperation, SBImageLink})
        button->setChecked(m_pictureLink.Linked);
    const QString hint = m_pictureLink.Linked ? UnlinkHint : LinkHint;
    SBLinkOperation->setToolTip(PlainToolTip(hint));
    SBLinkOperation->setStatusTip(hint);
}

// In-place editing

bool TRecEditDlg::TreeEditing(const TRecEditTreeView &view, const QModelIndex &cell)
{
    const TNodeData *row = NodeDataOf(cell);
    // No editing for cells without data, for columns from ColPrice on, or where the row's
    // EditKinds entry for the column is 0.
    if (!row || cell.column() >= Rows::ColPrice || row->EditKinds[std::size_t(cell.column())] == 0)
        return false;
    if (RowKind(*row) == TRecipeRowKind::Section)
        FEditGroupName = row->Texts[&view == VTIngredients ? Rows::ColName : 0];
    return true;
}

void TRecEditDlg::OfferSectionRename(TNodeTreeModel &other, const QString &newName, const QString &otherList)
{
    const QModelIndex section = m_rows->FindSectionNode(other, FEditGroupName);
    // Nothing is asked when the other list has no section of the old name or the name did not
    // change.
    if (!section.isValid() || newName == FEditGroupName)
        return;
    const QString question = QStringLiteral("Soll der Abschnitt \"%1\" auch in den %2 nach \"%3\" umbenannt werden?")
                                 .arg(FEditGroupName, otherList, newName);
    if (PromptService().Ask(question) != TModalResult::mrYes)
        return;
    // The new name goes into the other list's name column, and NodeChanged repaints that row.
    NodeDataOf(section)->Texts[&other == m_ingredientModel ? Rows::ColName : 0] = newName;
    other.NodeChanged(section);
}

void TRecEditDlg::VTIngredientsEdited(const QModelIndex &cell)
{
    TNodeData &row = *NodeDataOf(cell);
    // A row whose Tag is 0 is left alone.
    if (row.Tag == 0)
        return;
    // The mark answers for this edit only.
    row.Tag = 0;
    if (RowKind(row) == TRecipeRowKind::Section) {
        OfferSectionRename(*m_operationModel, row.Texts[Rows::ColName], QStringLiteral("Arbeitsschritten"));
    } else if (RowKind(row) == TRecipeRowKind::Item && cell.column() <= Rows::ColName) {
        // The cell shows the amount that is kept, not the text typed for it.
        if (cell.column() == Rows::ColAmount)
            row.Texts[Rows::ColAmount] = Rows::AmountText(row.Values[Rows::ValAmount]);
        // An edited name re-resolves the row's food before values and status are recomputed.
        if (cell.column() == Rows::ColName)
            m_rows->RefreshRowFood(cell, false);
        m_rows->UpdateRowValues(row);
        m_rows->UpdateRowStatus(row);
        m_ingredientModel->NodeChanged(cell);
    }
    // With quick editing on, an edit in any column before ColForm moves on to the next column.
    if (Action(A::MItemBeaSchnelleBearbeitung)->isChecked() && cell.column() < Rows::ColForm) {
        // After the editor has closed; an edit left by Tab or an arrow moved on already.
        const QPersistentModelIndex edited(cell);
        QTimer::singleShot(0, VTIngredients, [this, edited] {
            // Nothing happens if the row is gone, the current cell moved, or an editor is already
            // open.
            if (!edited.isValid() || VTIngredients->currentIndex() != edited
                || VTIngredients->IsEditing())
                return;
            const QModelIndex next = edited.sibling(edited.row(), edited.column() + 1);
            VTIngredients->setCurrentIndex(next);
            VTIngredients->EditCell(next);
        });
    }
    EditNameChange();
}

void TRecEditDlg::VTOperationsEdited(const QModelIndex &cell)
{
    TNodeData &row = *NodeDataOf(cell);
    if (row.Tag == 0)
        return;
    row.Tag = 0;
    // For steps, only a section rename is followed up.
    if (RowKind(row) == TRecipeRowKind::Section)
        OfferSectionRename(*m_ingredientModel, row.Texts[0], QStringLiteral("Zutaten"));
    EditNameChange();
}

// Keys

bool TRecEditDlg::TypeToEdit(QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // Only unmodified or Shift keys start typing; Ctrl or Alt combinations are left to others.
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const int key = event.key();
    QString typed;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter key codes equal the upper-case ASCII codes, so Shift keeps the code and
        // otherwise it is shifted to lower case (Key_B gives 'b').
        typed = QChar(modifiers == Qt::ShiftModifier ? key : key - Qt::Key_A + 'a');
    } else if (event.modifiers().testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        typed = QChar(key);
    } else {
        return false;
    }
    const QModelIndex cell = VTIngredients->currentIndex();
    // If the cell cannot be edited, the key is not consumed.
    if (!VTIngredients->EditCell(cell))
        return false;
    // The character goes into the editor, so that Esc leaves the cell as it was.
    QWidget *editor = VTIngredients->indexWidget(cell);
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && !combo->isEditable()) {
        // A fixed combo box selects its first entry starting with the character; with no match it
        // is left as it was.
        const int entry = combo->findText(typed, Qt::MatchStartsWith);
        if (entry >= 0)
            combo->setCurrentIndex(entry);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setEditText(typed);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(typed);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        memo->setPlainText(typed);
        memo->moveCursor(QTextCursor::End);
    }
    return true;
}

bool TRecEditDlg::ListKeyDown(QKeyEvent &event, TRecEditTreeView &view, bool ingredients)
{
    const bool control = ControlOnly(event);
    const QModelIndexList selected = SelectedRows(view);
    QToolButton *add = ingredients ? SBAddIngredient : SBAddOperation;
    QToolButton *remove = ingredients ? SBDeleteIngredient : SBDeleteOperation;
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    // Ctrl+C copies the selected rows. Ctrl+V pastes steps every time, but ingredients only when
    // the program clipboard holds recipes, foods or ingredients, and the key counts as handled
    // either way.
    switch (event.key()) {
    case Qt::Key_C:
        if (!control || selected.isEmpty())
            return false;
        ingredients ? m_rows->CopyIngredientRows(selected, false) : m_rows->CopyStepRows(selected, false);
        return true;
    case Qt::Key_V:
        if (!control)
            return false;
        if (!ingredients)
            m_editCommands->MItemBeaEinArbeitsschritteClick();
        else if (clipboard.CountOfKind(TClipboardKind::Recipe) + clipboard.CountOfKind(TClipboardKind::Food)
                     + clipboard.CountOfKind(TClipboardKind::Ingredient)
                 > 0)
            m_editCommands->MItemBeaEinZutatenClick();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete: {
        if (!control)
            return false;
        // Ctrl+Insert and Ctrl+Delete press the list's add or delete button only if it is enabled,
        // but are consumed in any case.
        QToolButton *button = event.key() == Qt::Key_Insert ? add : remove;
        if (button->isEnabled())
            button->click();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2: // the desktop's key for editing in place
        // These keys edit the current cell with no check of modifiers.
        view.EditCell(view.currentIndex());
        return true;
    default:
        return false;
    }
}

// Mouse

bool TRecEditDlg::IngredientMouseDown(QMouseEvent &event)
{
    const QPoint point = event.position().toPoint();
    const QModelIndex cell = VTIngredients->indexAt(point);
    TNodeData *row = NodeDataOf(cell);
    // Only left clicks on item rows are looked at.
    if (!row || RowKind(*row) != TRecipeRowKind::Item || event.button() != Qt::LeftButton)
        return false;
    if (cell.column() == Rows::ColAmount && StateImageRect(*VTIngredients, cell).contains(point)) {
        // Clicking the type symbol shows the linked food in the food table, unless the row's type
        // is a recipe or no such handler is set.
        TFood *food = row->Values[Rows::ValLinkID] > 0 && row->ExtraIndex != int(TIngredientType::Recipe)
                          ? m_data.Foods().FindByID(row->Values[Rows::ValLinkID])
                          : nullptr;
        if (food && FoodSlots().ShowFoodInFoodTable)
            FoodSlots().ShowFoodInFoodTable(*food);
    } else if (cell.column() == Rows::ColPrice && VTIngredients->ImageRect(cell).contains(point)) {
        // Clicking the checkbox flips ValIncluded between 0 and 1.
        row->Values[Rows::ValIncluded] = row->Values[Rows::ValIncluded] > 0 ? 0.0 : 1.0;
        m_ingredientModel->NodeChanged(cell);
    }
    // False in every case, so the view's usual handling of the click, such as selecting, still
    // follows.
    return false;
}

void TRecEditDlg::IngredientMouseMove(QMouseEvent &event)
{
    const QPoint point = event.position().toPoint();
    const QModelIndex cell = VTIngredients->indexAt(point);
    const TNodeData *row = NodeDataOf(cell);
    const bool linked = row && row->Values[Rows::ValLinkID] > 0;
    // The hand cursor shows only over column 0's type symbol of a row with a link.
    const bool overType = linked && cell.column() == 0 && StateImageRect(*VTIngredients, cell).contains(point);
    VTIngredients->viewport()->setCursor(overType ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The hint label is updated only while its panel is shown, and only when the text differs.
    if (PanelIngrHints->isHidden())
        return;
    QString hint;
    if (linked) {
        if (const TFood *food = m_data.Foods().FindByID(row->Values[Rows::ValLinkID]))
            hint = food->HintText();
    }
    auto *label = PanelIngrHints->findChild<QLabel *>();
    if (label && label->text() != hint)
        label->setText(hint);
}

void TRecEditDlg::IngredientDoubleClick()
{
    const QModelIndexList selected = SelectedRows(*VTIngredients);
    // Opens the food of the first selected row only while the edit button is enabled, that is, for
    // a single selection.
    if (SBEditIngredient->isEnabled() && !selected.isEmpty())
        m_ingredientCommands->EditRowFood(selected.first(), false);
}

// Drops from the food table

void TRecEditDlg::DropFoods(const QMimeData &data, const QModelIndex &target)
{
    QList<TFood *> foods;
    // IDs with no matching food are skipped; if none match, nothing is added.
    for (const double id : FoodIDsOf(data)) {
        if (TFood *food = m_data.Foods().FindByID(id))
            foods << food;
    }
    if (foods.isEmpty())
        return;
    // The foods are added at the target row's column 0.
    m_rows->AddFoodsAsIngredients(foods, target.siblingAtColumn(0));
    if (!foods.isEmpty())
        EditNameChange();
}
