/*
 * Reads RezKonv text into recipes of an import as a state machine over the lines. run walks the
 * lines and hands each accepted one to readLine. readLine opens a recipe at every header line,
 * closes it at a line of only "=", and otherwise dispatches by part: head keywords, ingredients,
 * source, then directions with their ":" footer. The ingredient being read, the source text and
 * the current step paragraph are buffered and flushed by the take methods when the next item
 * starts or the recipe ends. ParseRezKonvIngredient splits one ingredient line into amount, unit
 * and name, with TRezKonvUnits deciding which words count as units.
 */
#include "RezKonv.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/RecipeTypes.h"
#include "model/ScaleUnitList.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "util/DateRoutines.h"

#include <algorithm>
#include <utility>

namespace {

// A recipe starts in Head; Source can be reached from Ingredients and also from Directions.
enum class Part { Head, Ingredients, Source, Directions };
enum class HeadKey { Title, Categories, Portions };

struct THeadKeyword {
    QLatin1StringView Word;
    HeadKey Key;
};

// Both languages in both kinds: other writers mix them.
constexpr THeadKeyword HeadKeywords[] = {
    {QLatin1StringView("Titel:"), HeadKey::Title},          {QLatin1StringView("Title:"), HeadKey::Title},
    {QLatin1StringView("Kategorien:"), HeadKey::Categories}, {QLatin1StringView("Categories:"), HeadKey::Categories},
    {QLatin1StringView("Menge:"), HeadKey::Portions},        {QLatin1StringView("Yield:"), HeadKey::Portions},
};

// Portion counts above this are not set; readHeadValue stores them in a std::uint8_t.
constexpr int MaxPortions = 254;

// Without a blank the whole text is the first word and afterFirstWord gives an empty view: "2 EL
// Mehl" splits into "2" and "EL Mehl".
QStringView firstWord(QStringView text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QStringView afterFirstWord(QStringView text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QStringView() : text.mid(blank + 1).trimmed();
}

bool isFraction(QStringView word)
{
    // "1/2" is a fraction; "/2" and "2" are not.
    return !word.isEmpty() && word.front().isDigit() && word.contains(QLatin1Char('/'));
}

bool isEndLine(QStringView trimmed)
{
    // Only lines of at least five "=" and nothing else end a recipe; "====" or "===== x" do not.
    if (trimmed.size() < 5)
        return false;
    for (const QChar c : trimmed) {
        if (c != QLatin1Char('='))
            return false;
    }
    return true;
}

// Most lines hold no "=" at all, which the character search finds fastest.
bool isSectionLine(QStringView trimmed)
{
    // Any line holding five "=" in a row is a section line, such as "===== QUELLE =====".
    return trimmed.contains(QLatin1Char('=')) && trimmed.contains(QLatin1String("====="));
}

QString sectionTitle(QStringView trimmed)
{
    // Strips "=" from both ends, then blanks: "=====  Teig  =====" gives "Teig", and a line of
    // only "=" gives an empty title.
    qsizetype start = 0;
    qsizetype end = trimmed.size();
    while (start < end && trimmed.at(start) == QLatin1Char('='))
        ++start;
    while (end > start && trimmed.at(end - 1) == QLatin1Char('='))
        --end;
    return trimmed.mid(start, end - start).trimmed().toString();
}

bool isSourceTitle(const QString &title)
{
    // The whole title must match, without regard to case.
    return title.compare(QLatin1String("QUELLE"), Qt::CaseInsensitive) == 0
           || title.compare(QLatin1String("SOURCE"), Qt::CaseInsensitive) == 0
           || title.compare(QLatin1String("AUTHOR"), Qt::CaseInsensitive) == 0;
}

// A title of only "_" introduces the items without group.
QString groupOf(const QString &title)
{
    // An empty title also yields no group, since the loop does not run; "_____" gives none and
    // "Teig" stays "Teig".
    for (const QChar c : title) {
        if (c != QLatin1Char('_'))
            return title;
    }
    return {};
}

// The seven columns of the amount hold an amount as this program writes it,
// and nothing else: "1000,25", "100 1/2".
bool fillsAmountColumn(QStringView line)
{
    // Example: "1000,25 g Mehl" has seven amount characters followed by a blank at position seven;
    // the column must then also read as an amount.
    constexpr qsizetype AmountWidth = 7;
    if (line.size() <= AmountWidth || line.at(AmountWidth) != QLatin1Char(' '))
        return false;
    const QStringView column = line.left(AmountWidth);
    const auto isAmountCharacter = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') || c == QLatin1Char('/')
               || c == QLatin1Char(',');
    };
    return std::all_of(column.begin(), column.end(), isAmountCharacter) && ReadExchangeAmount(column).IsAmount();
}

// Ingredient lines stand in columns: indented, an amount that fills its
// seven columns, or an amount followed by the blanks of the unit column.
// Directions start at the margin.
bool looksLikeIngredient(QStringView line)
{
    if (line.isEmpty())
        return false;
    // Indented lines count as ingredients at once; otherwise the first word must be an amount
    // followed by at least two blanks.
    if (line.front() == QLatin1Char(' ') || fillsAmountColumn(line))
        return true;
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // "2   Eier" passes, since "   Eier" begins with two blanks; "2 Eier schlagen" fails here and
    // in fillsAmountColumn, whose position seven is "s".
    return blank > 0 && ReadExchangeAmount(line.left(blank)).IsAmount()
           && line.mid(blank).startsWith(QLatin1String("  "));
}

// "01:30 h" or "2 Tage" as written; 0 for anything else.
double durationSeconds(QStringView text)
{
    // Both day words match without regard to case and the number is the first word: "2 Tage" gives
    // 2 * 86400 = 172800 seconds, while "Tag" alone fails toInt and gives 0.
    if (text.endsWith(QLatin1String("Tage"), Qt::CaseInsensitive)
        || text.endsWith(QLatin1String("Tag"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int days = firstWord(text).toInt(&ok);
        return ok && days > 0 ? days * 86400.0 : 0;
    }
    // Only a lower-case "h" is removed: "01:30 h" becomes "01:30", which gives (1 * 60 + 30) * 60
    // = 5400 seconds.
    if (text.endsWith(QLatin1Char('h')))
        text = text.chopped(1).trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return 0;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = text.left(colon).toInt(&hoursOk);
    const int minutes = text.mid(colon + 1).toInt(&minutesOk);
    // Minutes above 59 or any part that is not a number give 0, which readFooter takes as no time.
    if (!hoursOk || !minutesOk || hours < 0 || minutes < 0 || minutes > 59)
        return 0;
    return (hours * 60.0 + minutes) * 60.0;
}

TRecipeFlags flagsOf(QStringView text)
{
    TRecipeFlags flags;
    // Each comma-separated name is compared without regard to case with every flag name; names
    // matching no flag are dropped.
    for (const QStringView name : text.split(QLatin1Char(','))) {
        for (int i = 0; i < RecipeFlagCount; ++i) {
            if (name.trimmed().compare(RecipeFlagName(TRecipeFlag(i)), Qt::CaseInsensitive) == 0)
                flags.include(TRecipeFlag(i));
        }
    }
    return flags;
}

// The first whole number of the text: "2-3 dozen" gives 2; -1 when there is none.
int firstWholeNumber(QStringView text)
{
    // At most nine digits are taken, so toInt stays within int: "1234567890" gives 123456789. A
    // leading "-" is skipped as a non-digit, so "-3" gives 3.
    constexpr int MaxDigits = 9;
    qsizetype start = 0;
    while (start < text.size() && !text.at(start).isDigit())
        ++start;
    qsizetype end = start;
    while (end < text.size() && text.at(end).isDigit() && end - start < MaxDigits)
        ++end;
    return end > start ? text.mid(start, end - start).toInt() : -1;
}

// The date between the first and the last digit: "dd.MM.yyyy" as written
// here and by German writers, whatever the system's order is; other forms as
// the date reading takes them.
double dateIn(QStringView text)
{
    // Non-digits are trimmed from both ends, so a text such as "Erfasst am dd.MM.yyyy von ..."
    // leaves only the date digits and their dots.
    qsizetype first = 0;
    while (first < text.size() && !text.at(first).isDigit())
        ++first;
    qsizetype last = text.size();
    while (last > first && !text.at(last - 1).isDigit())
        --last;
    // Fewer than two characters between the first and last digit cannot hold a date.
    if (last - first < 2)
        return DateTimeValue::NoDate;
    const QStringView stretch = text.mid(first, last - first);
    const QList<QStringView> parts = stretch.split(QLatin1Char('.'));
    // Three dot-separated parts with a four-digit last part are read as day, month and year; any
    // other stretch goes to TextToDate.
    if (parts.size() == 3 && parts[2].size() == 4) {
        // QDate takes year, month, day; an impossible day or month gives an invalid date and thus
        // NoDate rather than a fall-through to TextToDate.
        const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
        return date.isValid() ? DateTimeValue::fromDate(date) : DateTimeValue::NoDate;
    }
    return TextToDate(stretch.toString());
}

class TRezKonvReader
{
public:
    // The unit words come from the import target's scale units, and whether groups are kept is
    // read from the import options once here.
    TRezKonvReader(TExchangeLineSource &lines, bool english, TExchangeImport &import)
        : m_lines(lines)
        , m_headerMark(english ? QStringLiteral("-====") : QStringLiteral("====="))
        , m_import(import)
        , m_units(import.Target().ScaleUnits())
        , m_sections(import.Has(TImportOption::Sections))
    {
    }

    void run()
    {
        // m_index is a member so that ingredientLineFollows can look ahead from the line being
        // read. Stopped is checked before every line.
        for (m_index = 0; m_index < m_lines.Count() && !m_import.Stopped(); ++m_index) {
            m_import.LineRead(int(m_index));
            // Tabs become blanks before TakesLine and all column tests see the line.
            const QString line = withBlanks(m_lines.Line(m_index));
            if (m_import.TakesLine(line))
                readLine(line);
        }
        // Flushes a last recipe that ended without an end line.
        finishRecipe();
    }

private:
    // Given lines may still hold tabs; a file's lines read them as blanks.
    static QString withBlanks(QString line)
    {
        if (line.contains(QLatin1Char('\t')))
            line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return line;
    }

    bool isHeader(const QString &line) const
    {
        // The cheap "=" test comes first; the header mark and "REZKONV", matched without regard to
        // case, decide.
        return line.contains(QLatin1Char('=')) && line.contains(m_headerMark)
               && line.contains(QLatin1String("REZKONV"), Qt::CaseInsensitive);
    }

    void readLine(const QString &line)
    {
        // A header closes any recipe still open, so a missing end line loses nothing.
        if (isHeader(line)) {
            finishRecipe();
            startRecipe();
            return;
        }
        // Lines before the first header or after an end line are skipped.
        if (!m_recipe)
            return;
        // Views: the lines may refer to the text of a file, which no recipe may keep.
        const QStringView trimmed = QStringView(line).trimmed();
        // Checked before the part switch, so a row of only "=" ends the recipe in every part,
        // although it would also pass as a section line.
        if (isEndLine(trimmed)) {
            finishRecipe();
            return;
        }
        switch (m_part) {
        case Part::Head:
            readHead(line, trimmed);
            break;
        case Part::Ingredients:
            readIngredients(line, trimmed);
            break;
        case Part::Source:
            readSource(trimmed);
            break;
        case Part::Directions:
            readDirections(trimmed);
            break;
        }
    }

    void startRecipe()
    {
        m_recipe = m_import.NewRecipe();
        // Group names are cleared so that they do not carry over from the previous recipe.
        m_part = Part::Head;
        m_afterBlank = false;
        m_ingredientGroup.clear();
        m_stepGroup.clear();
    }

    void finishRecipe()
    {
        if (!m_recipe)
            return;
        // The buffers are flushed while m_recipe is still set, since each take method writes into
        // it.
        takeIngredient();
        takeSource();
        takeSteps();
        m_recipe = nullptr;
    }

    // The head ends at the first line that is neither blank nor holds a keyword.
    void readHead(const QString &line, QStringView trimmed)
    {
        if (trimmed.isEmpty()) {
            m_afterBlank = true;
            return;
        }
        // Keywords match as case-insensitive prefixes: "Menge: 4 Portionen" gives the Portions key
        // with the value "4 Portionen".
        for (const THeadKeyword &keyword : HeadKeywords) {
            if (trimmed.startsWith(keyword.Word, Qt::CaseInsensitive)) {
                readHeadValue(keyword.Key, trimmed.mid(keyword.Word.size()).trimmed());
                return;
            }
        }
        // The first line that is not a keyword is read as an ingredient line after a blank, so a
        // line not in ingredient columns starts the directions at once.
        m_part = Part::Ingredients;
        m_afterBlank = true;
        readIngredients(line, trimmed);
    }

    void readHeadValue(HeadKey key, QStringView value)
    {
        switch (key) {
        case HeadKey::Title:
            m_recipe->SetName(value.toString());
            break;
        case HeadKey::Categories:
            // Categories are taken only with the RecipeGroups option, and empty names between
            // commas are skipped.
            if (!m_import.Has(TImportOption::RecipeGroups))
                break;
            for (const QStringView name : value.split(QLatin1Char(','))) {
                if (!name.trimmed().isEmpty())
                    m_import.AddRecipeGroup(*m_recipe, name.trimmed().toString());
            }
            break;
        case HeadKey::Portions:
            // "2-3" gives 2; no number (-1) or a count above MaxPortions leaves the portions
            // unchanged.
            if (const int portions = firstWholeNumber(value); portions >= 0 && portions <= MaxPortions)
                m_recipe->SetPortions(std::uint8_t(portions));
            break;
        }
    }

    // After a blank line the ingredients go on only with a section line that
    // introduces ingredient lines, or with an ingredient line.
    void readIngredients(const QString &line, QStringView trimmed)
    {
        if (trimmed.isEmpty()) {
            m_afterBlank = true;
            return;
        }
        // exchange reads and clears the flag, so only the first line after a blank gets the
        // stricter tests.
        const bool afterBlank = std::exchange(m_afterBlank, false);
        if (isSectionLine(trimmed)) {
            // The buffered ingredient is flushed first, so it keeps the group it had before this
            // section line.
            takeIngredient();
            const QString title = sectionTitle(trimmed);
            if (isSourceTitle(title)) {
                m_part = Part::Source;
            } else if (afterBlank && !ingredientLineFollows()) {
                m_part = Part::Directions;
                m_stepGroup = groupOf(title);
            } else {
                m_ingredientGroup = groupOf(title);
            }
            return;
        }
        // A line beginning with "-" continues the buffered ingredient, joined with one blank and
        // with its leading dashes removed; after a blank it must also stand in ingredient columns.
        if (m_hasIngredient && trimmed.startsWith(QLatin1Char('-')) && (!afterBlank || looksLikeIngredient(line))) {
            m_ingredientText += QLatin1Char(' ') + withoutDashes(trimmed);
            // When the import refuses the grown text, the buffered ingredient is dropped and a
            // later dash line starts an ingredient of its own.
            if (!m_import.TakesItemText(m_ingredientText.size()))
                m_hasIngredient = false;
            return;
        }
        takeIngredient();
        // After a blank, a line out of ingredient columns starts the directions and is read as
        // their first line.
        if (afterBlank && !looksLikeIngredient(line)) {
            m_part = Part::Directions;
            readDirections(trimmed);
            return;
        }
        m_hasIngredient = true;
        m_ingredientText = trimmed.toString();
        // The group is taken when the ingredient starts, so a later section line does not move it.
        m_ingredientTextGroup = m_ingredientGroup;
    }

    bool ingredientLineFollows()
    {
        // Peek looks ahead without advancing; only the first non-blank line decides, and the end
        // of the text gives false.
        for (qsizetype i = m_index + 1; i < m_lines.Count(); ++i) {
            const QString line = withBlanks(m_lines.Peek(i));
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                return !isSectionLine(trimmed) && looksLikeIngredient(line);
        }
        return false;
    }

    // The lines after the section line up to the next blank line.
    void readSource(QStringView trimmed)
    {
        // A blank or a section line ends the source; a section line is passed on, so it can set
        // the step group or reopen the source.
        if (trimmed.isEmpty() || isSectionLine(trimmed)) {
            takeSource();
            m_part = Part::Directions;
            if (!trimmed.isEmpty())
                readDirections(trimmed);
            return;
        }
        const QString upper = trimmed.toString().toUpper();
        // A line naming ERFASST or EDITED also sets the addition time from its date, and it still
        // joins the source text.
        if (upper.contains(QLatin1String("ERFASST")) || upper.contains(QLatin1String("EDITED"))) {
            if (const double date = dateIn(trimmed); date != DateTimeValue::NoDate)
                m_recipe->SetAdditionTime(date);
        }
        // The dashes of continuation lines are removed; a line of only dashes adds nothing.
        const QString text = withoutDashes(trimmed);
        if (text.isEmpty())
            return;
        if (!m_sourceText.isEmpty())
            m_sourceText += QLatin1Char(' ');
        m_sourceText += text;
    }

    // A blank line ends a paragraph of steps; footer lines begin with ":".
    void readDirections(QStringView trimmed)
    {
        if (trimmed.isEmpty()) {
            // Each blank-separated paragraph goes to AddSteps as one piece.
            takeSteps();
            return;
        }
        if (isSectionLine(trimmed)) {
            takeSteps();
            const QString title = sectionTitle(trimmed);
            if (isSourceTitle(title))
                m_part = Part::Source;
            else
                m_stepGroup = groupOf(title);
            return;
        }
        // ":" lines are footer data, never step text.
        if (trimmed.startsWith(QLatin1Char(':'))) {
            readFooter(trimmed);
            return;
        }
        // Other lines beginning with "=" that are no section lines are dropped.
        if (trimmed.startsWith(QLatin1Char('=')))
            return;
        if (!m_preparation.isEmpty())
            m_preparation += QLatin1Char(' ');
        m_preparation += trimmed;
    }

    void readFooter(QStringView line)
    {
        // The search starts at 1 so the leading ":" is not taken as the separator: ":Herkunft
        // : X" gives the key "Herkunft" and the value "X".
        const qsizetype colon = line.indexOf(QLatin1Char(':'), 1);
        if (colon < 0)
            return;
        const QStringView key = line.mid(1, colon - 1).trimmed();
        const QStringView value = line.mid(colon + 1).trimmed();
        const auto is = [key](QStringView name) { return key.compare(name, Qt::CaseInsensitive) == 0; };
        // Keys match without regard to case; any key not listed here is ignored.
        if (is(u"Herkunft")) {
            m_import.SetOrigin(*m_recipe, value.toString());
        } else if (is(u"Vorbereitungszeit")) {
            // A zero or unreadable duration leaves the time as it was.
            if (const double seconds = durationSeconds(value); seconds > 0)
                m_recipe->SetPreparationTime(seconds);
        } else if (is(u"Zubereitungszeit")) {
            if (const double seconds = durationSeconds(value); seconds > 0)
                m_recipe->SetCookingTime(seconds);
        } else if (is(u"Stichworte")) {
            m_recipe->SetFlags(flagsOf(value));
        } else if (is(u"Erstellt am") || is(u"Letzte Änd. am")) {
            if (const double date = dateIn(value); date != DateTimeValue::NoDate)
                m_recipe->SetAdditionTime(date);
        }
    }

    static QString withoutDashes(QStringView text)
    {
        qsizetype start = 0;
        // Leading dashes and blanks go in any mix: "  -- Zwiebel" gives "Zwiebel".
        while (start < text.size() && (text.at(start) == QLatin1Char('-') || text.at(start) == QLatin1Char(' ')))
            ++start;
        return text.mid(start).trimmed().toString();
    }

    void takeIngredient()
    {
        // exchange clears the flag, so a second call does nothing until a new ingredient is
        // buffered.
        if (!std::exchange(m_hasIngredient, false))
            return;
        TExchangeIngredient ingredient = ParseRezKonvIngredient(m_ingredientText, m_units);
        // A line that leaves no name after amount and unit is dropped.
        if (ingredient.Name.isEmpty())
            return;
        // Groups are kept only with the Sections option; otherwise the ingredient is added without
        // one.
        if (m_sections)
            ingredient.Group = m_ingredientTextGroup;
        m_import.AddIngredient(*m_recipe, ingredient);
    }

    void takeSource()
    {
        // The text is cleared even when empty, so the next recipe starts without source.
        if (!m_sourceText.isEmpty())
            m_recipe->SetSource(m_sourceText);
        m_sourceText.clear();
    }

    void takeSteps()
    {
        // Without the Sections option the steps are added with no group.
        if (!m_preparation.isEmpty())
            m_import.AddSteps(*m_recipe, m_preparation, m_sections ? m_stepGroup : QString());
        m_preparation.clear();
    }

    TExchangeLineSource &m_lines;
    const QString m_headerMark;
    TExchangeImport &m_import;
    const TRezKonvUnits m_units;
    const bool m_sections;
    // Position of the line being read, used by ingredientLineFollows to look ahead.
    qsizetype m_index = 0;

    TRecipe *m_recipe = nullptr;
    Part m_part = Part::Head;
    // Whether a blank line came since the last non-blank line of the head or the ingredients.
    bool m_afterBlank = false;
    // Group of the current ingredient section, set by section lines and cleared per recipe.
    QString m_ingredientGroup;
    // Group of the current step section, taken by takeSteps.
    QString m_stepGroup;
    // The ingredient read last, with its continuation lines.
    bool m_hasIngredient = false;
    QString m_ingredientText;
    // Group of the buffered ingredient, fixed when its first line was read.
    QString m_ingredientTextGroup;
    QString m_sourceText;
    QString m_preparation;
};

}

TRezKonvUnits::TRezKonvUnits(const TScaleUnitList *scaleUnits)
{
    // Only units of two words count here: a unit such as "geh. EL" contributes "geh." as a
    // possible first word.
    for (const QString &unit : TData::StrRezKonvUnits()) {
        if (const qsizetype blank = unit.indexOf(QLatin1Char(' ')); blank > 0)
            m_firstWords.append(unit.left(blank));
    }
    // Without scale units only the RezKonv unit words count.
    if (!scaleUnits)
        return;
    for (int i = 0; i < scaleUnits->Count(); ++i) {
        const TScaleUnit &unit = *scaleUnits->Items(i);
        for (const QString &text : {unit.Name(), unit.Plural(), unit.Abbreviation(), unit.EnglishAbbreviation()}) {
            // Name, plural and both abbreviations are folded; empty folds are skipped, so an empty
            // word never matches.
            if (const QString key = TScaleUnitList::FoldUnitText(text); !key.isEmpty())
                m_scaleUnitKeys.insert(key);
        }
    }
}

bool TRezKonvUnits::IsUnit(const QString &word) const
{
    // The RezKonv unit words are tried first, then the folded scale unit texts.
    if (TData::IsRezKonvUnit(word))
        return true;
    const QString key = TScaleUnitList::FoldUnitText(word);
    return !key.isEmpty() && m_scaleUnitKeys.contains(key);
}

bool TRezKonvUnits::StartsTwoWordUnit(QStringView word) const
{
    for (const QString &first : m_firstWords) {
        if (word.compare(first, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TExchangeIngredient ParseRezKonvIngredient(QStringView line, const TRezKonvUnits &units)
{
    TExchangeIngredient ingredient;
    QStringView rest = line.trimmed();
    // Example: for "1 1/2 EL Mehl" the first word "1" is an amount, the fraction "1/2" joins it as
    // "1 1/2", and "EL Mehl" remains.
    const QStringView first = firstWord(rest);
    ingredient.Amount = ReadExchangeAmount(first);
    if (ingredient.Amount.IsAmount()) {
        rest = afterFirstWord(rest);
        // A mixed number "1 1/2" or a range "1-1 1/2" goes on in the next word.
        if (const QStringView next = firstWord(rest); isFraction(next)) {
            const TExchangeAmount mixed = ReadExchangeAmount(first.toString() + QLatin1Char(' ') + next.toString());
            // If the joined words do not read as an amount, the first amount stays and the
            // fraction remains at the start of the name.
            if (mixed.IsAmount()) {
                ingredient.Amount = mixed;
                rest = afterFirstWord(rest);
            }
        }
    }
    TakeBracketedRangeEnd(ingredient.Amount, rest);
    // The unit only when a name remains; the two-word unit words first.
    const QStringView word = firstWord(rest);
    const QStringView afterWord = afterFirstWord(rest);
    const QStringView second = firstWord(afterWord);
    // A unit of two words needs a third word after it, so a name stays: "geh. EL" alone becomes
    // the name.
    if (units.StartsTwoWordUnit(word) && !second.isEmpty() && !afterFirstWord(afterWord).isEmpty()
        && TData::IsRezKonvUnit(word.toString() + QLatin1Char(' ') + second.toString())) {
        ingredient.Unit = word.toString() + QLatin1Char(' ') + second.toString();
        rest = afterFirstWord(afterWord);
    } else if (!afterWord.isEmpty() && units.IsUnit(word.toString())) {
        ingredient.Unit = word.toString();
        rest = afterWord;
    }
    ingredient.Name = rest.toString();
    if (!ingredient.Name.isEmpty())
        SplitIngredientForm(ingredient.Name, ingredient.Form);
    return ingredient;
}

void ReadRezKonvText(TExchangeLineSource &lines, bool english, TExchangeImport &import)
{
    TRezKonvReader reader(lines, english, import);
    reader.run();
}

void ReadRezKonvText(const QStringList &lines, bool english, TExchangeImport &import)
{
    // The list is wrapped as a line source so both entry points share one reader.
    TExchangeLineSource source(lines);
    ReadRezKonvText(source, english, import);
}
