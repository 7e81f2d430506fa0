// The readers of the two supermarket shops: one embeds the product as JSON,
// the other marks its fields with markup properties.
#include "store/ProductPageReaders.h"

#include "model/Food.h"
#include "model/PersonEnergy.h"
#include "store/ProductPageFields.h"
#include "store/ProductPageText.h"
#include "util/JsonText.h"
#include "util/TextRoutines.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

using namespace Qt::Literals::StringLiterals;

// Shop JSON pages

// The elements of an array's text, each "{...}" whole: brackets and commas
// inside an element or a string do not end it.
QList<QByteArray> arrayElements(QByteArrayView array)
{
    // Splits only at top-level commas. depth counts open braces and brackets, and inString hides
    // them and commas inside quotes, so '{"a":[1,2]},{"b":"x,y"}' gives two elements. The loop
    // runs one past the end to flush the last element, and empty pieces are dropped.
    QList<QByteArray> elements;
    int depth = 0;
    bool inString = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= array.size(); ++i) {
        if (i == array.size() || (!inString && depth == 0 && array[i] == ',')) {
            const QByteArrayView element = array.sliced(start, i - start).trimmed();
            if (!element.isEmpty())
                elements.append(element.toByteArray());
            start = i + 1;
            continue;
        }
        const char character = array[i];
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (character == '\\')
                ++i;
            else if (character == '"')
                inString = false;
        } else if (character == '"') {
            inString = true;
        } else if (character == '{' || character == '[') {
            ++depth;
        } else if ((character == '}' || character == ']') && depth > 0) {
            --depth;
        }
    }
    return elements;
}

struct NutrientElement
{
    QLatin1StringView code;
    TNutrientField field;
    // Elements to the next expected one.
    int advance;
};

// The shop lists the nutrients in a fixed order after the two energy elements,
// saturated fat after fat; an element out of its place is not used.
const NutrientElement nutrientElements[] = {
    {"FAT"_L1, FatField, 2},         {"CHOAVL"_L1, CarbohydrateField, 1}, {"SUGAR-"_L1, SugarField, 1},
    {"PRO-"_L1, ProteinField, 1},    {"SALTEQ"_L1, SaltField, 0},
};

// Walks the NutrientInformation array by position. Elements 0 and 1 are the energy entries, and
// only one in kJ is used. Fat is at 2, and its advance of 2 skips element 3; carbohydrate is at 4,
// sugar at 5, protein at 6 and salt at 7. An element whose code differs from the expected one is
// skipped without shifting the rest. The walk stops at the first missing or invalid element.
void readNutrientElements(const TBasicJSON &product, TFood &food)
{
    const QByteArray nutrients = product.GetArrayText(product.GetObjectText(u"ProductInformation"_s), u"Nutrients"_s);
    const QList<QByteArray> elements = arrayElements(product.GetArrayText(nutrients, u"NutrientInformation"_s));
    qsizetype at = 0;
    TBasicJSON element;
    const auto nextValid = [&] {
        if (at >= elements.size())
            return false;
        element.SetText(elements[at]);
        return element.IsValid();
    };
    for (int energy = 0; energy < 2; ++energy, ++at) {
        if (!nextValid())
            return;
        if (element.ReadString(u"NutrientType/Code"_s, {}) == "ENER-"_L1
            && element.ReadString(u"QuantityContained/UOM"_s, {}) == "KJO"_L1) {
            const double value = element.ReadFloat(u"QuantityContained/Value"_s, -1);
            // A missing value reads as -1 and is ignored; zero is kept.
            if (value >= 0)
                food.SetCaloricValue(value);
        }
    }
    for (const NutrientElement &expected : nutrientElements) {
        if (!nextValid())
            return;
        if (element.ReadString(u"NutrientType/Code"_s, {}) == expected.code) {
            const double grams = element.ReadFloat(u"QuantityContained/Value"_s, -1);
            // Grams are passed times 1000, so 3.5 gives 3500.
            if (grams >= 0)
                SetFoodNutrient(food, expected.field, grams * 1000);
        }
        at += expected.advance;
    }
}

// Shop markup pages

