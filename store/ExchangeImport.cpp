/*
 * Turns recipe texts from exchange files into recipes in a target list. Free helpers read amounts,
 * split an ingredient into name and form, and clean texts. TExchangeImport adds recipes,
 * ingredients and steps while enforcing limits. Every failed limit check calls Stop, which keeps
 * only the first reason, and returns false so the calling reader can end the import. Ingredients
 * and steps draw on one item budget derived from the text size, and all parts added to the most
 * recently created recipe carry the time taken when NewRecipe made it.
 */
#include "ExchangeImport.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/SharedText.h"
#include "platform/Clock.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/NumberBounds.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool isDigits(QStringView text)
{
    // An empty run is not digits, so "/2" and "1/" fail as fractions.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

double fractionCharValue(QChar c)
{
    // Three single-character fractions map to their values; -1 tells readNumberForm that the last
    // character is none of them.
    switch (c.unicode()) {
    case 0xBD:
        return 0.5;
    case 0xBC:
        return 0.25;
    case 0xBE:
        return 0.75;
    default:
        return -1;
    }
}

// Up to this many digits a whole number converts exactly.
constexpr qsizetype ExactDigits = 15;

// Digits read as a whole number; long runs as the number conversion reads them.
double digitsValue(QStringView digits)
{
    if (digits.size() > ExactDigits)
        return digits.toDouble();
    std::int64_t value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return double(value);
}

bool readFraction(QStringView text, double &value)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    const QStringView numerator = text.left(slash);
    const QStringView denominator = text.mid(slash + 1);
    if (!isDigits(numerator) || !isDigits(denominator))
        return false;
    const double below = digitsValue(denominator);
    // A zero denominator is no fraction, so "1/0" is rejected here instead of becoming infinite.
    if (below == 0)
        return false;
    // "3/4" gives 0.75.
    value = digitsValue(numerator) / below;
    return true;
}

bool readDecimal(QStringView text, double &value)
{
    QString plain = text.toString();
    // Comma and point both work as the decimal mark: "1,5" and "1.5" both read as 1.5.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    // At most one mark and only digits otherwise, so "1.2.3", "-1" and "1e3" fail.
    if (plain.count(QLatin1Char('.')) > 1 || !isDigits(QString(plain).remove(QLatin1Char('.'))))
        return false;
    bool ok = false;
    // The C locale always uses the point, whatever the user's locale is.
    value = QLocale::c().toDouble(plain, &ok);
    // Digits beyond what a number holds are still an amount, one no ingredient holds.
    return ok || std::isinf(value);
}

// "2", "1,5", "1/2", "1 1/2", "1½", "½".
bool readNumberForm(QStringView text, double &value)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    // A trailing fraction character either stands alone or adds its value to the whole number
    // before it.
    if (const double part = fractionCharValue(text.back()); part >= 0) {
        const QStringView whole = text.chopped(1).trimmed();
        if (whole.isEmpty()) {
            value = part;
            return true;
        }
        if (!isDigits(whole))
            return false;
        value = digitsValue(whole) + part;
        return true;
    }
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // "1 1/2": a whole number, a blank and a fraction, giving 1.5. Anything else after the blank
    // fails rather than falling through to the other forms.
    if (blank >= 0) {
        const QStringView whole = text.left(blank);
        double part = 0;
        if (!isDigits(whole) || !readFraction(text.mid(blank + 1).trimmed(), part))
            return false;
        value = digitsValue(whole) + part;
        return true;
    }
    // Short plain digit runs are read exactly, without the locale conversion.
    if (text.size() <= ExactDigits && isDigits(text)) {
        value = digitsValue(text);
        return true;
    }
    // The fraction is tried first, so "1/2" never reaches readDecimal.
    return readFraction(text, value) || readDecimal(text, value);
}

