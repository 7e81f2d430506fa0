/*
 * Builds and drives the food editor dialog: the constructor creates the widgets, wires their
 * commands and context menus, lays them out in two columns and fills the choice lists from the
 * shared TData. The group and dealer boxes list names sorted, but each row's item data holds the
 * item's index in the data list, with -1 on the "none" row 0, so every reader maps rows back
 * through itemData. The value grid works on the values of the private work food, and the enabling
 * helpers recompute the controls' states whenever the dialog is shown and whenever their source
 * control changes. On closing, a cancel drops the grid's pending input, and an accept runs the
 * take-over callback the caller installed. While the dialog exists, it is registered as the window
 * services' food editor.
 */
#include "foods/FoodEditDlg.h"
#include "controls/NamedControl.h"

#include "controls/ActionMaker.h"
#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/FileDrag.h"
#include "controls/FoodFieldRanges.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PlainText.h"
#include "controls/TypedTextLimit.h"
#include "controls/SpeedButton.h"
#include "foods/CharacterCombo.h"
#include "foods/FoodValueGrid.h"
#include "foods/StockAmountEdit.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/NameOrder.h"
#include "util/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Every number field gets fixed-point display, right alignment and a start value of 0; only the
// decimals and the range differ. The cost field gets 2 decimals, the weight and alcohol fields 1,
// and the energy field 0.
TEnhancedEdit *numberEdit(const char *name, int digits, TNumberRange range)
{
    auto *edit = namedWithTip(new TEnhancedEdit, name);
    edit->SetRange(range);
    edit->SetInputFormat(TInputFormat::ifNumber);
    edit->SetFloatFormat(TFloatFormat::ffFixed);
    edit->SetDigits(digits);
    edit->SetPrecision(15);
    edit->SetAlignment(TAlignment::taRightJustify);
    edit->SetValue(0);
    return edit;
}

// The "none" entry first, then the list's names sorted, each with its list index.
void fillSortedList(QComboBox &box, const QString &none, int count, const std::function<QString(int)> &nameOf)
{
    QList<std::pair<QString, int>> entries;
    for (int i = 0; i < count; ++i)
        entries.append({nameOf(i), i});
    // Each name stays paired with its position in the source list, so sorting loses nothing. For
    // example, names "Brot" (0) and "Apfel" (1) become the rows "[Keine]"/-1, "Apfel"/1, "Brot"/0.
    SortByName(entries, [](const auto &entry) { return entry.first; });
    box.clear();
    // The -1 on row 0 lets readers test item data < 0, or row 0, to mean that nothing is chosen.
    box.addItem(none, -1);
    for (const auto &[name, index] : entries)
        box.addItem(name, index);
    box.setCurrentIndex(0);
}

} // namespace

// The order matters: the widgets must exist before CreateActions connects them and before
// createBody lays them out, and the lists are filled only after the layout exists.
TFoodEditDlg::TFoodEditDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodEdit"), opener)
    , m_data(data)
    , m_workFood(std::make_unique<TFood>())
    , m_pictureBuffer(TFood::PictureWidth, TFood::PictureHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("foodEditDlg"));
    SetPlacementSection(QStringLiteral("FoodEditDlg"));
    setWindowTitle(QStringLiteral("Lebensmittel bearbeiten"));
    // The buffer has the food picture's size and starts white, so an empty picture shows as a
    // blank area.
    m_pictureBuffer.fill(Qt::white);
    createControls();
    CreateActions();

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(createBody());

    fillNames();
    fillDealers();
    // The item data is the enum's integer value, so a stored character or flag maps back through
    // its data rather than its row.
    for (int i = 0; i < SubstanceCharacterCount; ++i)
        ComboCharacter->addItem(SubstanceCharacterName(TSubstanceCharacter(i)), i);
    for (int i = 0; i < FoodFlagCount; ++i)
        CLFlags->AddItem(FoodFlagName(TFoodFlag(i)), i);
    for (int i = 0; i < AllergenCount; ++i)
        CLAllergens->AddItem(AllergenName(TAllergen(i)), i);
    LblCaloricScale->setText(EnergyUnitText);
    // The group list is filled first, then ComboGroupChange runs on the initial "[Keine]" row, so
    // the kind list starts with the kinds of all foods.
    fillGroups();
    ComboGroupChange();
    // The grid gets the address of the work food's values, so its edits land in m_workFood.
    GridValues->SetValues(&m_workFood->FoodValues());
    RBFoodValues->setChecked(true);
    ImgImage->hide();
    // The stock panel is part of the layout in every case, but it is only visible when stock
    // management is switched on in the settings.
    PanelStock->setVisible(Settings.ManageFoodStocks);

    m_fileDrag = new TFileDrag(this);
    m_fileDrag->SetEnableDrop(true);
    // Only the first dropped file is loaded; a drop without files does nothing.
    connect(m_fileDrag, &TFileDrag::OnDrop, this, [this] {
        if (m_fileDrag->FileCount() > 0)
            LoadPictureFile(m_fileDrag->Files().first());
    });
    // Installed after the picture drop, so web addresses are seen first.
    installEventFilter(this);
    // The EAN field gets the same filter, so eventFilter also sees that field's events.
    EditEAN->installEventFilter(this);
    showSourceMark();
    // The destructor clears this registration only if it still points here, so a later editor that
    // registered itself is left in place.
    WindowServices().FoodEditor = this;
}

