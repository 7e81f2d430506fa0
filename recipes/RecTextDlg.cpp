/*
 * Shows one recipe as rich text in a non-modal side window, with a portions box, picture buttons
 * and a context menu. ShowRecipe keeps the recipe, copies it into m_viewRecipe and calls
 * UpdateView, which loads pictures when needed, rebuilds the linked-recipe menus and resets the
 * picture index. RenderView then renders m_viewRecipe through TData::RenderRecipe into a fresh
 * QTextDocument and swaps it into the view. Rendered blocks carry an item kind and index, which
 * the left-click filter and the context menu read back to find the step or ingredient under the
 * mouse. The dialog registers itself as the recipe viewer and clears that registration in done and
 * in the destructor.
 */
#include "recipes/RecTextDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "controls/SideWindow.h"
#include "controls/WindowLifetime.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipePart.h"
#include "store/Data.h"
#include "store/RecipeRendering.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The icon comes from the parent's style; auto-raise draws the button flat until the mouse is over
// it.
QToolButton *imageButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}

// The item a rendered block shows: its kind and index, or none.
std::pair<TRenderedItemKind, int> renderedItem(const QTextBlock &block)
{
    // Blocks without the kind property, such as headings or plain text, give kind 0 and index -1;
    // callers check both kind and index range.
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(RenderedItemKindProperty))
        return {TRenderedItemKind(0), -1};
    return {TRenderedItemKind(format.intProperty(RenderedItemKindProperty)),
            format.intProperty(RenderedItemIndexProperty)};
}

} // namespace

TRecipeTextView::TRecipeTextView(QWidget *parent)
    : QTextBrowser(parent)
{
    // The view follows no link itself; anchorClicked, connected in the constructor, opens links
    // through PromptService.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Every lookup returns nothing, so the view reads no file or URL for the text; only resources held
// by the rendered document itself can appear.
QVariant TRecipeTextView::loadResource(int, const QUrl &)
{
    return {};
}

// m_viewRecipe starts as an empty recipe, so rendering always has a recipe to render, even before
// ShowRecipe.
TRecTextDlg::TRecTextDlg(TData &data)
    : TDialogFrame(QStringLiteral("RecTextDlg"), nullptr)
    , RERecipe(new TRecipeTextView(Body()))
    , SENumPortions(new TRangeSpinBox(NumberRange::ViewedPortions, this))
    , LblNumPortions(new TPlainLabel(QStringLiteral("Portionen"), this))
    , SBShowMainImage(imageButton(this, "sbShowMainImage", QStyle::SP_FileDialogDetailedView,
                                  QStringLiteral("Nur das Hauptbild oder alle Rezeptbilder anzeigen")))
    , SBMainImage(imageButton(this, "sbMainImage", QStyle::SP_ArrowUp,
                              QStringLiteral("Das Hauptbild des Rezepts anzeigen")))
    , SBPrevImage(imageButton(this, "sbPrevImage", QStyle::SP_ArrowLeft,
                              QStringLiteral("Das vorherige Rezeptbild anzeigen")))
    , SBNextImage(imageButton(this, "sbNextImage", QStyle::SP_ArrowRight,
                              QStringLiteral("Das nächste Rezeptbild anzeigen")))
    , BtnClose(Buttons()->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole))
    , MenuTextView(new QMenu(this))
    , m_data(data)
    , m_viewRecipe(std::make_unique<TRecipe>())
{
    MakeSideWindow(*this);
    setWindowTitle(QStringLiteral("Rezept"));
    setWindowModality(Qt::NonModal);
    // The main window's close ends the program, the viewer open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    RERecipe->setObjectName(QStringLiteral("reRecipe"));
    RERecipe->setStatusTip(QStringLiteral("Das aktuell ausgewählte Rezept"));
    RERecipe->setContextMenuPolicy(Qt::CustomContextMenu);
    // Left presses on the viewport go through eventFilter, where a click on a step shows that
    // step's picture.
    RERecipe->viewport()->installEventFilter(this);
    SENumPortions->setObjectName(QStringLiteral("seNumPortions"));
    SENumPortions->setStatusTip(QStringLiteral("Anzahl Portionen für die Zutaten auswählen"));
    LblNumPortions->setObjectName(QStringLiteral("lblNumPortions"));
    LblNumPortions->setBuddy(SENumPortions);
    SBShowMainImage->setCheckable(true);
    // Checked means one picture at a time, the opposite of the ShowAllImages setting.
    SBShowMainImage->setChecked(!Settings.RecipeView.ShowAllImages);
    BtnClose->setObjectName(QStringLiteral("btnClose"));
    BtnClose->setDefault(true);
    MenuTextView->setObjectName(QStringLiteral("menuTextView"));

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(RERecipe, 1);
    // The portions and picture buttons share the row of the close button.
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(LblNumPortions);
    rowLayout->addWidget(SENumPortions);
    rowLayout->addSpacing(12);
    for (QToolButton *button : {SBShowMainImage, SBMainImage, SBPrevImage, SBNextImage})
        rowLayout->addWidget(button);
    rowLayout->addStretch(1);
    layout->addWidget(row);
    resize(560, 640);

    // The actions exist before the menu is built and before the picture buttons below look them up
    // through Action.
    CreateActions();
    BuildMenu();

    ConnectCancelCommand(*BtnClose, *this);
    connect(SENumPortions, &QSpinBox::valueChanged, this, &TRecTextDlg::SENumPortionsChange);
    // The text follows the portions as they are typed: a refused text takes them back.
    SENumPortions->RefuseWhenLeft();
    ConnectCheckedCommand(*SBShowMainImage, *this, [this] { SBShowMainImageClick(); });
    // The main picture button renders at the index UpdateView stored for the recipe's main
    // picture.
    ConnectCheckedCommand(*SBMainImage, *this, [this] { RenderView(m_mainImageIndex); });
    // The previous and next buttons trigger the menu's actions, so both paths share one handler.
    connect(SBPrevImage, &QToolButton::clicked, Action(TRecTextAction::MItemBildVorheriges), &QAction::trigger);
    connect(SBNextImage, &QToolButton::clicked, Action(TRecTextAction::MItemBildNaechstes), &QAction::trigger);
    connect(RERecipe, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The entries are set up for the clicked position before the menu opens, so their
        // visibility matches the spot under the mouse.
        MenuTextViewPopup(position);
        MenuTextView->popup(RERecipe->viewport()->mapToGlobal(position));
    });
    connect(RERecipe, &QTextBrowser::anchorClicked, this,
            [](const QUrl &link) { (void)PromptService().OpenLink(link.toString()); });

    // Later code reaches the viewer through this registration; done and the destructor clear it.
    WindowServices().RecipeViewer = this;
}

