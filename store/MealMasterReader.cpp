#include "MealMaster.h"

#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "model/SharedText.h"
#include "store/ExchangeImport.h"
#include "util/DateRoutines.h"

#include <QSet>

#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace {

// The right column of a two-column ingredient line starts here.
constexpr qsizetype RightColumn = 41;

bool isAmountText(QStringView text)
{
    bool number = false;
    for (const QChar c : text) {
        if (c.isDigit() || c == QChar(0xBD) || c == QChar(0xBC) || c == QChar(0xBE))
            number = true;
        else if (c == u'e' || c == u'E')
            return ReadExchangeAmount(text).IsAmount();
        else if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char('.')
                 && c != QLatin1Char(','))
            return false;
    }
    return number;
}

bool isUnitText(QStringView text)
{
    for (const QChar c : text) {
        if (c.isDigit() || c == QLatin1Char('/'))
            return false;
    }
    return true;
}

// Every line is asked: only every fifth character is looked at, as a run of
// five covers one of them.
bool hasDashRun(QStringView line)
{
    constexpr qsizetype Run = 5;
    for (qsizetype at = Run - 1; at < line.size(); at += Run) {
        if (line[at] != u'-')
            continue;
        qsizetype from = at;
        qsizetype to = at + 1;
        while (from > 0 && line[from - 1] == u'-')
            --from;
        while (to < line.size() && line[to] == u'-')
            ++to;
        if (to - from >= Run)
            return true;
    }
    return false;
}

