/*
 * Edits a TFoodFilter that the dialog owns, copying it into the controls with ShowFilter and back
 * with StoreFilter. The constructor builds, wires and fills the controls before the first
 * ShowFilter, and each show the program triggers shows the filter again. OK writes the controls
 * back through Closing, while Load, Save and Reset work on the same filter object while the dialog
 * is open. Range limits use -1 for "no limit", and list rows are tied to enum values or field
 * codes through their item data.
 */
#include "foods/FoodFilterDlg.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "foods/CharacterCombo.h"
#include "controls/NamedControl.h"

#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/FloatFormat.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PaintedRowDelegate.h"
#include "controls/SpeedButton.h"
#include "controls/TickButton.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/FoodFilter.h"
#include "model/FoodRoutines.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Both loading and saving pass this section name, so a filter is found again only under the same
// name.
const QString FilterFileSection = QStringLiteral("Food_Filter_Settings");
const QString FilterFileFilter = QStringLiteral("Filterdateien (*.flt)|*.flt|Alle Dateien (*.*)|*.*");
// The caption of row 0 in both combos, which means no restriction. StoreFilter turns dealer row 0
// into an empty dealer and character row 0 into character 0.
const QString AllEntries = QStringLiteral("[Alle]");
// Pixel height of each row in the nutrient list, handed to its painting delegate.
constexpr int ValueRowHeight = 16;
// Pixel inset of the "[Alle]" text when the dealer combo draws its first row.
constexpr int TextIndent = 20;

// Makes each of the six range edits: right-aligned, number input only, and limited to the given
// range.
TEnhancedEdit *numberEdit(const char *name, TNumberRange range)
{
    auto *edit = namedWithTip(new TEnhancedEdit, name);
    edit->SetRange(range);
    edit->SetInputFormat(TInputFormat::ifNumber);
    // Whole limits show without decimals; a limit with decimals keeps them, so
    // OK does not round a loaded price or alcohol limit.
    edit->SetFloatFormat(TFloatFormat::ffGeneral);
    edit->SetPrecision(15);
    edit->SetDigits(0);
    edit->SetAlignment(TAlignment::taRightJustify);
    return edit;
}

// Extended selection lets Ctrl and Shift mark several rows, which the "selected" tick buttons then
// act on.
TCheckListBox *checkList(const char *name, const QString &hint)
{
    auto *list = namedWithTip(new TCheckListBox, name, hint);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QToolButton *tickButton(TCheckListGlyph glyph, const char *name, const QString &hint)
{
    return MakeTickButton(glyph, QString::fromLatin1(name), hint);
}

// The nutrient rows' three colour bands by field code.
QColor nutrientBand(int code)
{
    // Codes up to 16 get light blue, 17 to 24 light green, and all higher codes light yellow; for
    // example, code 20 falls into the green band.
    if (code <= 16)
        return QColor(0xDA, 0xE9, 0xFF);
    if (code <= 24)
        return QColor(0xC0, 0xFC, 0xC0);
    return QColor(0xFF, 0xFF, 0xAA);
}

// Sets check marks by each row's selection state. CheckSelected also unchecks unselected rows,
// while UncheckSelected leaves them alone. For example, with row A checked but not selected and
// row B selected but unchecked, CheckSelected leaves A unchecked and B checked, while
// UncheckSelected changes neither.
void applyTicks(TCheckListBox &list, TFoodFilterDlg::TTickButton button)
{
    using T = TFoodFilterDlg::TTickButton;
    for (int row = 0; row < list.count(); ++row) {
        const bool selected = list.item(row)->isSelected();
        switch (button) {
        case T::CheckAll: list.SetChecked(row, true); break;
        case T::CheckSelected: list.SetChecked(row, selected); break;
        case T::UncheckSelected:
            if (selected)
                list.SetChecked(row, false);
            break;
        case T::UncheckAll: list.SetChecked(row, false); break;
        }
    }
}

// A negative limit means no limit, so the box is unticked and the edit emptied. Any limit of 0 or
// more ticks the box and shows the value, so 0 is a real limit.
void showBound(QCheckBox &box, TEnhancedEdit &edit, double limit)
{
    box.setChecked(limit >= 0);
    if (limit >= 0)
        edit.SetValue(limit);
    else
        edit.Clear();
}

// Works the other way round from showBound: an unticked box yields -1 whatever the edit holds, and
// a ticked box yields the edit's value.
double typedBound(const QCheckBox &box, const TEnhancedEdit &edit)
{
    return box.isChecked() ? edit.Value() : -1;
}

QRadioButton *radio(const char *text, const char *name)
{
    return namedWithTip(new QRadioButton(QString::fromUtf8(text)), name);
}

// The shared file dialog on the remembered filter file, which it does not change.
TFileDialogRequest &filterFileRequest(TFileDialogRequest &request, const QString &title)
{
    // The request is reset first so that no field from an earlier use of the shared request
    // carries over. For example, the DefaultExt set by saving does not reach a later load.
    request = TFileDialogRequest();
    request.FileName = Settings.Filter_FileName;
    // Starts in the folder of the remembered file, or in no particular folder when none is
    // remembered.
    request.InitialDir = Settings.Filter_FileName.isEmpty() ? QString() : QFileInfo(Settings.Filter_FileName).path();
    request.Filter = FilterFileFilter;
    request.Title = title;
    return request;
}

} // namespace