TRecTextDlg::~TRecTextDlg()
{
    // The box loses the focus as the window goes: that finishes no editing here.
    SENumPortions->blockSignals(true);
    // The registration is cleared only while it still points here, so another viewer that took it
    // over stays registered.
    if (WindowServices().RecipeViewer == this)
        WindowServices().RecipeViewer = nullptr;
}

QString TRecTextDlg::HelpTopic() const
{
    return QStringLiteral("Dlg_RecipeText");
}

// Showing and rendering.

void TRecTextDlg::ShowRecipe(TRecipe *recipe)
{
    m_recipe = recipe;
    // Without a recipe the portions are 0, which disables both the box and its label.
    const int portions = recipe ? recipe->Portions() : 0;
    {
        // The spin edit only follows the recipe here; it scales nothing.
        const QSignalBlocker blocker(SENumPortions);
        SENumPortions->setValue(portions);
    }
    SENumPortions->setEnabled(portions > 0);
    LblNumPortions->setEnabled(portions > 0);
    // The copy comes first because UpdateView and the rendering read only m_viewRecipe.
    CopyShownRecipe();
    UpdateView();
}

void TRecTextDlg::ForgetRecipe(const TRecipe *recipe)
{
    // A null recipe stands for all recipes, so it drops the main recipe and the shown one alike.
    if (!recipe || SameID(recipe->ID(), m_mainRecipe))
        m_mainRecipe = NoID;
    if (!recipe || recipe == m_recipe)
        ShowRecipe(nullptr);
    else
        BuildLinkedRecipeMenus(recipe);
    // Every recipe goes when another database is opened or a new one made: the
    // viewer closes with its dialogs, which could act on the next database's
    // recipe of the same identifier.
    if (!recipe)
        CloseView();
}

void TRecTextDlg::CopyShownRecipe()
{
    // With the recipe's own change time, which the rendered change date shows;
    // without a recipe nothing of the last one stays shown.
    if (m_recipe)
        m_viewRecipe->CopyFrom(*m_recipe, false);
    else
        m_viewRecipe->CopyFrom(TRecipe(), false);
}

