/*
 * Checks every seed input of every fuzz target against a check that mirrors the start of that
 * target's harness. The test lists the fuzz_*.cpp sources, looks up each target's check by its
 * file name without the extension, and runs it on each file of the target's seed folder and of any
 * fixture folders seedFolders adds. A target missing from the map fails the test, as does a seed
 * that is empty or fails its check, and a target with no seed file at all. Many checks read with
 * the current program version and demand at least one item read.
 */
#include "app/UpdateInfo.h"
#include "controls/calendar/AppointmentTypes.h"
#include "foods/FoodListFile.h"
#include "foods/FoodValuesText.h"
#include "model/Activity.h"
#include "model/ConsumptionPreset.h"
#include "model/Dealer.h"
#include "model/DietList.h"
#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/Identifier.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BoundedPicture.h"
#include "platform/Cp1252.h"
#include "plans/FavoritesFile.h"
#include "plans/TextImportRules.h"
#include "platform/RtfReader.h"
#include "platform/net/FtpListing.h"
#include "store/CookML.h"
#include "store/Data.h"
#include "store/DietCalendarFile.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/MealMaster.h"
#include "store/ProductPageReaders.h"
#include "store/RezKonv.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"
#include "store/ZipArchive.h"
#include "util/Base64.h"
#include "util/IniList.h"
#include "util/JsonText.h"
#include "util/NutrientTextParser.h"
#include "util/PictureText.h"
#include "util/RecipeLogEntry.h"
#include "util/TextRoutines.h"

#include "TestEnvironment.h"
#include "tests/fuzz/IgnoredNutrientValues.h"

#include <algorithm>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

// Every seed of a fuzz target must get its reader past the file header (or
// the first record), or the fuzzer starts where an empty corpus would.
// The first byte of some inputs picks the layout the harness reads with; the
// seeds pick the current one.
namespace {

// Root of the source tree, from which both the seed folders and the fuzz sources are found.
const QString SourceDir = QDir::cleanPath(TestEnvironment::sourceFile(QString()));

// The seed as a file of that name for the readers that take a file; empty when it cannot be written.
QString seedFile(const QByteArray &bytes, const QString &name)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("seed")) + QLatin1Char('/') + name;
    QFile file(path);
    // Only a fully written file yields its path; the QFile closes as it leaves scope, before the
    // caller opens the path.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// Reads from the given offset on; an offset past the end gives an empty reader.
BinaryReader readerOf(const QByteArray &bytes, qsizetype from = 0)
{
    return BinaryReader(bytes.mid(from));
}

// Passes when the header is of the given kind and the list, read with the version that header
// names, holds at least one item.
template<typename List>
bool readsBinaryFile(const QByteArray &bytes, QLatin1StringView kind)
{
    BinaryReader reader = readerOf(bytes);
    QString version;
    List list;
    return ReadFileHeader(reader, kind, version) == TFileResult::Success && list.LoadFromStream(reader, version)
           && list.Count() > 0;
}

// Seed text is decoded as Windows-1252 and split at line feeds before the section names are
// collected.
QStringList iniSections(const QByteArray &bytes)
{
    TIniList ini;
    ini.SetStrings(Cp1252::decode(bytes).split(QLatin1Char('\n')));
    QStringList sections;
    ini.ReadSections(sections);
    return sections;
}

using SeedCheck = std::function<bool(const QByteArray &)>;

