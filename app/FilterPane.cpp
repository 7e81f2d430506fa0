/*
 * A side pane that shows the recipe list's filter as controls and writes the user's edits back
 * into that filter. FillFilterLists fills the choice lists from the data. ShowFilter and
 * FilterToControls copy the filter into the controls and record what they show in m_shown.
 * ApplyFilterControls compares the controls against m_shown, writes only the criteria that
 * changed, and applies the filter again. Control edits only emit CriterionChanged; the name edit
 * does so only after a pause in typing, through m_nameTimer. Caption backgrounds mark the criteria
 * set in an active filter, and the reset button follows the filter's active state and the search
 * mode.
 */
#include "app/FilterPane.h"
#include "controls/NamedControl.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/DropdownCheckList.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PlainText.h"
#include "model/FieldCodes.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// The Window color that updateHighlights gives to the caption of a criterion that is set.
const QColor HighlightColor(255, 221, 221);
// Entry 0 of the group, origin, rating and skill lists, where index 0 means the criterion is off.
const QString AllEntries = QStringLiteral("Alle");
// Entry 0 of the property list and Properties[0]; the recipe flags follow at entry flag + 1.
const QString AlcoholEntry = QStringLiteral("enthält Alkohol");
// Ratings 0 to 9 and skills 0 to 3 appear as entries 1 to RatingCount and 1 to SkillCount, after
// "Alle".
constexpr int RatingCount = 10;
constexpr int SkillCount = 4;
// A pause in typing this long applies the name.
constexpr int NameDelayMs = 150;
// Leaves room for the origin image or the person's mark in front of an entry's text.
constexpr int TextIndent = 20;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// Paints the entry's background and sets the pen for its text from the selection state; every
// owner-drawn list below calls it before drawing text.
void fillEntry(QPainter &painter, const QRect &rect, TOwnerDrawState state, const QPalette &palette)
{
    const bool selected = state.testFlag(TOwnerDrawStateFlag::odSelected);
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
}

// Criteria the pane does not show, set in the filter dialog or by a command.
bool otherCriteriaSet(const TRecipeFilter &filter)
{
    // A negative minimum cost counts as unset. The date and timestamp ranges count as set when
    // their maximum lies above their minimum, even when the minimum is zero.
    return !filter.Ingredients().isEmpty() || !filter.Supplement().isEmpty() || !filter.Source().isEmpty()
           || !filter.User().isEmpty() || !filter.Types().isEmpty() || !filter.Allergens().isEmpty()
           || filter.HasLink() || filter.MinCaloricValue() > 0 || filter.MinCost() >= 0 || filter.MaxTime() > 0
           || filter.MinUsedDate() > 0 || filter.MaxUsedDate() > filter.MinUsedDate() || filter.MinTimestamp() > 0
           || filter.MaxTimestamp() > filter.MinTimestamp();
}

// A negative bound means that bound is off; either bound at zero or above sets the criterion.
bool ratingSet(const TRecipeFilter &filter) { return filter.MinRating() >= 0 || filter.MaxRating() >= 0; }
bool skillSet(const TRecipeFilter &filter) { return filter.MinSkill() >= 0 || filter.MaxSkill() >= 0; }
bool alcoholSet(const TRecipeFilter &filter)
{
    return filter.MinAlcoholContent() >= 0 || filter.MaxAlcoholContent() >= 0;
}

// The criteria the pane itself shows. ApplyFilterControls uses them to decide whether the filter
// stays active.
bool paneCriteriaSet(const TRecipeFilter &filter)
{
    return filter.GroupIDCount() > 0 || !filter.Origins().isEmpty() || ratingSet(filter) || skillSet(filter)
           || !filter.Name().isEmpty() || !filter.Persons().isEmpty() || !filter.Flags().isEmpty()
           || alcoholSet(filter) || filter.PublicOnly() || filter.ModifiedOnly();
}

