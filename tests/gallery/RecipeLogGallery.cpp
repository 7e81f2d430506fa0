/*
 * Describes three recipe-log gallery entries: the log window on a page, its calendar hover window,
 * and its folder page on drawn photos. The log openers load the sample recipes, then replace the
 * user's log file with the sample log before building the window. Entries with a ready function
 * get a second step after the window is shown. One step clears the fixed clock; the other triggers
 * a menu action.
 */
#include "RecipeLogGallery.h"
#include "RecipeEditorGallery.h"

#include "platform/Clock.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecLogWidgets.h"
#include "store/Data.h"
#include "TestEnvironment.h"
#include "util/ProgramFolders.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QFile>

TGalleryWindow RecipeLogWindow(int page)
{
    const auto open = [page](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        if (!OpenSampleRecipes(context))
            return nullptr;
        // The user data folder may not exist yet; creating it gives the copy below a target.
        QDir().mkpath(UserDataFolder());
        // QFile::copy does not overwrite an existing file, so any previous log is removed first.
        QFile::remove(TRecLogDlg::LogFileName());
        // A failed copy leaves no sample log, so no window is built.
        if (!QFile::copy(context.SampleFile(QStringLiteral("log")), TRecLogDlg::LogFileName()))
            return nullptr;
        // The window opens on the current year: the sample's year, until it shows.
        Clock::setTimeSource([] { return QDateTime(QDate(2026, 12, 12), QTime(12, 0)); });
        auto window = std::make_unique<TRecLogDlg>(context.Data, nullptr);
        window->ShowLogPage(page);
        return window;
    };
    const auto ready = [](QWidget &) {
        // Clears the fixed time source once the window is shown, so the fixed time covers only the
        // opening.
        Clock::setTimeSource({});
        return true;
    };
    // Page 0 gets the calendar name; any other page gets the list name.
    return {page == 0 ? QStringLiteral("RecipeLogCalendar") : QStringLiteral("RecipeLogList"), QSize(), open, ready};
}

TGalleryWindow RecipeLogHint()
{
    const auto open = [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        // Three recipes are needed: one for each hover entry here, and one for each photo in the
        // folder entry.
        if (!OpenSampleRecipes(context) || context.Data.Recipes().Count() < 3)
            return nullptr;
        auto hint = std::make_unique<TRecHintForm>(nullptr);
        std::vector<TLogDayEntry> entries;
        for (int i = 0; i < 3; ++i)
            entries.push_back({context.Data.Recipes().Items(i)->Name()});
        // Only the last entry gets a colour; the other two keep whatever an entry built from a
        // name alone holds.
        entries.back().Color = clAqua;
        hint->SetEntries(entries);
        return hint;
    };
    return {QStringLiteral("RecHintForm"), QSize(), open};
}

TGalleryWindow RecipeLogFolder()
{
    const auto open = [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        if (!OpenSampleRecipes(context) || context.Data.Recipes().Count() < 3)
            return nullptr;
        QDir().mkpath(UserDataFolder());
        QFile::remove(TRecLogDlg::LogFileName());
        QFile::copy(context.SampleFile(QStringLiteral("log")), TRecLogDlg::LogFileName());
        const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("galerie-fotos"));
        const char *days[] = {"20261201", "20261201", "20261205"};
        const QColor colours[] = {QColor(0xC0, 0x60, 0x30), QColor(0x40, 0x90, 0x40), QColor(0xD0, 0xB0, 0x40)};
        // Two photos share one day and the third falls on another, so one day holds several
        // photos.
        for (int i = 0; i < 3; ++i) {
            // The third photo is portrait, 300 by 400; the first two are landscape, 400 by 300.
            QImage photo(i == 2 ? 300 : 400, i == 2 ? 400 : 300, QImage::Format_RGB32);
            photo.fill(colours[i]);
            QPainter painter(&photo);
            painter.setBrush(Qt::white);
            // The circle is inset 60 pixels on each side, e.g. 280 by 180 in a landscape photo.
            painter.drawEllipse(photo.rect().adjusted(60, 60, -60, -60));
            painter.end();
            // Files are named folder/day_recipe.jpg, pairing each day with the recipe of the same
            // index.
            photo.save(QStringLiteral("%1/%2_%3.jpg")
                           .arg(folder, QLatin1String(days[i]), context.Data.Recipes().Items(i)->Name()),
                       "JPG");
        }
        auto window = std::make_unique<TRecLogDlg>(context.Data, nullptr);
        window->ShowFolderPage();
        // The folder page is selected first, then pointed at the folder holding the drawn photos.
        window->SetFolder(folder);
        return window;
    };
    const auto ready = [](QWidget &shown) {
        // The cast holds because this entry's open function builds a TRecLogDlg.
        static_cast<TRecLogDlg &>(shown).Action(TRecLogAction::MItemAnsTageMarkieren)->trigger();
        return true;
    };
    return {QStringLiteral("RecipeLogFolder"), QSize(), open, ready};
}
