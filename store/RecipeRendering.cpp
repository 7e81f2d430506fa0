/*
 * Renders one recipe into a QTextDocument as rich text: title, pictures, a strip of flag symbols,
 * dates, descriptions with rating and skill bars, labelled values, an ingredient table per group,
 * bulleted steps and nutrient lines. TData::RenderRecipe counts the page up and hands the work to
 * a temporary TRecipeWriter. Its constructor clears the document and sets the base font, and Write
 * runs the sections in a fixed order through one cursor kept at the document's end. Every line
 * goes through addLine, which decides from the last block whether to start a new block before or
 * after the text. Labelled lines are recorded while written and get their tab stops only once all
 * are in, and ingredient and step blocks carry item kind and index properties naming the recipe
 * item they show.
 */
#include "store/Data.h"

#include "model/Food.h"
#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Origin.h"
#include "model/PersonEnergy.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/RecipePictureExport.h"
#include "store/RecipeRoutines.h"
#include "util/DialogRoutines.h"
#include "util/ListEntryPainting.h"
#include "util/ProgramUtilities.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Point sizes for the title and for the small spacer lines, and the bounds the pictures are scaled
// to.
constexpr int TitleSize = 14;
constexpr int SmallLineSize = 8;
constexpr int PictureSize = 280;
constexpr int SmallPictureSize = 120;
// From this many pictures on, all pictures are shown small.
constexpr int ManyPictures = 3;
// Frame pen passed to CopyPictureScaledFramed, used only when all pictures are shown.
constexpr int PictureFramePen = 5;
// Image sizes the rating and skill bars are drawn into by DrawRating and DrawSkill.
constexpr QSize RatingBarSize(100, 10);
constexpr QSize SkillBarSize(50, 10);
// Without pictures, the origin line, label included, is cut to this many characters.
constexpr int OriginLineLength = 90;
// Number of underscores in the divider line.
constexpr int DividerLength = 33;
// Twip-valued layout constants are divided by this to get document units: the row spacing of 75
// twips becomes 75 / 15 = 5.
constexpr double TwipsPerPixel = 15.0;
// Space below each ingredient row, in twips.
constexpr int IngredientRowSpacing = 75;
// Used when the options give no positive font size.
constexpr int DefaultFontSize = 10;

// Inclusive range of block numbers one inserted text took; a text with line breaks spans several
// blocks.
struct TLineBlocks {
    int First = 0;
    int Last = 0;
};

// Block is the number of the block the label starts; Tabs is how many tab characters follow the
// label.
struct TLabelLine {
    int Block = 0;
    // The label with its colon and blank, without the tabs.
    QString Text;
    int Tabs = 1;
};

// Starts from an empty format and copies only the font family and foreground from base, so nothing
// else of base or of the cursor's current format carries over. Size and the four style flags are
// set explicitly, and a non-empty link turns the text into an anchor pointing at link.
QTextCharFormat lineFormat(const QTextCharFormat &base, int size, TLineStyles style, const QString &link)
{
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontFamilies, base.property(QTextFormat::FontFamilies));
    format.setForeground(base.foreground());
    format.setFontPointSize(size);
    format.setFontWeight(style.testFlag(TLineStyle::Bold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.testFlag(TLineStyle::Italic));
    format.setFontUnderline(style.testFlag(TLineStyle::Underline));
    format.setFontStrikeOut(style.testFlag(TLineStyle::StrikeOut));
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return format;
}

