#include "GalleryWindows.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"

#include <QCheckBox>

namespace {

constexpr QSize MainWindowSize{1280, 800};

std::unique_ptr<QWidget> openMainWindow(TGalleryContext &context, bool grouped)
{
    auto window = std::make_unique<TRecMainForm>(context.Data, QStringList{context.SampleFile(QStringLiteral("rez"))});
    window->SetUpdaterFile(QString());
    window->CBGroupedList->setChecked(grouped);
    return window;
}

bool mainWindowStarted(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    if (!main.Started())
        return false;
    // The grouping box was set before the start; the start applies it.
    main.RecipeList().expandAll();
    return true;
}

} // namespace

std::vector<TGalleryWindow> GalleryWindows()
{
    return {
        {QStringLiteral("MainWindowGrouped"), MainWindowSize,
         [](TGalleryContext &context) { return openMainWindow(context, true); }, mainWindowStarted},
        {QStringLiteral("MainWindowPlain"), MainWindowSize,
         [](TGalleryContext &context) { return openMainWindow(context, false); }, mainWindowStarted},
    };
}