void TRecTextDlg::UpdateView()
{
    // Pictures are read from the database file only while the recipe lacks them and a file is
    // open; the copy is renewed so the view gets them.
    if (m_recipe && !m_recipe->PicturesLoaded() && !Settings.Current_FileName.isEmpty()) {
        // A recipe whose pictures cannot be read is shown without them.
        (void)m_recipe->LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures);
        CopyShownRecipe();
    }
    // This feeds the short unit names action in UpdateActions.
    m_unitsKnown = m_viewRecipe->AllUnitsKnown();
    BuildLinkedRecipeMenus();
    // Both indices start at the main picture; SBShowMainImageClick then renders at it.
    m_mainImageIndex = m_imageIndex = m_viewRecipe->MainImageIndex();
    SBShowMainImageClick();
}

void TRecTextDlg::BuildLinkedRecipeMenus(const TRecipe *leaving)
{
    // The menus are cleared first, so without a recipe they stay empty and MenuTextViewPopup hides
    // their entries.
    m_sideDishMenu->clear();
    m_ingredientRecipeMenu->clear();
    if (!m_recipe)
        return;
    // A recipe equal to the leaving one gets no entry; each entry keeps only the linked recipe's
    // identifier for MItemLinkedRecipeClick, not the pointer.
    const auto addItem = [this, leaving](QMenu *menu, const QString &caption, const TRecipe *linked) {
        if (linked == leaving)
            return;
        QAction *item = menu->addAction(caption);
        item->setStatusTip(QStringLiteral("Das Rezept \"%1\" anzeigen").arg(caption));
        ConnectActionCommand(item, this, [this, id = linked->ID()] { MItemLinkedRecipeClick(id); });
    };
    for (int i = 0; i < m_recipe->PartCount(); ++i) {
        const TRecipePart *part = m_recipe->GetPart(i);
        // Side dish entries are titled with the part's title, ingredient recipe entries below with
        // the linked recipe's name.
        if (const TRecipe *linked = part->Recipe())
            addItem(m_sideDishMenu, part->Title(), linked);
    }
    for (int i = 0; i < m_recipe->IngredientCount(); ++i) {
        if (const TRecipe *linked = m_recipe->GetIngredient(i)->Recipe())
            addItem(m_ingredientRecipeMenu, linked->Name(), linked);
    }
}

int TRecTextDlg::ImageCount() const
{
    return m_viewRecipe->ImageCount();
}

bool TRecTextDlg::OneImageMode() const
{
    return SBShowMainImage->isChecked();
}

void TRecTextDlg::SBShowMainImageClick()
{
    // The button's state is written back into the settings at once.
    Settings.RecipeView.ShowAllImages = !SBShowMainImage->isChecked();
    for (QToolButton *button : {SBMainImage, SBPrevImage, SBNextImage})
        button->setVisible(OneImageMode());
    RenderView(m_imageIndex);
}

void TRecTextDlg::RenderView(int imageIndex)
{
    if (OneImageMode()) {
        // An index outside the pictures becomes -1, no picture. With 3 pictures and index 2:
        // previous is enabled, next is not since 2 < 2 fails, and main only if the main picture is
        // not 2.
        m_imageIndex = imageIndex >= 0 && imageIndex < ImageCount() ? imageIndex : -1;
        SBMainImage->setEnabled(m_imageIndex != m_mainImageIndex);
        SBPrevImage->setEnabled(m_imageIndex > 0);
        SBNextImage->setEnabled(m_imageIndex >= 0 && m_imageIndex < ImageCount() - 1);
    }
    // Without a main window callback no group is passed to the rendering.
    const TRecipeGroup *group = MainWindowSlots().CurrentGroup ? MainWindowSlots().CurrentGroup() : nullptr;
    int pageCounter = 0;
    // Built apart from the view, which then lays it out once instead of after every line.
    auto *document = new QTextDocument(RERecipe);
    m_picturesLeftOut.Clear();
    // The recipe is listed as left out when pictures are part of the view but were never loaded
    // for it.
    if (m_recipe && !m_recipe->PicturesLoaded() && Settings.RecipeView.Data.testFlag(TRecipeViewElement::Images))
        m_picturesLeftOut.Add(*m_recipe);
    m_data.RenderRecipe(*m_viewRecipe, *document, pageCounter, m_imageIndex, Settings.RecipeView, group,
                        TRenderMode::Viewer, &m_picturesLeftOut);
    // The view deletes only the document it made itself.
    QTextDocument *shown = RERecipe->document();
    // The new document is a child of RERecipe too, so the next rendering deletes it in turn.
    const bool ours = shown && shown->parent() == RERecipe;
    RERecipe->setDocument(document);
    if (ours)
        delete shown;
    // The actions follow each rendering, so the picture entries match the new m_imageIndex.
    UpdateActions();
}