// The background is filled so that the Window color set by updateHighlights shows behind the
// caption text.
QLabel *caption(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new TPlainLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

// The timer is single-shot and is restarted on every text change. A burst of typing therefore
// gives a single CriterionChanged, NameDelayMs after the last keystroke.
TFilterPane::TFilterPane(TData &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_nameTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("filterPane"));
    createControls();
    connectControls();
    m_nameTimer->setSingleShot(true);
    m_nameTimer->setInterval(NameDelayMs);
}

TFilterPane::~TFilterPane() = default;

void TFilterPane::createControls()
{
    LblFilter = named(new TPlainLabel(QStringLiteral("Filter:"), this), "lblFilter");
    QFont bold = LblFilter->font();
    bold.setBold(true);
    LblFilter->setFont(bold);
    QPalette heading = LblFilter->palette();
    heading.setColor(QPalette::WindowText, toQColor(AdjustColorBrightness(clBtnFace, -0.7f)));
    LblFilter->setPalette(heading);
    SBShowFilter = named(new QToolButton(this), "sbShowFilter", QStringLiteral("Die Filterleiste ausblenden"));
    SBShowFilter->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SBShowFilter->setAutoRaise(true);

    PanelFilterGroup = named(new QWidget(this), "panelFilterGroup");
    LblFiltGroups = caption(QStringLiteral("Gruppe:"), "lblFiltGroups", PanelFilterGroup);
    ComboFiltGroup = named(new TOwnerDrawComboBox(PanelFilterGroup), "comboFiltGroup",
                           QStringLiteral("Nur Rezepte aus dieser Gruppe anzeigen"));

    PanelFilter1 = named(new QWidget(this), "panelFilter1");
    LblFiltOrigin = caption(QStringLiteral("Land/Region:"), "lblFiltOrigin", PanelFilter1);
    ComboFiltOrigins = named(new TOwnerDrawComboBox(PanelFilter1), "comboFiltOrigins",
                             QStringLiteral("Nur Rezepte dieses Ursprungs anzeigen"));
    LblFiltRating = caption(QStringLiteral("Niedrigste Bewertung:"), "lblFiltRating", PanelFilter1);
    ComboFiltRatings = named(new TOwnerDrawComboBox(PanelFilter1), "comboFiltRatings",
                             QStringLiteral("Nur Rezepte mit dieser Bewertung anzeigen"));
    LblFiltSkill = caption(QStringLiteral("Höchste Schwierigkeit:"), "lblFiltSkill", PanelFilter1);
    ComboFiltSkills = named(new TOwnerDrawComboBox(PanelFilter1), "comboFiltSkills",
                            QStringLiteral("Nur Rezepte mit dieser Schwierigkeit anzeigen"));
    LblFiltName = caption(QStringLiteral("Name:"), "lblFiltName", PanelFilter1);
    EditFiltName = named(new QLineEdit(PanelFilter1), "editFiltName",
                         QStringLiteral("Nur Rezepte anzeigen, die diesen Text im Namen enthalten"));
    LblFiltPersons = caption(QStringLiteral("Personen:"), "lblFiltPersons", PanelFilter1);
    CLFiltPersons = named(new TDropdownCheckList(PanelFilter1), "clFiltPersons",
                          QStringLiteral("Nur Rezepte für die ausgewählten Personen anzeigen"));
    CLFiltPersons->SetSorted(true);
    CLFiltPersons->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    CLFiltPersons->SetDropDownDirection(TDropDownDirection::ddUp);
    LblFiltFlags = caption(QStringLiteral("Eigenschaften:"), "lblFiltFlags", PanelFilter1);
    CLFiltFlags = named(new TDropdownCheckList(PanelFilter1), "clFiltFlags",
                        QStringLiteral("Nur Rezepte mit oder ohne diese Eigenschaften anzeigen"));
    CLFiltFlags->SetDropDownDirection(TDropDownDirection::ddUp);
    CLFiltFlags->SetOptions(CLFiltFlags->Options() | TListboxOption::loDisplayMultipleItems);
    // One line high in the layout; the list opens as a popup.
    for (TDropdownCheckList *list : {CLFiltPersons, CLFiltFlags})
        list->setFixedHeight(ComboFiltOrigins->sizeHint().height());
    RBFiltInclude = named(new QRadioButton(QStringLiteral("enthalten"), PanelFilter1), "rbFiltInclude");
    RBFiltExclude = named(new QRadioButton(QStringLiteral("nicht enthalten"), PanelFilter1), "rbFiltExclude");
    RBFiltInclude->setChecked(true);
    CBFiltPublicOnly = named(new QCheckBox(QStringLiteral("Nur öffentliche Rezepte"), PanelFilter1), "cbFiltPublicOnly");
    CBFiltModifiedOnly = named(new QCheckBox(QStringLiteral("Nur geänderte Rezepte"), PanelFilter1), "cbFiltModifiedOnly");
    CBFiltPublicOnly->setAutoFillBackground(true);
    CBFiltModifiedOnly->setAutoFillBackground(true);
    SBEditFilter = named(new QPushButton(QStringLiteral("Erweitert.."), PanelFilter1), "sbEditFilter");

    PanelFilter2 = named(new QWidget(this), "panelFilter2");
    CBGroupedList = named(new QCheckBox(QStringLiteral("Rezepte gr&uppiert anzeigen"), PanelFilter2), "cbGroupedList");
    CBGroupByKind = named(new QCheckBox(QStringLiteral("Nach &Gattung gruppieren"), PanelFilter2), "cbGroupByKind");
    CBMainGroupsOnly = named(new QCheckBox(QStringLiteral("Rezepte &nur in ihrer Hauptgruppe auflisten"), PanelFilter2),
                             "cbMainGroupsOnly");
    SBResetFilter = named(new QPushButton(QStringLiteral("Zurücksetzen"), PanelFilter2), "sbResetFilter");
    SBResetFilter->setEnabled(false);

    auto *head = new QHBoxLayout;
    head->addWidget(LblFilter, 1);
    head->addWidget(SBShowFilter);
    auto *groupLayout = new QVBoxLayout(PanelFilterGroup);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(LblFiltGroups);
    groupLayout->addWidget(ComboFiltGroup);
    auto *criteria = new QVBoxLayout(PanelFilter1);
    criteria->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : std::vector<QWidget *>{LblFiltOrigin, ComboFiltOrigins, LblFiltRating, ComboFiltRatings,
                                                   LblFiltSkill, ComboFiltSkills, LblFiltName, EditFiltName,
                                                   LblFiltPersons, CLFiltPersons, LblFiltFlags, CLFiltFlags})
        criteria->addWidget(control);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RBFiltInclude);
    radios->addWidget(RBFiltExclude);
    radios->addStretch(1);
    criteria->addLayout(radios);
    criteria->addWidget(CBFiltPublicOnly);
    criteria->addWidget(CBFiltModifiedOnly);
    criteria->addWidget(SBEditFilter, 0, Qt::AlignRight);
    auto *grouping = new QVBoxLayout(PanelFilter2);
    grouping->setContentsMargins(0, 0, 0, 0);
    grouping->addWidget(CBGroupedList);
    grouping->addWidget(CBGroupByKind);
    grouping->addWidget(CBMainGroupsOnly);
    grouping->addWidget(SBResetFilter, 0, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(PanelFilterGroup);
    layout->addWidget(PanelFilter1);
    layout->addWidget(PanelFilter2);
    layout->addStretch(1);

    // The item data is the group's index in RecipeGroups, or -1 for "Alle"; an index out of range
    // draws the entry with no group.
    ComboFiltGroup->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        const TRecipeGroupList &groups = m_data.RecipeGroups();
        const int group = ComboFiltGroup->itemData(index).toInt();
        DrawRecipeGroupItem(painter, rect, state, ComboFiltGroup->itemText(index),
                            group >= 0 && group < groups.Count() ? groups.Items(group) : nullptr);
    });
    ComboFiltOrigins->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        fillEntry(painter, rect, state, ComboFiltOrigins->palette());
        const QRect inner = rect.adjusted(2, 0, -2, 0);
        const QList<QImage> &flags = m_data.ILOrigins();
        const int flag = ComboFiltOrigins->itemData(index).toInt();
        // "Alle" at index 0 gets no image and no indent. The other entries are indented by
        // TextIndent even when the origin has no image.
        if (index > 0 && flag >= 0 && flag < flags.size())
            painter.drawImage(inner.left(), inner.top() + 1, flags.at(flag));
        painter.drawText(inner.adjusted(index > 0 ? TextIndent : 0, 0, 0, 0), TextFlags,
                         ComboFiltOrigins->itemText(index));
    });
    // Entry 0 is drawn as its text "Alle"; entry n draws value n - 1, so rating entry 3 draws
    // rating 2.
    const auto drawBars = [](TOwnerDrawComboBox *combo, void (*draw)(QPainter &, const QRect &, int, int)) {
        combo->SetDrawItem([combo, draw](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
            fillEntry(painter, rect, state, combo->palette());
            if (index == 0)
                painter.drawText(rect.adjusted(2, 0, -2, 0), TextFlags, combo->itemText(index));
            else
                draw(painter, rect, index - 1, 0);
        });
    };
    drawBars(ComboFiltRatings, DrawRating);
    drawBars(ComboFiltSkills, DrawSkill);
    connect(CLFiltPersons, &TDropdownCheckList::OnDrawItem, this,
            [this](QPainter &painter, int index, const QRect &rect, TOwnerDrawState state) {
                const QString name = CLFiltPersons->Items().value(index);
                // The list holds names taken from the recipes, so the person is looked up by name
                // for its own drawing.
                if (const TPerson *person = m_data.PersonList().FindByName(name)) {
                    DrawPersonItem(painter, rect, state, person);
                    return;
                }
                // A name no person of the database carries still shows.
                fillEntry(painter, rect, state, CLFiltPersons->palette());
                painter.drawText(rect.adjusted(TextIndent, 0, 0, 0), TextFlags, name);
            });
}

