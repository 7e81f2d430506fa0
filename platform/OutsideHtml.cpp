/*
 * Rewrites outside HTML in one forward pass into a smaller HTML with a bounded nesting depth and
 * filtered attributes. HtmlReducer scans text, comments and tags, sorts each tag through a Kind
 * table, and keeps a stack of open elements no deeper than MaxDepth. It closes paragraphs, list
 * items and cells as an HTML reader would. Only the outermost table is kept as a table, its cells
 * placed by TTableColumns; cells of nested tables, or of no table, become paragraphs. Attributes
 * pass only through per-kind filters and the CSS reducers, and counts of nodes, style rule checks,
 * list item squares and stored paragraphs are gathered into Cost along the way.
 */
#include "platform/OutsideHtml.h"

#include "platform/OutsideCss.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Qt's HTML reader walks the open elements for every one it adds: a depth
// of thousands (unclosed <b> tags) takes it seconds.
constexpr int MaxDepth = 32;
// Row and column spans are held to [1, this], before columns are cut to the table's width.
constexpr int MaxRowSpan = 65535;
constexpr int MaxBorder = 16;
// The start of an ol is clamped to plus or minus this.
constexpr int MaxListStart = 1'000'000;

// How an element is treated: dropped, unwrapped, or kept with its own rules for nesting, closing
// and attributes.
enum class Kind {
    // Left out with its content.
    Hidden,
    // Left out, its content kept.
    Transparent,
    Inline,
    Block,
    Paragraph,
    List,
    ListItem,
    Pre,
    Body,
    Table,
    TableSection,
    Row,
    Cell,
    Caption,
    Style,
    LineBreak,
    Picture,
    Rule,
};

Kind kindOf(const QString &name)
{
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> table;
        for (const char *name : {"script", "title", "template", "textarea", "xmp", "object", "iframe", "svg", "math",
                                 "select", "noframes"})
            table.insert(QLatin1String(name), Kind::Hidden);
        for (const char *name : {"b", "strong", "i", "em", "u", "s", "strike", "del", "ins", "sub", "sup", "font",
                                 "span", "a", "code", "tt", "big", "small", "cite", "var", "kbd", "samp", "q", "dfn"})
            table.insert(QLatin1String(name), Kind::Inline);
        for (const char *name : {"div", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "center", "address"})
            table.insert(QLatin1String(name), Kind::Block);
        table.insert(QStringLiteral("p"), Kind::Paragraph);
        for (const char *name : {"ul", "ol", "dl"})
            table.insert(QLatin1String(name), Kind::List);
        for (const char *name : {"li", "dt", "dd"})
            table.insert(QLatin1String(name), Kind::ListItem);
        table.insert(QStringLiteral("pre"), Kind::Pre);
        table.insert(QStringLiteral("body"), Kind::Body);
        table.insert(QStringLiteral("table"), Kind::Table);
        for (const char *name : {"thead", "tbody", "tfoot"})
            table.insert(QLatin1String(name), Kind::TableSection);
        table.insert(QStringLiteral("tr"), Kind::Row);
        table.insert(QStringLiteral("td"), Kind::Cell);
        table.insert(QStringLiteral("th"), Kind::Cell);
        table.insert(QStringLiteral("caption"), Kind::Caption);
        table.insert(QStringLiteral("style"), Kind::Style);
        table.insert(QStringLiteral("br"), Kind::LineBreak);
        table.insert(QStringLiteral("img"), Kind::Picture);
        table.insert(QStringLiteral("hr"), Kind::Rule);
        return table;
    }();
    // Any unlisted name, such as html or head, is Transparent: its tags vanish and its content
    // stays.
    return kinds.value(name, Kind::Transparent);
}

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u':' || c == u'-' || c == u'_'; }

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Character references in an attribute, as Qt's reader would read them.
QString decodedAttribute(QStringView value)
{
    // Only these six names are known. Any other named reference is left as written, '&' included.
    static const QHash<QString, QChar> named = {
        {QStringLiteral("amp"), u'&'}, {QStringLiteral("lt"), u'<'}, {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), QChar(0xA0)}};
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A reference is at most ten characters long: only they are looked at.
        const qsizetype found = value[i] == u'&' ? value.sliced(i, std::min<qsizetype>(11, value.size() - i)).indexOf(u';') : -1;
        // For "&amp;" the ';' is found at offset 4. An '&' with no ';' within the next ten
        // characters is copied as a plain character.
        const qsizetype semicolon = found < 0 ? -1 : i + found;
        if (semicolon < 0) {
            text += value[i];
            continue;
        }
        const QStringView reference = value.sliced(i + 1, semicolon - i - 1);
        std::optional<char32_t> code;
        if (reference.startsWith(u'#')) {
            bool ok = false;
            // "&#65;" is read as decimal and "&#x41;" as hex. Zero, a number above 0x10FFFF or one
            // that does not parse leaves the reference as text.
            const bool hex = reference.size() > 1 && (reference[1] == u'x' || reference[1] == u'X');
            const uint number = reference.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && number > 0 && number <= 0x10FFFF)
                code = number;
        } else if (const auto found = named.constFind(reference.toString()); found != named.cend()) {
            code = found->unicode();
        }
        if (!code) {
            text += value[i];
            continue;
        }
        // A code above 0xFFFF becomes a surrogate pair. i then jumps to the ';', and the loop's
        // increment moves past it.
        text += QString::fromUcs4(&*code, 1);
        i = semicolon;
    }
    return text;
}