// Controls must exist before connectControls and fillLists run, and ShowFilter needs the filled
// combos for its dealer lookup and character row. When stocks are not managed, the stock box is
// hidden, and ShowFilter and StoreFilter also treat it as off.
TFoodFilterDlg::TFoodFilterDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodFilter"), opener)
    , m_data(data)
    , m_filter(std::make_unique<TFoodFilter>())
{
    setObjectName(QStringLiteral("foodFilterDlg"));
    setWindowTitle(QStringLiteral("Filter für die Lebensmitteltabelle"));
    createControls();
    connectControls();
    fillLists();
    CBStockOnly->setVisible(Settings.ManageFoodStocks);
    ShowFilter();
}

// A show the program triggers reloads the controls from the filter, so edits left by an earlier
// cancelled run do not linger. Spontaneous shows from the window system keep the edits in
// progress.
void TFoodFilterDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (!event->spontaneous())
        ShowFilter();
}

TFoodFilterDlg::~TFoodFilterDlg() = default;

// Creates every control before any layout, then stacks the file buttons and filter switch, the
// criteria and the lists. The lists get the stretch, so extra height goes to them.
void TFoodFilterDlg::createControls()
{
    EditName = namedWithTip(new QLineEdit, "editName", QStringLiteral("Nur Lebensmittel mit diesem Text im Namen anzeigen"));
    ComboDealer =
        namedWithTip(new TOwnerDrawComboBox, "comboDealer", QStringLiteral("Nur Lebensmittel von diesem Händler anzeigen"));
    ComboCharacter = namedWithTip(new TOwnerDrawComboBox, "comboCharacter",
                           QStringLiteral("Nur Lebensmittel mit dieser Konsistenz anzeigen"));
    EditManufacturer = namedWithTip(new QLineEdit, "editManufacturer", QStringLiteral("Der Hersteller des Lebensmittels"));
    EditTrademark = namedWithTip(new QLineEdit, "editTrademark", QStringLiteral("Die Handelsmarke des Lebensmittels"));
    CBMinCost = namedWithTip(new QCheckBox(QStringLiteral("Preis von")), "cbMinCost");
    EditMinCost = numberEdit("editMinCost", NumberRange::Price);
    CBMaxCost = namedWithTip(new QCheckBox(QStringLiteral("bis")), "cbMaxCost");
    EditMaxCost = numberEdit("editMaxCost", NumberRange::Price);
    CBMinCalValue = namedWithTip(new QCheckBox(QStringLiteral("Brennwert von")), "cbMinCalValue");
    EditMinCalValue = numberEdit("editMinCalValue", NumberRange::EnergyPer100g);
    CBMaxCalValue = namedWithTip(new QCheckBox(QStringLiteral("bis")), "cbMaxCalValue");
    EditMaxCalValue = numberEdit("editMaxCalValue", NumberRange::EnergyPer100g);
    CBMinAlcContent = namedWithTip(new QCheckBox(QStringLiteral("Alkohol von")), "cbMinAlcContent");
    EditMinAlcContent = numberEdit("editMinAlcContent", NumberRange::Percent);
    CBMaxAlcContent = namedWithTip(new QCheckBox(QStringLiteral("bis")), "cbMaxAlcContent");
    EditMaxAlcContent = numberEdit("editMaxAlcContent", NumberRange::Percent);
    CBStockOnly = namedWithTip(new QCheckBox(QStringLiteral("Nur Lebensmittel mit Vorratshaltung")), "cbStockOnly",
                        QStringLiteral("Nur Lebensmittel mit Vorratshaltung anzeigen"));
    RBFlagsMatch = radio("..erfüllt:", "rbFlagsMatch");
    RBFlagsDontMatch = radio("..erfüllt nicht:", "rbFlagsDontMatch");
    CLFlags = checkList("clFlags", QStringLiteral("Lebensmittel-Eigenschaften auswählen"));
    RBContainsFV = radio("..enthält:", "rbContainsFV");
    RBNotContainsFV = radio("..enthält nicht:", "rbNotContainsFV");
    CLFoodValues = checkList("clFoodValues", QStringLiteral("Nährwerte der Lebensmittel auswählen"));
    SBCheckAllValues = tickButton(TCheckListGlyph::CheckAll, "sbCheckAllValues",
                                  QStringLiteral("Alle Einträge in der Liste aktivieren"));
    SBCheckSelectedValues = tickButton(TCheckListGlyph::CheckSelected, "sbCheckSelectedValues",
                                       QStringLiteral("Nur die markierten Einträge in der Liste aktivieren"));
    SBUncheckSelectedValues = tickButton(TCheckListGlyph::UncheckSelected, "sbUncheckSelectedValues",
                                         QStringLiteral("Nur die markierten Einträge in der Liste deaktivieren"));
    SBUncheckAllValues = tickButton(TCheckListGlyph::UncheckAll, "sbUncheckAllValues",
                                    QStringLiteral("Alle Einträge in der Liste deaktivieren"));
    RBContainsAllergen = radio("..enthält:", "rbContainsAllergen");
    RBNotContainsAllergen = radio("..enthält nicht:", "rbNotContainsAllergen");
    CLAllergens = checkList("clAllergens", QStringLiteral("Enthaltene Allergene auswählen"));
    SBCheckAllAllergens = tickButton(TCheckListGlyph::CheckAll, "sbCheckAllAllergens",
                                     QStringLiteral("Alle Einträge in der Liste aktivieren"));
    SBCheckSelectedAllergens = tickButton(TCheckListGlyph::CheckSelected, "sbCheckSelectedAllergens",
                                          QStringLiteral("Nur die markierten Einträge in der Liste aktivieren"));
    SBUncheckSelectedAllergens = tickButton(TCheckListGlyph::UncheckSelected, "sbUncheckSelectedAllergens",
                                            QStringLiteral("Nur die markierten Einträge in der Liste deaktivieren"));
    SBUncheckAllAllergens = tickButton(TCheckListGlyph::UncheckAll, "sbUncheckAllAllergens",
                                       QStringLiteral("Alle Einträge in der Liste deaktivieren"));
    SBLoad = MakeSpeedButton(QStringLiteral("sbLoad"), QStringLiteral("Laden.."),
                             QStringLiteral("Einen gespeicherten Lebensmittelfilter laden"));
    SBSave = MakeSpeedButton(QStringLiteral("sbSave"), QStringLiteral("Speichern.."),
                             QStringLiteral("Den Lebensmittelfilter speichern"));
    SBReset = MakeSpeedButton(QStringLiteral("sbReset"), QStringLiteral("Zurücksetzen"),
                              QStringLiteral("Die Filtereinstellungen zurücksetzen"));
    CBFilterActive = namedWithTip(new QCheckBox(QStringLiteral("&Filter aktivieren")), "cbFilterActive",
                           QStringLiteral("Den Filter für die Lebensmitteltabelle aktivieren oder deaktivieren"));
    QFont bold = CBFilterActive->font();
    bold.setBold(true);
    CBFilterActive->setFont(bold);
    // As the default button, OK is pressed by Enter in the line edits.
    BtnOK = namedWithTip(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
    BtnOK->setDefault(true);
    BtnCancel = namedWithTip(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole), "btnCancel");

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    auto *files = new QHBoxLayout;
    for (QToolButton *button : {SBLoad, SBSave, SBReset})
        files->addWidget(button);
    files->addStretch(1);
    files->addWidget(CBFilterActive);
    layout->addLayout(files);
    layout->addWidget(createCriteria());
    layout->addWidget(createLists(), 1);
    resize(640, 600);
}

