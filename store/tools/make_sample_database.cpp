// Turns the readable sources of data/sample/ into the program's files of the
// sample database: Beispiel.rez, .leb, .men, .shp, .dlf, .log and .tip.
//   kulinaro-make-sample <source folder> <target folder>

#include "model/Activity.h"
#include "model/ConsumptionPreset.h"
#include "model/Dealer.h"
#include "model/DietList.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "store/DefaultOrigins.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"
#include "util/IniList.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

// Writes the message to standard error behind the tool's name and ends the process with exit code
// 1. All sources are read before the first file is saved, so a fault in the sources leaves no
// output. A save that fails later still leaves the files saved before it.
[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "kulinaro-make-sample: %s\n", qPrintable(text));
    std::exit(1);
}

// Reads the whole file as UTF-8. Text mode turns line ends into single newlines, and empty lines
// are dropped. The first line is removed as the header without being checked, so an empty file
// gives an empty list.
QStringList csvLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("%1 kann nicht gelesen werden").arg(fileName));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst(); // the header
    return lines;
}

// The line is trimmed before it is split at semicolons, so a trailing carriage return or blank
// does not end up in the last field. Callers read fields with value(), so a short line gives empty
// strings rather than running past the end of the list.
QStringList fields(const QString &line)
{
    QStringList list;
    SplitList(line.trimmed(), list, QStringLiteral(";"));
    return list;
}

// Accepts only two-digit day and month with a four-digit year, and fails on anything else,
// including an empty text. The result counts days from 30.12.1899, so "01.01.1900" gives 2 and
// "31.12.1899" gives 1.
std::int32_t dayOf(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        fail(QStringLiteral("kein Datum: %1").arg(text));
    return std::int32_t(QDate(1899, 12, 30).daysTo(date));
}

TIniList loadIni(const QString &fileName)
{
    TIniList ini;
    if (!ini.LoadFromFile(fileName))
        fail(QStringLiteral("%1 kann nicht gelesen werden").arg(fileName));
    return ini;
}

