/*
 * Checks what TData::RenderRecipe writes into a QTextDocument for a recipe: labels, values,
 * pictures, ingredient tables and step lists, with their formats. It also checks
 * TData::AddRichEditLine. Helpers walk the document for image fragments, top-level tables and the
 * first block with a given text. The fixture renders a four-portion recipe in viewer mode with the
 * default view elements into one document. Each call replaces the content, which the later checks
 * on the same document rely on.
 */
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The image stored as a document resource, and the size its image format asks to show it at.
struct RenderedImage {
    QImage Picture;
    QSize Shown;
};

// Walks every block, table cells included, and collects each image fragment in document order.
QList<RenderedImage> images(const QTextDocument &document)
{
    QList<RenderedImage> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            // The resource is looked up by the format's name; the shown size is cut to whole
            // pixels.
            found.append({document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>(),
                          QSize(int(image.width()), int(image.height()))});
        }
    }
    return found;
}

// Only direct children of the root frame, so a table nested in another is not found.
QList<QTextTable *> tables(const QTextDocument &document)
{
    QList<QTextTable *> found;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            found.append(table);
    }
    return found;
}

// An invalid block when no block has exactly this text.
QTextBlock blockOf(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    const QTextBlock block = blockOf(document, text);
    // The format of the block's first fragment, or a default format when the text is missing, so
    // the checks fail instead of crashing.
    return block.isValid() ? block.begin().fragment().charFormat() : QTextCharFormat();
}

// Each expected text must follow the one before.
void expectInOrder(const QString &text, const QStringList &parts)
{
    // Each search starts after the last match, so a repeated part must occur again further on.
    qsizetype from = 0;
    for (const QString &part : parts) {
        const qsizetype at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << part.toStdString();
        if (at >= 0)
            from = at + part.size();
    }
}

struct RecipeRendering : ::testing::Test {
    TData data;
    TRecipe *recipe = nullptr;
    QTextDocument document;
    // Body text at 10 points.
    TExportSettings options{.FontName = u"Arial"_s, .FontSize = 10, .Data = DefaultRecipeViewElements};
    // The page counter that RenderRecipe reads and updates.
    int pages = 0;

    void SetUp() override
    {
        recipe = data.Recipes().Add();
        recipe->SetName(u"Linsensuppe"_s);
        recipe->SetPortions(4);
    }

    // Every ingredient is 2 EL, read back later as the cells "2" and "EL".
    TIngredient *addIngredient(const QString &name, const QString &group = {})
    {
        TIngredient *ingredient = recipe->AddIngredient();
        ingredient->SetName(name);
        ingredient->SetGroup(group);
        ingredient->SetAmount(2);
        ingredient->SetUnit(u"EL"_s);
        return ingredient;
    }

    void addStep(const QString &text, const QString &group = {})
    {
        TOperation *step = recipe->AddOperation();
        step->SetText(text);
        step->SetGroup(group);
    }

