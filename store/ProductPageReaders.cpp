// The web import's frame: lines of a page, the reader of each kind, and the
// readers of the food-nutrient database and the price-comparison site.
#include "store/ProductPageReaders.h"

#include "model/FieldCodes.h"
#include "model/Food.h"
#include "store/ProductPageFields.h"
#include "store/ProductPageText.h"
#include "util/JsonText.h"
#include "util/NutrientTextParser.h"
#include "util/TextRoutines.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>

#include <span>

namespace {

// Takes over what a reader found on its scratch copy, through the setters.
void applyReadFields(const TFood &read, TFood &food)
{
    // The text fields are set unconditionally, but the nutrient table is copied as a whole, and
    // only when at least one nutrient code differs.
    food.SetName(read.Name());
    food.SetComment(read.Comment());
    food.SetFlags(read.Flags());
    food.SetCaloricValue(read.CaloricValue());
    food.SetCostPerUnit(read.CostPerUnit());
    food.SetWeightPerUnit(read.WeightPerUnit());
    food.SetTrademark(read.Trademark());
    food.SetManufacturer(read.Manufacturer());
    food.SetEAN(read.EAN());
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        if (read.FoodValues().GetValue(code) != food.FoodValues().GetValue(code)) {
            food.FoodValues().AssignFrom(read.FoodValues());
            break;
        }
    }
    // The picture is only replaced when the page gave one that differs, so a page without a
    // picture keeps the food's picture.
    if (read.HasPicture() && (!food.HasPicture() || read.Picture() != food.Picture()))
        food.SetPicture(read.Picture());
}

// Nutrient-database pages

// A nutrient row: its label cell, and the food value its cell sets.
struct NutrientCell
{
    // The label includes the ">" and "<" around the cell text, so "fett" does not match inside
    // "fettsäuren".
    const char16_t *label;
    TNutrientField field;
};

// The order matters: each search starts just past the previous label that was found, so a label
// standing earlier in the line than the one before it is missed.
constexpr NutrientCell mainCells[] = {
    {u">protein<", ProteinField},
    {u">kohlenhydrate<", CarbohydrateField},
    {u">davon zucker<", SugarField},
    {u">fett<", FatField},
    {u">ballaststoffe<", RoughageField},
};

constexpr NutrientCell vitaminCells[] = {
    {u">vitamin c<", {&TFoodValues::VitaminC, &TFoodValues::SetVitaminC}},
    {u">vitamin a<", {&TFoodValues::VitaminA, &TFoodValues::SetVitaminA}},
    {u">vitamin d<", {&TFoodValues::VitaminD3, &TFoodValues::SetVitaminD3}},
    {u">vitamin e<", {&TFoodValues::VitaminE, &TFoodValues::SetVitaminE}},
    {u">vitamin b1<", {&TFoodValues::VitaminB1, &TFoodValues::SetVitaminB1}},
    {u">vitamin b2<", {&TFoodValues::VitaminB2, &TFoodValues::SetVitaminB2}},
    {u">vitamin b6<", {&TFoodValues::VitaminB6, &TFoodValues::SetVitaminB6}},
    {u">vitamin b12<", {&TFoodValues::VitaminB12, &TFoodValues::SetVitaminB12}},
};

// The salt row uses SaltField, so the page's salt value is stored as sodium.
constexpr NutrientCell mineralCells[] = {
    {u">salz<", SaltField},
    {u">eisen<", {&TFoodValues::Iron, &TFoodValues::SetIron}},
    {u">zink<", {&TFoodValues::Zinc, &TFoodValues::SetZinc}},
    {u">magnesium<", {&TFoodValues::Magnesium, &TFoodValues::SetMagnesium}},
    {u">chlor<", {&TFoodValues::Chloride, &TFoodValues::SetChloride}},
    {u">mangan<", {&TFoodValues::Mangan, &TFoodValues::SetMangan}},
    {u">schwefel<", {&TFoodValues::Sulphur, &TFoodValues::SetSulphur}},
    {u">kalium<", {&TFoodValues::Potassium, &TFoodValues::SetPotassium}},
    {u">kalzium<", {&TFoodValues::Calcium, &TFoodValues::SetCalcium}},
    {u">phosphor<", {&TFoodValues::Phosphorus, &TFoodValues::SetPhosphorus}},
    {u">kupfer<", {&TFoodValues::Copper, &TFoodValues::SetCopper}},
    {u">fluor<", {&TFoodValues::Fluoride, &TFoodValues::SetFluoride}},
};