void TFilterPane::connectControls()
{
    const auto changed = [this] { Q_EMIT CriterionChanged(); };
    // activated fires only on a user pick, not on setCurrentIndex. The pick is recorded because
    // writeChangedCriteria writes the group only when the user chose one.
    connect(ComboFiltGroup, &QComboBox::activated, this, [this](int index) {
        m_pickedGroup = index;
        Q_EMIT CriterionChanged();
    });
    for (QComboBox *combo : {ComboFiltOrigins, ComboFiltRatings, ComboFiltSkills})
        connect(combo, &QComboBox::activated, this, changed);
    // Every change restarts the timer; CriterionChanged comes on its timeout.
    connect(EditFiltName, &QLineEdit::textChanged, m_nameTimer, qOverload<>(&QTimer::start));
    connect(m_nameTimer, &QTimer::timeout, this, changed);
    for (TDropdownCheckList *list : {CLFiltPersons, CLFiltFlags}) {
        // Both a click on a check and accepting the drop-down report a change.
        connect(list, &TDropdownCheckList::OnClickCheck, this, changed);
        connect(list, &TDropdownCheckList::OnAccept, this, changed);
    }
    // Both radio buttons change together; one of them tells.
    connect(RBFiltExclude, &QRadioButton::toggled, this, changed);
    connect(CBFiltPublicOnly, &QCheckBox::toggled, this, changed);
    connect(CBFiltModifiedOnly, &QCheckBox::toggled, this, changed);
    for (QCheckBox *box : {CBGroupedList, CBGroupByKind, CBMainGroupsOnly})
        connect(box, &QCheckBox::clicked, this, [this, box] { Q_EMIT GroupingClicked(box); });
    ConnectCheckedCommand(*SBResetFilter, *this, [this] { ResetClicked(); });
    ConnectCheckedCommand(*SBEditFilter, *this, [this] { EditFilterClicked(); });
    ConnectCheckedCommand(*SBShowFilter, *this, [this] { HideClicked(); });
}