// Captions go in columns 0 and 2, with their controls in columns 1 and 3, which stretch equally.
// The three range rows sit in a nested grid that spans all four columns, and its empty column 5
// takes the slack so the ranges stay at the left.
QWidget *TFoodFilterDlg::createCriteria()
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto captioned = [grid](int row, int column, const QString &caption, QWidget *control) {
        auto *label = new TPlainLabel(caption);
        label->setBuddy(control);
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1);
    };
    captioned(0, 0, QStringLiteral("Name:"), EditName);
    captioned(0, 2, QStringLiteral("Händler:"), ComboDealer);
    captioned(1, 0, QStringLiteral("Hersteller:"), EditManufacturer);
    captioned(1, 2, QStringLiteral("Marke:"), EditTrademark);
    captioned(2, 2, QStringLiteral("Konsistenz:"), ComboCharacter);

    auto *ranges = new QGridLayout;
    const auto range = [ranges](int row, QCheckBox *minBox, TEnhancedEdit *minEdit, QCheckBox *maxBox,
                                TEnhancedEdit *maxEdit, const QString &unit) {
        ranges->addWidget(minBox, row, 0);
        ranges->addWidget(minEdit, row, 1);
        ranges->addWidget(maxBox, row, 2);
        ranges->addWidget(maxEdit, row, 3);
        ranges->addWidget(new TPlainLabel(unit), row, 4);
    };
    range(0, CBMinCost, EditMinCost, CBMaxCost, EditMaxCost, QStringLiteral("€"));
    range(1, CBMinCalValue, EditMinCalValue, CBMaxCalValue, EditMaxCalValue, QStringLiteral("kJ"));
    range(2, CBMinAlcContent, EditMinAlcContent, CBMaxAlcContent, EditMaxAlcContent, QStringLiteral("%"));
    ranges->setColumnStretch(5, 1);
    grid->addLayout(ranges, 3, 0, 1, 4);
    grid->addWidget(CBStockOnly, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

// Builds three group boxes side by side, each with a yes/no radio pair above a check list. Each
// pair sits in its own group box, so the radios exclude each other only within their box. The
// flags column gets an empty button array, and its null first entry skips the tick column.
QWidget *TFoodFilterDlg::createLists()
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto column = [grid](int at, const QString &caption, QRadioButton *yes, QRadioButton *no,
                               TCheckListBox *list, std::array<QToolButton *, 4> buttons) {
        auto *group = new QGroupBox(caption);
        auto *box = new QGridLayout(group);
        auto *choices = new QHBoxLayout;
        choices->addWidget(yes);
        choices->addWidget(no);
        choices->addStretch(1);
        box->addLayout(choices, 0, 0, 1, 2);
        box->addWidget(list, 1, 0);
        if (buttons[0]) {
            auto *ticks = new QVBoxLayout;
            for (QToolButton *button : buttons)
                ticks->addWidget(button);
            ticks->addStretch(1);
            box->addLayout(ticks, 1, 1);
        }
        grid->addWidget(group, 0, at);
    };
    column(0, QStringLiteral("Eigenschaft.."), RBFlagsMatch, RBFlagsDontMatch, CLFlags, {});
    column(1, QStringLiteral("Nährwerte:"), RBContainsFV, RBNotContainsFV, CLFoodValues,
           {SBCheckAllValues, SBCheckSelectedValues, SBUncheckSelectedValues, SBUncheckAllValues});
    column(2, QStringLiteral("Allergene:"), RBContainsAllergen, RBNotContainsAllergen, CLAllergens,
           {SBCheckAllAllergens, SBCheckSelectedAllergens, SBUncheckSelectedAllergens, SBUncheckAllAllergens});
    return panel;
}