// Milligrams per unit of the value cell's number.
double cellUnitFactor(const QString &cell)
{
    // "mg<" and "&mu;g<" are tested before "g<" because both also end in "g<". For example, "12
    // mg<" gives 1, "3 &mu;g<" gives 0.001 and "2 g<" gives 1000. A cell without a known unit
    // counts as milligrams.
    if (cell.contains(u"mg<"))
        return 1.0;
    if (cell.contains(u"&mu;g<"))
        return 0.001;
    if (cell.contains(u"g<"))
        return 1000.0;
    return 1.0;
}

// Looks for each label from position on, in order; a found label moves the
// position just past its start. Its value is in the next "<div>" cell.
void readNutrientCells(const QString &line, qsizetype position, std::span<const NutrientCell> cells, TFood &food)
{
    for (const NutrientCell &cell : cells) {
        const qsizetype label = line.indexOf(QStringView(cell.label), position);
        if (label < 0)
            continue;
        position = label + 1;
        // The value cell is the first "<div>" after the label, searched from the label itself.
        const qsizetype open = line.indexOf(u"<div>", label);
        if (open < 0)
            continue;
        // 5 is the length of "<div>".
        const qsizetype from = open + 5;
        const qsizetype close = line.indexOf(u"</div>", from);
        // The cell keeps the "<" after its text, where the unit marks end.
        const QString text = close < 0 ? line.mid(from) : line.mid(from, close - from + 1);
        // A cell "<div>2 g</div>" yields the text "2 g<" and 2000 mg. A result of zero or less is
        // skipped, so the food keeps its own value.
        const double value = TextToFloat(text, 3) * cellUnitFactor(text);
        if (value > 0)
            SetFoodNutrient(food, cell.field, value);
    }
}

void readNutritionTable(const QString &line, TFood &food)
{
    // Only the "nährwerte" table reads energy and the main nutrients. The vitamin and mineral
    // tables are each searched from the start of the line.
    if (line.contains(u"n\u00E4hrwerte")) {
        qsizetype position = 0;
        const qsizetype energy = line.indexOf(u">brennwert<");
        if (energy >= 0) {
            // Moving past the energy label makes the main nutrient search begin after it.
            position = energy + 1;
            const qsizetype kilojoules = line.indexOf(u"kj<", position);
            if (kilojoules >= 0) {
                // The number stands in the few characters before the unit.
                const qsizetype from = std::max<qsizetype>(0, kilojoules - 9);
                const double value = TextToFloat(line.mid(from, kilojoules + 1 - from), 0);
                if (value > 0 && value != food.CaloricValue())
                    food.SetCaloricValue(value);
            }
        }
        readNutrientCells(line, position, mainCells, food);
    }
    if (line.contains(u"vitamine"))
        readNutrientCells(line, 0, vitaminCells, food);
    if (line.contains(u"mineralstoffe"))
        readNutrientCells(line, 0, mineralCells, food);
}

// The weight of one portion from a portion link; "100 g (100 g)" names none.
void readPortion(const QString &line, TFood &food)
{
    const qsizetype linkEnd = line.indexOf(u"</a>");
    QString text = linkEnd < 0 ? line : line.left(linkEnd);
    // The link text is what follows the last ">" before the closing "</a>".
    text = text.mid(text.lastIndexOf(u'>') + 1).trimmed();
    if (text != u"100 g (100 g)" && text.contains(u" g)"))
        food.SetWeightPerUnit(TextToFloat(text.mid(text.indexOf(u'(') + 1), 0));
}

// Price-comparison pages

enum class PriceState { None, Price, Trademark, Manufacturer, Unit, Gtin };

struct PriceMarker
{
    // A marker switches the reader into its state, and the value is then looked for on that or
    // later lines.
    QByteArrayView marker;
    PriceState state;
};

constexpr PriceMarker priceMarkers[] = {
    {"<span itemprop=\"price\">", PriceState::Price},
    {"<b>handelsmarke:</b>", PriceState::Trademark},
    {"<b>hersteller:</b>", PriceState::Manufacturer},
    {"<b>einheit:</b>", PriceState::Unit},
    {"<b>ean:</b>", PriceState::Gtin},
};

struct PriceBase
{
    QByteArrayView text;
    double factor; // to the price of the food's unit
};

// The first base found in the line is used. For example, "(1,99 € / 100 gramm)" gives 1.99 × 10 =
// 19.9, while a pack or one litre is taken as it stands.
constexpr PriceBase priceBases[] = {
    {"/ 100 gramm", 10}, {"/ 100 ml", 10}, {"packung", 1}, {"/ 1 liter", 1},
};

