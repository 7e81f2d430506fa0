#include "RecipeLogGallery.h"
#include "RecipeEditorGallery.h"

#include "platform/Clock.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecLogWidgets.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"

#include <QDir>
#include <QFile>

TGalleryWindow RecipeLogWindow(int page)
{
    const auto open = [page](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        if (!OpenSampleRecipes(context))
            return nullptr;
        QDir().mkpath(UserDataFolder());
        QFile::remove(TRecLogDlg::LogFileName());
        if (!QFile::copy(context.SampleFile(QStringLiteral("log")), TRecLogDlg::LogFileName()))
            return nullptr;
        // The window opens on the current year: the sample's year, until it shows.
        Clock::setTimeSource([] { return QDateTime(QDate(2026, 12, 12), QTime(12, 0)); });
        auto window = std::make_unique<TRecLogDlg>(context.Data, nullptr);
        window->ShowLogPage(page);
        return window;
    };
    const auto ready = [](QWidget &) {
        Clock::setTimeSource({});
        return true;
    };
    return {page == 0 ? QStringLiteral("RecipeLogCalendar") : QStringLiteral("RecipeLogList"), QSize(), open, ready};
}

TGalleryWindow RecipeLogHint()
{
    const auto open = [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        if (!OpenSampleRecipes(context) || context.Data.Recipes().Count() < 3)
            return nullptr;
        auto hint = std::make_unique<TRecHintForm>(nullptr);
        std::vector<TLogDayEntry> entries;
        for (int i = 0; i < 3; ++i)
            entries.push_back({context.Data.Recipes().Items(i)->Name()});
        entries.back().Color = clAqua;
        hint->SetEntries(entries);
        return hint;
    };
    return {QStringLiteral("RecHintForm"), QSize(), open};
}