// Built once on the first call; each key is a fuzz source file name without .cpp, which the test
// looks up.
const std::map<std::string, SeedCheck> &seedChecks()
{
    static const std::map<std::string, SeedCheck> checks = {
        {"fuzz_appointment_types", [](const QByteArray &bytes) {
             // The appointment type is read from the second byte on, and the first byte must be
             // zero.
             BinaryReader reader = readerOf(bytes, 1);
             TAppointmentType type;
             return bytes.at(0) == 0 && type.LoadFromStream(reader, QLatin1String(TAppointmentType::StreamVersion));
         }},
        {"fuzz_binary_reader", [](const QByteArray &bytes) {
             // The first byte, taken unsigned, must be smaller than the count of bytes after it: a
             // 10-byte seed passes with a first byte of 5, since 5 < 9.
             return std::uint8_t(bytes.at(0)) < bytes.size() - 1;
         }},
        {"fuzz_calendar_files", [](const QByteArray &bytes) { return !iniSections(bytes.mid(2)).isEmpty(); }},
        {"fuzz_cookml", [](const QByteArray &bytes) {
             TRecipeList recipes;
             TExchangeImport import(recipes, QString(), QString(), TImportOptions(), nullptr, bytes.size());
             // A document the reader refuses outright reaches its refusal.
             const QString refusal = ReadCookMLFile(bytes, import);
             return recipes.Count() > 0 || !refusal.isEmpty();
         }},
        {"fuzz_diet_file", [](const QByteArray &bytes) {
             TDietList entries;
             TPresetList presets;
             return ReadDietCalendar(bytes, entries, &presets) == TFileResult::Success && entries.Count() > 0;
         }},
        {"fuzz_exchange_file", [](const QByteArray &bytes) {
             const QString path = seedFile(bytes, QStringLiteral("e.ref"));
             TData data;
             // Recipe groups, foods and food groups are imported; the first three members stay
             // default.
             const TExchangeFileImport import{
                 {}, {}, {}, TImportOption::RecipeGroups | TImportOption::Foods | TImportOption::FoodGroups};
             QString name;
             // A seed that could not be written leaves the path empty, which fails the check
             // before LoadExchangeFile runs.
             return !path.isEmpty() && data.LoadExchangeFile(path, import, name) == TFileResult::Success
                    && !name.isEmpty();
         }},
        {"fuzz_food_list_file", [](const QByteArray &bytes) {
             TFoodListContent content;
             return ReadFoodList(bytes, content) == TFileResult::Success && !content.Rows.empty();
         }},
        {"fuzz_food_table", [](const QByteArray &bytes) {
             const QString path = seedFile(bytes, QStringLiteral("f.leb"));
             TFoodGroupList groups;
             TDealerList dealers;
             TFoodList foods;
             foods.SetGroups(&groups);
             foods.SetDealers(&dealers);
             return !path.isEmpty() && foods.LoadFromFile(path) == TFileResult::Success && foods.Count() > 0;
         }},
        {"fuzz_food_values_text", [](const QByteArray &bytes) {
             TFoodValues values;
             return FoodValuesFromText(QString::fromUtf8(bytes), values) && values.HasAnyValue();
         }},
        {"fuzz_recipe_database", [](const QByteArray &bytes) {
             const QString path = seedFile(bytes, QStringLiteral("d.rez"));
             TData data;
             // Pictures are read here whatever the seed's size; the harness reads them only for
             // odd-sized inputs and always adds the ScaleUnits flag, so even-sized seeds run there
             // without pictures.
             return !path.isEmpty()
                    && data.LoadRecipeFile(path, data.Recipes(), &data.PersonList(), QString(), QString(),
                                        TImportOption::RecipeGroups, TDatabaseRead::Pictures)
                        == TFileResult::Success
                    && data.Recipes().Count() > 0;
         }},
        {"fuzz_ftp_listing", [](const QByteArray &bytes) {
             // Either listing form counts: the machine listing, or the Unix listing read against a
             // fixed date and time.
             return !Net::parseMachineListing(bytes).isEmpty()
                    || !Net::parseUnixListing(bytes, QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)).isEmpty();
         }},
        {"fuzz_ini_list", [](const QByteArray &bytes) { return !iniSections(bytes).isEmpty(); }},
        {"fuzz_json_text", [](const QByteArray &bytes) {
             // The first line is a path into the JSON on the following lines; with no line feed,
             // lineEnd is -1, the JSON is the whole seed and the check fails.
             const qsizetype lineEnd = bytes.indexOf('\n');
             TBasicJSON json;
             json.SetText(bytes.mid(lineEnd + 1).trimmed());
             // std::max keeps the length given to first() at zero rather than -1 when no line feed
             // exists.
             const QString path = QString::fromUtf8(bytes.first(std::max<qsizetype>(lineEnd, 0)));
             // The path must name either a string value or, split into parent path and last part,
             // an array element text; either being non-empty passes.
             return lineEnd > 0 && json.IsValid()
                    && !(json.ReadString(path, QString())
                         + json.ReadArrayString(TBasicJSON::ParentPath(path), TBasicJSON::LastPathPart(path), QString()))
                            .isEmpty();
         }},
        {"fuzz_mealmaster", [](const QByteArray &bytes) {
             TRecipeGroupList groups;
             TRecipeList recipes;
             recipes.SetGroups(&groups);
             TExchangeImport import(recipes, QString(), QString(), TImportOption::Sections, nullptr, bytes.size());
             ReadMealMasterText(ExchangeBytesToLines(bytes), import);
             // The first recipe must hold at least one ingredient, taken before the list is
             // cleared.
             const bool read = recipes.Count() > 0 && recipes.Items(0)->IngredientCount() > 0;
             recipes.Clear();
             return read;
         }},
        // The first byte picks the pieces the file is read in.
        {"fuzz_mealmaster_file", [](const QByteArray &bytes) { return seedChecks().at("fuzz_mealmaster")(bytes.mid(1)); }},
        {"fuzz_menu_list", [](const QByteArray &bytes) { return readsBinaryFile<TMenuList>(bytes, FileKind::MealPlan); }},
        {"fuzz_model_blocks", [](const QByteArray &bytes) {
             BinaryReader reader = readerOf(bytes, 1);
             TFoodValues values;
             TIDList ids;
             // The first byte must be 5; food values, then an ID list with at least one ID, follow
             // from the second byte.
             return bytes.at(0) == 5 && values.ReadFromStream(reader, ProgramFileVersion())
                    && ids.LoadFromStream(reader) && ids.Count() > 0;
         }},
        {"fuzz_nutrient_text", [](const QByteArray &bytes) {
             IgnoredNutrientValues values;
             double energy = 0;
             QString name;
             double portionWeight = 0;
             std::uint8_t flags = 0;
             // Only the parse result and a positive energy decide the check.
             return ParseNutrientText(QString::fromUtf8(bytes).split(u'\n'), values, energy, name, portionWeight, flags)
                    && energy > 0;
         }},
        {"fuzz_persons", [](const QByteArray &bytes) {
             BinaryReader reader = readerOf(bytes);
             TPersonList persons;
             // Persons are read without a file header.
             return persons.LoadFromStream(reader, ProgramFileVersion()) && persons.Count() > 0;
         }},
        {"fuzz_picture_block", [](const QByteArray &bytes) {
             BinaryReader reader = readerOf(bytes);
             TRecipeImageList pictures;
             // The first picture must decode to a non-null image.
             return pictures.LoadFromStream(reader, ProgramFileVersion()) && pictures.Count() > 0
                    && !pictures.Items(0)->Picture().isNull();
         }},
        {"fuzz_picture_text", [](const QByteArray &bytes) {
             // Mirrors fuzz_picture_text: a first byte of 0xC2 (194) gives 194 % 6 = 2 as the
             // kind, its 0x80 bit Base64-encodes the rest and its 0x40 bit fits the picture into
             // TRecipe::PictureBox.
             const auto kind = GraphicKind(std::uint8_t(bytes.at(0)) % 6);
             QByteArray rest = bytes.mid(1);
             // A remainder of 5 sends the rest to ReadBoundedPicture as raw picture file bytes
             // instead.
             if (std::uint8_t(bytes.at(0)) % 6 == 5) {
                 QBuffer buffer(&rest);
                 buffer.open(QIODevice::ReadOnly);
                 QImageReader reader(&buffer);
                 return !ReadBoundedPicture(reader, bytes.at(0) & 0x40 ? TRecipe::PictureBox : QSize()).isNull();
             }
             const QString text = bytes.at(0) & 0x80 ? Base64EncodeText(rest) : QString::fromLatin1(rest);
             const QSize box = bytes.at(0) & 0x40 ? TRecipe::PictureBox : QSize();
             return !Base64ToGraphic(text, kind, box).isNull();
         }},
        {"fuzz_product_pages", [](const QByteArray &bytes) {
             const QByteArray page = bytes.mid(1);
             const int reader = std::uint8_t(bytes.at(0)) % 5;
             TItem item;
             TFood food;
             // Kind 4 reads a product look-up answer; kinds 0 to 3 read a product page, here with
             // an empty picture loader.
             return reader == 4 ? ReadProductNameAnswer(page, item)
                                : ReadProductPage(page, TProductPageKind(reader), food, {});
         }},
        {"fuzz_recipe_log_line", [](const QByteArray &bytes) {
             // Empty lines are skipped, and every remaining line must give a non-zero ID and a
             // name in the current layout; a seed with only empty lines fails.
             const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
             return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString &line) {
                 TLogEntry entry;
                 StrToLogEntry(line, CurrentLogLayout, entry);
                 return entry.ID != 0 && !entry.Name.isEmpty();
             });
         }},
        {"fuzz_recipe_record", [](const QByteArray &bytes) {
             BinaryReader reader = readerOf(bytes, 1);
             TRecipe recipe;
             // The low four bits pick the harness's version table entry, and 13 is "4.9.1"; the
             // high bits, which pick read flags there, are not tested, and reading here uses all
             // flags.
             return (bytes.at(0) & 0x0F) == 13 && recipe.ReadFromStream(reader, ProgramFileVersion(), TRecipe::ReadAll)
                    && !recipe.Name().isEmpty();
         }},
        {"fuzz_recipe_section", [](const QByteArray &bytes) {
             BinaryReader reader = readerOf(bytes, 1);
             TRecipeGroupList groups;
             TOriginList origins;
             TRecipeList recipes;
             recipes.SetGroups(&groups);
             recipes.SetOrigins(&origins);
             // 8 % 9 = 8 picks the harness's last version, "4.9.1"; the seed must hold exactly the
             // three sections, as reader.atEnd() demands after the origins.
             return bytes.at(0) == 8 && recipes.LoadFromStream(reader, TRecipe::ReadAll, ProgramFileVersion())
                    && recipes.Count() > 0 && groups.LoadFromStream(reader, ProgramFileVersion())
                    && origins.LoadFromStream(reader, ProgramFileVersion()) && reader.atEnd();
         }},
        {"fuzz_rezkonv", [](const QByteArray &bytes) {
             TRecipeList recipes;
             TExchangeImport import(recipes, QString(), QString(), TImportOptions(), nullptr, bytes.size());
             // Only the first of the harness's two RezKonv passes, the one with false, is checked.
             ReadRezKonvText(ExchangeBytesToLines(bytes), false, import);
             return recipes.Count() > 0 && recipes.Items(0)->IngredientCount() > 0;
         }},
        {"fuzz_rtf", [](const QByteArray &bytes) {
             QTextDocument document;
             // Prefixed with the same RTF opening that fuzz_rtf adds, so a seed holds only what
             // follows it.
             return RtfReader::load(document, QByteArray("{\\rtf1 ") + bytes) && !document.isEmpty();
         }},
        {"fuzz_scale_units", [](const QByteArray &bytes) {
             return readsBinaryFile<TScaleUnitList>(bytes, FileKind::ScaleUnits);
         }},
        {"fuzz_shopping_list", [](const QByteArray &bytes) {
             return readsBinaryFile<TIngredientList>(bytes, FileKind::ShoppingList);
         }},
        {"fuzz_tips_file", [](const QByteArray &bytes) {
             TTipsFileContent content;
             TTipsTextBlock block;
             // Beyond reading tips, the text block must load and hold a body for the first tip's
             // ID.
             return ReadTipsFile(bytes, content) == TFileResult::Success && !content.Tips.empty()
                    && block.LoadRtf(content.Text) && block.HasBody(content.Tips.front().ID);
         }},
        {"fuzz_zip_archive", [](const QByteArray &bytes) {
             const QString path = seedFile(bytes, QStringLiteral("seed.zip"));
             TZipArchive zip;
             zip.SetArchiveName(path);
             // An empty path from seedFile is set as the archive name but then fails the check.
             return !path.isEmpty() && !zip.Entries().isEmpty();
         }},
        {"fuzz_text_template", [](const QByteArray &bytes) {
             TIniList ini;
             ini.SetStrings(Cp1252::decode(bytes).split(QLatin1Char('\n')));
             std::array<TTextField, TextFieldCount> fields;
             ReadTextTemplate(ini, int(bytes.size()), fields);
             // At least one field must mark a passage of positive length.
             return std::any_of(fields.begin(), fields.end(), [](const TTextField &field) { return field.Length > 0; });
         }},
        {"fuzz_favorites", [](const QByteArray &bytes) {
             TIniList ini;
             ini.SetStrings(Cp1252::decode(bytes).split(QLatin1Char('\n')));
             return !ReadFavorites(ini).empty();
         }},
        {"fuzz_text_readers", [](const QByteArray &bytes) {
             // The first byte modulo 8 is the decimal count passed to TextToFloat; any non-zero
             // number passes.
             return TextToFloat(Cp1252::decode(bytes.mid(1)), std::uint8_t(bytes.at(0)) % 8) != 0;
         }},
        {"fuzz_unit_table", [](const QByteArray &bytes) {
             TScaleUnitList units;
             // Two heading lines precede the units, as the harness reads them.
             return units.ImportFromCSV(seedFile(bytes, QStringLiteral("units.csv")), 2) == TFileResult::Success
                    && units.Count() > 0;
         }},
        {"fuzz_activity_table", [](const QByteArray &bytes) {
             TActivityList activities;
             return activities.ImportCSV(seedFile(bytes, QStringLiteral("activities.cvf"))) == TFileResult::Success
                    && activities.Count() > 0;
         }},
        {"fuzz_update_info", [](const QByteArray &bytes) {
             return UpdateIsNewer(QStringLiteral("4.9.1.1"), ParseUpdateInfo(QString::fromUtf8(bytes)).Version);
         }},
    };
    return checks;
}