// Compared only where an "m" stands: a case-insensitive search folds every
// character of the line.
bool namesMealMaster(QStringView line)
{
    constexpr QLatin1StringView Name("meal-master");
    for (qsizetype start = 0; start + Name.size() <= line.size(); ++start) {
        const QChar first = line[start];
        if ((first == u'm' || first == u'M') && line.mid(start, Name.size()).compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isHeader(QStringView line)
{
    return hasDashRun(line) && namesMealMaster(line);
}

// Most amounts are whole numbers; the rest go through the common rules.
TExchangeAmount readAmount(QStringView text)
{
    TExchangeAmount amount;
    int whole = 0;
    for (const QChar c : text) {
        // From eight digits on the common rules keep what no ingredient holds.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || whole > 999999)
            return ReadExchangeAmount(text);
        whole = whole * 10 + (c.unicode() - '0');
    }
    amount.Value = whole;
    return amount;
}

bool isRecipeEnd(QStringView trimmed)
{
    return trimmed == QLatin1String("MMMMM") || trimmed == QLatin1String("-----");
}

bool isSectionLine(QStringView trimmed)
{
    // Most lines are told by their first character.
    if (trimmed.size() <= 5 || (trimmed.front() != u'M' && trimmed.front() != u'-'))
        return false;
    return trimmed.startsWith(QLatin1String("MMMMM"))
           || (trimmed.startsWith(QLatin1String("---")) && trimmed.endsWith(QLatin1String("---")));
}

// The title of a section line; empty for a ruler and for the ungrouped "_____".
QStringView sectionTitle(QStringView trimmed)
{
    if (trimmed.startsWith(QLatin1String("MMMMM")))
        trimmed = trimmed.mid(5);
    while (!trimmed.isEmpty() && trimmed.front() == QLatin1Char('-'))
        trimmed = trimmed.mid(1);
    while (!trimmed.isEmpty() && trimmed.back() == QLatin1Char('-'))
        trimmed.chop(1);
    trimmed = trimmed.trimmed();
    bool underscores = true;
    for (const QChar c : trimmed)
        underscores = underscores && c == QLatin1Char('_');
    return underscores ? QStringView() : trimmed;
}

bool isSourceTitle(QStringView title)
{
    return title.compare(QLatin1String("QUELLE"), Qt::CaseInsensitive) == 0
           || title.compare(QLatin1String("SOURCE"), Qt::CaseInsensitive) == 0;
}

bool isRuler(QStringView trimmed)
{
    for (const QChar c : trimmed) {
        if (c != QLatin1Char('-') && c != QLatin1Char('~') && c != QLatin1Char('='))
            return false;
    }
    return true;
}

// Text after "-", "--", ":" or ";" that carries an item on to the next line.
QStringView continuedText(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char(':')) || text.startsWith(QLatin1Char(';')))
        return text.mid(1).trimmed();
    if (text.startsWith(QLatin1String("--")))
        return text.mid(2).trimmed();
    return text.mid(1).trimmed();
}

struct TColumnEntry {
    bool Continuation = false;
    QStringView Amount;
    QStringView Unit;
    QStringView Item;
};

// An ingredient in the standard columns (amount 1-7, unit 9-10, item from 12)
// or in the same layout indented by two columns.
std::optional<TColumnEntry> readColumns(QStringView text, qsizetype indent)
{
    const qsizetype amountEnd = 7 + indent;
    if (text.size() <= amountEnd + 3 || text.at(amountEnd) != QLatin1Char(' ')
        || text.at(amountEnd + 3) != QLatin1Char(' '))
        return std::nullopt;
    TColumnEntry entry;
    entry.Amount = TrimmedExchangeText(text.left(amountEnd));
    entry.Unit = TrimmedExchangeText(text.mid(amountEnd + 1, 2));
    entry.Item = TrimmedExchangeText(text.mid(amountEnd + 4));
    if ((!entry.Amount.isEmpty() && !isAmountText(entry.Amount)) || !isUnitText(entry.Unit) || entry.Item.isEmpty())
        return std::nullopt;
    if (entry.Amount.isEmpty() && entry.Unit.isEmpty()) {
        // Without amount and unit the item must start in its column.
        if (text.at(amountEnd + 4) == QLatin1Char(' '))
            return std::nullopt;
        entry.Continuation = entry.Item.startsWith(QLatin1Char('-'));
    }
    return entry;
}

// An amount longer than its column ("12345678 g  Butter") pushes the unit and
// the item to the right: they are read from the amount's end on, the unit
// where it stands in its two columns, else the rest is the item.
std::optional<TColumnEntry> readOverrunColumns(QStringView text)
{
    constexpr qsizetype AmountColumns = 7;
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    if (start >= AmountColumns)
        return std::nullopt;
    const qsizetype end = text.indexOf(QLatin1Char(' '), start);
    if (end <= AmountColumns || !isAmountText(text.mid(start, end - start)))
        return std::nullopt;
    TColumnEntry entry;
    entry.Amount = text.mid(start, end - start);
    const QStringView rest = text.mid(end);
    if (rest.size() > 4 && rest.at(3) == QLatin1Char(' ') && isUnitText(rest.mid(1, 2))) {
        entry.Unit = TrimmedExchangeText(rest.mid(1, 2));
        entry.Item = TrimmedExchangeText(rest.mid(4));
    } else {
        entry.Item = TrimmedExchangeText(rest);
    }
    if (entry.Item.isEmpty())
        return std::nullopt;
    return entry;
}

std::optional<TColumnEntry> readEntry(QStringView text)
{
    const QStringView trimmed = TrimmedExchangeText(text);
    if (trimmed.startsWith(QLatin1Char(':')) || trimmed.startsWith(QLatin1Char(';'))) {
        TColumnEntry entry;
        entry.Continuation = true;
        entry.Item = trimmed;
        return entry;
    }
    if (auto entry = readColumns(text, 0))
        return entry;
    if (auto entry = readColumns(text, 2))
        return entry;
    return readOverrunColumns(text);
}

bool isIngredientLine(QStringView line)
{
    return readEntry(line).has_value();
}

// An ingredient in its columns, not the rest of the item above it.
bool isColumnIngredientLine(QStringView line)
{
    const std::optional<TColumnEntry> entry = readEntry(line);
    return entry && !entry->Continuation;
}

// The amount a line typed by hand begins with: its first word, with a
// fraction after it ("1 1/2"); empty when the line begins with none. A
// number closed by a point or comma counts a step ("1. Mehl sieben").
QStringView typedAmount(QStringView trimmed)
{
    const auto wordEnd = [trimmed](qsizetype from) {
        while (from < trimmed.size() && !trimmed.at(from).isSpace())
            ++from;
        return from;
    };
    const auto isAmountWord = [](QStringView word) {
        return !word.isEmpty() && isAmountText(word) && !word.endsWith(QLatin1Char('.'))
               && !word.endsWith(QLatin1Char(',')) && ReadExchangeAmount(word).IsAmount();
    };
    qsizetype end = wordEnd(0);
    if (!isAmountWord(trimmed.left(end)))
        return {};
    if (end < trimmed.size()) {
        const qsizetype next = end + 1;
        const QStringView fraction = trimmed.mid(next, wordEnd(next) - next);
        const bool isFraction = fraction.contains(QLatin1Char('/')) || fraction.contains(QChar(0xBD))
                                || fraction.contains(QChar(0xBC)) || fraction.contains(QChar(0xBE));
        if (isFraction && isAmountWord(fraction))
            end = wordEnd(next);
    }
    return trimmed.left(end);
}

// A line typed by hand is read by its words: the amount it begins with, the
// rest its item, whose first word the unit table may know as its unit.
TColumnEntry readTypedWords(QStringView line)
{
    const QStringView trimmed = TrimmedExchangeText(line);
    TColumnEntry entry;
    entry.Amount = typedAmount(trimmed);
    entry.Item = TrimmedExchangeText(trimmed.mid(entry.Amount.size()));
    entry.Continuation = entry.Amount.isEmpty() && entry.Item.startsWith(QLatin1Char('-'));
    return entry;
}

class TMealMasterReader
{
public:
    TMealMasterReader(TExchangeLineSource &lines, TExchangeImport &import)
        : m_lines(lines)
        , m_import(import)
        , m_sections(import.Has(TImportOption::Sections))
    {
        if (const TScaleUnitList *units = import.Target().ScaleUnits()) {
            for (int i = 0; i < units->Count(); ++i) {
                const TScaleUnit *unit = units->Items(i);
                for (const QString &text : {unit->Name(), unit->Plural(), unit->Abbreviation(), unit->EnglishAbbreviation()}) {
                    const QString key = TScaleUnitList::FoldUnitText(text);
                    if (!key.isEmpty())
                        m_unitKeys.insert(key);
                }
            }
        }
    }

    void Read()
    {
        for (qsizetype i = 0; i < m_lines.Count() && !m_import.Stopped(); ++i) {
            m_import.LineRead(int(i));
            readLine(i);
        }
        finishRecipe();
    }

private:
    enum class TPart { Head, Ingredients, Directions };

    // An ingredient line read, added when its recipe ends; its item text
    // stands in m_itemTexts.
    struct TPending {
        TExchangeAmount Amount;
        TSharedText Unit;
        TSharedText Group;
        qsizetype ItemStart = 0;
        qsizetype ItemSize = 0;
    };

    // One ingredient column of a section. Its last item, which continuation
    // lines may carry on, keeps its text apart until the next item comes, so
    // that it grows in place while the other column's items grow too.
    struct TColumn {
        std::vector<TPending> Items;
        QString OpenText;
    };

    void readLine(qsizetype index)
    {
        const QString &line = m_lines.Line(index);
        if (!m_import.TakesLine(line))
            return;
        if (isHeader(line)) {
            finishRecipe();
            m_recipe = m_import.NewRecipe();
            if (!m_recipe)
                return;
            m_recipe->BeginUpdate();
            m_part = TPart::Head;
            return;
        }
        if (!m_recipe)
            return;
        const QStringView trimmed = TrimmedExchangeText(line);
        if (isRecipeEnd(trimmed)) {
            finishRecipe();
            return;
        }
        if (m_part == TPart::Head && !readHead(trimmed))
            m_part = TPart::Ingredients;
        if (m_part == TPart::Ingredients && !readIngredientLine(index, line, trimmed))
            m_part = TPart::Directions;
        if (m_part == TPart::Directions)
            readDirectionsLine(trimmed);
    }

    // False at the first line that belongs to no head keyword.
    bool readHead(QStringView trimmed)
    {
        if (trimmed.isEmpty())
            return true;
        if (QStringView value; keyword(trimmed, u"Title:", value)) {
            m_recipe->SetName(value.toString());
        } else if (keyword(trimmed, u"Categories:", value)) {
            if (m_import.Has(TImportOption::RecipeGroups)) {
                for (QStringView name : value.split(QLatin1Char(','))) {
                    name = name.trimmed();
                    if (!name.isEmpty() && name.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
                        m_import.AddRecipeGroup(*m_recipe, shared(m_categories, name));
                }
            }
        } else if (keyword(trimmed, u"Servings:", value) || keyword(trimmed, u"Yield:", value)) {
            setPortions(value);
        } else {
            return false;
        }
        return true;
    }

    static bool keyword(QStringView trimmed, QStringView word, QStringView &value)
    {
        if (!trimmed.startsWith(word, Qt::CaseInsensitive))
            return false;
        value = trimmed.mid(word.size()).trimmed();
        return true;
    }

    // The first whole number: "2-3 dozen" serves 2.
    void setPortions(QStringView value)
    {
        qsizetype start = 0;
        while (start < value.size() && !value.at(start).isDigit())
            ++start;
        qsizetype end = start;
        while (end < value.size() && value.at(end).isDigit())
            ++end;
        bool ok = false;
        const int portions = value.mid(start, std::min<qsizetype>(end - start, 4)).toInt(&ok);
        if (ok && end - start <= 3 && portions <= 254)
            m_recipe->SetPortions(std::uint8_t(portions));
    }

    // False when the line starts the directions.
    bool readIngredientLine(qsizetype index, const QString &line, QStringView trimmed)
    {
        if (trimmed.isEmpty()) {
            // The section ends with its ingredients: what follows them has none.
            const bool collected = hasCollected();
            takeOverIngredients();
            if (collected || m_inSource) {
                finishSource();
                m_title.clear();
            }
            return ingredientsGoOn(index + 1);
        }
        if (isSectionLine(trimmed)) {
            takeOverIngredients();
            finishSource();
            m_title = TSharedText(sectionTitle(trimmed));
            m_inSource = isSourceTitle(m_title);
            return true;
        }
        if (m_inSource) {
            appendSourceLine(trimmed);
            return true;
        }
        const std::optional<TColumnEntry> entry = readEntry(line);
        if (!entry && typedByHand(index)) {
            addEntry(m_left, readTypedWords(line));
            return true;
        }
        if (!entry) {
            // A section line right before the directions names their group.
            if (hasCollected())
                m_title.clear();
            takeOverIngredients();
            return false;
        }
        collect(line, *entry);
        return true;
    }

    // After a blank line the ingredients go on when the next line is an
    // ingredient, or a section line whose first line is one. The answer
    // holds for the blank lines up to the line that gave it.
    bool ingredientsGoOn(qsizetype index)
    {
        if (index < m_goOnUntil)
            return true;
        for (; index < m_lines.Count(); ++index) {
            m_goOnUntil = index;
            const QString &line = m_lines.Peek(index);
            const QStringView trimmed = TrimmedExchangeText(line);
            if (trimmed.isEmpty())
                continue;
            if (isHeader(trimmed) || isRecipeEnd(trimmed))
                return true;
            if (isSectionLine(trimmed)) {
                if (isSourceTitle(sectionTitle(trimmed)))
                    return true;
                continue;
            }
            return isIngredientLine(line);
        }
        return true;
    }

    // A line out of the columns is an ingredient typed by hand when a line in
    // the columns follows it before the block's blank line (or its source),
    // or when it and every line after it up to there begin with an amount. Otherwise the
    // ingredients ran on into the directions, which begin at it. The answer
    // holds for the lines up to the one that gave it.
    bool typedByHand(qsizetype index)
    {
        if (index < m_typedUntil)
            return true;
        bool amounts = true;
        qsizetype at = index;
        for (; at < m_lines.Count(); ++at) {
            const QString &line = m_lines.Peek(at);
            const QStringView trimmed = TrimmedExchangeText(line);
            if (trimmed.isEmpty() || isHeader(trimmed) || isRecipeEnd(trimmed))
                break;
            // The block's sections go on with it, but for the source.
            if (isSectionLine(trimmed)) {
                if (isSourceTitle(sectionTitle(trimmed)))
                    break;
                continue;
            }
            if (at > index && isColumnIngredientLine(line)) {
                m_typedUntil = at;
                return true;
            }
            amounts = amounts && !typedAmount(trimmed).isEmpty();
        }
        if (amounts)
            m_typedUntil = at;
        return amounts;
    }

    void collect(const QString &line, const TColumnEntry &entry)
    {
        const QStringView text(line);
        if (text.size() > RightColumn + 1 && text.at(RightColumn - 1) == QLatin1Char(' ')) {
            if (auto right = readColumns(text.mid(RightColumn), 0)) {
                addEntry(m_left, *readEntryOr(text.left(RightColumn)));
                addEntry(m_right, *right);
                return;
            }
        }
        addEntry(m_left, entry);
    }

    // The left half of a two-column line may hold nothing.
    static std::optional<TColumnEntry> readEntryOr(QStringView text)
    {
        if (auto entry = readEntry(text))
            return entry;
        return TColumnEntry{};
    }

    // A continuation carries on the item above it in its column. At the top
    // of the right column, with none above, that is the item before it in
    // reading order, the left column's last.
    [[nodiscard]] TColumn *continuedColumn(TColumn &column)
    {
        if (!column.Items.empty())
            return &column;
        if (&column == &m_right && !m_left.Items.empty())
            return &m_left;
        return nullptr;
    }

    // The column's last item takes its place in the item texts.
    void closeOpenItem(TColumn &column)
    {
        if (column.Items.empty() || column.OpenText.isEmpty())
            return;
        TPending &last = column.Items.back();
        last.ItemStart = m_itemTexts.size();
        last.ItemSize = column.OpenText.size();
        m_itemTexts += column.OpenText;
        column.OpenText.resize(0);
    }

    void addEntry(TColumn &column, const TColumnEntry &entry)
    {
        if (entry.Item.isEmpty())
            return;
        if (TColumn *continued = entry.Continuation ? continuedColumn(column) : nullptr) {
            QString &text = continued->OpenText;
            text += QLatin1Char(' ');
            text += continuedText(entry.Item).toString().simplified();
            if (m_import.TakesItemText(text.size()))
                continued->Items.back().ItemSize = text.size();
            return;
        }
        const qsizetype pending = qsizetype(m_left.Items.size() + m_right.Items.size() + m_ready.size());
        if (!m_import.TakesIngredients(m_recipe->Ingredients().Count() + pending + 1))
            return;
        QStringView unit = entry.Unit;
        QStringView item = entry.Continuation ? continuedText(entry.Item) : entry.Item;
        TPending added;
        added.Amount = readAmount(entry.Amount);
        TakeBracketedRangeEnd(added.Amount, item);
        if (unit.isEmpty())
            takeUnitWord(unit, item);
        added.Unit = TSharedText(TrimmedExchangeText(unit));
        added.ItemSize = item.size();
        if (m_sections)
            added.Group = m_title;
        closeOpenItem(column);
        column.Items.push_back(std::move(added));
        column.OpenText += item;
    }

    // A unit too long for its columns opens the item text.
    void takeUnitWord(QStringView &unit, QStringView &item) const
    {
        const qsizetype blank = item.indexOf(QLatin1Char(' '));
        if (blank <= 0 || m_unitKeys.isEmpty())
            return;
        const QStringView word = item.left(blank);
        if (!m_unitKeys.contains(TScaleUnitList::FoldUnitText(word)))
            return;
        unit = word;
        item = item.mid(blank + 1).trimmed();
    }

    // A file uses few categories: its recipes share one copy of each.
    static QString shared(std::vector<QString> &known, QStringView text)
    {
        if (text.isEmpty())
            return QString();
        for (const QString &kept : known) {
            if (kept == text)
                return kept;
        }
        QString copy = text.toString();
        if (known.size() < MaxSharedTexts)
            known.push_back(copy);
        return copy;
    }

    bool hasCollected() const { return !m_left.Items.empty() || !m_right.Items.empty(); }

    // A section's items, the left column's before the right's, wait for the
    // end of the recipe, so that its list grows once.
    void takeOverIngredients()
    {
        for (TColumn *column : {&m_left, &m_right}) {
            closeOpenItem(*column);
            m_ready.insert(m_ready.end(), std::make_move_iterator(column->Items.begin()),
                           std::make_move_iterator(column->Items.end()));
            column->Items.clear();
        }
    }

    void addIngredients()
    {
        takeOverIngredients();
        if (m_ready.empty())
            return;
        // Every item becomes an ingredient, but for one without any text.
        m_recipe->Ingredients().Reserve(int(m_ready.size()));
        for (const TPending &pending : m_ready) {
            const TIngredientFormParts parts =
                SplitIngredientFormParts(QStringView(m_itemTexts).mid(pending.ItemStart, pending.ItemSize));
            QStringView form = parts.Form;
            if (!parts.FormMore.isEmpty()) {
                m_form.resize(0);
                m_form += parts.Form;
                m_form += QStringLiteral(", ");
                m_form += parts.FormMore;
                form = m_form;
            }
            if (!parts.Name.isEmpty() || !form.isEmpty())
                m_import.AddIngredientWithShared(*m_recipe, pending.Amount, pending.Unit, parts.Name, form,
                                                 pending.Group);
        }
        m_ready.clear();
        m_itemTexts.resize(0);
    }

    void appendSourceLine(QStringView trimmed)
    {
        while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char('-') || trimmed.front() == QLatin1Char(' ')))
            trimmed = trimmed.mid(1);
        if (!trimmed.isEmpty())
            m_sourceParts.append(trimmed.toString());
    }

    void finishSource()
    {
        if (!m_sourceParts.isEmpty() && m_recipe->Source().isEmpty())
            m_recipe->SetSource(m_sourceParts.join(QLatin1Char(' ')));
        m_sourceParts.clear();
        m_inSource = false;
    }

    void readDirectionsLine(QStringView trimmed)
    {
        if (m_inSource && trimmed.isEmpty()) {
            finishSource();
            m_title.clear();
            return;
        }
        if (m_inSource && !isSectionLine(trimmed)) {
            appendSourceLine(trimmed);
            return;
        }
        if (trimmed.isEmpty() || isRuler(trimmed)) {
            endParagraph();
            return;
        }
        if (isSectionLine(trimmed)) {
            finishSource();
            takeOverSteps();
            m_title = TSharedText(sectionTitle(trimmed));
            m_inSource = isSourceTitle(m_title);
            return;
        }
        if (trimmed.startsWith(u':') && readNoteLine(trimmed))
            return;
        if (!m_paragraph.isEmpty())
            m_paragraph += QLatin1Char(' ');
        m_paragraph += trimmed;
    }

    // A ":Quelle" line adds to the source, a ":Letzte Äend. am" line sets the
    // date; false for any other line.
    bool readNoteLine(QStringView trimmed)
    {
        if (trimmed.startsWith(QLatin1String(":Quelle"), Qt::CaseInsensitive)) {
            const QString source = trimmed.mid(trimmed.lastIndexOf(QLatin1Char(':')) + 1).trimmed().toString();
            if (!source.isEmpty())
                m_recipe->SetSource(m_recipe->Source().isEmpty() ? source
                                                                  : m_recipe->Source() + QStringLiteral(", ") + source);
            return true;
        }
        if (trimmed.startsWith(u":Letzte Äend. am")) {
            const double date = TextToDate(trimmed.mid(trimmed.lastIndexOf(QLatin1Char(':')) + 1).trimmed().toString());
            if (date != -50000)
                m_recipe->SetAdditionTime(date);
            return true;
        }
        return false;
    }

    // The paragraph buffers are kept from recipe to recipe, so that they grow
    // once and not for every paragraph.
    void endParagraph()
    {
        if (m_paragraph.isEmpty())
            return;
        if (m_paragraphCount == m_paragraphs.size())
            m_paragraphs.append(QString());
        std::swap(m_paragraph, m_paragraphs[m_paragraphCount++]);
        m_paragraph.resize(0);
    }

    void takeOverSteps()
    {
        endParagraph();
        const QString group = m_sections ? m_title.ToString() : QString();
        if (m_paragraphCount > 0)
            m_import.AddSteps(*m_recipe, std::span(m_paragraphs.constData(), std::size_t(m_paragraphCount)), group);
        m_paragraphCount = 0;
    }

    void finishRecipe()
    {
        if (!m_recipe)
            return;
        addIngredients();
        finishSource();
        takeOverSteps();
        // The recipe reports its filling once, when it is complete. A new
        // recipe counts as modified from the start, so the end of its update
        // bracket reports nothing on its own.
        m_recipe->EndUpdate();
        m_recipe->Changed();
        m_recipe = nullptr;
        m_title.clear();
    }

    TExchangeLineSource &m_lines;
    TExchangeImport &m_import;
    const bool m_sections;
    QSet<QString> m_unitKeys;
    static constexpr std::size_t MaxSharedTexts = 64;
    std::vector<QString> m_categories;
    TRecipe *m_recipe = nullptr;
    TPart m_part = TPart::Head;
    qsizetype m_goOnUntil = 0;
    qsizetype m_typedUntil = 0;
    TSharedText m_title;
    bool m_inSource = false;
    QStringList m_sourceParts;
    TColumn m_left;
    TColumn m_right;
    std::vector<TPending> m_ready;
    // The item texts of the pending ingredients, and a form joined of two
    // pieces; both kept for their room.
    QString m_itemTexts;
    QString m_form;
    QString m_paragraph;
    QStringList m_paragraphs;
    qsizetype m_paragraphCount = 0;
};

}

void ReadMealMasterText(TExchangeLineSource &lines, TExchangeImport &import)
{
    TMealMasterReader(lines, import).Read();
}

void ReadMealMasterText(const QStringList &lines, TExchangeImport &import)
{
    TExchangeLineSource source(lines);
    ReadMealMasterText(source, import);
}