// The recipe list's own filter object, which the pane reads and changes in place.
TRecipeFilter &TFilterPane::filter() const
{
    return *m_data.Recipes().Filter();
}

// Each item's data is the group's index from GetNames, and "Alle" carries -1. The draw routine and
// writeChangedCriteria both rely on this.
void TFilterPane::fillGroups()
{
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    ComboFiltGroup->clear();
    ComboFiltGroup->addItem(AllEntries, -1);
    TNameList names;
    groups.GetNames(names);
    for (const TNameEntry &group : names)
        ComboFiltGroup->addItem(group.Name, group.Index);
    m_data.BuildGroupImages(groups);
}

void TFilterPane::fillOrigins()
{
    const TOriginList &origins = m_data.Origins();
    ComboFiltOrigins->clear();
    ComboFiltOrigins->addItem(AllEntries, -1);
    TNameList names;
    origins.GetNames(names);
    // Origins are sorted by name; groups keep the order GetNames gives.
    SortByName(names, [](const TNameEntry &origin) { return origin.Name; });
    for (const TNameEntry &origin : names)
        ComboFiltOrigins->addItem(origin.Name, origin.Index);
    m_data.BuildOriginImages(origins);
}

// Signals are blocked while the lists are cleared and refilled, so that no CriterionChanged fires
// half way. m_listsFilled is set only afterwards, and FilterToControls then shows the filter and
// reports one change.
void TFilterPane::FillFilterLists()
{
    {
        const QSignalBlocker groupBlocker(ComboFiltGroup);
        const QSignalBlocker originBlocker(ComboFiltOrigins);
        const QSignalBlocker ratingBlocker(ComboFiltRatings);
        const QSignalBlocker skillBlocker(ComboFiltSkills);
        const QSignalBlocker personBlocker(CLFiltPersons);
        const QSignalBlocker flagBlocker(CLFiltFlags);
        fillGroups();
        fillOrigins();
        ComboFiltRatings->clear();
        ComboFiltRatings->addItem(AllEntries);
        // The ratings "0" to "9" follow "Alle", so rating r is at index r + 1.
        for (int rating = 0; rating < RatingCount; ++rating)
            ComboFiltRatings->addItem(QString::number(rating));
        ComboFiltSkills->clear();
        ComboFiltSkills->addItem(AllEntries);
        for (int skill = 0; skill < SkillCount; ++skill)
            ComboFiltSkills->addItem(SkillToStr(skill));
        CLFiltPersons->ClearItems();
        TNameList persons;
        // The persons come from the values found in the recipes, not from the person list, so
        // names with no person still appear and are drawn by the fallback.
        m_data.Recipes().DistinctValues(FieldCode::Persons, persons);
        for (const TNameEntry &person : persons)
            CLFiltPersons->AddItem(person.Name);
        CLFiltPersons->Loaded();
        CLFiltFlags->ClearItems();
        // The alcohol entry is item 0 and each flag is item flag + 1, the same order as
        // TShownCriteria::Properties.
        CLFiltFlags->AddItem(AlcoholEntry);
        for (int flag = 0; flag < RecipeFlagCount; ++flag)
            CLFiltFlags->AddItem(RecipeFlagName(TRecipeFlag(flag)));
        CLFiltFlags->Loaded();
    }
    m_listsFilled = true;
    FilterToControls();
}