// The price "(1,99 € / 100 gramm)" of a key line; false when the line has none yet.
bool readPrice(const QByteArray &line, TFood &food)
{
    for (const PriceBase &base : priceBases) {
        const qsizetype at = line.indexOf(base.text);
        if (at < 0)
            continue;
        const QByteArray before = line.left(at);
        const qsizetype open = before.indexOf('(');
        // Without a "(" before the base, the state stays on Price, and the next line is tried.
        if (open < 0)
            return false;
        food.SetCostPerUnit(PageNumber(QByteArrayView(before).sliced(open + 1), 2) * base.factor);
        return true;
    }
    return false;
}

}

QList<QByteArray> SplitPageLines(const QByteArray &page)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    // CR LF counts as one break, while a lone CR or LF each ends a line, so empty lines are kept.
    // For example, "a\r\nb\n\nc" gives "a", "b", "" and "c".
    while (i < page.size()) {
        const char character = page[i];
        if (character != '\r' && character != '\n') {
            ++i;
            continue;
        }
        lines.append(page.sliced(start, i - start));
        i += character == '\r' && i + 1 < page.size() && page[i + 1] == '\n' ? 2 : 1;
        start = i;
    }
    // A final line without a break is kept, and a trailing break adds no empty line.
    if (start < page.size())
        lines.append(page.sliced(start));
    return lines;
}

bool ReadProductPage(const QByteArray &page, TProductPageKind kind, TFood &food, const TPictureLoader &loadPicture,
                     const std::function<bool()> &stopped)
{
    if (page.isEmpty())
        return false;
    // A page that turns out to be none of the reader's must not leave half its fields behind.
    TFood read;
    // Because the scratch copy starts as the food, the readers' "no name yet" checks see the
    // food's own name.
    read.AssignFrom(food);
    bool recognised = false;
    switch (kind) {
    case TProductPageKind::NutritionSite:
        recognised = ParseNutritionSitePage(SplitPageLines(page), read, loadPicture);
        break;
    case TProductPageKind::PriceSite:
        recognised = ParsePriceSitePage(SplitPageLines(page), read, loadPicture);
        break;
    case TProductPageKind::ShopJSON:
        // The shop JSON reader takes the whole page, while the other readers take its split lines.
        recognised = ParseShopJSONPage(page, read, loadPicture);
        break;
    case TProductPageKind::ShopMarkup:
        recognised = ParseShopMarkupPage(SplitPageLines(page), read, loadPicture);
        break;
    }
    // stopped is only asked once the reader has returned, so a stop while a picture was loading
    // drops everything read.
    if (!recognised || (stopped && stopped()))
        return false;
    applyReadFields(read, food);
    return true;
}

bool ParseNutritionSitePage(const QList<QByteArray> &lines, TFood &food, const TPictureLoader &loadPicture)
{
    // Before lasts until a left or right block starts. Inside reads the fields. Done ends the loop
    // at the lower banner or after the portion link.
    enum class Mode { Before, Inside, Done };
    Mode mode = Mode::Before;
    bool recognised = false;
    bool pictureTaken = false;
    bool flagsTaken = false;
    for (const QByteArray &raw : lines) {
        if (mode == Mode::Done)
            break;
        const QString line = PageKeyLineUtf8(raw);
        // The headline is taken wherever it stands, even before the blocks, and only while the
        // food has no name.
        if (food.Name().isEmpty() && line.contains(u"fddb-headline1"))
            food.SetName(PageTagText(raw, TPageValueCoding::Entities));
        if (line == u"<div class=\"leftblock\">") {
            mode = Mode::Inside;
            // Only the left block makes the page recognised. The right block just resumes reading.
            recognised = true;
        } else if (line == u"<div class=\"rightblock\">") {
            mode = Mode::Inside;
        } else if (line.startsWith(u"<div class=\"lowerbanner\">")) {
            mode = Mode::Done;
        }
        if (mode != Mode::Inside)
            continue;

        // Only the first picture that loads is taken, and a failed load lets a later ".jpg" line
        // try again.
        if (!pictureTaken && line.contains(u".jpg"))
            pictureTaken = TakePicture(food, loadPicture,
                                       PageQuotedValue(raw, "src", '\'', TPageValueCoding::Entities),
                                       TPictureFormat::Jpeg);
        if (line.contains(u"lidesc2012")) {
            const QString comment = PageTagText(raw, TPageValueCoding::Entities);
            // The site's placeholder sentence is skipped, so the food keeps its comment.
            if (comment != u"Noch keine Beschreibung f\u00FCr dieses Produkt.")
                food.SetComment(comment);
        }
        if (!flagsTaken && line.startsWith(u"<table")) {
            flagsTaken = true;
            TFoodFlags flags = food.Flags();
            // Flags are only added, from the first table line inside a block, and never removed.
            if (line.contains(u"vegetarisch"))
                flags.include(TFoodFlag::ffVegetarian);
            if (line.contains(u"vegan"))
                flags.include(TFoodFlag::ffVegan);
            food.SetFlags(flags);
        }
        if (line.contains(u"itemsec2012"))
            readNutritionTable(line, food);
        if (line.startsWith(u"<p><a title=")) {
            // The portion link is the last field read, and the page is done after it.
            readPortion(line, food);
            mode = Mode::Done;
        }
    }
    return recognised;
}