void TFoodFilterDlg::connectControls()
{
    // Row 0 is painted by hand as "[Alle]" in the palette's highlight or base colours. Other rows
    // read the dealer index from their item data and pass that dealer to DrawDealerItem, or null
    // when the index lies outside the dealer list.
    ComboDealer->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        if (index == 0) {
            const bool selected = state.testFlag(TOwnerDrawStateFlag::odSelected);
            const QPalette &colours = ComboDealer->palette();
            painter.save();
            painter.fillRect(rect, selected ? colours.highlight() : colours.base());
            painter.setPen(selected ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::Text));
            painter.drawText(rect.adjusted(TextIndent, 2, -2, -2),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, AllEntries);
            painter.restore();
            return;
        }
        const int dealer = ComboDealer->itemData(index).toInt();
        const TDealerList &dealers = m_data.Dealers();
        DrawDealerItem(painter, rect, state, false, QStringLiteral("keiner"),
                       dealer >= 0 && dealer < dealers.Count() ? dealers.Items(dealer) : nullptr);
    });
    DrawCharacterEntries(*ComboCharacter, m_data.ILCharacter());
    // Each nutrient row is filled with the band colour of the field code held as its item object,
    // then its text is drawn over it.
    CLFoodValues->setItemDelegate(new TPaintedRowDelegate(
        ValueRowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState, int row) {
            painter.save();
            painter.fillRect(rect, nutrientBand(CLFoodValues->ItemObject(row)));
            painter.setPen(CLFoodValues->palette().color(QPalette::ButtonText));
            painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             CLFoodValues->item(row)->text());
            painter.restore();
        },
        CLFoodValues));

    // Button i runs TTickButton(i), so both button arrays must list their buttons in the enum's
    // order: check all, check selected, uncheck selected, uncheck all.
    const auto ticks = [](TCheckListBox *list, std::array<QToolButton *, 4> buttons) {
        for (int tag = 0; tag < 4; ++tag)
            ConnectCheckedCommand(*buttons[std::size_t(tag)], *list,
                             [list, tag] { applyTicks(*list, TTickButton(tag)); });
    };
    ticks(CLFoodValues, {SBCheckAllValues, SBCheckSelectedValues, SBUncheckSelectedValues, SBUncheckAllValues});
    ticks(CLAllergens,
          {SBCheckAllAllergens, SBCheckSelectedAllergens, SBUncheckSelectedAllergens, SBUncheckAllAllergens});

    // A range box shows the filter's limit again, whichever way it was clicked.
    const auto bound = [this](QCheckBox *box, TEnhancedEdit *edit, double (TFoodFilter::*limit)() const) {
        connect(box, &QCheckBox::clicked, edit, [this, edit, limit] {
            // A click shows the limit stored in the filter, not the typed one. For example, with a
            // stored MinCost of 2.5, ticking or unticking both show 2.5, and a stored -1 empties
            // the edit. Text typed since the last StoreFilter is lost this way.
            const double value = (m_filter.get()->*limit)();
            if (value >= 0)
                edit->SetValue(value);
            else
                edit->Clear();
        });
    };
    bound(CBMinCost, EditMinCost, &TFoodFilter::MinCost);
    bound(CBMaxCost, EditMaxCost, &TFoodFilter::MaxCost);
    bound(CBMinCalValue, EditMinCalValue, &TFoodFilter::MinFoodValue);
    bound(CBMaxCalValue, EditMaxCalValue, &TFoodFilter::MaxFoodValue);
    bound(CBMinAlcContent, EditMinAlcContent, &TFoodFilter::MinAlcoholContent);
    bound(CBMaxAlcContent, EditMaxAlcContent, &TFoodFilter::MaxAlcoholContent);

    // A filter file is neither read over nor written from a slip: its check comes first, as OK's does.
    ConnectCheckedCommand(*SBLoad, *this, [this] { SBLoadClick(); });
    ConnectCheckedCommand(*SBSave, *this, [this] { SBSaveClick(); });
    ConnectCheckedCommand(*SBReset, *this, [this] { SBResetClick(); });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