// Before FillFilterLists has run, the lists are empty and no change is reported.
void TFilterPane::FilterToControls()
{
    ShowFilter();
    if (m_listsFilled)
        Q_EMIT CriterionChanged();
}

// The timer is stopped and a pending group pick is dropped, so neither one is applied on top of
// the filter just loaded. The blockers keep the setters below from emitting changes or restarting
// the timer.
void TFilterPane::ShowFilter()
{
    m_nameTimer->stop();
    m_pickedGroup.reset();
    const TRecipeFilter &f = filter();
    {
        const QSignalBlocker blockers[] = {
            QSignalBlocker(ComboFiltGroup),   QSignalBlocker(ComboFiltOrigins),   QSignalBlocker(ComboFiltRatings),
            QSignalBlocker(ComboFiltSkills),  QSignalBlocker(EditFiltName),       QSignalBlocker(CLFiltPersons),
            QSignalBlocker(CLFiltFlags),      QSignalBlocker(RBFiltInclude),      QSignalBlocker(RBFiltExclude),
            QSignalBlocker(CBFiltPublicOnly), QSignalBlocker(CBFiltModifiedOnly),
        };
        int group = 0;
        // A group shows only when exactly one group ID is set and found. Several groups, an
        // unknown ID or an index missing from the combo all show "Alle".
        if (f.GroupIDCount() == 1)
            if (const TRecipeGroup *chosen = m_data.RecipeGroups().FindByID(f.GetGroupID(0)))
                group = std::max(0, ComboFiltGroup->findData(m_data.RecipeGroups().IndexOfID(chosen->ID())));
        ComboFiltGroup->setCurrentIndex(group);
        // An origin text with no matching entry, such as one listing several origins, shows as
        // "Alle", and the filter keeps its value.
        ComboFiltOrigins->setCurrentIndex(std::max(0, ComboFiltOrigins->findText(f.Origins())));
        // MinRating 3 selects index 4, the entry "3"; -1 selects "Alle". An index past the end of
        // the list falls back to 0.
        const int rating = f.MinRating() < 0 ? 0 : f.MinRating() + 1;
        ComboFiltRatings->setCurrentIndex(rating < ComboFiltRatings->count() ? rating : 0);
        // The combo shows the highest skill: MaxSkill 2 selects index 3.
        const int skill = f.MaxSkill() < 0 ? 0 : f.MaxSkill() + 1;
        ComboFiltSkills->setCurrentIndex(skill < ComboFiltSkills->count() ? skill : 0);
        EditFiltName->setText(f.Name());
        CLFiltPersons->SetCheckedText(f.Persons());
        // Item 0 is ticked when either alcohol bound is set; item n shows flag n - 1.
        if (CLFiltFlags->Count() > 0)
            CLFiltFlags->SetChecked(0, alcoholSet(f));
        for (int item = 1; item < CLFiltFlags->Count(); ++item)
            CLFiltFlags->SetChecked(item, f.Flags().contains(TRecipeFlag(item - 1)));
        // One option, foExcludeFlags, decides the radio pair for both the flags and the alcohol
        // entry.
        const bool exclude = f.Options().contains(TFilterOption::foExcludeFlags);
        RBFiltExclude->setChecked(exclude);
        RBFiltInclude->setChecked(!exclude);
        CBFiltPublicOnly->setChecked(f.PublicOnly());
        CBFiltModifiedOnly->setChecked(f.ModifiedOnly());
    }
    // The state now shown; later edits are compared against it.
    m_shown = shownCriteria();
    updateHighlights();
    updateResetButton();
}