    // Requires main < count. The main picture is 400 × 200 and the others 200 × 400, so the shown
    // sizes tell which is which.
    void addPictures(int count, int main)
    {
        for (int i = 0; i < count; ++i) {
            // The main picture lies, the others stand.
            QImage picture(i == main ? QSize(400, 200) : QSize(200, 400), QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            recipe->AddPicture(picture);
        }
        recipe->GetImage(main)->SetMain(true);
    }

    QString render(int imageIndex = -1)
    {
        data.RenderRecipe(*recipe, document, pages, imageIndex, options, nullptr, TRenderMode::Viewer);
        return document.toPlainText();
    }
};

// Labels end in a tab. With pictures on, the flag image stands between "Herkunft: \t" and "
// Italien", and rating and skill are shown as bars.
TEST_F(RecipeRendering, ShowsTheLabelsInOrder)
{
    TOrigin *origin = data.Origins().Add();
    origin->SetName(u"Italien"_s);
    QImage flag(16, 16, QImage::Format_RGB32);
    flag.fill(Qt::red);
    origin->SetFlag(flag);
    recipe->SetOrigin(origin);
    recipe->SetRating(5);
    recipe->SetSkill(2);
    recipe->SetLink(u"https://kochen.example/linsen"_s);
    addIngredient(u"Linsen"_s);
    addStep(u"Kochen."_s);

    const QString text = render();
    // The divider is 33 underscores, in bold.
    const QString divider(33, u'_');
    expectInOrder(text, {u"Linsensuppe"_s, u"Herkunft: \t"_s, u" Italien"_s, u"Bewertung: \t"_s,
                         u"Schwierigkeit: \t"_s, u"https://kochen.example/linsen"_s, divider,
                         u"Zutaten für 4 Portion(en):"_s, u"Linsen"_s, u"Zubereitung:"_s, u"Kochen."_s});
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(formatOf(document, u"Linsensuppe"_s).fontWeight() == QFont::Bold);
    // The title is at 14 points, against a body size of 10.
    EXPECT_EQ(formatOf(document, u"Linsensuppe"_s).fontPointSize(), 14);
    EXPECT_TRUE(formatOf(document, divider).fontWeight() == QFont::Bold);
    EXPECT_TRUE(formatOf(document, u"Zutaten für 4 Portion(en):"_s).fontUnderline());
    EXPECT_TRUE(formatOf(document, u"Zubereitung:"_s).fontUnderline());
    const QTextCharFormat link = formatOf(document, u"https://kochen.example/linsen"_s);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), u"https://kochen.example/linsen"_s);
    EXPECT_EQ(link.fontFamilies().toStringList(), QStringList{u"Arial"_s});

    // Flag, rating bar (100 x 10) and difficulty bar (50 x 10) as pictures.
    const QList<RenderedImage> shown = images(document);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].Picture.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(shown[1].Picture.size(), QSize(100, 10));
    EXPECT_EQ(shown[2].Picture.size(), QSize(50, 10));

    // Without pictures the descriptions are words.
    options.Data &= ~TRecipeViewElements(TRecipeViewElement::Images);
    expectInOrder(render(), {u"Herkunft: Italien"_s, u"Bewertung: 5"_s, u"Schwierigkeit: mittel"_s});
    EXPECT_TRUE(images(document).isEmpty());
}

// Values use German number forms. 4186.8 kJ shows as "4.187", rounded with a dot between
// thousands; with caloric scale 1 it shows as 1.000 kCal, which is 4186.8 / 4.1868. 2.5 shows as
// "2,5" and 3.2 as "3,20". A preparation time of 1800 shows as "00:30 h", and the comment follows
// after an empty line.
TEST_F(RecipeRendering, ValuesAndNotesInGerman)
{
    const std::uint8_t savedScale = Settings.CaloricScale;
    recipe->SetWeightPerPortion(350);
    recipe->SetCaloricValue(4186.8);
    recipe->SetAlcoholContent(2.5);
    recipe->SetCostPerPortion(3.2);
    recipe->SetPreparationTime(1800);
    recipe->SetPersons(u"Anna"_s);
    recipe->SetComment(u"Schmeckt aufgewärmt besser."_s);
    // The caption of user field 0 comes from the recipe list and labels the recipe's value for
    // that field.
    data.Recipes().SetUserFieldCaption(0, u"Quelle"_s);
    recipe->SetUserField(0, u"Oma"_s);
    options.Data = TRecipeViewElements::fromInt(0x7FFF);

    Settings.CaloricScale = 0;
    expectInOrder(render(), {u"Gewicht: \t350 g pro Portion"_s, u"Brennwert: \t4.187 kJ pro Portion"_s,
                             u"Alkoholgehalt: \t2,5 %"_s, u"Preis: \t\t3,20 € pro Portion"_s, u"Quelle: \tOma"_s,
                             u"Vorbereitung: \t00:30 h"_s, u"Personen: \tAnna"_s, u"\n\nSchmeckt aufgewärmt besser."_s});
    Settings.CaloricScale = 1;
    EXPECT_TRUE(render().contains(u"Brennwert: \t1.000 kCal pro Portion"_s));
    // Restored by hand, since Settings are program-wide.
    Settings.CaloricScale = savedScale;

    // With no view elements, the values are left out.
    options.Data = {};
    EXPECT_FALSE(render().contains(u"Gewicht"_s));
}