// Item data holds the key each list needs: the dealer's index in the dealer list (-1 for
// "[Alle]"), the character number, the flag and allergen enum values, and the nutrient field code.
// Characters start at 1 after the "[Alle]" row with data 0, so row i holds character i, which
// ShowFilter and StoreFilter use directly as an index.
void TFoodFilterDlg::fillLists()
{
    ComboDealer->addItem(AllEntries, -1);
    TNameList dealers;
    m_data.Dealers().GetNames(dealers);
    for (const TNameEntry &dealer : dealers)
        ComboDealer->addItem(dealer.Name, dealer.Index);
    ComboCharacter->addItem(AllEntries, 0);
    for (int i = 1; i < SubstanceCharacterCount; ++i)
        ComboCharacter->addItem(SubstanceCharacterName(TSubstanceCharacter(i)), i);
    for (int i = 0; i < FoodFlagCount; ++i)
        CLFlags->AddItem(FoodFlagName(TFoodFlag(i)), i);
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        CLFoodValues->AddItem(FieldCodeShortTitle(code), code);
    for (int i = 0; i < AllergenCount; ++i)
        CLAllergens->AddItem(AllergenName(TAllergen(i)), i);
}

void TFoodFilterDlg::ShowFilter()
{
    const TFoodFilter &f = *m_filter;
    EditName->setText(f.Name());
    EditManufacturer->setText(f.Manufacturer());
    EditTrademark->setText(f.Trademark());
    // findText gives -1 for a stored dealer no longer in the list, and both that and a match on
    // row 0 fall back to "[Alle]".
    const int dealer = f.Dealer().isEmpty() ? -1 : ComboDealer->findText(f.Dealer(), Qt::MatchExactly);
    ComboDealer->setCurrentIndex(dealer > 0 ? dealer : 0);
    ComboCharacter->setCurrentIndex(int(f.Character()));

    showBound(*CBMinCost, *EditMinCost, f.MinCost());
    showBound(*CBMaxCost, *EditMaxCost, f.MaxCost());
    showBound(*CBMinCalValue, *EditMinCalValue, f.MinFoodValue());
    showBound(*CBMaxCalValue, *EditMaxCalValue, f.MaxFoodValue());
    showBound(*CBMinAlcContent, *EditMinAlcContent, f.MinAlcoholContent());
    showBound(*CBMaxAlcContent, *EditMaxAlcContent, f.MaxAlcoholContent());
    // With stock management off, the box stays unticked whatever the filter holds.
    CBStockOnly->setChecked(Settings.ManageFoodStocks && f.StockOnly());

    (f.FlagStyle() == TFilterFlagStyle::fsFalse ? RBFlagsDontMatch : RBFlagsMatch)->setChecked(true);
    for (int i = 0; i < FoodFlagCount; ++i)
        CLFlags->SetChecked(i, f.Flags().contains(TFoodFlag(i)));
    (f.FoodValueOption() == TFilterFlagStyle::fsFalse ? RBNotContainsFV : RBContainsFV)->setChecked(true);
    // A nutrient counts as chosen when the filter's value for its field code is above 0;
    // StoreFilter writes 1 or 0.
    for (int row = 0; row < CLFoodValues->count(); ++row)
        CLFoodValues->SetChecked(row, f.GetFoodValue(CLFoodValues->ItemObject(row)) > 0);
    (f.AllergenOption() == TFilterFlagStyle::fsFalse ? RBNotContainsAllergen : RBContainsAllergen)->setChecked(true);
    for (int i = 0; i < AllergenCount; ++i)
        CLAllergens->SetChecked(i, f.Allergens().contains(TAllergen(i)));
    CBFilterActive->setChecked(f.Active());
}