// A snapshot of the controls. The loop stops at the shorter of the flag list and Properties, so
// extra list items are ignored and missing ones leave Properties as constructed.
TFilterPane::TShownCriteria TFilterPane::shownCriteria() const
{
    TShownCriteria shown;
    shown.Origin = ComboFiltOrigins->currentIndex();
    shown.Rating = ComboFiltRatings->currentIndex();
    shown.Skill = ComboFiltSkills->currentIndex();
    shown.Name = EditFiltName->text();
    shown.Persons = CLFiltPersons->GetCheckedText();
    for (int item = 0; item < CLFiltFlags->Count() && item < int(shown.Properties.size()); ++item)
        shown.Properties[std::size_t(item)] = CLFiltFlags->GetChecked(item);
    shown.Exclude = RBFiltExclude->isChecked();
    shown.PublicOnly = CBFiltPublicOnly->isChecked();
    shown.ModifiedOnly = CBFiltModifiedOnly->isChecked();
    return shown;
}

// Only what the user changed is written, so criteria the pane cannot show
// (several origins, a best rating, further options) survive a refill.
void TFilterPane::writeChangedCriteria(const TShownCriteria &now)
{
    TRecipeFilter &f = filter();
    // A pick clears all group IDs and adds the picked group's ID. Picking "Alle" leaves no group.
    // The pick is reset so that it is written only once.
    if (m_pickedGroup) {
        f.ClearGroupIDs();
        const int group = ComboFiltGroup->itemData(*m_pickedGroup).toInt();
        if (*m_pickedGroup > 0 && group >= 0 && group < m_data.RecipeGroups().Count())
            f.AddGroupID(m_data.RecipeGroups().Items(group)->ID());
        m_pickedGroup.reset();
    }
    if (now.Origin != m_shown.Origin)
        f.SetOrigins(now.Origin > 0 ? ComboFiltOrigins->itemText(now.Origin) : QString());
    if (now.Rating != m_shown.Rating) {
        // Entry n sets ratings n - 1 to 9; entry 4, for example, gives 3 to 9. "Alle" sets both
        // bounds to -1.
        f.SetMinRating(now.Rating > 0 ? now.Rating - 1 : -1);
        f.SetMaxRating(now.Rating > 0 ? RatingCount - 1 : -1);
    }
    if (now.Skill != m_shown.Skill) {
        // Entry n sets skills 0 to n - 1; entry 2 gives 0 to 1.
        f.SetMinSkill(now.Skill > 0 ? 0 : -1);
        f.SetMaxSkill(now.Skill > 0 ? now.Skill - 1 : -1);
    }
    if (now.Name != m_shown.Name)
        f.SetName(now.Name);
    if (now.Persons != m_shown.Persons)
        f.SetPersons(now.Persons);
    // Index 0 is the alcohol entry and is left out of this check. The flags are rebuilt from all
    // checks, so Properties needs at least RecipeFlagCount + 1 entries.
    if (!std::equal(now.Properties.begin() + 1, now.Properties.end(), m_shown.Properties.begin() + 1)) {
        TRecipeFlags flags;
        for (int flag = 0; flag < RecipeFlagCount; ++flag)
            flags.set(TRecipeFlag(flag), now.Properties[std::size_t(flag) + 1]);
        f.SetFlags(flags);
    }
    // Alcohol depends on both the check and the radio pair. Ticked with "enthalten" gives 0.01 to
    // 100, ticked with "nicht enthalten" gives -1 to 0, and unticked turns both bounds off.
    if (now.Properties[0] != m_shown.Properties[0] || now.Exclude != m_shown.Exclude) {
        const bool alcohol = now.Properties[0];
        f.SetMinAlcoholContent(alcohol && !now.Exclude ? 0.01 : -1);
        f.SetMaxAlcoholContent(!alcohol ? -1 : now.Exclude ? 0 : 100);
    }
    if (now.Exclude != m_shown.Exclude) {
        TFilterOptions options = f.Options();
        options.set(TFilterOption::foExcludeFlags, now.Exclude);
        f.SetOptions(options);
    }
    if (now.PublicOnly != m_shown.PublicOnly)
        f.SetPublicOnly(now.PublicOnly);
    if (now.ModifiedOnly != m_shown.ModifiedOnly)
        f.SetModifiedOnly(now.ModifiedOnly);
}