TFoodEditDlg::~TFoodEditDlg()
{
    if (WindowServices().FoodEditor == this)
        WindowServices().FoodEditor = nullptr;
}

// Creates the widgets and sets their limits and tips without laying them out; createBody relies on
// every pointer set here, including the web buttons from createWebControls.
void TFoodEditDlg::createControls()
{
    ComboName = namedWithTip(new QComboBox, "comboName", QStringLiteral("Der Name des Lebensmittels"));
    ComboName->setEditable(true);
    ComboName->setInsertPolicy(QComboBox::NoInsert);
    // The editable name box limits what can be typed to the food's long text length; NoInsert
    // keeps typed names out of the list.
    LimitTypedText(*ComboName->lineEdit(), TFood::LongTextLength);
    ComboGroup = namedWithTip(new TOwnerDrawComboBox, "comboGroup", QStringLiteral("Die Gruppe des Lebensmittels"));
    // An index below 0 draws nothing. Row 0, or any row whose data is negative, draws "Keine"
    // without a group; other rows look the group up by the list index stored as item data.
    ComboGroup->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        const int group = ComboGroup->itemData(index).toInt();
        if (index == 0 || group < 0)
            DrawFoodGroupItem(painter, rect, state, QStringLiteral("Keine"), nullptr);
        else
            DrawFoodGroupItem(painter, rect, state, ComboGroup->itemText(index), m_data.FoodGroups().Items(group));
    });
    ComboKind = namedWithTip(new QComboBox, "comboKind", QStringLiteral("Die Gattung des Lebensmittels"));
    ComboKind->setEditable(true);
    ComboKind->setInsertPolicy(QComboBox::NoInsert);
    LimitTypedText(*ComboKind->lineEdit(), TFood::LongTextLength);
    ComboDealer = namedWithTip(new TOwnerDrawComboBox, "comboDealer", QStringLiteral("Der bevorzugte Händler"));
    ComboDealer->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        const int dealer = ComboDealer->itemData(index).toInt();
        // A dealer object is passed only for rows after 0 that have a non-negative index; the
        // "[keiner]" row draws its own text with no dealer.
        DrawDealerItem(painter, rect, state, false, ComboDealer->itemText(index),
                       index > 0 && dealer >= 0 ? m_data.Dealers().Items(dealer) : nullptr);
    });
    SBEditDealer = MakeSpeedButton(QStringLiteral("sbEditDealer"), QStringLiteral("..."),
                                   QStringLiteral("Den gewählten Händler bearbeiten"));
    SBEditDealers = MakeSpeedButton(QStringLiteral("sbEditDealers"), QStringLiteral("Liste.."),
                                    QStringLiteral("Die Liste der Händler bearbeiten"));
    EditManufacturer = namedWithTip(new QLineEdit, "editManufacturer", QStringLiteral("Der Hersteller des Lebensmittels"));
    LimitTypedText(*EditManufacturer, TFood::LongTextLength);
    EditTrademark = namedWithTip(new QLineEdit, "editTrademark", QStringLiteral("Die Handelsmarke des Lebensmittels"));
    LimitTypedText(*EditTrademark, TFood::LongTextLength);
    EditCost = numberEdit("editCost", 2, FoodFieldRange::Cost);
    SBCalcCost = MakeSpeedButton(QStringLiteral("sbCalcCost"), QStringLiteral("="), QStringLiteral("Preis berechnen"));
    EditWeightPerUnit = numberEdit("editWeightPerUnit", 1, FoodFieldRange::WeightPerUnit);
    SBCalcWeight = MakeSpeedButton(QStringLiteral("sbCalcWeight"), QStringLiteral("="),
                                   QStringLiteral("Gewicht berechnen"));
    ComboCharacter =
        namedWithTip(new TOwnerDrawComboBox, "comboCharacter", QStringLiteral("Die Konsistenz des Lebensmittels"));
    DrawCharacterEntries(*ComboCharacter, m_data.ILCharacter());
    RBFoodValues = namedWithTip(new QRadioButton(QStringLiteral("&Brennwert pro 100 g:")), "rbFoodValues");
    RBNoFoodValues = namedWithTip(new QRadioButton(QStringLiteral("&Kein Brennwert und keine Nährwerte")), "rbNoFoodValues");
    EditCaloricValue = numberEdit("editCaloricValue", 0, FoodFieldRange::CaloricValue);
    LblCaloricScale = namedWithTip(new TPlainLabel, "lblCaloricScale");
    EditAlcoholContent = numberEdit("editAlcoholContent", 1, FoodFieldRange::AlcoholContent);
    EditEAN = namedWithTip(new QLineEdit, "editEAN", QStringLiteral("Der EAN-Code des Lebensmittels"));
    LimitTypedText(*EditEAN, TFood::CodeLength);
    // This must run before createBody, which places SBFindEAN and SBSourceMark.
    createWebControls();
    CLFlags = namedWithTip(new TCheckListBox, "clFlags");
    CLAllergens = namedWithTip(new TCheckListBox, "clAllergens");
    GridValues = namedWithTip(new TFoodValueGrid, "gridValues");
    BvValues = namedWithTip(new QFrame, "bvValues");
    BvValues->setFrameShape(QFrame::StyledPanel);
    BvValues->setFrameShadow(QFrame::Sunken);
    EditComment = namedWithTip(new QLineEdit, "editComment", QStringLiteral("Ein Kommentar zum Lebensmittel"));
    LimitTypedText(*EditComment, TFood::LongTextLength);
    BtnCopy = namedWithTip(new QPushButton(QStringLiteral("&Kopieren")), "btnCopy",
                    QStringLiteral("Das Lebensmittel in die Zwischenablage kopieren"));
    BtnPaste = namedWithTip(new QPushButton(QStringLiteral("&Einfügen")), "btnPaste",
                     QStringLiteral("Ein Lebensmittel oder Nährwerte aus der Zwischenablage einfügen"));
    SBCopy = MakeSpeedButton(QStringLiteral("sbCopy"), QStringLiteral("Werte kopieren"),
                             QStringLiteral("Die Nährwerte in die Zwischenablage kopieren"));
    BtnClear = MakeSpeedButton(QStringLiteral("btnClear"), QStringLiteral("Werte löschen"),
                               QStringLiteral("Alle Nährwerte löschen"));
    // Without autoDefault, a focused copy or paste button does not take Enter, so Enter still
    // reaches the default OK button.
    for (QPushButton *button : {BtnCopy, BtnPaste})
        button->setAutoDefault(false);
    BtnOK = namedWithTip(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK",
                  QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnOK->setDefault(true);
    BtnCancel = namedWithTip(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel",
                      QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    BtnCancel->setAutoDefault(false);
}

void TFoodEditDlg::CreateActions()
{
    // OK goes through OKClick, and cancel goes through the shared cancel command of the dialog
    // frame.
    ConnectCheckedCommand(*BtnOK, *this, [this] { OKClick(); });
    ConnectCancelCommand(*BtnCancel, *this);
    // activated fires only on a user choice, so code that sets the group itself (ChooseGroup) must
    // call ComboGroupChange directly. The dealer box uses currentIndexChanged, so selectDealer's
    // own changes also update the edit button.
    connect(ComboGroup, &QComboBox::activated, this, &TFoodEditDlg::ComboGroupChange);
    connect(ComboDealer, &QComboBox::currentIndexChanged, this, &TFoodEditDlg::updateDealerEnabling);
    ConnectCheckedCommand(*SBEditDealer, *this, [this] { EditDealer(); });
    ConnectCheckedCommand(*SBEditDealers, *this, [this] { EditDealers(); });
    // The calculator starts from the field's number, and a copy takes the
    // form's: a slip typed there is told first and stops them.
    ConnectCheckedCommand(*SBCalcCost, *this, [this] { CalcCost(); });
    ConnectCheckedCommand(*SBCalcWeight, *this, [this] { CalcWeight(); });
    // Each edit of the weight per unit re-decides whether the stock box may count in pieces.
    connect(EditWeightPerUnit, &QLineEdit::textChanged, this, &TFoodEditDlg::updatePiecesEnabling);
    // toggled fires both when the button is checked and when it is unchecked, so choosing
    // RBNoFoodValues is covered as well.
    connect(RBFoodValues, &QRadioButton::toggled, this, &TFoodEditDlg::updateValuesEnabling);
    ConnectCheckedCommand(*BtnCopy, *this, [this] { CopyFood(); });
    ConnectCheckedCommand(*BtnPaste, *this, [this] { PasteFood(); });
    ConnectCheckedCommand(*SBCopy, *this, [this] { CopyValues(); });
    ConnectCheckedCommand(*BtnClear, *this, [this] { ClearValues(); });

    using A = TFoodEditAction;
    using W = TFoodEditDlg;
    // Each action is kept under its enum id in m_actions; with ActionsContextMenu, a widget's
    // right-click menu is its action list.
    m_actions.Make(this, A::ActClearFlags, {QStringLiteral("Alles löschen")},
                                          [this] { CLFlags->SetAllChecked(false); });
    CLFlags->addAction(m_actions[A::ActClearFlags]);
    CLFlags->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_actions.Make(this, A::ActCopyValues, {QStringLiteral("Werte kopieren")}, &W::CopyValues);
    m_actions.Make(this, A::ActClearValues, {QStringLiteral("Alles löschen")}, &W::ClearValues);
    GridValues->addActions({m_actions[A::ActCopyValues], m_actions[A::ActClearValues]});
    GridValues->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_actions.Make(this, A::ActImportPicture, {QStringLiteral("Bild importieren..")}, &W::ImportPicture);
    m_actions.Make(this, A::ActExportPicture, {QStringLiteral("Bild exportieren..")}, &W::ExportPicture);
    m_actions.Make(this, A::ActCopyPicture, {QStringLiteral("Bild kopieren")}, &W::CopyPicture);
    m_actions.Make(this, A::ActPastePicture, {QStringLiteral("Bild einfügen")}, &W::PastePicture);
    m_actions.Make(this, A::ActDeletePicture, {QStringLiteral("Bild löschen")}, &W::DeletePicture);
    // One picture menu serves both the picture label and its panel; aboutToShow refreshes the
    // actions' states just before each pop-up.
    m_pictureMenu = new QMenu(this);
    m_pictureMenu->setObjectName(QStringLiteral("pictureMenu"));
    m_pictureMenu->addActions({m_actions[A::ActImportPicture], m_actions[A::ActExportPicture]});
    m_pictureMenu->addSeparator();
    m_pictureMenu->addActions({m_actions[A::ActCopyPicture], m_actions[A::ActPastePicture]});
    m_pictureMenu->addSeparator();
    m_pictureMenu->addAction(m_actions[A::ActDeletePicture]);
    connect(m_pictureMenu, &QMenu::aboutToShow, this, &TFoodEditDlg::updatePictureActions);
}

// Lays out two columns: the left holds the form rows, the flag and allergen lists and the picture
// panel, and the right holds the energy row, the values, the stock panel and the clipboard
// buttons. Only the left column stretches.
QWidget *TFoodEditDlg::createBody()
{
    auto *names = new QFormLayout;
    names->addRow(QStringLiteral("&Name:"), ComboName);
    names->addRow(QStringLiteral("Online suchen:"), createSiteButtons());
    names->addRow(QStringLiteral("&Gruppe:"), ComboGroup);
    names->addRow(QStringLiteral("G&attung:"), ComboKind);
    auto *dealerRow = new QHBoxLayout;
    dealerRow->addWidget(ComboDealer, 1);
    dealerRow->addWidget(SBEditDealer);
    dealerRow->addWidget(SBEditDealers);
    auto *dealerLabel = new TPlainLabel(QStringLiteral("&Händler:"));
    dealerLabel->setBuddy(ComboDealer);
    names->addRow(dealerLabel, dealerRow);
    names->addRow(QStringLiteral("Hersteller:"), EditManufacturer);
    names->addRow(QStringLiteral("Handelsmarke:"), EditTrademark);
    // The field takes the row's spare width; the button and the unit label keep their own size.
    const auto withButton = [](QWidget *edit, QToolButton *button, const QString &unit) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        row->addWidget(new TPlainLabel(unit));
        return row;
    };
    names->addRow(QStringLiteral("Preis pro kg/l:"), withButton(EditCost, SBCalcCost, QStringLiteral("€")));
    names->addRow(QStringLiteral("Gewicht pro Stück:"),
                  withButton(EditWeightPerUnit, SBCalcWeight, QStringLiteral("g")));
    names->addRow(QStringLiteral("&Konsistenz:"), ComboCharacter);
    auto *alcoholRow = new QHBoxLayout;
    alcoholRow->addWidget(EditAlcoholContent, 1);
    alcoholRow->addWidget(new TPlainLabel(QStringLiteral("%")));
    names->addRow(QStringLiteral("Alkoholgehalt:"), alcoholRow);
    auto *eanRow = new QHBoxLayout;
    eanRow->addWidget(EditEAN, 1);
    eanRow->addWidget(SBFindEAN);
    names->addRow(QStringLiteral("EAN-Code:"), eanRow);
    names->addRow(QStringLiteral("Kommentar:"), EditComment);

    auto *lists = new QHBoxLayout;
    auto *flagsColumn = new QVBoxLayout;
    flagsColumn->addWidget(new TPlainLabel(QStringLiteral("Eigenschaften:")));
    flagsColumn->addWidget(CLFlags);
    auto *allergenColumn = new QVBoxLayout;
    allergenColumn->addWidget(new TPlainLabel(QStringLiteral("Allergene:")));
    allergenColumn->addWidget(CLAllergens);
    lists->addLayout(flagsColumn);
    lists->addLayout(allergenColumn);

    auto *left = new QVBoxLayout;
    left->addLayout(names);
    left->addLayout(lists, 1);
    left->addWidget(createPicturePanel());

    auto *energyRow = new QHBoxLayout;
    energyRow->addWidget(RBFoodValues);
    energyRow->addWidget(EditCaloricValue);
    energyRow->addWidget(LblCaloricScale);
    energyRow->addWidget(SBSourceMark);
    energyRow->addStretch(1);
    auto *valueButtons = new QHBoxLayout;
    valueButtons->addWidget(SBCopy);
    valueButtons->addWidget(BtnClear);
    valueButtons->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addLayout(energyRow);
    right->addWidget(RBNoFoodValues);
    // The grid and the empty frame share the same place with equal stretch; updateValuesEnabling
    // shows just one of them.
    right->addWidget(GridValues, 1);
    right->addWidget(BvValues, 1);
    right->addLayout(valueButtons);
    right->addWidget(createStockPanel());
    auto *clipboardRow = new QHBoxLayout;
    clipboardRow->addWidget(BtnCopy);
    clipboardRow->addWidget(BtnPaste);
    clipboardRow->addStretch(1);
    right->addLayout(clipboardRow);

    auto *body = new QWidget;
    auto *columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    return body;
}