void TFoodFilterDlg::StoreFilter()
{
    TFoodFilter &f = *m_filter;
    f.SetName(EditName->text());
    f.SetManufacturer(EditManufacturer->text());
    f.SetTrademark(EditTrademark->text());
    f.SetDealer(ComboDealer->currentIndex() > 0 ? ComboDealer->currentText() : QString());
    // An index of -1 (no selection) becomes character 0, the same as the "[Alle]" row.
    f.SetCharacter(TSubstanceCharacter(std::max(0, ComboCharacter->currentIndex())));

    f.SetMinCost(typedBound(*CBMinCost, *EditMinCost));
    f.SetMaxCost(typedBound(*CBMaxCost, *EditMaxCost));
    f.SetMinFoodValue(typedBound(*CBMinCalValue, *EditMinCalValue));
    f.SetMaxFoodValue(typedBound(*CBMaxCalValue, *EditMaxCalValue));
    f.SetMinAlcoholContent(typedBound(*CBMinAlcContent, *EditMinAlcContent));
    f.SetMaxAlcoholContent(typedBound(*CBMaxAlcContent, *EditMaxAlcContent));
    f.SetStockOnly(Settings.ManageFoodStocks && CBStockOnly->isChecked());

    f.SetFlagStyle(RBFlagsMatch->isChecked() ? TFilterFlagStyle::fsTrue : TFilterFlagStyle::fsFalse);
    TFoodFlags flags;
    for (int i = 0; i < FoodFlagCount; ++i) {
        if (CLFlags->Checked(i))
            flags.include(TFoodFlag(i));
    }
    f.SetFlags(flags);
    f.SetFoodValueIndex(FieldCode::CaloricValue);
    f.SetFoodValueOption(RBContainsFV->isChecked() ? TFilterFlagStyle::fsTrue : TFilterFlagStyle::fsFalse);
    for (int row = 0; row < CLFoodValues->count(); ++row)
        f.SetFoodValue(CLFoodValues->ItemObject(row), CLFoodValues->Checked(row) ? 1 : 0);
    f.SetAllergenOption(RBContainsAllergen->isChecked() ? TFilterFlagStyle::fsTrue : TFilterFlagStyle::fsFalse);
    TAllergens allergens;
    for (int i = 0; i < AllergenCount; ++i) {
        if (CLAllergens->Checked(i))
            allergens.include(TAllergen(i));
    }
    f.SetAllergens(allergens);
    // An unticked box leaves the table unfiltered after OK.
    f.SetActive(CBFilterActive->isChecked());
}