// Lines behave as in a text control's line list: a line added behind content
// that was put in without a line break starts a new line and stays open; a line
// added on an empty last line ends with a line break. Returns the blocks the
// text took.
TLineBlocks addLine(QTextCursor &cursor, const QTextCharFormat &base, QString text, int size, TLineStyles style,
                    bool link)
{
    // QTextCursor::insertText turns each '\n' into a new block; replacing CRLF first keeps stray
    // '\r' characters out of the blocks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QTextCharFormat format = lineFormat(base, size, style, link ? text : QString());
    // Text is always appended at the end, wherever the cursor stood.
    cursor.movePosition(QTextCursor::End);
    cursor.setCharFormat(format);
    // A last block with text, for example one holding a pasted label and picture, must be ended
    // first; an image counts as text here, so a line after paste(picture) starts on a fresh block.
    const bool open = !cursor.block().text().isEmpty();
    if (open)
        cursor.insertBlock();
    TLineBlocks blocks;
    // First and Last bracket insertText, so "a\nb" gives Last = First + 1.
    blocks.First = cursor.blockNumber();
    cursor.insertText(text, format);
    blocks.Last = cursor.blockNumber();
    // On an empty last line the text is followed by a new empty block, keeping an empty last block
    // ready for the next line; an open line leaves its text's block last.
    if (!open)
        cursor.insertBlock();
    return blocks;
}

// value is a date-time number, turned into a date and formatted the German way.
QString dateText(double value)
{
    return GermanFormat::date(DateTimeValue::toDate(value));
}

// Writes one recipe into the document. It keeps references to data, recipe, document and options,
// which must outlive it. Write appends to the document the constructor cleared, and m_labels
// collects the labelled lines of that whole run.
class TRecipeWriter
{
public:
    TRecipeWriter(const TData &data, const TRecipe &recipe, QTextDocument &document, const TExportSettings &options,
                  TPicturesLeftOut *leftOut)
        : m_data(data)
        , m_recipe(recipe)
        , m_document(document)
        , m_cursor(&document)
        , m_options(options)
        , m_leftOut(leftOut)
        , m_fontSize(options.FontSize > 0 ? options.FontSize : DefaultFontSize)
    {
        // Arial is the fallback family. m_base holds only the family and a black foreground, the
        // base every lineFormat call copies.
        const QString family = options.FontName.isEmpty() ? QStringLiteral("Arial") : options.FontName;
        // Clearing removes earlier content and image resources, so rendering starts on one empty
        // block.
        m_document.clear();
        m_document.setDefaultFont(QFont(family, m_fontSize));
        m_base.setFontFamilies({family});
        m_base.setForeground(Qt::black);
        m_cursor.setCharFormat(m_base);
    }

    // Page number only in Document mode with the PageNumbers section set, then the title with the
    // group name and a blank title-size line. alignLabelledValues must follow every section that
    // writes labelled lines and come before the ingredients. Finally the document is trimmed and
    // the cursor returned to its start.
    void Write(int pageNumber, int imageIndex, const TRecipeGroup *group, TRenderMode mode)
    {
        if (mode == TRenderMode::Document && m_options.Sections.testFlag(TRecipeBookSection::PageNumbers))
            writePageNumber(pageNumber);
        const QString groupName = group ? group->Name() : QString();
        line(RecipeListName(m_recipe, groupName, m_options), TitleSize, TLineStyle::Bold);
        line({}, TitleSize, TLineStyle::Bold);
        writePictures(imageIndex);
        const int linesBefore = m_document.blockCount();
        writeFlags();
        writeDates();
        writeDescriptions();
        writeValues();
        writeUserFields();
        line();
        writeTimesAndNotes();
        alignLabelledValues();
        // The divider appears only when the sections from flags to notes added blocks: with none
        // of them shown, blockCount equals linesBefore and no divider is drawn.
        if (shows(TRecipeViewElement::Divider) && m_document.blockCount() > linesBefore)
            line(QString(DividerLength, QLatin1Char('_')), m_fontSize, TLineStyle::Bold);
        line();
        writeIngredients();
        const bool anySteps = writeSteps();
        writeNutrients(anySteps);
        TrimTrailingLines(m_document);
        m_cursor.movePosition(QTextCursor::Start);
    }

private:
    [[nodiscard]] bool shows(TRecipeViewElement element) const { return m_options.Data.testFlag(element); }

    // A size of 0, the default, means the writer's font size.
    TLineBlocks line(const QString &text = {}, int size = 0, TLineStyles style = {}, bool link = false)
    {
        return addLine(m_cursor, m_base, text, size > 0 ? size : m_fontSize, style, link);
    }