bool TRecTextDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RERecipe->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            ShowStepImageAt(mouse->position().toPoint());
    }
    // The press always goes on to the base filter, so the view's own cursor and selection handling
    // still runs.
    return TDialogFrame::eventFilter(watched, event);
}

void TRecTextDlg::ShowStepImageAt(const QPoint &position)
{
    // Only in the one-picture mode does a click on a step change the picture.
    if (!OneImageMode())
        return;
    const auto [kind, index] = renderedItem(RERecipe->cursorForPosition(position).block());
    if (kind != TRenderedItemKind::Step || index < 0 || index >= m_viewRecipe->OperationCount())
        return;
    const TOperation &step = *m_viewRecipe->GetOperation(index);
    // An image identifier of 0 or less, or one not among the recipe's pictures, leaves the picture
    // as it is.
    const int image = step.ImageID() > 0 ? m_viewRecipe->IndexOfImage(step.ImageID()) : -1;
    if (image < 0)
        return;
    // The new rendering keeps the place the user looked at.
    const int scroll = RERecipe->verticalScrollBar()->value();
    RenderView(image);
    // The scroll position is put back after rendering, which replaces the whole document.
    RERecipe->verticalScrollBar()->setValue(scroll);
}

// The context menu.

TIngredient *TRecTextDlg::IngredientAtCursor() const
{
    // The text position of the last context menu request; below 0 no ingredient is looked up.
    if (m_popupPosition < 0)
        return nullptr;
    const auto [kind, index] = renderedItem(RERecipe->document()->findBlock(m_popupPosition));
    if (kind != TRenderedItemKind::Ingredient || index < 0 || index >= m_viewRecipe->IngredientCount())
        return nullptr;
    return m_viewRecipe->GetIngredient(index);
}

TFood *TRecTextDlg::FoodAtCursor() const
{
    const TIngredient *ingredient = IngredientAtCursor();
    if (!ingredient)
        return nullptr;
    // The ingredient's own food comes first, otherwise a food with the ingredient's name, which
    // may be none.
    if (TFood *food = ingredient->Food())
        return food;
    return m_data.Foods().FindByName(ingredient->Name());
}

void TRecTextDlg::MenuTextViewPopup(const QPoint &position)
{
    m_popupPosition = RERecipe->cursorForPosition(position).position();
    // With a main recipe set, only the way back to it is offered and both linked menus stay
    // hidden.
    const bool fromMainRecipe = m_mainRecipe > 0;
    Action(TRecTextAction::MItemBeilagenRezept)->setVisible(!fromMainRecipe && !m_sideDishMenu->isEmpty());
    Action(TRecTextAction::MItemZutatenRezept)->setVisible(!fromMainRecipe && !m_ingredientRecipeMenu->isEmpty());
    Action(TRecTextAction::MItemHauptrezept)->setVisible(fromMainRecipe);
    Action(TRecTextAction::MItemLinkOeffnen)->setVisible(!m_viewRecipe->Link().isEmpty());
    Action(TRecTextAction::MItemLebensmittelAnzeigen)
        ->setVisible(FoodAtCursor() && bool(FoodSlots().ShowFoodSearchResult));
    Action(TRecTextAction::MItemBild)->setVisible(Settings.RecipeView.Data.testFlag(TRecipeViewElement::Images));
    m_viewsMenu->clear();
    // The saved views are listed again on each popup; an entry loads its view by its caption.
    const TMenuEntries views = m_data.BuildViewMenu();
    for (const TMenuEntry &entry : views.Items) {
        QAction *item = m_viewsMenu->addAction(entry.Caption);
        item->setStatusTip(entry.Hint);
        item->setData(entry.Tag);
        ConnectActionCommand(item, this, [this, item] { LoadViewClick(item->text()); });
    }
    UpdateActions();
}