struct TAttribute {
    QString Name;
    QString Value;
};

// A tag as read: its lowercased name, whether it is an end tag, and its attributes with lowercased
// names and decoded values.
struct TTag {
    QString Name;
    bool Closing = false;
    QList<TAttribute> Attributes;
};

// The columns of a table's rows as Qt's reader places them: a cell goes to
// the first column no cell of a row above spans down into.
class TTableColumns
{
public:
    // The column the next cell of the row goes to, or none when the row's
    // columns are all taken.
    [[nodiscard]] std::optional<int> nextColumn(int row)
    {
        // Skips columns still covered by a cell from an earlier row. For example, a cell at row 0,
        // column 0 with rowspan 2 sends row 1's first cell to column 1.
        while (m_column < MaxTableColumns && m_spans[m_column].Row >= 0
               && m_spans[m_column].Row + m_spans[m_column].Rows > row)
            m_column += m_spans[m_column].Columns;
        if (m_column >= MaxTableColumns)
            return std::nullopt;
        return m_column;
    }
    // Places a cell at the column nextColumn gave; the spans are cut to the
    // columns left. Returns the columns it spans.
    int place(int row, int columns, int rows)
    {
        // colspan is cut so that the cell ends by MaxTableColumns, and every column it covers
        // records its row, its row count and its width.
        columns = std::clamp(columns, 1, MaxTableColumns - m_column);
        for (int i = m_column; i < m_column + columns; ++i)
            m_spans[i] = {row, std::clamp(rows, 1, MaxRowSpan), columns};
        m_column += columns;
        // The furthest column any row reached, which endTable multiplies by the rows.
        m_widest = std::max(m_widest, m_column);
        return columns;
    }
    void startRow() { m_column = 0; }
    [[nodiscard]] int widest() const { return m_widest; }

private:
    struct TSpan {
        int Row = -1;
        int Rows = 0;
        int Columns = 1;
    };
    // For each column, the latest cell covering it; Row -1 means none yet.
    std::array<TSpan, MaxTableColumns> m_spans{};
    int m_column = 0;
    int m_widest = 0;
};

class HtmlReducer
{
public:
    // Bytes counts the input in UTF-16 code units.
    explicit HtmlReducer(QStringView html) : m_html(html) { m_reduced.Cost.Bytes = html.size(); }