// The panel has a fixed size: the picture's size plus 110 pixels of width and 8 of height, which
// hold the button column and the 4-pixel margins set below.
QWidget *TFoodEditDlg::createPicturePanel()
{
    PanelImage = namedWithTip(new QFrame, "panelImage");
    // The cast holds because PanelImage was just created as a QFrame, even though the member is
    // declared as QWidget.
    static_cast<QFrame *>(PanelImage)->setFrameShape(QFrame::StyledPanel);
    PanelImage->setFixedSize(TFood::PictureWidth + 110, TFood::PictureHeight + 8);
    ImgImage = namedWithTip(new TPlainLabel, "imgImage");
    ImgImage->setFixedSize(TFood::PictureWidth, TFood::PictureHeight);
    ImgImage->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point is mapped to screen coordinates, so the menu opens where the user clicked.
    connect(ImgImage, &QLabel::customContextMenuRequested, this,
            [this](const QPoint &point) { m_pictureMenu->popup(ImgImage->mapToGlobal(point)); });
    auto *add = MakeSpeedButton(QStringLiteral("sbAddPicture"), QStringLiteral("Bild.."),
                                QStringLiteral("Ein Bild importieren"));
    auto *clear = MakeSpeedButton(QStringLiteral("sbClearPicture"), QStringLiteral("Löschen"),
                                  QStringLiteral("Das Bild löschen"));
    ConnectCheckedCommand(*add, *this, [this] { ImportPicture(); });
    ConnectCheckedCommand(*clear, *this, [this] { DeletePicture(); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(PanelImage);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ImgImage);
    layout->addStretch(1);
    layout->addLayout(buttons);
    PanelImage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelImage, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { m_pictureMenu->popup(PanelImage->mapToGlobal(point)); });
    return PanelImage;
}