    // Text put in behind the last content, without a line break.
    void paste(const QString &text)
    {
        // Without a line break the block stays non-empty, so the next line() call starts a new
        // block behind this text.
        m_cursor.movePosition(QTextCursor::End);
        m_cursor.insertText(text, lineFormat(m_base, m_fontSize, {}, {}));
    }

    void paste(const QImage &picture)
    {
        // A null picture is skipped without any placeholder.
        if (picture.isNull())
            return;
        // Converted to RGB888, dropping alpha. m_imageCount makes each resource name unique within
        // the document, and the image is inserted at its own pixel width and height.
        const QImage image = picture.convertToFormat(QImage::Format_RGB888);
        const QString name = QStringLiteral("kulinaro-render:%1").arg(m_imageCount++);
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.merge(m_base);
        format.setName(name);
        format.setWidth(image.width());
        format.setHeight(image.height());
        m_cursor.movePosition(QTextCursor::End);
        m_cursor.insertImage(format);
    }

    // A label, ": " and its tabs as one line with the value behind them.
    void labelLine(const QString &label, const QString &value, int tabs = 1)
    {
        // The stored text keeps colon and blank but not the tabs, so alignLabelledValues measures
        // only the label.
        const QString text = label + QStringLiteral(": ");
        const TLineBlocks blocks = line(text + QString(tabs, QLatin1Char('\t')) + value);
        m_labels.append({blocks.First, text, tabs});
    }

    // A label, ": " and a tab, with a picture to be pasted behind it.
    void pasteLabel(const QString &label)
    {
        const QString text = label + QStringLiteral(": ");
        paste(text + QLatin1Char('\t'));
        // Read after the paste, the cursor's block number is the block the label went into.
        m_labels.append({m_cursor.blockNumber(), text, 1});
    }

    // The values start in one column behind the widest label, measured in the
    // font the labels are shown in, whatever font and size the user chose; a
    // label's extra tabs ("Preis:" has two) stop on the way there.
    void alignLabelledValues()
    {
        // Measured in the font lineFormat gives the labels, not the document's default font. The
        // column is the widest label plus a blank, rounded up.
        const QFontMetricsF metrics(lineFormat(m_base, m_fontSize, {}, {}).font());
        qreal widest = 0;
        for (const TLabelLine &label : std::as_const(m_labels))
            widest = std::max(widest, metrics.horizontalAdvance(label.Text));
        const qreal column = std::ceil(widest + metrics.horizontalAdvance(QLatin1Char(' ')));
        for (const TLabelLine &label : std::as_const(m_labels)) {
            const qreal end = metrics.horizontalAdvance(label.Text);
            QList<QTextOption::Tab> stops;
            for (int i = 1; i < label.Tabs; ++i)
                stops.append(QTextOption::Tab(end + (column - end) * i / label.Tabs, QTextOption::LeftTab));
            stops.append(QTextOption::Tab(column, QTextOption::LeftTab));
            const QTextBlock block = m_document.findBlockByNumber(label.Block);
            QTextBlockFormat format = block.blockFormat();
            format.setTabPositions(stops);
            // A separate cursor on the recorded block sets its format, leaving m_cursor at the
            // end.
            QTextCursor(block).setBlockFormat(format);
        }
    }

    void writePageNumber(int pageNumber)
    {
        // The alignment goes onto the empty last block that takes the number. insertBlock gives
        // the following block the same format, so that new block is set back to left afterwards.
        QTextBlockFormat right = m_cursor.blockFormat();
        right.setAlignment(Qt::AlignRight);
        m_cursor.setBlockFormat(right);
        line(QString::number(pageNumber), m_fontSize, TLineStyle::Bold);
        QTextBlockFormat left = m_cursor.blockFormat();
        left.setAlignment(Qt::AlignLeft);
        m_cursor.setBlockFormat(left);
    }