// The values after the labels start in one column, "Preis:" with its two tabs
// too, in any font and size and behind a long caption of the user's.
TEST_F(RecipeRendering, ValuesLineUpAfterTheirLabels)
{
    recipe->SetWeightPerPortion(350);
    recipe->SetCaloricValue(4186.8);
    recipe->SetAlcoholContent(2.5);
    recipe->SetCostPerPortion(3.2);
    recipe->SetPreparationTime(1800);
    recipe->SetCookingTime(2700);
    recipe->SetPersons(u"Anna"_s);
    recipe->SetRating(3);
    options.Data = TRecipeViewElements::fromInt(0x7FFF);
    // Fonts, sizes, and a long caption that widens the widest label.
    struct Case {
        QString Font;
        int Size;
        QString Caption;
    };
    const QList<Case> cases = {{{}, 8, {}},
                               {{}, 10, {}},
                               {{}, 14, {}},
                               {u"DejaVu Sans"_s, 11, {}},
                               {{}, 10, u"Empfohlen zum Nachtisch"_s}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.Font.toStdString() + " " + std::to_string(each.Size) + " " + each.Caption.toStdString());
        options.FontName = each.Font;
        options.FontSize = each.Size;
        data.Recipes().SetUserFieldCaption(0, each.Caption);
        recipe->SetUserField(0, u"Apfelkuchen"_s);
        render();
        // A fixed wide width lets each value fit on its block's first line, and documentLayout()
        // lays the document out before positions are read.
        document.setTextWidth(800);
        (void)document.documentLayout();
        QList<qreal> starts;
        qreal widestLabel = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            // Uses the last tab, so "Preis:" with its two tabs is measured where its value starts.
            const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
            if (tab < 0 || !block.layout() || block.layout()->lineCount() == 0)
                continue;
            // The x position where the value starts on the first line.
            starts << block.layout()->lineAt(0).cursorToX(int(tab) + 1);
            // The x position of the first tab, where the label ends.
            widestLabel = std::max(widestLabel, block.layout()->lineAt(0).cursorToX(int(text.indexOf(u'\t'))));
        }
        // At least 8 tabbed lines; the user field line appears only with a caption, giving 9.
        ASSERT_GE(starts.size(), each.Caption.isEmpty() ? 8 : 9);
        for (const qreal start : starts)
            EXPECT_EQ(start, starts.first());
        // Values must start right of the end of the widest label.
        EXPECT_GT(starts.first(), widestLabel);
    }
}