void TRecTextDlg::UpdateActions()
{
    // The menus are built once the window is; rendering starts earlier.
    if (!m_viewsMenu)
        return;
    QAction *shortNames = Action(TRecTextAction::MItemMasseinheitenKuerzel);
    shortNames->setEnabled(m_unitsKnown);
    // Short names show as checked only while all units are known and the setting asks for them.
    shortNames->setChecked(m_unitsKnown && Settings.ShowShortUnitNames);

    const bool shown = m_recipe != nullptr;
    Action(TRecTextAction::MItemPortionen)->setEnabled(shown && m_recipe->Portions() > 0);
    Action(TRecTextAction::MItemSpeiseplan)->setEnabled(shown && bool(PlanSlots().AskMenuEntry));
    Action(TRecTextAction::MItemBearbeiten)
        ->setEnabled(shown && bool(RecipeSlots().EditExisting) && !WindowServices().RecipeEditor);
    Action(TRecTextAction::MItemDrucken)->setEnabled(shown && bool(DocumentSlots().AskPrint));
    Action(TRecTextAction::MItemSpeichernAndere)->setEnabled(shown && bool(DocumentSlots().ExportRecipes));
    Action(TRecTextAction::MItemZubHistorie)->setEnabled(shown && bool(RecipeSlots().AskUsageDates));
    const TRecipeViewElements elements = Settings.RecipeView.Data;
    for (const TRecTextAction id : {TRecTextAction::MItemAnsBild, TRecTextAction::MItemAnsBeilagen,
                                    TRecTextAction::MItemAnsZeiten, TRecTextAction::MItemAnsPersonen}) {
        QAction *item = Action(id);
        // Each of these actions keeps its element's bit number in its data; data 2 tests the flag
        // 1 << 2 = 4.
        item->setChecked(elements.testFlag(TRecipeViewElement(1 << item->data().toInt())));
    }
    Action(TRecTextAction::MItemAnsLaden)->setVisible(!m_viewsMenu->isEmpty());
    for (std::size_t index = 0; index < std::size_t(TRecTextAction::Count); ++index) {
        const auto id = TRecTextAction(index);
        QAction *item = m_actions[id];
        // Checkable actions whose control name starts with "MItemAnsBes" are synced the same way,
        // by the bit number in their data.
        if (ControlName(id).starts_with("MItemAnsBes") && item->isCheckable())
            item->setChecked(Settings.RecipeView.Data.testFlag(TRecipeViewElement(1 << item->data().toInt())));
    }
    Action(TRecTextAction::MItemNamNurName)->setChecked(!Settings.RecipeView.ShowKind);
    Action(TRecTextAction::MItemNamGattungundName)->setChecked(Settings.RecipeView.ShowKind);
    Action(TRecTextAction::MItemBildNurEins)->setChecked(!Settings.RecipeView.ShowAllImages);
    Action(TRecTextAction::MItemBildAlle)->setChecked(Settings.RecipeView.ShowAllImages);
    const bool oneImage = OneImageMode();
    // A picture is shown when the index is not -1; the picture commands act on that picture.
    const bool picture = m_imageIndex >= 0;
    Action(TRecTextAction::MItemBildHauptbild)->setEnabled(oneImage && m_imageIndex != m_mainImageIndex);
    Action(TRecTextAction::MItemBildVorheriges)->setEnabled(oneImage && m_imageIndex > 0);
    Action(TRecTextAction::MItemBildNaechstes)->setEnabled(oneImage && picture && m_imageIndex < ImageCount() - 1);
    for (const TRecTextAction id : {TRecTextAction::MItemBildGross, TRecTextAction::MItemBildExportieren,
                                    TRecTextAction::MItemBildKopieren, TRecTextAction::MItemKopBild})
        Action(id)->setEnabled(picture);
    QAction *history = Action(TRecTextAction::MItemZubHistorie);
    // With recipe logging on, the entry edits the usage history; otherwise it only picks a date.
    if (Settings.LogRecipes) {
        history->setText(QStringLiteral("Historie.."));
        history->setStatusTip(QStringLiteral("Die Verwendungsdaten des markierten Rezepts bearbeiten"));
    } else {
        history->setText(QStringLiteral("Datum auswählen.."));
        history->setStatusTip(QStringLiteral("Ein Verwendungsdatum für die markierten Rezepte auswählen"));
    }
}

// Life cycle.

void TRecTextDlg::CloseView()
{
    // Closing goes through reject, so done below clears the registration and frees the window.
    reject();
}

void TRecTextDlg::done(int result)
{
    // The registration goes before the dialog ends, so nothing reaches the viewer through it while
    // it is being freed.
    if (WindowServices().RecipeViewer == this)
        WindowServices().RecipeViewer = nullptr;
    // Its running dialogs end first; it goes once their command has returned.
    FreeWindowLater(*this);
    TDialogFrame::done(result);
}