// Stops the timer so that a pending name change does not fire again after this call. Only a user
// edit since the last show or apply writes to the filter. The writes happen inside a
// TUpdateBracket on the recipe list, and ApplyFilter runs after it closes, even when nothing
// changed.
void TFilterPane::ApplyFilterControls()
{
    m_nameTimer->stop();
    TRecipeList &recipes = m_data.Recipes();
    TRecipeFilter &f = filter();
    const TShownCriteria now = shownCriteria();
    const bool changed = m_pickedGroup.has_value() || now.Origin != m_shown.Origin || now.Rating != m_shown.Rating
                         || now.Skill != m_shown.Skill || now.Name != m_shown.Name || now.Persons != m_shown.Persons
                         || now.Properties != m_shown.Properties || now.Exclude != m_shown.Exclude
                         || now.PublicOnly != m_shown.PublicOnly || now.ModifiedOnly != m_shown.ModifiedOnly;
    {
        const TUpdateBracket bracket(recipes);
        if (changed) {
            const bool wasActive = f.Active();
            writeChangedCriteria(now);
            // Criteria set elsewhere keep an active filter active.
            f.SetActive(paneCriteriaSet(f) || (wasActive && otherCriteriaSet(f)));
        }
    }
    recipes.ApplyFilter();
    // Later edits are compared against the state just applied.
    m_shown = now;
    updateHighlights();
    updateResetButton();
}