// In document mode with page numbers, the counter goes from 6 to 7. The 7 heads the recipe, bold
// and right-aligned, before the left-aligned title.
TEST_F(RecipeRendering, DocumentsNumberTheirRecipes)
{
    options.Sections = TRecipeBookSection::PageNumbers;
    pages = 6;
    data.RenderRecipe(*recipe, document, pages, -1, options, nullptr, TRenderMode::Document);
    EXPECT_EQ(pages, 7);
    EXPECT_TRUE(document.toPlainText().startsWith(u"7\nLinsensuppe"_s));
    EXPECT_EQ(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(formatOf(document, u"7"_s).fontWeight() == QFont::Bold);
    EXPECT_EQ(document.firstBlock().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // The viewer shows no number.
    EXPECT_TRUE(render().startsWith(u"Linsensuppe"_s));
}

TEST_F(RecipeRendering, PortionsHeadingDatesAndMarks)
{
    addIngredient(u"Linsen"_s);
    // With 0 portions the heading is a plain "Zutaten:" without underline; the added date shows
    // only with the LastUsed element.
    recipe->SetPortions(0);
    recipe->SetAdditionTime(DateTimeValue::fromDate(QDate(2008, 3, 15)));
    EXPECT_TRUE(render().contains(u"Zutaten:"_s));
    EXPECT_FALSE(formatOf(document, u"Zutaten:"_s).fontUnderline());
    EXPECT_FALSE(document.toPlainText().contains(u"Erstellt"_s));

    recipe->SetPortions(1);
    options.Data |= TRecipeViewElement::LastUsed;
    const QString text = render();
    // One portion uses the singular form.
    EXPECT_TRUE(text.contains(u"Zutaten für 1 Portion:"_s));
    EXPECT_TRUE(text.contains(u"Erstellt: \t15.03.2008"_s));

    TRecipe *sauce = data.Recipes().Add();
    sauce->SetName(u"Soße"_s);
    // Ingredients with empty names take the name of what they link. A recipe gets " (R)", a food
    // below its minimum stock gets " (!)", and a food with stock -1 gets no mark; a form follows
    // after a comma.
    addIngredient({})->SetRecipe(*sauce);
    TFood *low = data.Foods().Add();
    low->SetName(u"Essig"_s);
    low->SetMinStock(2);
    low->SetStock(1);
    addIngredient({})->SetFood(*low);
    TFood *untracked = data.Foods().Add();
    untracked->SetName(u"Salz"_s);
    untracked->SetStock(-1);
    addIngredient({})->SetFood(*untracked);
    addIngredient(u"Zwiebeln"_s)->SetForm(u"gewürfelt"_s);

    const QString marked = render();
    EXPECT_TRUE(marked.contains(u"Soße (R)"_s));
    EXPECT_TRUE(marked.contains(u"Essig (!)"_s));
    EXPECT_TRUE(marked.contains(u"Salz\n"_s));
    EXPECT_TRUE(marked.contains(u"Zwiebeln, gewürfelt"_s));
}

// Ingredients go into one three-column table per group, with groups compared without case, in
// order of first appearance, and the ungrouped ones last. The heading appears once.
TEST_F(RecipeRendering, OneTablePerIngredientGroup)
{
    addIngredient(u"Mehl"_s, u"Teig"_s);
    addIngredient(u"Äpfel"_s, u"Füllung"_s);
    addIngredient(u"Zucker"_s);
    addIngredient(u"Butter"_s, u"Teig"_s);
    addIngredient(u"Salz"_s, u"teig"_s);
    const QString text = render();

    const QList<QTextTable *> found = tables(document);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(text.count(u"Zutaten für"_s), 1);
    expectInOrder(text, {u"Zutaten für 4 Portion(en):"_s, u"Teig"_s, u"Mehl"_s, u"Butter"_s, u"Füllung"_s,
                         u"Äpfel"_s, u"Zucker"_s});
    for (const QTextTable *table : found)
        EXPECT_EQ(table->columns(), 3);
    // A group written in other case belongs to the same table.
    EXPECT_EQ(found[0]->rows(), 3);
    // No group line above the ungrouped table.
    const qsizetype apples = text.indexOf(u"Äpfel"_s) + 5;
    EXPECT_TRUE(text.mid(apples, text.indexOf(u"2\nEL\nZucker"_s) - apples).trimmed().isEmpty());

    // Cells of 1000, 2400 and 6000 twips, 15 twips a pixel, from 160 on.
    const QList<QTextLength> widths = found[0]->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // Measured from 160: (1000 − 160) / 15 = 56, (2400 − 1000) / 15 ≈ 93.33 and (6000 − 2400) / 15
    // = 240.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 56.0);
    EXPECT_NEAR(widths[1].rawValue(), 93.33, 0.01);
    EXPECT_DOUBLE_EQ(widths[2].rawValue(), 240.0);
    // Row 1 is Butter, second in the Teig group; its name cell is italic.
    EXPECT_EQ(found[0]->cellAt(1, 0).firstCursorPosition().block().text(), u"2"_s);
    EXPECT_EQ(found[0]->cellAt(1, 1).firstCursorPosition().block().text(), u"EL"_s);
    EXPECT_TRUE(found[0]->cellAt(1, 2).firstCursorPosition().charFormat().fontItalic());

    // Each row's blocks name the ingredient's place in the recipe.
    const QTextBlock butter = found[0]->cellAt(1, 2).firstCursorPosition().block();
    EXPECT_EQ(butter.blockFormat().intProperty(RenderedItemKindProperty), int(TRenderedItemKind::Ingredient));
    // Butter is the recipe's fourth ingredient, index 3, whatever table it lands in.
    EXPECT_EQ(butter.blockFormat().intProperty(RenderedItemIndexProperty), 3);

    // Without ingredients, neither heading nor table is written.
    recipe->ClearIngredients();
    EXPECT_FALSE(render().contains(u"Zutaten"_s));
    EXPECT_TRUE(tables(document).isEmpty());
}

// Steps without a group come first, and an empty step leaves no line. A group name is a bold block
// outside any list. Each step is a list item carrying its index among all steps, the empty one
// counted, so "Anbraten." is 3.
TEST_F(RecipeRendering, StepsAreBulletedUnderBoldGroups)
{
    addStep(u"Linsen waschen."_s);
    addStep({});
    addStep(u"Speck würfeln."_s, u"Einlage"_s);
    addStep(u"Anbraten."_s, u"Einlage"_s);
    const QString text = render();

    expectInOrder(text, {u"Zubereitung:\n\nLinsen waschen.\n\nEinlage\n\nSpeck würfeln.\nAnbraten."_s});
    EXPECT_TRUE(formatOf(document, u"Einlage"_s).fontWeight() == QFont::Bold);
    EXPECT_EQ(blockOf(document, u"Einlage"_s).textList(), nullptr);
    for (const QString &step : {u"Linsen waschen."_s, u"Speck würfeln."_s, u"Anbraten."_s})
        ASSERT_NE(blockOf(document, step).textList(), nullptr) << step.toStdString();
    const QTextBlockFormat last = blockOf(document, u"Anbraten."_s).blockFormat();
    EXPECT_EQ(last.intProperty(RenderedItemKindProperty), int(TRenderedItemKind::Step));
    EXPECT_EQ(last.intProperty(RenderedItemIndexProperty), 3);
    EXPECT_FALSE(blockOf(document, u"Einlage"_s).blockFormat().hasProperty(RenderedItemKindProperty));
    // Trailing empty lines are gone.
    EXPECT_TRUE(text.endsWith(u"Anbraten."_s));
}

// With all pictures shown, they keep list order and share one longer side: 280 for two pictures,
// 120 for three. Otherwise only one is shown: the one at the index if that index is valid, else
// the main one. Stored and shown sizes agree, and images are kept as RGB888.
TEST_F(RecipeRendering, PicturesBySizeAndChoice)
{
    struct Case {
        int count;
        int main;
        bool all;
        int index;
        QList<QSize> expected;
    };
    const Case cases[] = {
        {2, 0, true, -1, {QSize(280, 140), QSize(140, 280)}},
        {3, 1, true, -1, {QSize(60, 120), QSize(120, 60), QSize(60, 120)}},
        {2, 1, false, -1, {QSize(280, 140)}},
        {2, 1, false, 2, {QSize(280, 140)}},
        {2, 1, false, 0, {QSize(140, 280)}},
        {0, 0, false, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pictures, index " << c.index);
        // A fresh recipe for each case; the previous ones stay in data but are not rendered.
        SetUp();
        // addPictures needs at least one picture.
        if (c.count > 0)
            addPictures(c.count, c.main);
        options.ShowAllImages = c.all;
        const QString text = render(c.index);
        const QList<RenderedImage> shown = images(document);
        ASSERT_EQ(shown.size(), c.expected.size());
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].Picture.size(), c.expected[i]);
            EXPECT_EQ(shown[i].Shown, c.expected[i]);
            EXPECT_EQ(shown[i].Picture.format(), QImage::Format_RGB888);
        }
        if (c.all) {
            // A white pixel near the corner shows a frame around the first picture.
            EXPECT_EQ(shown[0].Picture.pixelColor(1, 1), QColor(Qt::white)) << "framed";
        }
        if (c.count == 0) {
            // Without pictures, the title is followed by two empty lines and then the divider.
            EXPECT_TRUE(text.startsWith(u"Linsensuppe\n\n\n"_s + QString(33, u'_'))) << text.toStdString();
        }
    }
}