    TReducedHtml reduce();

private:
    [[nodiscard]] std::optional<TTag> readTag();
    void skipPast(QStringView end);
    void text();
    void startTag(const TTag &tag);
    void endTag(const TTag &tag);
    void hiddenContent(const QString &name);
    void styleSheet();

    void open(const QString &name, Kind kind, const QString &attributes);
    void emitStart(const QString &name, const QString &attributes);
    // When the stack is full, further elements are dropped but their text is still written.
    [[nodiscard]] bool roomForOne() const { return int(m_open.size()) < MaxDepth; }
    [[nodiscard]] qsizetype openIndexOf(const QString &name) const;
    // The cell of the kept table still open, or -1.
    [[nodiscard]] qsizetype openCell() const;
    void closeTo(qsizetype index, bool emitEnd);
    void closeOpenParagraph();
    void closeOpenListItem(const QString &name);

    void startTable(const TTag &tag);
    void endTable();
    void startRow();
    void startCell(const TTag &tag);
    void closeToTable();
    // Only the outermost table, and only if there was room to open it, gets rows and cells.
    [[nodiscard]] bool inKeptTable() const { return m_tables == 1 && m_tableKept; }

    [[nodiscard]] QString attributesOf(const TTag &tag, Kind kind) const;

    QStringView m_html;
    qsizetype m_at = 0;
    TReducedHtml m_reduced;
    struct TOpen {
        QString Name;
        ::Kind Kind;
        // The items of a list, which Qt adds at a cost that grows with their square.
        qint64 Items = 0;
    };
    // Closes the open elements from the index on.
    void popTo(qsizetype index);
    void countListItem();
    std::vector<TOpen> m_open;
    // Elements written, counted by emitStart; at the end this is multiplied by the style rules.
    qint64 m_elements = 0;
    // Tables open, the first one kept and those within it flattened.
    int m_tables = 0;
    bool m_tableKept = false;
    TTableColumns m_columns;
    // li items with no ul or ol found before a table, a cell or the root. They are squared
    // together at the end.
    qint64 m_looseItems = 0;
    int m_rows = 0;
    // A tr was seen but not yet written; it is written with the first cell that finds a column.
    bool m_rowPending = false;
    bool m_cellInRow = false;
};

TReducedHtml HtmlReducer::reduce()
{
    while (m_at < m_html.size()) {
        if (m_html[m_at] != u'<') {
            text();
            continue;
        }
        const QStringView rest = m_html.sliced(m_at);
        if (rest.startsWith(u"<!--")) {
            m_at += 4;
            skipPast(u"-->");
            continue;
        }
        // Doctypes, other "<!" forms and processing instructions are skipped to the next '>'.
        if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?')) {
            skipPast(u">");
            continue;
        }
        // A '<' not followed by a letter, or by '/' and a letter, is text and is written escaped:
        // "a < b" gives "a &lt; b".
        const bool tagStart = rest.size() > 1 && (isAsciiLetter(rest[1]) || (rest[1] == u'/' && rest.size() > 2 && isAsciiLetter(rest[2])));
        if (!tagStart) {
            m_reduced.Html += QStringLiteral("&lt;");
            ++m_at;
            continue;
        }
        const std::optional<TTag> tag = readTag();
        // A tag cut off by the end of input ends the pass, and the unfinished tag is dropped.
        if (!tag)
            break;
        if (tag->Closing)
            endTag(*tag);
        else
            startTag(*tag);
    }
    // A kept table still open at the end counts its rows times its widest row, just as endTable
    // does.
    if (m_tables > 0 && m_tableKept)
        m_reduced.Cost.StoredParagraphs += qint64(m_rows) * m_columns.widest();
    // Popping everything adds each open list's item square; no end tags are written for elements
    // still open.
    popTo(0);
    // For example, 30 loose items add 900.
    m_reduced.Cost.ListItemSquares += m_looseItems * m_looseItems;
    m_reduced.Cost.Nodes += m_elements;
    // Each kept selector counts as checked against each element written: 5 rules and 200 elements
    // give 1000.
    m_reduced.Cost.StyleRuleChecks = m_reduced.Cost.StyleRules * m_elements;
    return std::move(m_reduced);
}