// A product name such as "Vollmilch 3,5 % 1 ltr" names the package's weight.
void readProductName(const QString &content, TFood &food)
{
    // The last word is the unit and the word before it the amount. 'Vollmilch 3,5 % 1 ltr' gives
    // unit 'ltr', amount 1, name 'Vollmilch 3,5 %' and weight 1000. Without a blank, unitBlank is
    // -1, so the unit is the whole text and rest is empty.
    const qsizetype unitBlank = content.lastIndexOf(u' ');
    const QString unit = content.mid(unitBlank + 1).toLower();
    const QString rest = content.left(std::max<qsizetype>(unitBlank, 0));
    const qsizetype amountBlank = rest.lastIndexOf(u' ');
    const double amount = TextToFloatDef(rest.mid(amountBlank + 1), 0);
    const bool inKilo = unit == u"kg" || unit == u"ltr";
    const bool inGrams = unit == u"g" || unit == u"ml";
    // Only a real amount and unit are cut off; any other last word belongs to the name.
    if (unitBlank < 0 || amountBlank < 0 || amount <= 0 || !(inKilo || inGrams)) {
        if (food.Name().isEmpty())
            food.SetName(content);
        return;
    }
    // Name and weight are set independently: an existing name stays, but the weight is still taken
    // from this text.
    if (food.Name().isEmpty())
        food.SetName(rest.left(amountBlank).trimmed());
    food.SetWeightPerUnit(inKilo ? amount * 1000 : amount);
}

// False when the line is no row label of the value table.
bool readTableRow(QByteArrayView label, QByteArrayView valueLine, TFood &food)
{
    // label is the key line, trimmed and lower-cased; valueLine is the raw next line. True tells
    // the caller to skip that value line.
    static const struct
    {
        QByteArrayView label;
        TNutrientField field;
    } rows[] = {
        {"<th>fett in g</th>", FatField},
        {"<th>kohlenhydrate in g</th>", CarbohydrateField},
        {"<th>davon zucker in g</th>", SugarField},
        // "Eiweiß" in UTF-8, lower-cased byte by byte as the Western code page.
        {"<th>eiwei\xE3\xFF in g</th>", ProteinField},
        {"<th>salz in g</th>", SaltField},
    };
    // Kilojoules are read with no decimals, so '1.653' gives 1653. They replace any earlier value,
    // including one from the kilocalorie row.
    if (label == "<th>brennwert in kj</th>") {
        const double kilojoules = PageNumber(valueLine, 0);
        if (kilojoules > 0 && kilojoules != food.CaloricValue())
            food.SetCaloricValue(kilojoules);
        return true;
    }
    if (label == "<th>brennwert in kcal</th>") {
        // Only a page without the kilojoule row gives its energy in kilocalories.
        if (food.CaloricValue() != 0)
            return true;
        // Taken only while no energy is set. A kilojoule row later on the page still replaces it,
        // so kilojoules win whichever row comes first.
        const double kilojoules = KCalToKJ(PageNumber(valueLine, 0));
        if (kilojoules > 0)
            food.SetCaloricValue(kilojoules);
        return true;
    }
    for (const auto &row : rows) {
        if (label != row.label)
            continue;
        // Nutrient rows keep two decimals; a zero or unreadable value leaves the field as it is.
        const double grams = PageNumber(valueLine, 2);
        if (grams > 0)
            SetFoodNutrient(food, row.field, grams * 1000);
        return true;
    }
    return false;
}

// The product's own fields; JSON that holds none of them (a banner's settings,
// a list of offers) describes no product.
bool describesProduct(const TBasicJSON &json)
{
    static const QString fields[] = {u"ProductInformation"_s, u"PriceInformation"_s, u"PackagingInformation"_s,
                                     u"ManufacturerInformation"_s, u"AdditionalAttributes"_s, u"gtin"_s};
    // A single field with a non-empty raw value is enough.
    return std::any_of(std::begin(fields), std::end(fields),
                       [&json](const QString &field) { return !json.GetRawValue(field).isEmpty(); });
}

bool isJpegAddress(const QString &address)
{
    // Only the path's suffix counts, so a query string after '.jpg' does not hide it, and 'JPG'
    // matches too.
    return QFileInfo(QUrl(address).path()).suffix().compare(u"jpg"_s, Qt::CaseInsensitive) == 0;
}

}