// Group names are the keys of the section "Gruppen" and their values are colours, with white as
// the default. A person's value is "gender|height|birthday". Weighings under "Gewichte" are
// "date:weight" pairs joined by "|". The groups must exist before readRecipes, which looks them up
// by name.
void readGroupsAndPersons(TData &data, const QString &folder)
{
    const TIniList ini = loadIni(folder + QStringLiteral("/database.ini"));
    QStringList names;
    ini.ReadSection(QStringLiteral("Gruppen"), names);
    for (const QString &name : names) {
        TRecipeGroup *group = data.RecipeGroups().Add();
        group->SetName(name);
        group->SetColor(QColor(ini.ReadString(QStringLiteral("Gruppen"), name, QStringLiteral("#ffffff"))));
    }
    QStringList persons;
    ini.ReadSection(QStringLiteral("Personen"), persons);
    for (const QString &name : persons) {
        // A person line with fewer than three parts ends the build, because the empty birthday
        // fails in dayOf.
        const QStringList values = ini.ReadString(QStringLiteral("Personen"), name, QString()).split(QLatin1Char('|'));
        TPerson *person = data.PersonList().Add();
        person->SetName(name);
        // Any gender text other than "m", including an empty one, makes the person female.
        person->SetGender(values.value(0) == QLatin1String("m") ? TGender::Male : TGender::Female);
        person->SetHeight(std::uint16_t(values.value(1).toInt()));
        person->SetBirthday(dayOf(values.value(2)));
        const QString weights = ini.ReadString(QStringLiteral("Gewichte"), name, QString());
        // section(':', 1) takes everything after the first colon. toInt gives 0 for a weight that
        // is not a whole number, so "01.03.2024:72,5" would store 0.
        for (const QString &weighing : weights.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            person->SetWeight(dayOf(weighing.section(QLatin1Char(':'), 0, 0)),
                              weighing.section(QLatin1Char(':'), 1).toInt());
    }
    // Captions are read under the keys "0" up to UserFieldCount - 1. A missing or empty caption
    // leaves that user field untouched.
    for (int i = 0; i < TRecipeList::UserFieldCount; ++i) {
        const QString caption = ini.ReadString(QStringLiteral("UserFields"), QString::number(i), QString());
        if (!caption.isEmpty())
            data.Recipes().SetUserFieldCaption(i, caption);
    }
}

// A small logo of the dealer's colour with a white dot, as a shop sign.
QImage dealerLogo(const QColor &color)
{
    // The image is RGB32 without alpha, so the logo is opaque.
    QImage logo(TDealer::LogoSize, TDealer::LogoSize, QImage::Format_RGB32);
    logo.fill(color);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    // Ending the painter here finishes all drawing before the image is copied out, instead of
    // leaving the painter active until its destructor runs.
    painter.end();
    return logo;
}

// Reads database.ini a second time, from the section "Händler". Each value must hold exactly nine
// parts split at "|": street, house number, postcode, city, phone, e-mail, URL, opening hours and
// logo colour. A "|" inside any part therefore breaks the count and ends the build. An empty
// colour leaves the dealer without a logo.
void readDealers(TData &data, const QString &folder)
{
    const TIniList ini = loadIni(folder + QStringLiteral("/database.ini"));
    const QString section = QStringLiteral("Händler");
    QStringList names;
    ini.ReadSection(section, names);
    for (const QString &name : names) {
        const QStringList values = ini.ReadString(section, name, QString()).split(QLatin1Char('|'));
        if (values.size() != 9)
            fail(QStringLiteral("database.ini: Händler %1 braucht neun Werte").arg(name));
        TDealer *dealer = data.Dealers().AddNamed(name);
        dealer->SetStreet(values.at(0));
        dealer->SetHouseNumber(values.at(1));
        dealer->SetPostcode(values.at(2));
        dealer->SetCity(values.at(3));
        dealer->SetPhoneNumber(values.at(4));
        dealer->SetEMail(values.at(5));
        dealer->SetURL(values.at(6));
        dealer->SetOpeningHours(values.at(7));
        if (!values.at(8).isEmpty())
            dealer->SetLogo(dealerLogo(QColor(values.at(8))));
    }
}

// The first line must match the food table's own header with ";" as separator. Each further line
// then gives the name in column 0 and, in column c + 1, the field named by CsvFieldCodes()[c].
// Empty cells are skipped, so the food keeps its default value for that field.
void readFoods(TData &data, const QString &folder)
{
    QFile file(folder + QStringLiteral("/foods.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("foods.csv kann nicht gelesen werden"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first().trimmed() != TFoodList::HeaderText(QLatin1Char(';')))
        fail(QStringLiteral("foods.csv hat nicht die Kopfzeile der Lebensmitteltabelle"));
    const std::vector<int> &codes = TFood::CsvFieldCodes();
    std::map<QString, TFoodGroup *> groups;
    // Lines after the header are not checked for their number of fields; missing trailing fields
    // simply read as empty.
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QStringList values = fields(lines.at(l));
        TFood *food = data.Foods().Add();
        food->SetName(values.value(0));
        for (std::size_t c = 0; c < codes.size(); ++c) {
            const QString text = values.value(qsizetype(c) + 1);
            if (text.isEmpty())
                continue;
            switch (codes[c]) {
            case FieldCode::CaloricValue: food->SetCaloricValue(GermanFormat::toDouble(text)); break;
            case FieldCode::Group: {
                // The map's operator[] adds a null slot for an unseen group text. Through the
                // reference, the group created next is stored in that slot for later lines. Two
                // foods in "Obst" thus share one group, while "obst" would make a second one.
                TFoodGroup *&group = groups[text];
                if (!group) {
                    group = data.FoodGroups().Add();
                    group->SetName(text);
                }
                food->SetGroup(group);
                break;
            }
            default: food->SetFieldText(codes[c], text); break;
            }
        }
    }
}

// An origin already added under the same name is reused. A new origin takes the flag at the index
// its name has among the default names, which relies on the two default lists being in the same
// order. An unknown name gets no flag.
TOrigin *originNamed(TData &data, const QString &name)
{
    if (TOrigin *origin = data.Origins().FindByName(name))
        return origin;
    TOrigin *origin = data.Origins().Add();
    origin->SetName(name);
    const qsizetype known = DefaultOriginNames().indexOf(name);
    if (known >= 0)
        origin->SetFlag(DefaultOriginFlags().at(known));
    return origin;
}

// "Hauptspeise, Vorspeise": the dish types by their German names.
TRecipeTypes typesNamed(const QString &section, const QString &text)
{
    // Each comma-separated name is trimmed and compared with the names of all recipe types in
    // turn. "Hauptspeise, Vorspeise" thus gives two types. An unknown name ends the build, while
    // empty pieces from doubled commas are skipped.
    TRecipeTypes types;
    for (const QString &name : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int type = 0;
        while (type < RecipeTypeCount && RecipeTypeName(TRecipeType(type)) != name.trimmed())
            ++type;
        if (type == RecipeTypeCount)
            fail(QStringLiteral("%1: unbekannter Typ %2").arg(section, name));
        types.include(TRecipeType(type));
    }
    return types;
}

// Each section of recipes.ini becomes one recipe, in the order of the sections. Group, food and
// origin lookups depend on readGroupsAndPersons and readFoods having run first. The computed
// values are filled in afterwards by computeValues.
void readRecipes(TData &data, const QString &folder)
{
    const TIniList ini = loadIni(folder + QStringLiteral("/recipes.ini"));
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &section : sections) {
        TRecipe *recipe = data.Recipes().Add();
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString &key : keys) {
            const QString value = ini.ReadString(section, key, QString());
            // Only some keys are read through parts. A step keeps its whole value, so a "|" in a
            // step's text stays in the text.
            const QStringList parts = value.split(QLatin1Char('|'));
            // Keys are matched by prefix, so "Group1", "Group2" and so on each add one group. A
            // group value is "name|kind", and the kind is optional.
            if (key.startsWith(QLatin1String("Group"))) {
                const TRecipeGroup *group = data.RecipeGroups().FindByName(parts.value(0));
                if (!group)
                    fail(QStringLiteral("unbekannte Gruppe %1").arg(parts.value(0)));
                recipe->AddGroup(group);
                if (!parts.value(1).isEmpty())
                    recipe->AddGroupKind(group->Name(), parts.value(1));
            } else if (key.startsWith(QLatin1String("Ingredient"))) {
                // An ingredient value is "amount|unit|name", with the amount in German number
                // format. Food() is read after the name is set, and an ingredient left without a
                // food ends the build.
                TIngredient *item = recipe->AddIngredient();
                item->SetAmount(GermanFormat::toDouble(parts.value(0)));
                item->SetUnit(parts.value(1));
                item->SetName(parts.value(2));
                if (!item->Food())
                    fail(QStringLiteral("%1: kein Lebensmittel %2").arg(section, parts.value(2)));
            } else if (key.startsWith(QLatin1String("Step"))) {
                recipe->AddOperation()->SetText(value);
            } else if (key == QLatin1String("Origin")) {
                recipe->SetOrigin(originNamed(data, value));
            } else if (key == QLatin1String("AdditionTime")) {
                // The sources write day.month.year; an open date text would read month first.
                recipe->SetAdditionTime(dayOf(value));
            } else if (key == QLatin1String("Types")) {
                recipe->SetTypes(typesNamed(section, value));
            } else {
                // Any other key is compared with the key of every field code up to Timestamp. The
                // loop does not stop at a match, and a key that matches no code is ignored without
                // a message.
                for (int code = 0; code <= FieldCode::Timestamp; ++code)
                    if (FieldCodeKey(code) == key)
                        recipe->SetFieldText(code, value);
            }
        }
    }
}