// Builds the stock row; the stock editor asks for the weight per piece through a function, so it
// always reads the field's current number.
QWidget *TFoodEditDlg::createStockPanel()
{
    PanelStock = namedWithTip(new QWidget, "panelStock");
    CBManageStock = namedWithTip(new QCheckBox(QStringLiteral("Vorrat verwalten")), "cbManageStock");
    LblStockDescr = namedWithTip(new TPlainLabel(QStringLiteral("Aktueller Vorrat:")), "lblStockDescr");
    Stock = new TStockAmountEdit;
    Stock->SetWeightPerPiece([this] { return EditWeightPerUnit->Value(); });
    SBEditStock = MakeSpeedButton(QStringLiteral("sbEditStock"), QStringLiteral("mehr.."),
                                  QStringLiteral("Vorrat, Mindestvorrat und Einkaufsmenge bearbeiten"));
    connect(CBManageStock, &QCheckBox::toggled, this, &TFoodEditDlg::updateStockEnabling);
    ConnectCheckedCommand(*SBEditStock, *this, [this] { EditStock(); });
    auto *row = new QHBoxLayout;
    row->addWidget(LblStockDescr);
    row->addWidget(Stock, 1);
    row->addWidget(SBEditStock);
    auto *layout = new QVBoxLayout(PanelStock);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CBManageStock);
    layout->addLayout(row);
    return PanelStock;
}

