/*
 * Defaulted destructors of the window service interfaces, the one shared registry of window
 * services, and the texts the windows show for captions, recipe counts and file errors. Every
 * caption is built by captionOf from the file's name alone, without its folder.
 */
#include "WindowServices.h"

#include <QFileInfo>

// Virtual destructors defaulted, so a window's services can be destroyed through the interface
// pointer.
TMainWindowServices::~TMainWindowServices() = default;
TRecipeViewerServices::~TRecipeViewerServices() = default;
TEditorServices::~TEditorServices() = default;
TUnitsReplaceDialog::~TUnitsReplaceDialog() = default;
TFoodTableServices::~TFoodTableServices() = default;
TDietCalendarServices::~TDietCalendarServices() = default;
TListWindowServices::~TListWindowServices() = default;

TWindowServices &WindowServices()
{
    // Built on the first call and the same object for every caller afterwards; all its slots start
    // empty.
    static TWindowServices services;
    return services;
}

namespace {

QString captionOf(const QString &title, const QString &fileName, bool modified)
{
    QString caption = title + QStringLiteral(" - ")
                      + (fileName.isEmpty() ? QStringLiteral("[unbenannt]") : fileName);
    if (modified)
        caption += QStringLiteral(" *");
    return caption;
}

QString nameWithoutFolder(const QString &file)
{
    // An empty path stays empty, so captionOf shows "[unbenannt]" instead of an empty name.
    return file.isEmpty() ? QString() : QFileInfo(file).fileName();
}

}

QString MainWindowCaption(const QString &applicationTitle, const QString &databaseFile, bool modified)
{
    return captionOf(applicationTitle, nameWithoutFolder(databaseFile), modified);
}

QString FoodTableCaption(const QString &databaseFile, bool modified)
{
    QString name = nameWithoutFolder(databaseFile);
    if (!name.isEmpty()) {
        // The suffix is what follows the last dot: "rezepte.db" has suffix "db", keeps its left 10
        // - 2 - 1 = 7 characters "rezepte" and becomes "rezepte.leb"; a name without a dot just
        // gets ".leb" appended.
        const QString suffix = QFileInfo(name).suffix();
        name = (suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1)) + QStringLiteral(".leb");
    }
    return captionOf(QStringLiteral("Lebensmitteltabelle"), name, modified);
}

QString MealPlanCaption(const QString &mealPlanFile, bool modified)
{
    return captionOf(QStringLiteral("Speiseplan"), nameWithoutFolder(mealPlanFile), modified);
}

QString ShoppingListCaption(const QString &shoppingListFile, bool modified)
{
    return captionOf(QStringLiteral("Einkaufsliste"), nameWithoutFolder(shoppingListFile), modified);
}

QString RecipeCountText(int shown, int total)
{
    return QStringLiteral("%1 von %2 Rezepten").arg(shown).arg(total);
}

QString WriteErrorText(const QString &fileName)
{
    return QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(fileName);
}

QString ReadErrorText(const QString &fileName)
{
    return QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(fileName);
}

QString ReadOutOfMemorySentence()
{
    return QStringLiteral("Der Arbeitsspeicher reicht zum Einlesen der Datei nicht aus; das Einlesen wurde abgebrochen.");
}

QString ReadStoppedText(const QString &errorText, bool outOfMemory)
{
    // The memory sentence follows the error message after a blank line.
    return outOfMemory ? errorText + QStringLiteral("\n\n") + ReadOutOfMemorySentence() : errorText;
}

QString ProxyCredentialsTitle(const QString &host)
{
    return QStringLiteral("Bitte die Authentifizierung für den Proxyserver \"%1\" eingeben:").arg(host);
}