// A computation over a food the recipe no longer finds is a fault of the
// sources. A value left unclear by an ingredient without weight or a food
// without price is kept, as the editor keeps it when the user agrees.
void checkComputed(const TRecipe &recipe, TComputeResult result)
{
    if (result == TComputeResult::LinkMissing)
        fail(QStringLiteral("%1: eine Zutat findet ihr Lebensmittel nicht").arg(recipe.Name()));
}

// The values the recipe editor would compute from the ingredients.
void computeValues(TRecipe &recipe)
{
    // Each compute writes its result into value, which is reset to 0 before every call so that a
    // compute which leaves it untouched does not carry over the previous figure.
    double value = 0;
    checkComputed(recipe, recipe.ComputeCaloricValue(value, true));
    recipe.SetCaloricValue(value);
    value = 0;
    checkComputed(recipe, recipe.ComputeCost(value, true));
    // The cost is rounded to whole cents. For example, 2.345 becomes round(234.5) / 100 = 2.35.
    recipe.SetCostPerPortion(std::round(value * 100) / 100);
    value = 0;
    checkComputed(recipe, recipe.ComputeAlcoholContent(value));
    recipe.SetAlcoholContent(value);
    TFoodValues values;
    checkComputed(recipe, recipe.ComputeAllFoodValues(values, true));
    recipe.Values().AssignFrom(values);
    double grams = 0;
    checkComputed(recipe, recipe.TotalWeight(grams, true));
    // Clamped to the range of the 16-bit field: 70000 g is stored as 65535, and a negative weight
    // as 0.
    recipe.SetWeightPerPortion(std::uint16_t(std::clamp(grams, 0.0, 65535.0)));
    // Only the result of the allergen and flag computations is checked here; this function stores
    // nothing from them.
    checkComputed(recipe, recipe.ComputeAllergens({}));
    checkComputed(recipe, recipe.ComputeFlags({}));
}