// Offers every distinct food name, sorted. An index of -1 leaves the edit text empty, so no name
// is preselected.
void TFoodEditDlg::fillNames()
{
    TNameList values;
    m_data.Foods().DistinctValues(FieldCode::Name, values);
    QStringList names;
    for (const TNameEntry &entry : values)
        names << entry.Name;
    SortNames(names);
    ComboName->addItems(names);
    ComboName->setCurrentIndex(-1);
}

void TFoodEditDlg::fillGroups()
{
    const TFoodGroupList &groups = m_data.FoodGroups();
    fillSortedList(*ComboGroup, QStringLiteral("[Keine]"), groups.Count(),
                   [&groups](int i) { return groups.Items(i)->Name(); });
}

void TFoodEditDlg::fillDealers()
{
    const TDealerList &dealers = m_data.Dealers();
    fillSortedList(*ComboDealer, QStringLiteral("[keiner]"), dealers.Count(),
                   [&dealers](int i) { return dealers.Items(i)->Name(); });
}

// Resets to "[keiner]" first, so a null dealer or one not found in the list leaves no dealer
// chosen. Rows are sorted, so the search compares item data, not rows: the dealer at list index 0
// may sit in row 2.
void TFoodEditDlg::selectDealer(const TDealer *dealer)
{
    ComboDealer->setCurrentIndex(0);
    const int index = dealer ? m_data.Dealers().IndexOf(dealer) : -1;
    if (index < 0)
        return;
    // The search starts at row 1 to skip the "none" entry and its -1.
    for (int i = 1; i < ComboDealer->count(); ++i) {
        if (ComboDealer->itemData(i).toInt() == index) {
            ComboDealer->setCurrentIndex(i);
            return;
        }
    }
}

