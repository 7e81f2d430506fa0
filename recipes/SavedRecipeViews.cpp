/*
 * Stores named recipe views as sections of the views file, with one boolean key per view element,
 * through TIniList. Each call loads the whole file again, and Save and Erase write it back whole,
 * so nothing is kept between calls. A view name becomes a section name when blanks turn into
 * underscores and "&" is dropped; Names turns underscores back into blanks.
 */
#include "recipes/SavedRecipeViews.h"

#include "store/DatabaseFileNames.h"
#include "util/ConstantTables.h"
#include "util/IniList.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The elements a view stores: all but "Unbekannt".
constexpr int StoredElements = RecipeViewElementCount - 1;

// Example: "My &Main View" becomes "My_Main_View".
QString sectionName(QString name)
{
    return name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('&'));
}

QString elementKey(int bit)
{
    return QString(RecipeViewElementNames[std::size_t(bit)]).replace(QLatin1Char(' '), QLatin1Char('_'));
}

TRecipeViewElement element(int bit)
{
    // Element bit n is the flag value 1 << n, so bit 3 gives 8.
    return TRecipeViewElement(1 << bit);
}

bool hasSection(const TIniList &file, const QString &section)
{
    QStringList sections;
    file.ReadSections(sections);
    // The match ignores case, so "Lunch" and "lunch" count as the same view when Save asks before
    // replacing.
    return sections.contains(section, Qt::CaseInsensitive);
}

// The views file as it stands; false when it exists but cannot be read.
bool loadExisting(TIniList &file, const QString &fileName)
{
    // A missing file counts as loaded with an empty list, so Save can create the file.
    return !QFileInfo::exists(fileName) || file.LoadFromFile(fileName);
}

} // namespace

namespace SavedRecipeViews {

QString FileName()
{
    return CurrentSavedViewsFile();
}

QStringList Names()
{
    QStringList names;
    const QString fileName = FileName();
    TIniList file;
    if (!QFileInfo::exists(fileName) || !file.LoadFromFile(fileName))
        return names;
    file.ReadSections(names);
    for (QString &name : names)
        name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return names;
}

bool Save(const QString &name, TRecipeViewElements elements)
{
    const QString section = sectionName(name);
    const QString fileName = FileName();
    TIniList file;
    // An empty section name, including a name that was only "&", stores nothing.
    if (section.isEmpty() || !loadExisting(file, fileName))
        return false;
    if (hasSection(file, section)
        && PromptService().Ask(QStringLiteral("Eine Rezeptansicht mit diesem Namen existiert bereits. Soll diese "
                                              "überschrieben werden?"))
               != TModalResult::mrYes)
        return false;
    for (int bit = 0; bit < StoredElements; ++bit)
        file.WriteBool(section, elementKey(bit), elements.testFlag(element(bit)));
    (void)QDir().mkpath(QFileInfo(fileName).path());
    return file.SaveToFile(fileName);
}

bool Load(const QString &name, TRecipeViewElements &elements)
{
    const QString fileName = FileName();
    TIniList file;
    if (!QFileInfo::exists(fileName) || !file.LoadFromFile(fileName))
        return false;
    const QString section = sectionName(name);
    for (int bit = 0; bit < StoredElements; ++bit)
        elements.setFlag(element(bit), file.ReadBool(section, elementKey(bit), true));
    return true;
}

bool Erase(const QString &name)
{
    const QString fileName = FileName();
    TIniList file;
    if (!QFileInfo::exists(fileName) || !file.LoadFromFile(fileName))
        return false;
    const QString section = sectionName(name);
    if (!hasSection(file, section))
        return false;
    file.EraseSection(section);
    return file.SaveToFile(fileName);
}

}