void HtmlReducer::skipPast(QStringView end)
{
    // The search ignores case, so "</SCRIPT" ends hidden content. A missing end skips everything
    // left.
    const qsizetype found = m_html.indexOf(end, m_at, Qt::CaseInsensitive);
    m_at = found < 0 ? m_html.size() : found + end.size();
}

void HtmlReducer::text()
{
    // The run starts at a character that is not '<', so the search for its end starts one later.
    // Entities and all else pass unchanged.
    qsizetype end = m_html.indexOf(u'<', m_at + 1);
    if (end < 0)
        end = m_html.size();
    const QStringView run = m_html.sliced(m_at, end - m_at);
    m_at = end;
    if (run.isEmpty())
        return;
    ++m_reduced.Cost.Nodes;
    // NUL characters are removed from the text.
    if (run.contains(QChar(0)))
        m_reduced.Html += run.toString().remove(QChar(0));
    else
        m_reduced.Html += run;
}

std::optional<TTag> HtmlReducer::readTag()
{
    TTag tag;
    qsizetype i = m_at + 1;
    // Called only where '<' is followed by a letter, or by '/' and a letter, so index i exists.
    if (m_html[i] == u'/') {
        tag.Closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < m_html.size() && isNameCharacter(m_html[i]))
        ++i;
    tag.Name = m_html.sliced(nameStart, i - nameStart).toString().toLower();
    while (true) {
        // Spaces and slashes between attributes are skipped, so both "<br/>" and "<img / src=x>"
        // read.
        while (i < m_html.size() && (m_html[i].isSpace() || m_html[i] == u'/'))
            ++i;
        // Reaching the end inside a tag gives none, which ends the whole pass.
        if (i >= m_html.size())
            return std::nullopt;
        if (m_html[i] == u'>')
            break;
        const qsizetype attributeStart = i;
        while (i < m_html.size() && !m_html[i].isSpace() && m_html[i] != u'=' && m_html[i] != u'>'
               && m_html[i] != u'/')
            ++i;
        // An attribute without '=' keeps an empty value. One with an empty name, as in "<a =x>",
        // is read and then dropped.
        TAttribute attribute{m_html.sliced(attributeStart, i - attributeStart).toString().toLower(), QString()};
        while (i < m_html.size() && m_html[i].isSpace())
            ++i;
        if (i < m_html.size() && m_html[i] == u'=') {
            ++i;
            while (i < m_html.size() && m_html[i].isSpace())
                ++i;
            if (i >= m_html.size())
                return std::nullopt;
            qsizetype valueStart = i;
            qsizetype valueEnd = 0;
            if (m_html[i] == u'"' || m_html[i] == u'\'') {
                // A quoted value runs to the same quote, '>' included. An unclosed quote gives
                // none.
                const qsizetype close = m_html.indexOf(m_html[i], i + 1);
                if (close < 0)
                    return std::nullopt;
                valueStart = i + 1;
                valueEnd = close;
                i = close + 1;
            } else {
                // An unquoted value runs to a space or '>', so "<a href=x/>" keeps "x/".
                while (i < m_html.size() && !m_html[i].isSpace() && m_html[i] != u'>')
                    ++i;
                valueEnd = i;
            }
            attribute.Value = decodedAttribute(m_html.sliced(valueStart, valueEnd - valueStart));
        }
        if (!attribute.Name.isEmpty())
            tag.Attributes.append(std::move(attribute));
    }
    m_at = i + 1;
    return tag;
}

void HtmlReducer::hiddenContent(const QString &name)
{
    // The first "</name" ends the content whatever it nests, and the pass then moves past its '>'.
    skipPast(QStringLiteral("</") + name);
    skipPast(u">");
}