TRecipe *recipeNamed(TData &data, const QString &name)
{
    TRecipe *recipe = data.Recipes().FindByName(name);
    if (!recipe)
        fail(QStringLiteral("unbekanntes Rezept %1").arg(name));
    return recipe;
}

// The columns are date, meal, course and recipe name. Meals and courses are given by their German
// names, and a name outside the two tables ends the build with the whole line. The recipe must
// already exist, so this runs after readRecipes.
void readMealPlan(TData &data, const QString &folder)
{
    const std::map<QString, TMeal> meals{
        {QStringLiteral("Frühstück"), TMeal::Breakfast}, {QStringLiteral("Brunch"), TMeal::Brunch},
        {QStringLiteral("Mittagessen"), TMeal::Lunch},   {QStringLiteral("Abendessen"), TMeal::Supper},
        {QStringLiteral("Nachtmahl"), TMeal::LateSupper}};
    const std::map<QString, TRecipeType> courses{
        {QStringLiteral("Hauptgericht"), TRecipeType::rtMainCourse},
        {QStringLiteral("Nachspeise"), TRecipeType::rtDessert},
        {QStringLiteral("Vorspeise"), TRecipeType::rtStarter},
        {QStringLiteral("Beilage"), TRecipeType::rtSupplement}};
    for (const QString &line : csvLines(folder + QStringLiteral("/mealplan.csv"))) {
        const QStringList values = fields(line);
        if (!meals.contains(values.value(1)) || !courses.contains(values.value(2)))
            fail(QStringLiteral("mealplan.csv: %1").arg(line));
        TRecipe *recipe = recipeNamed(data, values.value(3));
        // The meal-plan generator draws a course only from recipes of that type.
        if (!recipe->Types().contains(courses.at(values.value(2))))
            fail(QStringLiteral("mealplan.csv: %1 ist nicht vom Typ %2").arg(recipe->Name(), values.value(2)));
        data.MenuList().Add(recipe, dayOf(values.value(0)), meals.at(values.value(1)), courses.at(values.value(2)));
    }
}