bool ParsePriceSitePage(const QList<QByteArray> &lines, TFood &food, const TPictureLoader &loadPicture)
{
    // The state carries across lines until its value is read or another marker replaces it.
    PriceState state = PriceState::None;
    bool recognised = false;
    bool pictureTaken = false;
    for (const QByteArray &raw : lines) {
        QByteArray line = PageKeyLine(raw);
        if (food.Name().isEmpty() && line.contains("<title>"))
            food.SetName(PageTagText(raw, TPageValueCoding::Entities));
        if (!pictureTaken && line.contains("rel=\"image_src\"")) {
            const QString address = QString::fromUtf8(ExtractHRef(raw));
            // The format follows the extension named in the line. Any other extension takes
            // nothing and leaves later lines free to try.
            if (line.contains(".jpg"))
                pictureTaken = TakePicture(food, loadPicture, address, TPictureFormat::Jpeg);
            else if (line.contains(".png"))
                pictureTaken = TakePicture(food, loadPicture, address, TPictureFormat::Png);
        }
        for (const PriceMarker &marker : priceMarkers) {
            if (line.contains(marker.marker)) {
                state = marker.state;
                // Only the price marker makes the page recognised, and it stays recognised once
                // seen.
                recognised = recognised || state == PriceState::Price;
                // The marker line is emptied, so its own text is never read as the value.
                line.clear();
                break;
            }
        }

        switch (state) {
        case PriceState::Price:
            if (readPrice(line, food))
                state = PriceState::None;
            break;
        case PriceState::Trademark:
        case PriceState::Manufacturer:
            if (line.contains("itemprop=\"name\"")) {
                const QString name = PageTagText(raw, TPageValueCoding::Utf8);
                if (state == PriceState::Trademark)
                    food.SetTrademark(name);
                else
                    food.SetManufacturer(name);
                state = PriceState::None;
            }
            break;
        case PriceState::Unit:
            // The unit cell yields no value. Its lines are passed over up to "</td>".
            if (line == "</td>")
                state = PriceState::None;
            break;
        case PriceState::Gtin:
            // The EAN is read from the key line, starting at the gtin13 attribute, whereas the
            // names above use the raw line.
            if (const qsizetype at = line.indexOf("itemprop=\"gtin13\""); at >= 0) {
                food.SetEAN(PageTagText(QByteArrayView(line).sliced(at), TPageValueCoding::Utf8));
                state = PriceState::None;
            }
            break;
        case PriceState::None:
            break;
        }
    }
    return recognised;
}

namespace {

// Why a product look-up answer is no whole JSON text in UTF-8 (cut short,
// garbled, invalid bytes); empty for a sound one.
QString brokenAnswerReason(const QByteArray &answer)
{
    // An answer of only blanks counts as empty.
    if (answer.trimmed().isEmpty())
        return QStringLiteral("Der Server hat eine leere Antwort gesendet.");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(answer);
    if (utf8.hasError())
        return QStringLiteral("Die Antwort des Servers ist kein gültiger UTF-8-Text.");
    QJsonParseError error;
    (void)QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("Die Antwort des Servers ist unvollständig oder kein gültiger JSON-Text.");
    return {};
}

} // namespace

bool ReadProductNameAnswer(const QByteArray &answer, TItem &item, QString *brokenReason)
{
    // The item is emptied first, so a broken or nameless answer leaves it empty.
    ClearItem(item);
    // A truncated or garbled answer names nothing, whatever its lines look like.
    if (const QString reason = brokenAnswerReason(answer); !reason.isEmpty()) {
        if (brokenReason)
            *brokenReason = reason;
        return false;
    }
    constexpr QByteArrayView nameKey("\"name\":");
    bool taken = false;
    for (const QByteArray &line : SplitPageLines(answer)) {
        const qsizetype key = line.indexOf(nameKey);
        // The key must be followed by a string value, so "name": null or a number is passed over.
        if (key < 0 || !QByteArrayView(line).sliced(key + nameKey.size()).trimmed().startsWith('"'))
            continue;
        QString name = TBasicJSON::CleanValue(QByteArrayView(line).sliced(key));
        // An escaped control character must not reach a name field.
        for (QChar &c : name)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        // Each matching line overwrites the name, so the last one wins, with its runs of blanks
        // collapsed.
        item.Name = name.simplified();
        taken = true;
    }
    return taken;
}