void HtmlReducer::styleSheet()
{
    // The sheet runs to "</style" or the end of input and is reduced, not copied. A sheet with no
    // kept selector writes nothing.
    const qsizetype end = m_html.indexOf(u"</style", m_at, Qt::CaseInsensitive);
    const QStringView sheet = m_html.sliced(m_at, (end < 0 ? m_html.size() : end) - m_at);
    m_at += sheet.size();
    skipPast(u">");
    const TReducedStyleSheet reduced = ReduceStyleSheet(sheet);
    if (reduced.Rules == 0)
        return;
    m_reduced.Html += QStringLiteral("<style>") + reduced.Text + QStringLiteral("</style>");
    // StyleRules sums over every sheet that is kept.
    m_reduced.Cost.StyleRules += reduced.Rules;
}

void HtmlReducer::emitStart(const QString &name, const QString &attributes)
{
    // Every element written counts, whether it is pushed on the stack or not.
    m_reduced.Html += QLatin1Char('<') + name + attributes + QLatin1Char('>');
    ++m_elements;
}

void HtmlReducer::open(const QString &name, Kind kind, const QString &attributes)
{
    emitStart(name, attributes);
    m_open.push_back({name, kind});
}

qsizetype HtmlReducer::openIndexOf(const QString &name) const
{
    // The search starts from the innermost element, so the nearest open element of that name is
    // found.
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
        if (m_open[size_t(i)].Name == name)
            return i;
    }
    return -1;
}

qsizetype HtmlReducer::openCell() const
{
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
        if (m_open[size_t(i)].Kind == Kind::Cell)
            return i;
        // The search stops at the kept table, so only a cell inside it counts.
        if (m_open[size_t(i)].Kind == Kind::Table)
            return -1;
    }
    return -1;
}

void HtmlReducer::closeTo(qsizetype index, bool emitEnd)
{
    // An index of -1 from a failed search closes nothing.
    if (index < 0 || index >= qsizetype(m_open.size()))
        return;
    if (emitEnd)
        m_reduced.Html += QStringLiteral("</") + m_open[size_t(index)].Name + QLatin1Char('>');
    popTo(index);
}

void HtmlReducer::popTo(qsizetype index)
{
    // Each popped list adds the square of its items, so a list of 100 items adds 10000.
    while (qsizetype(m_open.size()) > std::max<qsizetype>(index, 0)) {
        m_reduced.Cost.ListItemSquares += m_open.back().Items * m_open.back().Items;
        m_open.pop_back();
    }
}

void HtmlReducer::countListItem()
{
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
        // The nearest ul or ol gets the item, and a dl in between is passed over. Reaching a table
        // or cell first leaves the item counted as loose.
        if (open->Kind == Kind::List && open->Name != QLatin1String("dl")) {
            ++open->Items;
            return;
        }
        if (open->Kind == Kind::Table || open->Kind == Kind::Cell)
            break;
    }
    ++m_looseItems;
}

// A block closes the paragraph it stands in, as a reader of HTML does.
void HtmlReducer::closeOpenParagraph()
{
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
        const Kind kind = m_open[size_t(i)].Kind;
        if (kind == Kind::Paragraph) {
            closeTo(i, true);
            return;
        }
        // Only inline elements may stand between. With p and b open, a div closes both; with p and
        // div open, nothing is closed.
        if (kind != Kind::Inline)
            return;
    }
}

// An item closes the item of its list still open.
void HtmlReducer::closeOpenListItem(const QString &name)
{
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
        const Kind kind = m_open[size_t(i)].Kind;
        // li closes li, while dt and dd close each other, since both compare false to li. A new dt
        // thus closes an open dd.
        if (kind == Kind::ListItem && (name == QLatin1String("li")) == (m_open[size_t(i)].Name == QLatin1String("li"))) {
            closeTo(i, true);
            return;
        }
        // The search stops at a list, table or cell, so an item in a nested list leaves the outer
        // item open.
        if (kind == Kind::List || kind == Kind::Table || kind == Kind::Cell)
            return;
    }
}