    void writePictures(int imageIndex)
    {
        const int count = m_recipe.ImageCount();
        // An index outside the pictures falls back to the main picture; with none (negative) or
        // pictures not shown, nothing is written, not even the spacer lines. With ShowAllImages,
        // chosen only gates, and all count pictures are pasted, each bounded by 120 once there are
        // three or more.
        const int chosen = imageIndex >= 0 && imageIndex < count ? imageIndex : m_recipe.MainImageIndex();
        if (chosen < 0 || !shows(TRecipeViewElement::Images))
            return;
        QImage target;
        if (m_options.ShowAllImages) {
            const int size = count >= ManyPictures ? SmallPictureSize : PictureSize;
            for (int i = 0; i < count; ++i) {
                // Cleared each turn, so every picture is scaled into a fresh image.
                target = QImage();
                CopyPictureScaledFramed(shownPicture(i), target, size, PictureFramePen);
                paste(target);
            }
        } else {
            CopyPictureScaled(shownPicture(chosen), target, PictureSize);
            paste(target);
        }
        // The small line ends the picture line, and a normal blank line follows it.
        line({}, SmallLineSize);
        line();
    }

    QImage shownPicture(int index)
    {
        // GetImage is dereferenced directly, so index must name an existing picture. A null
        // picture names the recipe in m_leftOut, when given, with the default cause.
        QImage picture = m_recipe.GetImage(index)->Picture();
        if (picture.isNull() && m_leftOut)
            m_leftOut->Add(m_recipe);
        return picture;
    }

    void writeFlags()
    {
        const TRecipeFlags flags = m_recipe.Flags();
        const QList<QImage> &symbols = m_data.ILRecipeFlags();
        if (!shows(TRecipeViewElement::Flags) || flags.isEmpty() || symbols.isEmpty())
            return;
        // Every symbol is assumed to be the size of the first. The strip has room for all
        // RecipeFlagCount symbols on white, and set flags are drawn left to right without gaps:
        // with flags 0 and 3 set, they land at x = 0 and x = one symbol width.
        const QSize symbol = symbols.first().size();
        QImage strip(symbol.width() * RecipeFlagCount, symbol.height(), QImage::Format_RGB32);
        strip.fill(Qt::white);
        {
            // The painter's scope closes it before the strip is pasted.
            QPainter painter(&strip);
            int x = 0;
            for (int i = 0; i < RecipeFlagCount && i < symbols.size(); ++i) {
                if (!flags.contains(TRecipeFlag(i)))
                    continue;
                painter.drawImage(x, 0, symbols[i]);
                x += symbol.width();
            }
        }
        pasteLabel(QStringLiteral("Eigenschaften"));
        paste(strip);
        line({}, SmallLineSize);
    }

    void writeDates()
    {
        if (!shows(TRecipeViewElement::LastUsed))
            return;
        // Created is always shown. Changed is shown only when its whole-number part differs from
        // the created one, last used only when its whole-number part is positive.
        const double created = m_recipe.AdditionTime();
        labelLine(QStringLiteral("Erstellt"), dateText(created));
        if (std::floor(m_recipe.Timestamp()) != std::floor(created))
            labelLine(QStringLiteral("Zul. geändert"), dateText(m_recipe.Timestamp()));
        if (std::floor(m_recipe.LastUsed()) > 0)
            labelLine(QStringLiteral("Zul. benutzt"), dateText(m_recipe.LastUsed()));
        line({}, SmallLineSize);
    }

    // A picture behind its label when pictures are shown, else the label and a text.
    void writeDescription(const QString &label, const QImage &picture, const QString &text)
    {
        // With pictures, the label is pasted and the picture set behind it; without them, one
        // unlabelled "label: text" line that gets no tab alignment.
        if (shows(TRecipeViewElement::Images)) {
            pasteLabel(label);
            paste(picture);
            line();
        } else {
            line(label + QStringLiteral(": ") + text);
        }
    }

    static QImage barImage(QSize size, void (*draw)(QPainter &, const QRect &, int, int), int count)
    {
        // The draw function gets the bar's rectangle, the count and 0.
        QImage bar(size, QImage::Format_RGB32);
        bar.fill(Qt::white);
        QPainter painter(&bar);
        draw(painter, bar.rect(), count, 0);
        return bar;
    }