bool ParseShopJSONPage(const QByteArray &text, TFood &food, const TPictureLoader &loadPicture)
{
    // The product JSON runs from the first brace after the store marker up to the next closing
    // script tag. If any of the three is not found, the page is not taken as this shop's.
    const qsizetype marker = text.indexOf("id=\"pdr-product-propstor");
    const qsizetype brace = marker < 0 ? -1 : text.indexOf('{', marker);
    const qsizetype end = brace < 0 ? -1 : text.indexOf("</script>", brace);
    if (end < 0)
        return false;
    TBasicJSON product;
    product.SetText(text.sliced(brace, end - brace).trimmed());
    if (!product.IsValid() || !describesProduct(product))
        return false;

    if (food.Name().isEmpty())
        food.SetName(product.ReadString(u"ProductInformation/DescriptionInformation/ProductName"_s,
                                        u"Unbekanntes Lebensmittel"_s));
    // Cents per kilogram of a base amount given in grams or millilitres.
    const std::int64_t pricePerKilo = product.ReadInteger(u"PriceInformation/PricePerKilo"_s, 0);
    if (pricePerKilo > 0) {
        const QString unit = product.ReadString(u"PriceInformation/BaseAmount/UOM"_s, {}).toUpper();
        // Example: 199 cents per kilo with a base amount of 100 G gives factor 1000/100 = 10, so
        // the cost is 199 * 10 / 100 = 19.9. Any other unit keeps factor 1, and a base of 0 leaves
        // the factor undivided.
        double factor = unit == u"G" || unit == u"ML" ? 1000 : 1;
        const std::int64_t base = product.ReadInteger(u"PriceInformation/BaseAmount/Value"_s, 1);
        if (base != 0)
            factor /= double(base);
        food.SetCostPerUnit(double(pricePerKilo) * factor / 100);
    }
    const double weight = product.ReadFloat(u"PackagingInformation/NetContent/Value"_s, 0);
    if (weight > 0)
        food.SetWeightPerUnit(weight);
    food.SetManufacturer(product.ReadString(u"ManufacturerInformation/Manufacturer/Name"_s, {}));
    food.SetTrademark(product.ReadString(u"AdditionalAttributes/BrandName"_s, {}));
    food.SetEAN(product.ReadString(u"gtin"_s, {}));

    const QString media = product.ReadArrayString(u"_Embedded/Product/MediaInformation"_s, u"MediaUrl"_s, {});
    // The address is checked by substring, so each extension found leads to its own TakePicture
    // call.
    if (media.contains(u".jpg"))
        TakePicture(food, loadPicture, media, TPictureFormat::Jpeg);
    if (media.contains(u".png"))
        TakePicture(food, loadPicture, media, TPictureFormat::Png);

    // Nutrients are read last and may be missing; the page still counts as read once the product
    // JSON is recognised.
    readNutrientElements(product, food);
    return true;
}

bool ParseShopMarkupPage(const QList<QByteArray> &lines, TFood &food, const TPictureLoader &loadPicture)
{
    bool recognised = false;
    bool nameTaken = false;
    bool pictureTaken = false;
    bool inValueTable = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines[i];
        // line is for matching markers and property names in lower case. Values are cut from raw,
        // so their case and UTF-8 text stay intact.
        const QByteArray line = PageKeyLine(raw);
        const bool hasNext = i + 1 < lines.size();
        if (inValueTable) {
            if (line.contains("</table>"))
                break;
            // Inside the value table, each label line is read with the line after it as its value,
            // and a recognised label consumes both lines. The table ends at the first line
            // containing its closing tag.
            if (hasNext && readTableRow(line, lines[i + 1], food))
                ++i;
            continue;
        }

        const QString property = PageQuotedValue(line, "property", '"', TPageValueCoding::Entities);
        // Only the first name counts, and it alone marks the page as recognised.
        if (property == u"gr:name" && !nameTaken) {
            nameTaken = true;
            recognised = true;
            readProductName(PageQuotedValue(raw, "content", '"', TPageValueCoding::Utf8), food);
        } else if (property == u"gr:description" && food.Comment().isEmpty()) {
            food.SetComment(PageQuotedValue(raw, "content", '"', TPageValueCoding::Utf8));
        } else if (property == u"hasean_ucc-13") {
            food.SetEAN(PageQuotedValue(raw, "content", '"', TPageValueCoding::Utf8));
        }
        // pictureTaken comes from TakePicture's result, so after a failed load a later depiction
        // line is still tried.
        if (!pictureTaken && line.contains("rel=\"foaf:depiction v:image\"")) {
            const QString address = PageQuotedValue(raw, "resource", '"', TPageValueCoding::Entities);
            if (isJpegAddress(address))
                pictureTaken = TakePicture(food, loadPicture, address, TPictureFormat::Jpeg);
        }
        // The price-note line must match whole. The price is the next raw line, read with two
        // decimals and consumed here.
        if (line == "<p class=\"price-note\">" && hasNext) {
            food.SetCostPerUnit(PageNumber(lines[++i], 2));
        } else if (line.contains("wertinformationen:")) {
            inValueTable = true;
            ++i; // the table's head line
        }
    }
    return recognised;
}