// The recipe log: the days on which recipes of the sample were cooked.
QStringList recipeLogLines(TData &data, const QString &folder)
{
    QStringList lines;
    for (const QString &line : csvLines(folder + QStringLiteral("/recipelog.csv"))) {
        const QStringList values = fields(line);
        // The columns are date and recipe name. AddLogEntry appends each entry's text to lines,
        // which main saves as the .log file.
        data.AddLogEntry(*recipeNamed(data, values.value(1)), lines, dayOf(values.value(0)));
    }
    return lines;
}

// The food ingredients of the week's plan, as the program merges them into a
// shopping list, each filed under its food's group and dealer.
void makeShoppingList(TData &data)
{
    // Walks every ingredient of every recipe in the plan. A plan entry without a recipe stops the
    // inner loop at once through its condition.
    for (int i = 0; i < data.MenuList().Count(); ++i) {
        const TRecipe *recipe = data.MenuList().Items(i)->Recipe();
        for (int k = 0; recipe && k < recipe->Ingredients().Count(); ++k) {
            const TIngredient &ingredient = *recipe->Ingredients().Items(k);
            const TFood *food = ingredient.Food();
            if (!food)
                continue;
            // Group and dealer are set on the merged item each time, so a food met again sets them
            // once more from the same food.
            TIngredient *item = data.ShoppingList().AddMergedItem(ingredient);
            item->SetGroup(food->GroupName());
            item->SetDealer(food->DealerName());
        }
    }
}

// The columns are date, person, kind, description, amount and energy. Person names are not checked
// against the person list. The description is stored for every entry, and a recipe entry also uses
// it as the recipe's name.
void readDietCalendar(TData &data, const QString &folder)
{
    for (const QString &line : csvLines(folder + QStringLiteral("/diet.csv"))) {
        const QStringList values = fields(line);
        TDietEntry *entry = data.DietList().Add();
        entry->SetDate(dayOf(values.value(0)));
        entry->SetPersonName(values.value(1));
        entry->SetDescription(values.value(3));
        entry->SetAmount(values.value(4).toInt());
        // For a recipe, the energy is the recipe's caloric value times the amount, rounded. For
        // example, 450.4 × 2 = 900.8 is stored as 901. This needs computeValues to have run, as
        // main ensures. Any kind other than "Rezept" becomes an activity whose energy is read from
        // column 5.
        if (values.value(2) == QLatin1String("Rezept")) {
            const TRecipe *recipe = recipeNamed(data, values.value(3));
            entry->SetKind(TDietEntryKind::Recipe);
            entry->SetLinkID(recipe->ID());
            entry->SetEnergy(std::int32_t(std::lround(recipe->CaloricValue() * values.value(4).toInt())));
        } else {
            entry->SetKind(TDietEntryKind::Activity);
            entry->SetEnergy(values.value(5).toInt());
        }
    }
}

// The columns are preset, activity, duration and energy. Presets are looked up by name across the
// whole list, so the lines of one preset need not be next to each other. A preset is created when
// its name is first seen, and each line adds one activity to it.
void readPresets(TPresetList &presets, const QString &folder)
{
    for (const QString &line : csvLines(folder + QStringLiteral("/presets.csv"))) {
        const QStringList values = fields(line);
        TConsumptionPreset *preset = nullptr;
        for (int i = 0; i < presets.Count() && !preset; ++i) {
            if (presets.Items(i)->Name() == values.value(0))
                preset = presets.Items(i);
        }
        if (!preset) {
            preset = presets.Add();
            preset->SetName(values.value(0));
        }
        TActivity *activity = preset->ActivityList().Add();
        activity->SetName(values.value(1));
        activity->SetDuration(std::uint16_t(values.value(2).toInt()));
        activity->SetEnergy(GermanFormat::toDouble(values.value(3)));
    }
}