// All flags give one strip image whose width is the symbol width times the flag count. Each slice
// must equal its symbol painted on white.
TEST_F(RecipeRendering, EightFlagsGiveAStripOfEightSymbols)
{
    TRecipeFlags flags;
    for (int i = 0; i < RecipeFlagCount; ++i)
        flags.include(TRecipeFlag(i));
    recipe->SetFlags(flags);
    EXPECT_TRUE(render().contains(u"Eigenschaften: \t"_s));
    const QList<RenderedImage> shown = images(document);
    ASSERT_EQ(shown.size(), 1);
    const QImage strip = shown[0].Picture;
    const int width = data.ILRecipeFlags().first().width();
    ASSERT_EQ(strip.width(), width * RecipeFlagCount);
    for (int i = 0; i < RecipeFlagCount; ++i) {
        QImage symbol(width, strip.height(), QImage::Format_RGB888);
        symbol.fill(Qt::white);
        // The temporary painter ends with the statement, so drawing is done before the comparison.
        QPainter(&symbol).drawImage(0, 0, data.ILRecipeFlags()[i]);
        EXPECT_EQ(strip.copy(i * width, 0, width, strip.height()), symbol) << "symbol " << i;
    }
}

// Rendering a picture and a table must not go through the system clipboard, which keeps its text.
TEST_F(RecipeRendering, LeavesTheSystemClipboardAlone)
{
    QGuiApplication::clipboard()->setText(u"Notiz"_s);
    addPictures(1, 0);
    addIngredient(u"Linsen"_s);
    render();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Notiz"_s);
}