// Only an accepted close writes the controls back. Cancel does not undo a load, reset or save made
// while the dialog was open, because those already changed m_filter.
void TFoodFilterDlg::Closing(int result)
{
    if (result == QDialog::Accepted)
        StoreFilter();
}

// Loads straight into m_filter. On success ShowFilter replaces every control value, including
// unsaved edits, while a read error only shows a message.
void TFoodFilterDlg::SBLoadClick()
{
    TFileDialogRequest &request = filterFileRequest(m_data.OpenDlg(), QStringLiteral("Filtereinstellungen laden"));
    if (!PromptService().OpenFileDialog(request))
        return;
    if (!m_filter->LoadFromFile(request.FileName, FilterFileSection)) {
        PromptService().ShowError(ReadErrorText(request.FileName));
        return;
    }
    ShowFilter();
}

void TFoodFilterDlg::SBSaveClick()
{
    // DefaultExt is set after filterFileRequest has cleared the request.
    TFileDialogRequest &request = filterFileRequest(m_data.SaveDlg(), QStringLiteral("Filtereinstellungen speichern"));
    request.DefaultExt = QStringLiteral("flt");
    if (!PromptService().SaveFileDialog(request))
        return;
    // The controls are stored only once a file is picked, so cancelling the file dialog leaves
    // m_filter unchanged. After a pick, the stored state stays in m_filter even if the dialog is
    // then cancelled.
    StoreFilter();
    if (!m_filter->SaveToFile(request.FileName, FilterFileSection))
        PromptService().ShowError(QStringLiteral("Fehler beim Speichern der Datei \"%1\".").arg(request.FileName));
}

void TFoodFilterDlg::SBResetClick()
{
    // Resets the filter object itself, not just the controls, then shows the reset values.
    m_filter->Reset();
    ShowFilter();
}