// The tips in the order of their sections, each body a few lines of text.
TFileResult saveTips(const QString &folder, const QString &fileName)
{
    // The tips are written in the order of tips.ini's sections. A tip's name defaults to its
    // section name.
    const TIniList ini = loadIni(folder + QStringLiteral("/tips.ini"));
    QStringList sections;
    ini.ReadSections(sections);
    std::vector<TTipRecord> tips;
    TTipsTextBlock text;
    // Written on 02.03.2026 a minute apart, so every tip has its own identifier.
    const double written = dayOf(QStringLiteral("02.03.2026")) + 0.5;
    for (const QString &section : sections) {
        TTipRecord tip;
        tip.Group = ini.ReadString(section, QStringLiteral("Group"), QString());
        tip.Name = ini.ReadString(section, QStringLiteral("Name"), section);
        tip.ID = written + double(tips.size()) / (24 * 60);
        tip.Date = tip.ID;
        QStringList lines;
        // Body lines are read as Line1, Line2 and so on, up to the first one that is missing or
        // empty. A gap in the numbering, or an empty line, therefore ends the body early.
        for (int n = 1;; ++n) {
            const QString line = ini.ReadString(section, QStringLiteral("Line%1").arg(n), QString());
            if (line.isEmpty())
                break;
            lines << line;
        }
        QTextDocument body;
        body.setPlainText(lines.join(QLatin1Char('\n')));
        // Each body is stored under the same ID as its record, which is what ties the RTF text to
        // the tip. The RTF collected from all bodies is saved with the records at the end.
        text.StoreBody(tip.ID, body);
        tips.push_back(tip);
    }
    return SaveTipsFile(fileName, tips, text.Rtf());
}

void check(bool ok, const QString &fileName)
{
    if (!ok)
        fail(QStringLiteral("%1 kann nicht geschrieben werden").arg(fileName));
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before QGuiApplication is made, so the tool runs without a
    // display and can still paint the dealer logos and build text documents.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3)
        fail(QStringLiteral("Aufruf: kulinaro-make-sample <Quellordner> <Zielordner>"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QDir target(QString::fromLocal8Bit(argv[2]));
    // The result of mkpath is not checked. A target that cannot be made shows up as the first save
    // failing.
    QDir().mkpath(target.path());

    TData data;
    // Registers this data module as the current one while the sources are read and saved. It is
    // unregistered again after the last save.
    SetData(&data);
    ScaleUnitsLoaded = data.LoadScaleUnits();
    if (!ScaleUnitsLoaded)
        fail(QStringLiteral("die Maßeinheiten fehlen"));
    UnitsLoaded = true;
    // The order matters. Recipes need groups and foods, the meal plan and diet calendar need
    // recipes, and the diet energies need the computed caloric values.
    readGroupsAndPersons(data, source);
    readDealers(data, source);
    readFoods(data, source);
    readRecipes(data, source);
    for (int i = 0; i < data.Recipes().Count(); ++i)
        computeValues(*data.Recipes().Items(i));
    readMealPlan(data, source);
    makeShoppingList(data);
    readDietCalendar(data, source);

    // Every output file is "Beispiel" with the given extension, in the target folder.
    const auto file = [&target](const char *extension) {
        return target.filePath(QStringLiteral("Beispiel") + QString::fromLatin1(extension));
    };

    check(data.SaveDatabase(file(".rez"), data.Recipes(), false, false, false) == TFileResult::Success, file(".rez"));
    check(data.SaveFoodTable(file(".leb"), data.Foods(), false, false) == TFileResult::Success, file(".leb"));
    check(data.MenuList().SaveToFile(file(".men")) == TFileResult::Success, file(".men"));
    check(data.ShoppingList().SaveToFile(file(".shp")) == TFileResult::Success, file(".shp"));
    // Beside the database; a copy named after the database's path in the per-user
    // folder is the log of that database.
    check(SaveListWithHeader(file(".log"), file(".rez"), recipeLogLines(data, source)), file(".log"));
    TPresetList presets;
    readPresets(presets, source);
    check(data.SaveDietFile(file(".dlf"), data.DietList(), presets) == TFileResult::Success, file(".dlf"));
    check(saveTips(source, file(".tip")) == TFileResult::Success, file(".tip"));
    SetData(nullptr);
    // The counts are read directly from data after unregistering, as a summary on standard output.
    std::printf("%d Rezepte, %d Lebensmittel\n", data.Recipes().Count(), data.Foods().Count());
    return 0;
}
