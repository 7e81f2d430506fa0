/*
 * Shows the main window on the sample recipe database in two states. One has filter criteria
 * entered in its filter pane. The other is search-result mode, holding the recipes whose names
 * contain "suppe". Both checks are polled until they return true. They wait for the window to
 * report that it has started, then work on the data reached through Data().
 */
#include "ControlLookup.h"
#include "GalleryFilterPane.h"

#include "app/FilterPane.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ResultList.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {


std::unique_ptr<QWidget> openPlainMainWindow(TGalleryContext &context)
{
    auto window = std::make_unique<TRecMainForm>(context.Data, QStringList{context.SampleFile(QStringLiteral("rez"))});
    window->SetUpdaterFile(QString());
    // The recipe list starts ungrouped.
    ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(false);
    return window;
}

void pick(TOwnerDrawComboBox *combo, const QString &text)
{
    // findText gives -1 when the text is missing, and setCurrentIndex(-1) then clears the
    // selection.
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
    // emitted here to make the pane react as to a user pick.
    Q_EMIT combo->activated(index);
}

// Once started: an origin, a lowest rating and a name are set; ready
// when the name, applied after a pause in typing, is in the filter.
bool criteriaSet(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    if (!main.Started())
        return false;
    TFilterPane &pane = ControlNamed<TFilterPane>(main, "filterPane");
    // The name field stays empty until the first started pass fills it, so the picks and the
    // typing happen once even though this check is polled repeatedly.
    if (ControlNamed<QLineEdit>(pane, "editFiltName").text().isEmpty()) {
        pick(&ControlNamed<TOwnerDrawComboBox>(pane, "comboFiltRatings"), QStringLiteral("5"));
        pick(&ControlNamed<TOwnerDrawComboBox>(pane, "comboFiltOrigins"), QStringLiteral("Deutschland"));
        ControlNamed<QLineEdit>(pane, "editFiltName").setText(QStringLiteral("e"));
    }
    // The filter takes the name only after the typing pause, so polls before that return false.
    return Data().Recipes().Filter()->Name() == QStringLiteral("e");
}

// Once started: the recipes with "suppe" in their name as search hits.
bool searchResultShown(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    if (!main.Started())
        return false;
    const TRecipeList &recipes = Data().Recipes();
    // Every recipe whose name contains "suppe" in any case becomes a hit. With no hits, search
    // mode shows an empty result and the check still succeeds.
    for (int i = 0; i < recipes.Count(); ++i)
        if (recipes.Items(i)->Name().contains(QStringLiteral("suppe"), Qt::CaseInsensitive))
            Data().ResultList().Add(recipes.Items(i));
    main.SetSearchMode(true);
    return true;
}

} // namespace

TGalleryWindow MainWindowFilterSet()
{
    return {QStringLiteral("MainWindowFilterSet"), MainWindowSize, openPlainMainWindow, criteriaSet};
}

TGalleryWindow MainWindowSearchResult()
{
    return {QStringLiteral("MainWindowSearchResult"), MainWindowSize,
            [](TGalleryContext &context) {
                auto window = std::make_unique<TRecMainForm>(context.Data,
                                                             QStringList{context.SampleFile(QStringLiteral("rez"))});
                window->SetUpdaterFile(QString());
                return std::unique_ptr<QWidget>(std::move(window));
            },
            searchResultShown};
}