    void writeDescriptions()
    {
        if (!shows(TRecipeViewElement::Descriptions))
            return;
        // With pictures, the flag and the name follow the label on one line; without them, a plain
        // text line cut to OriginLineLength.
        if (const TOrigin *origin = m_recipe.Origin()) {
            if (shows(TRecipeViewElement::Images)) {
                pasteLabel(QStringLiteral("Herkunft"));
                paste(origin->Flag());
                paste(QStringLiteral(" ") + origin->Name());
                line();
            } else {
                line((QStringLiteral("Herkunft: ") + origin->Name()).left(OriginLineLength));
            }
        }
        // Rating and skill appear only when non-zero; the text form is the number or SkillToStr.
        if (const int rating = m_recipe.Rating(); rating != 0)
            writeDescription(QStringLiteral("Bewertung"), barImage(RatingBarSize, DrawRating, rating),
                             QString::number(rating));
        if (const int skill = m_recipe.Skill(); skill != 0)
            writeDescription(QStringLiteral("Schwierigkeit"), barImage(SkillBarSize, DrawSkill, skill),
                             SkillToStr(skill));
    }

    void writeValues()
    {
        // Weight in whole grams. The caloric value is shown as is in kJ, or through KJToKCal when
        // the setting chooses calories, with grouped digits and no decimals.
        if (m_recipe.WeightPerPortion() != 0 && shows(TRecipeViewElement::Weight))
            labelLine(QStringLiteral("Gewicht"),
                      AmountToStr(m_recipe.WeightPerPortion(), DecimalForm(0)) + QStringLiteral(" g pro Portion"));
        if (m_recipe.CaloricValue() > 0 && shows(TRecipeViewElement::CaloricValue)) {
            if (Settings.CaloricScale == std::uint8_t(TCaloricScale::csCalories))
                labelLine(QStringLiteral("Brennwert"), GermanFormat::numberGrouped(KJToKCal(m_recipe.CaloricValue()), 0)
                                                           + QStringLiteral(" kCal pro Portion"));
            else
                labelLine(QStringLiteral("Brennwert"),
                          GermanFormat::numberGrouped(m_recipe.CaloricValue(), 0) + QStringLiteral(" kJ pro Portion"));
        }
        if (m_recipe.AlcoholContent() > 0 && shows(TRecipeViewElement::AlcoholContent))
            labelLine(QStringLiteral("Alkoholgehalt"),
                      GermanFormat::number(m_recipe.AlcoholContent(), 1) + QStringLiteral(" %"));
        // The price has two decimals and two tabs.
        if (shows(TRecipeViewElement::Cost) && m_recipe.CostPerPortion() > 0)
            labelLine(QStringLiteral("Preis"),
                      GermanFormat::number(m_recipe.CostPerPortion(), 2) + QStringLiteral(" € pro Portion"), 2);
        // The link line is underlined and made an anchor pointing at its own text.
        if (shows(TRecipeViewElement::Link) && !m_recipe.Link().isEmpty())
            line(m_recipe.Link(), m_fontSize, TLineStyle::Underline, true);
    }

    void writeUserFields()
    {
        // Captions come from the owning list; without an owner no user field is written, and a
        // field shows only with both caption and value.
        const TRecipeList *list = m_recipe.Owner();
        if (!list)
            return;
        for (int i = 0; i < TRecipeList::UserFieldCount; ++i) {
            const QString caption = list->GetUserFieldCaption(i);
            const QString value = m_recipe.GetUserField(i);
            if (!caption.isEmpty() && !value.isEmpty())
                labelLine(caption, value);
        }
    }

    void writeTimesAndNotes()
    {
        if (shows(TRecipeViewElement::Supplements) && !m_recipe.PartsText().isEmpty())
            labelLine(QStringLiteral("Beilagen"), m_recipe.PartsText());
        if (shows(TRecipeViewElement::Times)) {
            if (m_recipe.PreparationTime() > 0)
                labelLine(QStringLiteral("Vorbereitung"), DurationText(true, m_recipe.PreparationTime()));
            if (m_recipe.CookingTime() > 0)
                labelLine(QStringLiteral("Zubereitung"), DurationText(true, m_recipe.CookingTime()));
        }
        if (shows(TRecipeViewElement::Persons) && !m_recipe.Persons().isEmpty())
            labelLine(QStringLiteral("Personen"), m_recipe.Persons());
        if (shows(TRecipeViewElement::Allergens) && !m_recipe.Allergens().isEmpty())
            labelLine(QStringLiteral("Allergene"), AllergenText(m_recipe.Allergens(), true));
        // The comment follows a blank line as a plain, unlabelled line.
        if (!m_recipe.Comment().isEmpty()) {
            line();
            line(m_recipe.Comment());
        }
    }