void HtmlReducer::closeToTable()
{
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
        if (m_open[size_t(i)].Kind == Kind::Table) {
            // Everything opened inside the kept table, an open cell included, is popped without
            // end tags.
            popTo(i + 1);
            return;
        }
    }
}

void HtmlReducer::startTable(const TTag &tag)
{
    // Every table is counted so that its end tag can be matched, but only the first one opens an
    // element.
    ++m_tables;
    if (m_tables > 1)
        return;
    // With no room on the stack, this table and every table within it are not kept, and their
    // cells are handled as cells of no table.
    m_tableKept = roomForOne();
    if (!m_tableKept)
        return;
    closeOpenParagraph();
    open(QStringLiteral("table"), Kind::Table, attributesOf(tag, Kind::Table));
    // A kept table starts with fresh columns and rows, so nothing carries over from an earlier
    // table.
    m_columns = TTableColumns();
    m_rows = 0;
    m_rowPending = false;
    m_cellInRow = false;
}

void HtmlReducer::endTable()
{
    if (m_tables == 0)
        return;
    // The end of a nested table, or of a table that was not kept, only lowers the count.
    if (--m_tables > 0 || !m_tableKept)
        return;
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
        if (m_open[size_t(i)].Kind == Kind::Table) {
            closeTo(i, true);
            break;
        }
    }
    // For example, 4 rows whose widest row reached 3 columns add 12.
    m_reduced.Cost.StoredParagraphs += qint64(m_rows) * m_columns.widest();
    m_tableKept = false;
}

void HtmlReducer::startRow()
{
    // The row is written with its first cell: a row whose columns are all
    // taken by cells spanning down from above joins the row before.
    closeToTable();
    m_columns.startRow();
    m_rowPending = true;
    m_cellInRow = false;
}

void HtmlReducer::startCell(const TTag &tag)
{
    // A cell with no tr before it starts a row of its own.
    if (!m_rowPending && !m_cellInRow)
        startRow();
    // A pending row is not yet written, so its index is m_rows; otherwise it is the last row
    // written.
    const int row = m_rowPending ? m_rows : m_rows - 1;
    const std::optional<int> column = m_columns.nextColumn(row);
    if (!column) {
        // Cells beyond the row's columns go into its last cell: after it was
        // closed as a paragraph of their own, else on a line of their own.
        if (openCell() >= 0)
            emitStart(QStringLiteral("br"), QString());
        return;
    }
    // Closes the previous cell, without an end tag, before the new one is written.
    closeToTable();
    if (m_rowPending) {
        emitStart(QStringLiteral("tr"), QString());
        ++m_rows;
        m_rowPending = false;
    }
    const auto spanOf = [&tag](const char *name) {
        for (const TAttribute &attribute : tag.Attributes) {
            // A missing value gives 1, and one that does not parse reads as 0 and is raised to 1.
            if (attribute.Name == QLatin1String(name))
                return std::clamp(attribute.Value.trimmed().toInt(), 1, MaxRowSpan);
        }
        return 1;
    };
    const int rows = spanOf("rowspan");
    const int columns = m_columns.place(m_rows - 1, spanOf("colspan"), rows);
    QString attributes = attributesOf(tag, Kind::Cell);
    // The spans written are the clamped ones, and colspan is the width place() kept.
    if (columns > 1)
        attributes += QStringLiteral(" colspan=\"%1\"").arg(columns);
    if (rows > 1)
        attributes += QStringLiteral(" rowspan=\"%1\"").arg(rows);
    open(tag.Name, Kind::Cell, attributes);
    m_cellInRow = true;
}