// Row 0, or no selection (-1), means no group, and the kinds then come from all foods; otherwise
// only the chosen group's kinds are listed.
void TFoodEditDlg::ComboGroupChange()
{
    const int entry = ComboGroup->currentIndex();
    const int index = entry > 0 ? ComboGroup->itemData(entry).toInt() : -1;
    const TFoodGroup *group = index >= 0 ? m_data.FoodGroups().Items(index) : nullptr;
    QStringList kinds;
    if (group) {
        m_data.Foods().KindsOfGroup(group, kinds);
    } else {
        TNameList values;
        m_data.Foods().DistinctValues(FieldCode::Kind, values);
        for (const TNameEntry &value : values)
            kinds << value.Name;
    }
    SortNames(kinds);
    // clear() would drop the typed kind, so it is saved and put back afterwards, even when it is
    // not in the new list.
    const QString kind = ComboKind->currentText();
    ComboKind->clear();
    ComboKind->addItems(kinds);
    ComboKind->setEditText(kind);
}

void TFoodEditDlg::ChooseGroup(const QString &groupName)
{
    // If no group has that name, findText gives -1 and nothing is selected; ComboGroupChange then
    // lists all kinds.
    ComboGroup->setCurrentIndex(ComboGroup->findText(groupName));
    ComboGroupChange();
}