    void writeIngredients()
    {
        // Widths are measured over all ingredients once, so every group's table gets the same
        // columns. Named groups come first, the first of them with the portions heading; the
        // ungrouped table follows, with the heading only when there are no named groups.
        m_ingredientColumns = ingredientColumns();
        QStringList groups;
        m_recipe.GetIngredientGroups(groups, true);
        for (int i = 0; i < groups.size(); ++i)
            writeIngredientTable(groups[i], i == 0);
        writeIngredientTable({}, groups.isEmpty());
    }

    void writePortionsHeading()
    {
        // Zero portions gives a plain heading; one or more an underlined heading, singular for
        // one.
        const int portions = m_recipe.Portions();
        if (portions == 0)
            line(QStringLiteral("Zutaten:"));
        else if (portions == 1)
            line(QStringLiteral("Zutaten für 1 Portion:"), m_fontSize, TLineStyle::Underline);
        else
            line(QStringLiteral("Zutaten für %1 Portion(en):").arg(portions), m_fontSize, TLineStyle::Underline);
    }

    [[nodiscard]] static QString ingredientUnit(const TIngredient &ingredient)
    {
        // With scale units loaded, the unit text in short or long form as set; otherwise the raw
        // unit.
        return ScaleUnitsLoaded ? ingredient.UnitText(Settings.ShowShortUnitNames) : ingredient.Unit();
    }

    [[nodiscard]] static QString ingredientName(const TIngredient &ingredient)
    {
        // Appends ", form", " (R)" for a recipe ingredient, and " (!)" for a food whose stock is
        // known and at or below its minimum: stock 2 with minimum 2 is marked, stock -1 is not.
        QString name = ingredient.Name();
        if (!ingredient.Form().isEmpty())
            name += QStringLiteral(", ") + ingredient.Form();
        if (ingredient.Type() == TIngredientType::Recipe)
            name += QStringLiteral(" (R)");
        if (ingredient.Type() == TIngredientType::Food) {
            const TFood *food = ingredient.Food();
            if (food && food->Stock() >= 0 && food->Stock() <= food->MinStock())
                name += QStringLiteral(" (!)");
        }
        return name;
    }

    void writeIngredientTable(const QString &group, bool withHeading)
    {
        QList<int> rows;
        const TIngredientList &ingredients = m_recipe.Ingredients();
        for (int i = 0; i < ingredients.Count(); ++i) {
            // Groups are told apart as the recipe lists them, without case, so
            // that no ingredient is left out.
            if (ingredients.Items(i)->Group().compare(group, Qt::CaseInsensitive) == 0)
                rows.append(i);
        }
        // A group without rows writes nothing, its heading included.
        if (rows.isEmpty())
            return;
        if (withHeading)
            writePortionsHeading();
        if (!group.isEmpty()) {
            line();
            line(group, m_fontSize, TLineStyle::Bold);
        }
        // The empty paragraph that opens the table's text: the line a table is
        // put on takes no room of its own.
        line();
        m_cursor.movePosition(QTextCursor::End);
        // Three columns per row: amount, unit, name.
        QTextTable *table = m_cursor.insertTable(int(rows.size()), 3, ingredientTableFormat());
        const QTextCharFormat cellFormat = ingredientCellFormat();
        for (int r = 0; r < rows.size(); ++r) {
            const TIngredient &ingredient = *ingredients.Items(rows[r]);
            const QString texts[] = {ingredientAmount(ingredient), ingredientUnit(ingredient),
                                     ingredientName(ingredient)};
            QTextBlockFormat block;
            // The right margin uses IngredientTableLeft and the bottom margin 75 / 15 = 5 units.
            // Every cell block carries the ingredient's index in the recipe's list, so each row
            // points back to its ingredient.
            block.setRightMargin(IngredientTableLeft / TwipsPerPixel);
            block.setBottomMargin(IngredientRowSpacing / TwipsPerPixel);
            block.setProperty(RenderedItemKindProperty, int(TRenderedItemKind::Ingredient));
            block.setProperty(RenderedItemIndexProperty, rows[r]);
            for (int c = 0; c < 3; ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                // An amount and its unit never break; their columns are as wide as they need.
                block.setNonBreakableLines(c < 2);
                cell.setBlockFormat(block);
                cell.insertText(QString(texts[c]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), cellFormat);
            }
        }
        // Neither does the line right after a table, which stands for the
        // closing paragraph of the table's text.
        m_cursor.movePosition(QTextCursor::End);
        // Moving to End leaves the table. The new block gets an empty block format and the base
        // char format, so lines after it take on nothing from the cells.
        m_cursor.insertBlock(QTextBlockFormat(), m_base);
    }

