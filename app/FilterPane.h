#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;
class QPushButton;
class TData;
class TDropdownCheckList;
class TOwnerDrawComboBox;
class TRecipeFilter;

// The quick criteria of the recipe list beside it: group, origin, rating,
// difficulty, name, persons and properties, the three grouping boxes and the
// reset button. The pane mirrors the recipe list's filter; a criterion the
// user changes goes into the filter and the pane asks for the list to be
// rebuilt. In search-result mode the criteria give way to the search hits.
class TFilterPane : public QWidget {
    Q_OBJECT
public:
    explicit TFilterPane(TData &data, QWidget *parent = nullptr);
    ~TFilterPane() override;

    // The combos and lists from the open database, then FilterToControls.
    void FillFilterLists();
    // The filter into the controls; once the lists are filled it is applied,
    // so the list follows.
    void FilterToControls();
    // The filter into the controls only, e.g. after the filter dialog.
    void ShowFilter();
    // The changed controls into the filter; the list is not rebuilt here.
    void ApplyFilterControls();
    // Every criterion neutral, and the controls with it.
    void ResetFilter();
    // Forgets an origin that no longer exists.
    void CheckFilterOrigin();

    [[nodiscard]] bool SearchMode() const { return m_searchMode; }
    // Heading, criteria and reset button of the mode; the list is the caller's.
    void SetSearchMode(bool searchMode);
    [[nodiscard]] bool ListsFilled() const { return m_listsFilled; }
    // The three grouping boxes, whose state the recipe list's layout keeps.
    [[nodiscard]] QCheckBox &GroupedListBox() const { return *CBGroupedList; }
    [[nodiscard]] QCheckBox &GroupByKindBox() const { return *CBGroupByKind; }
    [[nodiscard]] QCheckBox &MainGroupsOnlyBox() const { return *CBMainGroupsOnly; }
    // The group criterion gives way while the list is grouped.
    void ShowGroupCriterion(bool shown);
    // "Filter bearbeiten" works while the filter dialog can be opened.
    void SetEditFilterEnabled(bool enabled);

Q_SIGNALS:
    // A criterion changed (the name after a pause in typing), or the filter
    // was shown again: the owner applies the controls and rebuilds the list.
    void CriterionChanged();
    // One of the three grouping boxes was clicked.
    void GroupingClicked(QCheckBox *box);
    void ResetClicked();
    void EditFilterClicked();
    void HideClicked();

private:
    QLabel *LblFilter;
    QToolButton *SBShowFilter;
    QWidget *PanelFilterGroup;
    QLabel *LblFiltGroups;
    TOwnerDrawComboBox *ComboFiltGroup;
    QWidget *PanelFilter1;
    QLabel *LblFiltOrigin;
    TOwnerDrawComboBox *ComboFiltOrigins;
    QLabel *LblFiltRating;
    TOwnerDrawComboBox *ComboFiltRatings;
    QLabel *LblFiltSkill;
    TOwnerDrawComboBox *ComboFiltSkills;
    QLabel *LblFiltName;
    QLineEdit *EditFiltName;
    QLabel *LblFiltPersons;
    TDropdownCheckList *CLFiltPersons;
    QLabel *LblFiltFlags;
    TDropdownCheckList *CLFiltFlags;
    QRadioButton *RBFiltInclude;
    QRadioButton *RBFiltExclude;
    QCheckBox *CBFiltPublicOnly;
    QCheckBox *CBFiltModifiedOnly;
    QPushButton *SBEditFilter;
    QWidget *PanelFilter2;
    QCheckBox *CBGroupedList;
    QCheckBox *CBGroupByKind;
    QCheckBox *CBMainGroupsOnly;
    QPushButton *SBResetFilter;

    // What the controls show, to tell which criterion the user changed.
    struct TShownCriteria {
        int Origin = 0;
        int Rating = 0;
        int Skill = 0;
        QString Name;
        QString Persons;
        std::array<bool, 9> Properties{};
        bool Exclude = false;
        bool PublicOnly = false;
        bool ModifiedOnly = false;
    };

    void createControls();
    void connectControls();
    void fillGroups();
    void fillOrigins();
    [[nodiscard]] TRecipeFilter &filter() const;
    [[nodiscard]] TShownCriteria shownCriteria() const;
    void writeChangedCriteria(const TShownCriteria &now);
    void updateHighlights();
    void updateResetButton();
    void drawOrigin(QPainter &painter, const QRect &rect, int index, bool selected) const;

    TData &m_data;
    QTimer *m_nameTimer;
    TShownCriteria m_shown;
    // The group the user picked in the group combo, until it is applied.
    std::optional<int> m_pickedGroup;
    bool m_listsFilled = false;
    bool m_searchMode = false;
};