void TFilterPane::ResetFilter()
{
    // With the lists filled, FilterToControls refills once; before, the
    // filter's own event does.
    {
        // The bracket is held only while the lists are filled.
        std::optional<TUpdateBracket<TRecipeList>> bracket;
        if (m_listsFilled)
            bracket.emplace(m_data.Recipes());
        filter().Reset();
    }
    FilterToControls();
}

// Clears an origin name that the origin list no longer contains, so that ShowFilter and the filter
// do not disagree.
void TFilterPane::CheckFilterOrigin()
{
    const QString origin = filter().Origins();
    if (!origin.isEmpty() && !m_data.Origins().FindByName(origin))
        filter().SetOrigins(QString());
}

void TFilterPane::ShowGroupCriterion(bool shown)
{
    PanelFilterGroup->setVisible(shown);
}

void TFilterPane::SetEditFilterEnabled(bool enabled)
{
    SBEditFilter->setEnabled(enabled);
}

// In search mode the criteria panel is hidden, while the group and grouping panels stay visible.
// The reset button is enabled whatever the filter's state.
void TFilterPane::SetSearchMode(bool searchMode)
{
    if (searchMode == m_searchMode)
        return;
    m_searchMode = searchMode;
    PanelFilter1->setVisible(!searchMode);
    LblFilter->setText(searchMode ? QStringLiteral("Suchergebnis") : QStringLiteral("Filter:"));
    updateResetButton();
}

// A caption is marked only while the filter is active and its own criterion is set; otherwise it
// gets the button face color. The property caption also counts the alcohol bounds.
void TFilterPane::updateHighlights()
{
    const TRecipeFilter &f = filter();
    const QColor face = toQColor(clBtnFace);
    const auto mark = [&f, &face](QWidget *control, bool set) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, f.Active() && set ? HighlightColor : face);
        control->setPalette(palette);
    };
    mark(LblFiltGroups, f.GroupIDCount() > 0);
    mark(LblFiltOrigin, !f.Origins().isEmpty());
    mark(LblFiltRating, ratingSet(f));
    mark(LblFiltSkill, skillSet(f));
    mark(LblFiltName, !f.Name().isEmpty());
    mark(LblFiltPersons, !f.Persons().isEmpty());
    mark(LblFiltFlags, !f.Flags().isEmpty() || alcoholSet(f));
    mark(CBFiltPublicOnly, f.PublicOnly());
    mark(CBFiltModifiedOnly, f.ModifiedOnly());
}

void TFilterPane::updateResetButton()
{
    SBResetFilter->setEnabled(m_searchMode || filter().Active());
}