void TFoodEditDlg::ChooseKind(const QString &kind)
{
    // On an editable box this sets the edit text even when the kind is not one of the listed
    // entries.
    ComboKind->setCurrentText(kind);
}

// A food may have been shown into the controls before the dialog was shown, so every enabling
// state is recomputed here from the current contents, and the name at that moment is recorded.
void TFoodEditDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    m_nameAtShow = ComboName->currentText();
    BtnCopy->setEnabled(true);
    updateValuesEnabling();
    updateDealerEnabling();
    updatePiecesEnabling();
    updateStockEnabling();
    updatePasteEnabled();
    updateWebEnabling();
}

void TFoodEditDlg::changeEvent(QEvent *event)
{
    TDialogFrame::changeEvent(event);
    // The paste state is checked again each time the dialog becomes the active window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updatePasteEnabled();
}

// A close other than accept first drops the value still being typed in the grid; the grid's value
// units are saved on every close, before the base class finishes.
void TFoodEditDlg::done(int result)
{
    if (result != QDialog::Accepted)
        GridValues->DropTypedValue();
    GridValues->SaveValueUnits();
    TDialogFrame::done(result);
}

void TFoodEditDlg::Closing(int result)
{
    // The take-over runs only on accept and only if the caller installed one; the save-fault check
    // for the close step follows it.
    if (result == QDialog::Accepted && m_takeOver) {
        m_takeOver();
        SaveFaults::Check(SaveFaults::TStep::Close);
    }
}

void TFoodEditDlg::updateValuesEnabling()
{
    // With no food values, the energy field is disabled and the grid gives its place to the empty
    // frame.
    const bool values = RBFoodValues->isChecked();
    EditCaloricValue->setEnabled(values);
    LblCaloricScale->setEnabled(values);
    GridValues->setVisible(values);
    BvValues->setVisible(!values);
}

void TFoodEditDlg::updateDealerEnabling()
{
    // Only a real dealer (a row after "[keiner]") can be edited.
    SBEditDealer->setEnabled(ComboDealer->currentIndex() > 0);
}

void TFoodEditDlg::updatePiecesEnabling()
{
    // Pieces need a positive weight per unit; a value of 0 disables them.
    Stock->SetPiecesEnabled(EditWeightPerUnit->Value() > 0);
}

// Without stock management, the pieces state is left alone. With it, the state is recomputed,
// because the weight may have changed while the stock box was disabled.
void TFoodEditDlg::updateStockEnabling()
{
    const bool managed = CBManageStock->isChecked();
    LblStockDescr->setEnabled(managed);
    Stock->setEnabled(managed);
    if (managed)
        updatePiecesEnabling();
}

// Called through the editor services, which decide when pasting is possible.
void TFoodEditDlg::SetPasteEnabled(bool enabled)
{
    BtnPaste->setEnabled(enabled);
}

QString ExistingFoodQuestion(const QString &name)
{
    // The name is inserted in quotes in place of %1; the question asks whether the existing food
    // should take the changed data.
    return QStringLiteral("Ein Lebensmittel mit dem Namen \"%1\" existiert bereits. Sollen die geänderten Daten "
                          "diesem Lebensmittel zugewiesen werden?")
        .arg(name);
}

QString ExistingFoodError(const QString &name)
{
    // The same opening as the question, followed by a request for another name.
    return QStringLiteral("Ein Lebensmittel mit dem Namen \"%1\" existiert bereits. Bitte einen anderen Namen wählen.")
        .arg(name);
}