    [[nodiscard]] static QString ingredientAmount(const TIngredient &ingredient)
    {
        return AmountToStr(ingredient.Amount(), 2);
    }

    [[nodiscard]] QTextCharFormat ingredientCellFormat() const
    {
        // Ingredient cells are italic at the writer's font size.
        return lineFormat(m_base, m_fontSize, TLineStyle::Italic, {});
    }

    // The cells of the layout, the amount's and the unit's widened to their
    // widest text of the recipe at its font size, so that neither breaks.
    [[nodiscard]] QList<QTextLength> ingredientColumns() const
    {
        const QFontMetricsF metrics(ingredientCellFormat().font());
        // Room around a cell's text: padding on both sides, the blocks' right margin and one unit
        // more.
        const qreal around = 2 * IngredientCellGap / TwipsPerPixel + IngredientTableLeft / TwipsPerPixel + 1;
        qreal amounts = 0;
        qreal units = 0;
        const TIngredientList &ingredients = m_recipe.Ingredients();
        for (int i = 0; i < ingredients.Count(); ++i) {
            amounts = std::max(amounts, metrics.horizontalAdvance(ingredientAmount(*ingredients.Items(i))));
            units = std::max(units, metrics.horizontalAdvance(ingredientUnit(*ingredients.Items(i))));
        }
        const qreal needed[] = {amounts, units, 0};
        QList<QTextLength> widths;
        int left = IngredientTableLeft;
        for (int c = 0; c < 3; ++c) {
            // A column's laid-out width is its edge minus the previous one, starting at
            // IngredientTableLeft. Amount and unit widen to their widest text plus around, rounded
            // up: with a laid-out 60, text 70.3 and around 12, the column becomes 83. The name
            // column keeps its laid-out width.
            const qreal laidOut = (IngredientCellEdges[c] - left) / TwipsPerPixel;
            const qreal width = needed[c] > 0 ? std::max(laidOut, std::ceil(needed[c] + around)) : laidOut;
            widths.append(QTextLength(QTextLength::FixedLength, width));
            left = IngredientCellEdges[c];
        }
        return widths;
    }

    // No border or spacing, padding from the cell gap, and fixed widths taken from
    // m_ingredientColumns, which writeIngredients fills before any table.
    [[nodiscard]] QTextTableFormat ingredientTableFormat() const
    {
        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setCellSpacing(0);
        format.setCellPadding(IngredientCellGap / TwipsPerPixel);
        format.setLeftMargin(IngredientTableLeft / TwipsPerPixel);
        format.setColumnWidthConstraints(m_ingredientColumns);
        return format;
    }

    // Bullets apply to the empty last line and every line added after it.
    void setBullets(bool on)
    {
        m_cursor.movePosition(QTextCursor::End);
        if (on) {
            m_cursor.createList(QTextListFormat::ListDisc);
        } else if (QTextList *list = m_cursor.currentList()) {
            // The last block leaves the list and its indent goes back to 0, so it and the blocks
            // after it carry no bullet.
            list->remove(m_cursor.block());
            QTextBlockFormat format = m_cursor.blockFormat();
            format.setIndent(0);
            m_cursor.setBlockFormat(format);
        }
    }