// Markup in names and steps comes out as the same characters, not interpreted.
TEST_F(RecipeRendering, RecipeTextsStayPlainText)
{
    recipe->SetName(u"<b>Suppe</b> &amp;"_s);
    addStep(u"<img src=\"x\">"_s);
    const QString text = render();
    EXPECT_TRUE(text.startsWith(u"<b>Suppe</b> &amp;\n"_s));
    EXPECT_TRUE(text.contains(u"<img src=\"x\">"_s));
}

TEST(AddRichEditLine, SetsTheAttributesOfTheNewLine)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // The arguments are the cursor, text, point size, line style, and whether the text is a link.
    TData::AddRichEditLine(cursor, u"fett"_s, 12, TLineStyle::Bold | TLineStyle::StrikeOut, false);
    TData::AddRichEditLine(cursor, {}, 10, {}, false);
    // Text typed at the cursor, not through AddRichEditLine.
    cursor.insertText(u"eingefügt"_s);
    TData::AddRichEditLine(cursor, u"https://a.example"_s, 9, TLineStyle::Italic | TLineStyle::Underline, true);

    // An empty line is a line; a line behind pasted text starts a new one.
    EXPECT_EQ(document.toPlainText(), u"fett\n\neingefügt\nhttps://a.example"_s);
    const QTextCharFormat bold = formatOf(document, u"fett"_s);
    EXPECT_EQ(bold.fontPointSize(), 12);
    EXPECT_TRUE(bold.fontWeight() == QFont::Bold && bold.fontStrikeOut() && !bold.fontItalic());
    EXPECT_FALSE(bold.isAnchor());
    const QTextCharFormat link = formatOf(document, u"https://a.example"_s);
    EXPECT_EQ(link.fontPointSize(), 9);
    EXPECT_TRUE(link.fontItalic() && link.fontUnderline() && link.fontWeight() != QFont::Bold);
    // The link's target is its own text.
    EXPECT_EQ(link.anchorHref(), u"https://a.example"_s);
}

}