// The seed folder of a target and the fixture folders its test run adds.
QStringList seedFolders(const QString &target)
{
    // Each target's own seeds live under tests/fuzz/seeds/<target>; five targets also run the test
    // fixtures of their format.
    QStringList folders{SourceDir + QStringLiteral("/tests/fuzz/seeds/") + target};
    if (target == QLatin1String("fuzz_rtf"))
        folders << TestEnvironment::dataFile(QStringLiteral("rtf"));
    if (target == QLatin1String("fuzz_ini_list"))
        folders << TestEnvironment::dataFile(QStringLiteral("calendar"));
    if (target == QLatin1String("fuzz_cookml"))
        folders << TestEnvironment::dataFile(QStringLiteral("cookml"));
    // RezKonv draws on the corpus folder rather than the data folder.
    if (target == QLatin1String("fuzz_rezkonv"))
        folders << TestEnvironment::corpusFile(QStringLiteral("rezkonv"));
    if (target == QLatin1String("fuzz_zip_archive"))
        folders << TestEnvironment::dataFile(QStringLiteral("zip"));
    return folders;
}

}

TEST(SeedCorpus, EverySeedGetsItsReaderPastTheHeader)
{
    // Targets come from the fuzz_*.cpp sources, not a list kept here, so a new harness fails until
    // it gets an entry in seedChecks().
    const QStringList targets = QDir(SourceDir + QStringLiteral("/tests/fuzz"))
                                    .entryList({QStringLiteral("fuzz_*.cpp")}, QDir::Files);
    ASSERT_FALSE(targets.isEmpty());
    for (const QString &source : targets) {
        // chopped(4) drops ".cpp": fuzz_rtf.cpp becomes fuzz_rtf, the map key.
        const QString target = source.chopped(4);
        SCOPED_TRACE(target.toStdString());
        const auto check = seedChecks().find(target.toStdString());
        ASSERT_NE(check, seedChecks().end()) << "a new fuzz target needs seeds and a check here";
        int seeds = 0;
        for (const QString &folder : seedFolders(target)) {
            // Only plain files count; subfolders of a seed folder are not read.
            for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
                QFile seed(file.filePath());
                ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
                const QByteArray bytes = seed.readAll();
                // EXPECT rather than ASSERT, so every failing seed is named, not just the first.
                EXPECT_TRUE(!bytes.isEmpty() && check->second(bytes)) << file.fileName().toStdString();
                ++seeds;
            }
        }
        // Fails for a target whose folders hold no seed file, even when its check exists.
        EXPECT_GT(seeds, 0);
    }
}