    // Steps with empty text are skipped. When a step's group differs from the last one, starting
    // from empty, the bullets pause for a blank line after earlier steps and the bold group name;
    // groups "", "", "Sauce" give two bullets, then the heading, then more bullets. Each step's
    // blocks are marked with its index in the operation list, and the result says whether any step
    // was written.
    bool writeSteps()
    {
        line();
        line(QStringLiteral("Zubereitung:"), m_fontSize, TLineStyle::Underline);
        line();
        setBullets(true);
        QString group;
        bool written = false;
        const TOperationList &steps = m_recipe.Operations();
        for (int i = 0; i < steps.Count(); ++i) {
            const TOperation &step = *steps.Items(i);
            if (step.Text().isEmpty())
                continue;
            if (step.Group() != group) {
                group = step.Group();
                setBullets(false);
                if (written)
                    line();
                if (!group.isEmpty()) {
                    line(group, m_fontSize, TLineStyle::Bold);
                    line();
                }
                setBullets(true);
            }
            markBlocks(line(step.Text()), TRenderedItemKind::Step, i);
            written = true;
        }
        setBullets(false);
        return written;
    }

    void markBlocks(TLineBlocks blocks, TRenderedItemKind kind, int index)
    {
        // Every block of the range is marked, so a step spanning several blocks is marked on each.
        for (int n = blocks.First; n <= blocks.Last; ++n) {
            QTextCursor cursor(m_document.findBlockByNumber(n));
            QTextBlockFormat format = cursor.blockFormat();
            format.setProperty(RenderedItemKindProperty, int(kind));
            format.setProperty(RenderedItemIndexProperty, index);
            cursor.setBlockFormat(format);
        }
    }

    void writeNutrients(bool anySteps)
    {
        if (!shows(TRecipeViewElement::FoodValues))
            return;
        // The blank line after the steps comes before the texts are fetched, so it is added even
        // when there are no nutrient texts.
        if (anySteps)
            line();
        QStringList lines;
        m_recipe.GetFoodValueTexts(lines);
        if (lines.isEmpty())
            return;
        line(QStringLiteral("Nährwerte:"), m_fontSize, TLineStyle::Underline);
        line();
        for (const QString &text : std::as_const(lines))
            line(text);
    }

    const TData &m_data;
    const TRecipe &m_recipe;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    const TExportSettings &m_options;
    // May be null; then pictures that cannot be loaded go unreported.
    TPicturesLeftOut *const m_leftOut;
    const int m_fontSize;
    QTextCharFormat m_base;
    // Counts pasted pictures to make their resource names unique.
    int m_imageCount = 0;
    // The lines that start with a label and its tabs.
    QList<TLabelLine> m_labels;
    // Filled by writeIngredients before any table is written.
    QList<QTextLength> m_ingredientColumns;
};

}

void TData::AddRichEditLine(QTextCursor &Edit, const QString &Text, int Size, TLineStyles Style, bool Link)
{
    Edit.movePosition(QTextCursor::End);
    // The cursor's current char format is the base, so its font family and colour carry over. Size
    // is used as given, without the writer's default.
    addLine(Edit, Edit.charFormat(), Text, Size, Style, Link);
}

void TData::RenderRecipe(const TRecipe &Recipe, QTextDocument &Edit, int &PageCounter, int ImageIndex,
                         const TExportSettings &Options, const TRecipeGroup *Group, TRenderMode Mode,
                         TPicturesLeftOut *LeftOut) const
{
    // The counter is raised before rendering and the raised value is printed: a counter of 4
    // renders page 5 and stays at 5. The document is cleared first, so it holds only this recipe.
    ++PageCounter;
    TRecipeWriter(*this, Recipe, Edit, Options, LeftOut).Write(PageCounter, ImageIndex, Group, Mode);
}