void HtmlReducer::startTag(const TTag &tag)
{
    const Kind kind = kindOf(tag.Name);
    switch (kind) {
    case Kind::Hidden:
        hiddenContent(tag.Name);
        return;
    case Kind::Style:
        styleSheet();
        return;
    case Kind::Transparent:
    case Kind::TableSection:
        return;
    case Kind::Body:
        // Qt's reader gives the body's style to the whole text; it is no element to nest.
        emitStart(tag.Name, attributesOf(tag, kind));
        return;
    case Kind::LineBreak:
    case Kind::Rule:
        // br and hr keep no attributes.
        emitStart(tag.Name, QString());
        return;
    case Kind::Picture:
        // A picture with no kept src is dropped.
        if (const QString attributes = attributesOf(tag, kind); attributes.contains(QLatin1String(" src=")))
            emitStart(tag.Name, attributes);
        return;
    case Kind::Table:
        startTable(tag);
        return;
    case Kind::Row:
        // Rows of a nested table, or of no table, leave no mark.
        if (inKeptTable())
            startRow();
        return;
    case Kind::Cell:
        if (inKeptTable()) {
            startCell(tag);
            return;
        }
        // The cells of a table within a table, or of none, become paragraphs.
        if (roomForOne()) {
            closeOpenParagraph();
            open(QStringLiteral("p"), Kind::Paragraph, QString());
        }
        return;
    case Kind::Caption:
        // A caption is kept only before any row is seen.
        if (inKeptTable() && m_rows == 0 && !m_rowPending && roomForOne())
            open(tag.Name, kind, QString());
        return;
    default:
        break;
    }
    // With the stack full the tag is dropped, and its content flows into the enclosing element.
    if (!roomForOne())
        return;
    // A non-inline element closes the paragraph it stands in, so "<p>a<div>b" gives two blocks.
    if (kind != Kind::Inline)
        closeOpenParagraph();
    if (kind == Kind::ListItem) {
        closeOpenListItem(tag.Name);
        if (tag.Name == QLatin1String("li"))
            countListItem();
    }
    open(tag.Name, kind, attributesOf(tag, kind));
}

void HtmlReducer::endTag(const TTag &tag)
{
    switch (kindOf(tag.Name)) {
    case Kind::Table:
        endTable();
        return;
    case Kind::Cell:
        // The cell of a table within a table, or of none, was a paragraph.
        if (inKeptTable())
            closeTo(openCell(), true);
        else
            closeTo(openIndexOf(QStringLiteral("p")), true);
        return;
    case Kind::Hidden:
    case Kind::Style:
    case Kind::Transparent:
    case Kind::TableSection:
    case Kind::Row:
    case Kind::Body:
    case Kind::LineBreak:
    case Kind::Rule:
    case Kind::Picture:
        return;
    default:
        break;
    }
    // -1 when no element of that name is open; closeTo then does nothing.
    const qsizetype index = openIndexOf(tag.Name);
    // An end tag closes nothing beyond the table it stands in.
    for (qsizetype i = qsizetype(m_open.size()) - 1; i > index; --i) {
        if (m_open[size_t(i)].Kind == Kind::Table || m_open[size_t(i)].Kind == Kind::Cell)
            return;
    }
    closeTo(index, true);
}