// "1e308", "2,5E-3": a form no amount is read in, kept as written.
bool isExponentNumber(QStringView text)
{
    qsizetype at = 0;
    const auto digits = [&text, &at] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at > from;
    };
    if (!digits())
        return false;
    if (at < text.size() && (text[at] == u',' || text[at] == u'.')) {
        ++at;
        (void)digits();
    }
    // "2,5E-3": digits, an optional mark with digits, then e or E, an optional sign and at least
    // one digit up to the end. "1e" and "1e3x" are not this form.
    if (at == text.size() || (text[at] != u'e' && text[at] != u'E'))
        return false;
    ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    return digits() && at == text.size();
}

// A number too large to hold, or a quotient of two, is no number.
bool readNumber(QStringView text, double &value)
{
    double read = 0;
    // Refuses the infinite values that readDecimal lets through for very long digit runs.
    if (!readNumberForm(text, read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

// A part of an ingredient's form without the blanks and separators around it.
QStringView formPart(QStringView text)
{
    // ", gehackt; " gives "gehackt".
    const auto isEdge = [](QChar c) { return c.isSpace() || c == u',' || c == u';'; };
    while (!text.isEmpty() && isEdge(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isEdge(text.back()))
        text.chop(1);
    return text;
}

// Without a branch, so that a text is tested many characters at a time.
bool isDroppedControl(QChar c)
{
    const char16_t u = c.unicode();
    // Code units below 0x20 other than tab, line feed and carriage return, plus those from 0x7F to
    // 0x9F. The unsigned subtraction wraps values below 0x7F to large numbers, so one compare
    // covers the upper range, and & and | evaluate both sides.
    return ((u < 0x20) & (u != u'\t') & (u != u'\n') & (u != u'\r')) | (char16_t(u - 0x7F) <= 0x9F - 0x7F);
}

// The first ".", "!" or "?" from from on, else the end of the text: only there
// can a sentence end. Whole blocks without one are passed without a branch per
// character (vector compares).
qsizetype nextSentenceMark(QStringView text, qsizetype from)
{
    constexpr qsizetype Block = 16;
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();
    // Whole blocks of 16 are scanned with no early exit; a block holding a mark is scanned again
    // character by character below to find its exact position.
    while (size - from >= Block) {
        bool found = false;
        for (qsizetype i = from; i < from + Block; ++i)
            found |= (chars[i] == u'.') | (chars[i] == u'!') | (chars[i] == u'?');
        if (found)
            break;
        from += Block;
    }
    // Returns size when no mark follows.
    while (from < size && chars[from] != u'.' && chars[from] != u'!' && chars[from] != u'?')
        ++from;
    return from;
}

// The text without blanks at its ends, held anew only when it has some.
TSharedText trimmedShared(const TSharedText &text)
{
    const QStringView view = text;
    const QStringView trimmed = TrimmedExchangeText(view);
    // Returns the same shared text when nothing was trimmed, so repeated texts keep sharing one
    // copy.
    return trimmed.size() == view.size() ? text : TSharedText(trimmed);
}

// A step holds a limited text; a longer sentence goes on in the next step.
void collectSentenceSteps(std::vector<QStringView> &steps, QStringView sentence)
{
    while (sentence.size() > TOperation::TextWidth) {
        // Cut at the last blank at or before TextWidth. With no usable blank (none at all, or only
        // at position 0) the cut falls hard at TextWidth.
        qsizetype cut = sentence.lastIndexOf(QLatin1Char(' '), TOperation::TextWidth);
        if (cut <= 0)
            cut = TOperation::TextWidth;
        // Both pieces are trimmed, so the blank at the cut is dropped.
        steps.push_back(sentence.left(cut).trimmed());
        sentence = sentence.mid(cut).trimmed();
    }
    if (!sentence.isEmpty())
        steps.push_back(sentence);
}

// The item of that name, added when absent; none for an empty name or a full list.
template<typename List>
auto findOrAddNamed(List *list, const QString &name) -> decltype(list->Add())
{
    if (!list || name.isEmpty())
        return nullptr;
    // An existing item of that name is reused, so a name repeated in the file does not add further
    // items.
    auto *item = list->FindByName(name);
    if (!item) {
        item = list->Add();
        if (item)
            item->SetName(name);
    }
    return item;
}

}

TExchangeAmount ReadExchangeAmount(QStringView text)
{
    TExchangeAmount amount;
    text = text.trimmed();
    // Checked first, because readNumberForm fails on the e and the amount would otherwise be lost.
    if (isExponentNumber(text)) {
        amount.Unheld = text.toString();
        return amount;
    }
    // A dash at position 0 is no range, so "-2" is read whole and fails; in "2-3" only "2" is read
    // as the amount.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    double first = 0;
    // readNumberForm rather than readNumber, so an infinite value from an overlong digit run still
    // reaches the IsHeldAmount test below instead of being refused here.
    if (!readNumberForm(dash > 0 ? text.left(dash) : text, first))
        return amount;
    if (!IsHeldAmount(first)) {
        amount.Unheld = text.toString();
        return amount;
    }
    amount.Value = first;
    if (dash > 0) {
        const QStringView end = text.mid(dash + 1).trimmed();
        // An unreadable end leaves RangeEndText empty and the amount a single value. "2-3" gives
        // Value 2, RangeEnd 3 and RangeEndText "3".
        if (readNumber(end, amount.RangeEnd))
            amount.RangeEndText = end.toString();
    }
    return amount;
}

void TakeBracketedRangeEnd(TExchangeAmount &amount, QStringView &item)
{
    // Only a positive amount with no range yet, and an item starting with "(", can take a range
    // end from brackets.
    if (amount.Value <= 0 || !amount.RangeEndText.isEmpty() || !item.startsWith(QLatin1Char('(')))
        return;
    const qsizetype close = item.indexOf(QLatin1Char(')'));
    if (close < 0)
        return;
    const QStringView inside = item.mid(1, close - 1).trimmed();
    if (!inside.startsWith(QLatin1Char('-')))
        return;
    const QStringView endText = inside.mid(1).trimmed();
    double end = 0;
    // The end must exceed the start, so "2 (-1)" is left as it is.
    if (!readNumber(endText, end) || end <= amount.Value)
        return;
    amount.RangeEnd = end;
    amount.RangeEndText = endText.toString();
    // Value 2 with "(-3) Eier" gives RangeEnd 3 and leaves the item "Eier".
    item = item.mid(close + 1).trimmed();
}

void SplitIngredientForm(QString &Name, QString &Form)
{
    const TIngredientFormParts parts = SplitIngredientFormParts(Name);
    Form = parts.Form.toString();
    if (!parts.FormMore.isEmpty()) {
        // The two form parts are joined: "gehackt" and "geschält" give "gehackt, geschält".
        Form += QStringLiteral(", ");
        Form += parts.FormMore;
    }
    // Only a name without a form is the whole text.
    if (parts.Name.size() != Name.size())
        Name = parts.Name.toString();
}

TIngredientFormParts SplitIngredientFormParts(QStringView item)
{
    // A bracket wins over a semicolon; the semicolon opens the form only when there is no "(" at
    // all.
    qsizetype open = item.indexOf(QLatin1Char('('));
    if (open < 0)
        open = item.indexOf(QLatin1Char(';'));
    if (open < 0)
        return {item, {}, {}};
    const qsizetype close = item.indexOf(QLatin1Char(')'));
    QStringView inside;
    QStringView after;
    // A ")" after the opening splits the text into inside and after. With none, or with one before
    // the opening, all text after the opening is form.
    if (open < close) {
        inside = formPart(item.mid(open + 1, close - open - 1));
        after = formPart(item.mid(close + 1));
    } else {
        inside = formPart(item.mid(open + 1));
    }
    QStringView name = item.left(open).trimmed();
    // "(gehackt) Zwiebel" has nothing before the bracket, so the text after it becomes the name
    // and the form is "gehackt".
    if (name.isEmpty()) {
        name = after;
        after = {};
    }
    // For "Mehl (), gesiebt" the empty bracket lets the text after it become the form.
    if (inside.isEmpty())
        return {name, after, {}};
    // "Zwiebel (fein gehackt), geschält" gives the name "Zwiebel", the form "fein gehackt" and the
    // further form "geschält".
    return {name, inside, after};
}

QStringView TrimmedExchangeText(QStringView text)
{
    // Most texts have no blank at either end and are returned without a scan.
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return text.trimmed();
}

bool HasControlCharacters(QStringView text)
{
    // Whole blocks are tested without a stop per character (vector compares).
    constexpr qsizetype Block = 32;
    // The min lets the last block be shorter than 32.
    for (qsizetype from = 0; from < text.size(); from += Block) {
        bool found = false;
        for (const QChar c : text.sliced(from, std::min(Block, text.size() - from)))
            found |= isDroppedControl(c);
        if (found)
            return true;
    }
    return false;
}

QString WithoutControlCharacters(const QString &text)
{
    // With no control characters, the same QString is returned and shares its data.
    if (!HasControlCharacters(text))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!isDroppedControl(c))
            kept += c;
    }
    return kept;
}

// The item budget comes from the text size, so the number of ingredients and steps is bounded by
// how large the file is.
TExchangeImport::TExchangeImport(TRecipeList &target, const QString &recipeGroupName, const QString &source,
                                 TImportOptions options, TProgressBox *progress, qint64 textSize)
    : m_target(target)
    , m_recipeGroupName(recipeGroupName)
    , m_source(source)
    , m_options(options)
    , m_progress(progress)
    , m_maxItems(MaxItemsFor(textSize))
    , m_pictureBudget(textSize)
{
}

qint64 TExchangeImport::MaxItemsFor(qint64 textSize)
{
    // A negative size counts as 0, so even an empty text allows ItemAllowance items; each further
    // TextBytesPerItem bytes add one more.
    return std::max<qint64>(textSize, 0) / TextBytesPerItem + ItemAllowance;
}

void TExchangeImport::Stop(const QString &reason)
{
    // Only the first reason is kept, so the message explains the first failure and not a later one
    // it caused.
    if (m_stopText.isEmpty())
        m_stopText = reason;
}

bool TExchangeImport::TakesLine(QStringView line)
{
    if (line.size() <= MaxLineLength)
        return true;
    Stop(QStringLiteral("Eine Zeile der Datei ist länger als %1 Zeichen; das Einlesen wurde abgebrochen.")
             .arg(GermanFormat::numberGrouped(MaxLineLength, 0)));
    return false;
}

bool TExchangeImport::TakesItemText(qsizetype length)
{
    if (length <= MaxLineLength)
        return true;
    Stop(QStringLiteral("Eine Zutat der Datei ist länger als %1 Zeichen; das Einlesen wurde abgebrochen.")
             .arg(GermanFormat::numberGrouped(MaxLineLength, 0)));
    return false;
}

bool TExchangeImport::TakesRecipes(qsizetype count)
{
    if (count <= MaxRecipes)
        return true;
    Stop(QStringLiteral("Die Datei enthält mehr als %1 Rezepte; das Einlesen wurde abgebrochen. Bitte die "
                        "Rezepte auf mehrere Dateien verteilen.")
             .arg(GermanFormat::numberGrouped(MaxRecipes, 0)));
    return false;
}

bool TExchangeImport::TakesIngredients(qsizetype count)
{
    if (count <= MaxIngredientsPerRecipe)
        return true;
    Stop(QStringLiteral("Ein Rezept der Datei hat mehr als %1 Zutaten; das Einlesen wurde abgebrochen.")
             .arg(GermanFormat::numberGrouped(MaxIngredientsPerRecipe, 0)));
    return false;
}

bool TExchangeImport::NotCancelled()
{
    {
        // What the windows decode meanwhile is none of the text's pictures.
        const TPictureBudgetPause pause;
        if (!m_progress.Cancelled())
            return true;
    }
    Stop(QStringLiteral("Das Einlesen wurde abgebrochen."));
    return false;
}

bool TExchangeImport::takesItems(qint64 count)
{
    // A refused count is not added, so m_itemsMade never exceeds m_maxItems.
    if (m_itemsMade + count <= m_maxItems) {
        m_itemsMade += count;
        return true;
    }
    Stop(QStringLiteral("Die Rezepte der Datei haben zusammen mehr als %1 Zutaten und Arbeitsschritte, mehr als "
                        "ihre Größe erwarten lässt; das Einlesen wurde abgebrochen.")
             .arg(GermanFormat::numberGrouped(double(m_maxItems), 0)));
    return false;
}

TRecipe *TExchangeImport::NewRecipe()
{
    // Checked before counting, so a refused recipe leaves m_recipesMade unchanged.
    if (!TakesRecipes(m_recipesMade + 1))
        return nullptr;
    ++m_recipesMade;
    TRecipe *recipe = m_target.Add();
    m_newRecipe = recipe;
    // Remembered so that madeAt gives every ingredient and step of this newest recipe the same
    // time.
    m_newRecipeMadeAt = Clock::now();
    if (!m_recipeGroupName.isEmpty())
        AddRecipeGroup(*recipe, m_recipeGroupName);
    if (!m_source.isEmpty())
        recipe->SetSource(m_source);
    return recipe;
}

double TExchangeImport::madeAt(const TRecipe &recipe) const
{
    // Any other recipe gets the current time.
    return &recipe == m_newRecipe ? m_newRecipeMadeAt : Clock::now();
}

void TExchangeImport::AddIngredient(TRecipe &recipe, const TExchangeIngredient &ingredient)
{
    AddIngredient(recipe, ingredient.Amount, ingredient.Unit, ingredient.Name, ingredient.Form, ingredient.Group);
}

void TExchangeImport::AddIngredient(TRecipe &recipe, const TExchangeAmount &amount, QStringView unit,
                                    QStringView name, QStringView form, QStringView group)
{
    AddIngredientWithShared(recipe, amount, TSharedText(unit.trimmed()), name, form, TSharedText(group.trimmed()));
}

void TExchangeImport::AddIngredientWithShared(TRecipe &recipe, const TExchangeAmount &amount,
                                              const TSharedText &sharedUnit, QStringView name, QStringView form,
                                              const TSharedText &sharedGroup)
{
    // The per-recipe limit is checked first, and takesItems runs only when it passes, so a refused
    // ingredient is not counted.
    if (!TakesIngredients(qsizetype(recipe.Ingredients().Count()) + 1) || !takesItems(1))
        return;
    TSharedText unit = trimmedShared(sharedUnit);
    if (!amount.Unheld.isEmpty()) {
        // An amount the ingredient cannot hold stays text, with its unit, as
        // the exchange writers write one no amount column holds.
        QString text = amount.Unheld;
        if (!unit.isEmpty())
            text += QLatin1Char(' ') + unit.ToString();
        text += QLatin1Char(' ') + name.trimmed().toString();
        // Added with amount 0 and no unit: Unheld "1e308", unit "g" and name "Mehl" become the
        // name "1e308 g Mehl".
        recipe.Ingredients().AddWithShared(0, TSharedText(), text, form.trimmed(), trimmedShared(sharedGroup),
                                           madeAt(recipe));
        return;
    }
    double value = amount.Value;
    QString rangeEnd = amount.RangeEndText;
    if (Has(TImportOption::ConvertUSUnits) && !unit.isEmpty()) {
        QString convertedUnit = unit;
        // Changes unit and value in place; the copies let both be restored.
        TData::ConvertUSUnit(convertedUnit, value);
        // A unit whose factor takes the amount past what the ingredient holds stays as written.
        if (!IsHeldAmount(value)) {
            value = amount.Value;
            convertedUnit = unit;
        }
        // The range end is converted only when the unit changed, and is then rewritten with two
        // decimals; otherwise it stays as read.
        if (!rangeEnd.isEmpty() && convertedUnit != unit.ToString()) {
            QString endUnit = unit;
            double end = amount.RangeEnd;
            TData::ConvertUSUnit(endUnit, end);
            rangeEnd = AmountToStr(end, 2);
        }
        unit = convertedUnit;
    }
    form = form.trimmed();
    QString rangeForm;
    if (!rangeEnd.isEmpty()) {
        // The range goes into the form: 2-3 with the form "gehackt" gives amount 2 and the form
        // "bis 3, gehackt".
        rangeForm = QStringLiteral("bis ") + rangeEnd;
        if (!form.isEmpty()) {
            rangeForm += QStringLiteral(", ");
            rangeForm += form;
        }
        form = rangeForm;
    }

    // The ingredient keeps each distinct text once however often the import repeats it.
    recipe.Ingredients().AddWithShared(value, unit, name.trimmed(), form, trimmedShared(sharedGroup), madeAt(recipe));
}

void TExchangeImport::AddSteps(TRecipe &recipe, QStringView preparation, const QString &group)
{
    // m_stepTexts holds views into the given text, so it is filled and emptied within this call,
    // while that text is still alive.
    m_stepTexts.clear();
    collectSteps(preparation);
    addCollectedSteps(recipe, group);
}

void TExchangeImport::AddSteps(TRecipe &recipe, std::span<const QString> paragraphs, const QString &group)
{
    m_stepTexts.clear();
    // Each paragraph is split on its own, so a sentence never runs across two paragraphs.
    for (const QString &paragraph : paragraphs)
        collectSteps(paragraph);
    addCollectedSteps(recipe, group);
}

void TExchangeImport::collectSteps(QStringView preparation)
{
    qsizetype start = 0;
    while (start < preparation.size()) {
        qsizetype end = NextSentenceEnd(preparation, nextSentenceMark(preparation, start));
        // With no end found, the rest of the text is one sentence.
        if (end < 0)
            end = preparation.size();
        collectSentenceSteps(m_stepTexts, preparation.mid(start, end - start).trimmed());
        start = end;
    }
}

void TExchangeImport::addCollectedSteps(TRecipe &recipe, const QString &group)
{
    TOperationList &steps = recipe.Operations();
    // All or nothing: when the new steps would take the recipe past MaxStepsPerRecipe, none of
    // them is added.
    if (steps.Count() + qsizetype(m_stepTexts.size()) > MaxStepsPerRecipe) {
        m_stepTexts.clear();
        Stop(QStringLiteral("Ein Rezept der Datei hat mehr als %1 Arbeitsschritte; das Einlesen wurde abgebrochen.")
                 .arg(GermanFormat::numberGrouped(MaxStepsPerRecipe, 0)));
        return;
    }
    if (!takesItems(qint64(m_stepTexts.size()))) {
        m_stepTexts.clear();
        return;
    }
    // One time for all steps of this call.
    const double at = madeAt(recipe);
    steps.Reserve(int(m_stepTexts.size()));
    for (const QStringView text : m_stepTexts)
        steps.Add(text, group, at);
    m_stepTexts.clear();
}

void TExchangeImport::AddRecipeGroup(TRecipe &recipe, const QString &groupName)
{
    // A group name not yet in the target's groups is added to them first.
    if (TRecipeGroup *group = findOrAddNamed(m_target.Groups(), groupName))
        recipe.AddGroup(group);
}

void TExchangeImport::SetOrigin(TRecipe &recipe, const QString &originName)
{
    if (TOrigin *origin = findOrAddNamed(m_target.Origins(), originName))
        recipe.SetOrigin(origin);
}