QString HtmlReducer::attributesOf(const TTag &tag, Kind kind) const
{
    QString attributes;
    const auto add = [&attributes](const QString &name, const QString &value) {
        if (!value.isEmpty())
            attributes += QLatin1Char(' ') + name + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
    };
    const auto oneOf = [](const QString &value, std::initializer_list<const char *> allowed) {
        const QString word = value.trimmed().toLower();
        for (const char *choice : allowed) {
            if (word == QLatin1String(choice))
                return word;
        }
        return QString();
    };
    const QString &name = tag.Name;
    // A line of preformatted text never wraps; kept, it wraps as a paragraph does.
    const QString unwrapped = kind == Kind::Pre ? QStringLiteral("; white-space: pre-wrap") : QString();
    // A pre with no style attribute still gets the white-space declaration, reduced like any
    // other.
    if (kind == Kind::Pre && std::none_of(tag.Attributes.cbegin(), tag.Attributes.cend(),
                                          [](const TAttribute &a) { return a.Name == QLatin1String("style"); }))
        add(QStringLiteral("style"), ReducedDeclarations(unwrapped));
    for (const TAttribute &attribute : tag.Attributes) {
        const QString &key = attribute.Name;
        const QString &value = attribute.Value;
        if (key == QLatin1String("style")) {
            // The pre-wrap declaration comes after the element's own, so it replaces any
            // white-space the element gives.
            add(key, ReducedDeclarations(value + unwrapped));
        } else if (key == QLatin1String("align") && kind == Kind::Table) {
            // A table aligned left or right floats beside the text.
            add(key, oneOf(value, {"center"}));
        } else if (key == QLatin1String("align") && kind != Kind::Picture && kind != Kind::Inline) {
            // Inline elements and pictures lose align.
            add(key, oneOf(value, {"left", "right", "center", "justify"}));
        } else if (key == QLatin1String("valign") && kind == Kind::Cell) {
            add(key, oneOf(value, {"top", "middle", "bottom", "baseline"}));
        } else if ((key == QLatin1String("href") || key == QLatin1String("name")) && name == QLatin1String("a")) {
            // Link targets and names are copied as given, only escaped.
            add(key, value);
        } else if (key == QLatin1String("src") && kind == Kind::Picture) {
            add(key, value);
        } else if ((key == QLatin1String("width") || key == QLatin1String("height"))
                   && (kind == Kind::Picture || kind == Kind::Table || kind == Kind::Cell)) {
            add(key, ReducedLengthAttribute(value));
        } else if ((key == QLatin1String("bgcolor") && (kind == Kind::Table || kind == Kind::Cell))
                   || (key == QLatin1String("color") && name == QLatin1String("font"))) {
            add(key, ReducedColour(value));
        } else if (key == QLatin1String("face") && name == QLatin1String("font")) {
            add(key, ReducedFontFamilies(value));
        } else if (key == QLatin1String("size") && name == QLatin1String("font")) {
            const QString size = value.trimmed();
            // A size is 1 to 7, or +1 to +7, or -1 to -7; "8", "+0" and "10" are dropped.
            const bool step = size.size() <= 2 && !size.isEmpty() && size.back() >= u'1' && size.back() <= u'7'
                              && (size.size() == 1 || size.front() == u'+' || size.front() == u'-');
            add(key, step ? size : QString());
        } else if (kind == Kind::Table
                   && (key == QLatin1String("border") || key == QLatin1String("cellpadding")
                       || key == QLatin1String("cellspacing"))) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            // border is capped at MaxBorder and the spacings at MaxPageLength, all rounded, so
            // "2.6" gives "3". Negative or unparsable values are dropped.
            if (ok && number >= 0)
                add(key, QString::number(std::round(std::min(number, key == QLatin1String("border")
                                                                        ? double(MaxBorder)
                                                                        : double(MaxPageLength)))));
        } else if (key == QLatin1String("type") && kind == Kind::List) {
            add(key, value.trimmed().size() == 1 && QStringView(u"1aAiI").contains(value.trimmed().front())
                         ? value.trimmed()
                         : oneOf(value, {"disc", "circle", "square"}));
        } else if (key == QLatin1String("start") && name == QLatin1String("ol")) {
            bool ok = false;
            const int start = value.trimmed().toInt(&ok);
            // "abc" is dropped, and 5000000 is clamped to MaxListStart.
            add(key, ok ? QString::number(std::clamp(start, -MaxListStart, MaxListStart)) : QString());
        }
    }
    return attributes;
}

} // namespace

TReducedHtml ReduceHtml(QStringView html)
{
    // Each call uses a fresh reducer, so no state carries over from one input to the next.
    return HtmlReducer(html).reduce();
}
