/*
 * Builds the printable documents of the meal plan: an RTF table of the whole plan tree, plus an
 * RTF table, a drawn picture and CSV lines for one week. BuildPlanListRTF and BuildWeekRTF clear
 * and refill DocLines, then hand on to BuildPlanImages or BuildWeekImage. BuildPlanListDocument
 * also reads the list lines back into Preview. The three week builders start from collectWeek,
 * which copies the seven days from WeekStart out of the stored menu list. They then ask dayDishes
 * for each meal and day, so every week output lists the same dishes in CourseOrder. Meals run from
 * 1 to below MealCount, and a meal with no entry in the week gets no row.
 */
#include "plans/DocumentBuilder.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "platform/DateTimeValue.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "plans/MenuTree.h"
#include "plans/WeekCell.h"
#include "store/Data.h"
#include "util/DateText.h"
#include "util/FileRoutines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Opening shared by both RTF documents; each builder appends its own default control word
// (\deflang or \deftab) to it.
const QString RtfHead = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat");
// Colour 2 of this table is what \clcbpat2 shades with and what \brdrcf2 draws week borders in.
const QString ColourTable = QStringLiteral("{\\colortbl ;\\red0\\green255\\blue255;\\red217\\green217\\blue217;}");
const QString Generator = QStringLiteral("{\\*\\generator Riched20 10.0.17763}\\viewkind4\\uc1");
// Row definition that starts every row of the plan list; the cell edges follow from listCells.
const QString ListRowHead =
    QStringLiteral("\\trowd\\trgaph70\\trleft-108\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 "
                   "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trpaddl70\\trpaddr70\\trpaddfl3\\trpaddfr3");
const QString ListCellBorders =
    QStringLiteral("\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs");
const QString WeekRowHead = QStringLiteral("\\trowd\\trgaph10\\trpaddl10\\trpaddr10\\trpaddfl3\\trpaddfr3");
// Step between the \cellx right edges of the week table, in twips as RTF measures them; edge n
// lies at n times this value.
constexpr int WeekCellWidth = 1800;
// Pixels of the longer side of a recipe picture in the plan list.
constexpr int PictureSide = 90;

// Three bordered cells whose right edges lie at 3000, 7000 and 8500 twips; a shaded row gives each
// cell colour 2 of ColourTable as background, which the day rows use.
QString listCells(bool shaded)
{
    const QString cell = (shaded ? QStringLiteral("\\clcbpat2") : QString()) + ListCellBorders;
    return cell + QStringLiteral("\\cellx3000") + cell + QStringLiteral("\\cellx7000") + cell
           + QStringLiteral("\\cellx8500");
}

// The cell definitions of a week row, one line per cell after the first.
QStringList weekCells(int cells, bool header)
{
    // Trace for cells = 3: the lines are inner, \cellx1800 + inner, \cellx3600 + last, \cellx5400.
    // Each border set is closed by its right edge, and only the final cell gets a right border.
    // Only header cells get a top border and shading.
    const QString left = QStringLiteral("\\clbrdrl\\brdrw1\\brdrs\\brdrcf2");
    const QString top = header ? QStringLiteral("\\clbrdrt\\brdrw1\\brdrs\\brdrcf2") : QString();
    const QString right = QStringLiteral("\\clbrdrr\\brdrw1\\brdrs\\brdrcf2");
    const QString bottom = QStringLiteral("\\clbrdrb\\brdrw1\\brdrs\\brdrcf2");
    const QString shade = header ? QStringLiteral("\\clcbpat2") : QString();
    const QString inner = shade + left + top + bottom;
    const QString last = shade + left + top + right + bottom;
    // A single cell is first and last at once, so it starts out with the right border.
    QStringList lines{cells == 1 ? last : inner};
    for (int cell = 1; cell < cells; ++cell)
        lines << QStringLiteral("\\cellx%1").arg(cell * WeekCellWidth) + (cell == cells - 1 ? last : inner);
    lines << QStringLiteral("\\cellx%1").arg(cells * WeekCellWidth);
    return lines;
}

// dayOfWeek counts Monday 1 to Sunday 7; % 7 turns Sunday into index 0 and leaves Monday at 1, so
// the table is read with Sunday first.
QString weekDayName(const QDate &date)
{
    return GermanShortDayNames[std::size_t(date.dayOfWeek() % 7)].toUpper();
}

// Each quote inside is doubled and the whole text wrapped in quotes, so separators and line breaks
// stay in one field: 5" Pizza becomes "5"" Pizza".
QString csvCell(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Blanks, then commas, cut from both ends.
QString trimCell(const QString &text)
{
    // Blanks go first, so commas at the ends become reachable: " ,Suppe, " trims to ",Suppe,",
    // first moves to 1, last to 6, and "Suppe" is left.
    QString cell = text.trimmed();
    qsizetype first = 0;
    qsizetype last = cell.size();
    while (first < last && cell.at(first) == QLatin1Char(','))
        ++first;
    while (last > first && cell.at(last - 1) == QLatin1Char(','))
        --last;
    return cell.mid(first, last - first);
}

// The longer side becomes side and the other scales in proportion; a square takes the width
// branch. A 200×100 picture at 90 becomes 90×45.
QImage scaledToLongerSide(const QImage &picture, int side)
{
    return picture.width() >= picture.height() ? picture.scaledToWidth(side, Qt::SmoothTransformation)
                                                : picture.scaledToHeight(side, Qt::SmoothTransformation);
}

} // namespace

// weekNumber yields the ISO week and the year that week belongs to, which differs from
// start.year() when a late-December day already lies in week 1.
QString TDocumentBuilder::WeekTitle(const QDate &start)
{
    int isoYear = 0;
    const int week = start.weekNumber(&isoYear);
    return QStringLiteral("Speiseplan für die Woche %1/%2").arg(week).arg(isoYear);
}

int TDocumentBuilder::weekDays() const
{
    return m_settings.IncludeWeekends ? 7 : 5;
}

// The copy gets the recipe list so that its entries can resolve their recipes. The window covers
// seven days, firstDay to firstDay + 6 inclusive, whatever IncludeWeekends says; weekends are only
// cut when columns are laid out.
void TDocumentBuilder::collectWeek(TMenuList &week) const
{
    week.SetRecipes(&m_data.Recipes());
    // floor drops the time of day, so an entry at any hour of a day in the week matches; e.g.
    // start 45000.5 keeps dates 45000 to 45006.
    const auto firstDay = std::int32_t(std::floor(DateTimeValue::fromDate(WeekStart)));
    const TMenuList &plan = m_data.MenuList();
    for (int i = 0; i < plan.Count(); ++i) {
        const TMenuListItem *entry = plan.Items(i);
        if (entry->Date() >= firstDay && entry->Date() <= firstDay + 6)
            week.AddCopy(*entry);
    }
}

// Each dish is a list: its name first, then its parts text when Supplements is on and the text is
// not empty. Entries without a recipe give their stored name only when withStoredNames is set, and
// are dropped otherwise.
std::vector<QStringList> TDocumentBuilder::dayDishes(const TMenuList &week, int meal, int dayOffset,
                                                     bool withStoredNames) const
{
    // Same floored day number as collectWeek, moved on by dayOffset, so day 0 is WeekStart.
    const double day = std::floor(DateTimeValue::fromDate(WeekStart)) + dayOffset;
    const bool supplements = m_settings.Data.testFlag(TRecipeViewElement::Supplements);
    std::vector<QStringList> dishes;
    for (const TRecipeType course : CourseOrder) {
        for (const TMenuListItem *entry : week.FindAll(TMeal(meal), course, day)) {
            if (const TRecipe *recipe = entry->Recipe()) {
                QStringList dish{listName(*recipe)};
                if (supplements && !recipe->PartsText().isEmpty())
                    dish << recipe->PartsText();
                dishes.push_back(dish);
            } else if (withStoredNames && !entry->RecipeName().isEmpty()) {
                dishes.push_back({entry->RecipeName()});
            }
        }
    }
    return dishes;
}

// Flattens the dishes into one list: name, parts, next name, its parts and so on.
QStringList TDocumentBuilder::dayCell(const TMenuList &week, int meal, int dayOffset, bool withStoredNames) const
{
    QStringList parts;
    for (const QStringList &dish : dayDishes(week, meal, dayOffset, withStoredNames))
        parts << dish;
    return parts;
}

// Writes one table row per tree node, in the order of AllNodes: a shaded row for each day, and a
// meal, dish and picture row for each entry. Without a tree only the title and the closing lines
// are written.
void TDocumentBuilder::BuildPlanListRTF()
{
    DocLines.clear();
    const QString font = RtfText(m_settings.FontName);
    // \fs counts half points, so FontSize * 4 makes the title twice the font size, and the rows'
    // FontSize * 2 gives the font size itself.
    DocLines << RtfHead + QStringLiteral("\\deflang1031")
             << QStringLiteral("{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 ") + font + QStringLiteral(";}{\\f1\\fnil\\fcharset0 ")
                    + font + QStringLiteral(";}}")
             << ColourTable << Generator
             << QStringLiteral("\\pard\\widctlpar\\sa200\\sl276\\slmult1\\b\\f0\\fs%1 Speiseplan ").arg(m_settings.FontSize * 4)
                    + RtfText(ExtractFileTitle(m_data.MenuListFileName())) + QStringLiteral("\\par");
    if (Plan.Tree) {
        // A copy, so that setting Portions to NumPortions leaves Plan.Style as it was.
        TMenuPaintStyle style = Plan.Style;
        style.Portions = NumPortions;
        for (const QModelIndex &node : Plan.Tree->AllNodes()) {
            // A day node fills the first cell with its text and leaves the other two empty.
            if (IsDayNode(node)) {
                DocLines << ListRowHead << listCells(true)
                         << QStringLiteral("\\pard\\intbl\\widctlpar\\b0\\fs%1 ").arg(m_settings.FontSize * 2)
                                + RtfText(node.data().toString()) + QStringLiteral("\\cell\\cell\\cell\\row\\");
                continue;
            }
            const TMenuListItem *entry = EntryOfNode(node, m_data.MenuList());
            // A node that resolves to no entry of the stored plan produces no row.
            if (!entry)
                continue;
            const TRecipe *recipe = entry->Recipe();
            // An entry whose recipe is gone still shows by the name it stored.
            const QString text = recipe ? listName(*recipe) : entry->RecipeName();
            QStringList extra;
            // Extra lines appear only with style.Show; empty lines are skipped, and each line is
            // escaped on its own before the lines are joined with \par.
            if (recipe && style.Show)
                for (const QString &line : MenuExtraText(*recipe, style).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                    extra << RtfText(line);
            // First cell: meal in bold, course below it; second cell: dish name in bold, then the
            // extra lines.
            DocLines << ListRowHead << listCells(false)
                     << QStringLiteral("\\pard\\intbl\\widctlpar\\b ") + RtfText(MealName(int(entry->Meal())))
                            + QStringLiteral(":\\par\\b0 ") + RtfText(RecipeTypeName(entry->Course()))
                            + QStringLiteral("\\cell\\b ") + RtfText(text) + QStringLiteral("\\par\\b0 ")
                            + extra.join(QStringLiteral("\\par ")) + QStringLiteral("\\cell");
            // The third cell holds the picture, or stays empty when there is none; the \cell\row
            // that follows closes it either way.
            if (recipe && !recipe->MainPicture().isNull()) {
                const QImage picture = scaledToLongerSide(recipe->MainPicture(), PictureSide);
                DocLines << QString::fromLatin1(RtfWriter::pictureGroup(picture, picture.width(), picture.height()));
            }
            DocLines << QStringLiteral("\\cell\\row");
        }
    }
    DocLines << QStringLiteral("\\pard\\widctlpar\\sa200\\sl276\\slmult1\\par")
             << QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\f1\\lang7\\par") << QStringLiteral("}");
    // The images are built after the text, from the same builder state.
    BuildPlanImages();
}

void TDocumentBuilder::BuildPlanListDocument()
{
    BuildPlanListRTF();
    // The lines begin with the RTF group and hold ASCII only, so they always read.
    (void)RtfReader::load(Preview, DocLines.join(QLatin1Char('\n')).toLatin1());
}

void TDocumentBuilder::BuildWeekCSV(QStringList &lines) const
{
    lines.clear();
    // The separator comes from Settings, not from m_settings.
    const QChar separator = Settings.CSVSeparator;
    const int days = weekDays();
    // The header opens with a separator, leaving an empty field above the meal names. For 5 days
    // it reads ;"MO, dd.MM.";…;"FR, dd.MM."; and chop then drops the trailing separator.
    QString header(separator);
    for (int day = 0; day < days; ++day) {
        const QDate date = WeekStart.addDays(day);
        header += csvCell(weekDayName(date) + QStringLiteral(", ") + date.toString(QStringLiteral("dd.MM.")))
                  + separator;
    }
    header.chop(1);
    lines << header;

    TMenuList week;
    collectWeek(week);
    for (int meal = 1; meal < MealCount; ++meal) {
        if (!week.HasMeal(TMeal(meal)))
            continue;
        QString line = csvCell(MealName(meal)) + separator;
        for (int day = 0; day < days; ++day) {
            // withStoredNames is true here, so entries without a recipe still appear by name. A
            // cell left empty after trimming is written as an empty field, not as "".
            const QString cell = trimCell(dayCell(week, meal, day, true).join(QStringLiteral(", ")));
            line += (cell.isEmpty() ? QString() : csvCell(cell)) + separator;
        }
        // Drops the separator after the last day, so each line has as many fields as the header.
        line.chop(1);
        lines << line;
    }
}

void TDocumentBuilder::BuildWeekRTF()
{
    DocLines.clear();
    const QString font = RtfText(m_settings.FontName);
    const int days = weekDays();
    DocLines << RtfHead + QStringLiteral("\\deftab709")
             << QStringLiteral("{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset0 ") + font + QStringLiteral(";}{\\f1\\fnil\\fcharset0 ")
                    + font + QStringLiteral(";}}")
             << ColourTable << Generator
             << QStringLiteral("\\pard\\widctlpar\\sa200\\sl276\\slmult1\\b\\f0\\fs%1 ").arg(m_settings.FontSize * 4)
                    + RtfText(WeekTitle(WeekStart)) + QStringLiteral("\\b0\\par");

    // Header row: days + 1 cells, the first an empty corner above the meal names. Its font is
    // FontSize * 3 half points, 1.5 times the font size.
    DocLines << WeekRowHead << weekCells(days + 1, true)
             << QStringLiteral("\\pard\\intbl\\nowidctlpar\\qc\\fs%1\\cell").arg(m_settings.FontSize * 3);
    QString dayLine;
    for (int day = 0; day < days; ++day) {
        const QDate date = WeekStart.addDays(day);
        // Day name and date sit bold on two lines within one cell.
        dayLine += QStringLiteral("\\b ") + RtfText(weekDayName(date)) + QStringLiteral("\\par ")
                   + date.toString(QStringLiteral("dd.MM.")) + QStringLiteral("\\b0\\cell ");
    }
    DocLines << dayLine + QStringLiteral("\\row");

    TMenuList week;
    collectWeek(week);
    for (int meal = 1; meal < MealCount; ++meal) {
        if (!week.HasMeal(TMeal(meal)))
            continue;
        // Each meal row repeats the row and cell definitions, without shading or top border.
        DocLines << WeekRowHead << weekCells(days + 1, false)
                 << QStringLiteral("\\pard\\intbl\\nowidctlpar\\qc\\b\\fs%1 ").arg(m_settings.FontSize * 2)
                        + RtfText(MealName(meal)) + QStringLiteral("\\b0\\cell ");
        QString line;
        for (int day = 0; day < days; ++day) {
            // withStoredNames is false: only entries with a recipe show here.
            for (const QString &part : dayCell(week, meal, day, false))
                line += RtfText(part) + QStringLiteral("\\par ");
            // Every day cell is closed even when empty, so the columns stay in line with the
            // header.
            line += QStringLiteral("\\cell ");
        }
        DocLines << line + QStringLiteral("\\row");
    }
    DocLines << QStringLiteral("\\pard\\nowidctlpar\\kerning1\\par") << QStringLiteral("}");
    BuildWeekImage();
}

void TDocumentBuilder::BuildWeekImage()
{
    // Fixed width in pixels. With 5 days: columnWidth 800 / 6 = 133 and rowHeight lround(99.75) =
    // 100. With 7 days: 100 and 75.
    constexpr int Width = 800;
    TMenuList week;
    collectWeek(week);
    const int days = weekDays();
    const int columns = days + 1;
    const int columnWidth = Width / columns;
    const int rowHeight = int(std::lround(columnWidth * 3.0 / 4.0));

    QFont font(m_settings.FontName);
    font.setPointSize(m_settings.FontSize * 2);
    font.setBold(true);
    // The metrics are taken on an image, so they match the painter on the picture below rather
    // than the screen.
    QImage probe(1, 1, QImage::Format_RGB888);
    const int titleHeight = QFontMetrics(font, &probe).height() + 20;
    QFont plain = font;
    plain.setPointSize(m_settings.FontSize);
    plain.setBold(false);
    QFont mealFont = plain;
    mealFont.setBold(true);

    // The cells of each meal row; a row grows to its tallest cell, so that
    // every dish planned for a meal shows.
    struct TMealRow {
        int Meal = 0;
        std::vector<TWeekCell> Cells;
        int Height = 0;
    };
    constexpr int CellMargin = 2;
    std::vector<TMealRow> rows;
    int rowsHeight = 0;
    for (int meal = 1; meal < MealCount; ++meal) {
        if (!week.HasMeal(TMeal(meal)))
            continue;
        // Rows start at rowHeight, so even a meal with nothing planned keeps the standard height.
        TMealRow row{meal, {}, rowHeight};
        for (int day = 0; day < days; ++day) {
            // Cells are laid out within the margins, and the margins are added back to the height.
            row.Cells.emplace_back(dayDishes(week, meal, day, false), plain, columnWidth - 2 * CellMargin);
            row.Height = std::max(row.Height, row.Cells.back().Height() + 2 * CellMargin);
        }
        rowsHeight += row.Height;
        rows.push_back(std::move(row));
    }
    // Room for the title, the header and all meal rows.
    QImage picture(Width, rowsHeight + rowHeight + titleHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);

    QPainter canvas(&picture);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setFont(font);
    canvas.drawText(QRect(0, 0, Width, titleHeight), Qt::AlignLeft | Qt::AlignTop, WeekTitle(WeekStart));

    QFont dayFont = font;
    dayFont.setPointSize(int(std::lround(m_settings.FontSize * 1.5)));
    QFont dateFont = font;
    dateFont.setPointSize(m_settings.FontSize);
    // The header is half a row high and split into two quarters, the day name above and the date
    // below.
    const int headerHeight = rowHeight / 2;
    for (int column = 0; column < columns; ++column) {
        const QRect cell(column * columnWidth, titleHeight, columnWidth, headerHeight);
        canvas.setBrush(QColor(192, 192, 192));
        canvas.drawRect(cell); // a pen of one pixel reaches one pixel beyond the cell
        // The corner column stays grey and empty.
        if (column == 0)
            continue;
        // Column 0 holds the meal names, so column 1 is WeekStart.
        const QDate date = WeekStart.addDays(column - 1);
        const int quarter = headerHeight / 2;
        canvas.setFont(dayFont);
        canvas.drawText(QRect(cell.left(), cell.top(), columnWidth, quarter), Qt::AlignCenter, weekDayName(date));
        canvas.setFont(dateFont);
        canvas.drawText(QRect(cell.left(), cell.top() + quarter, columnWidth, quarter), Qt::AlignCenter,
                        date.toString(QStringLiteral("dd.MM.")));
    }

    int top = titleHeight + headerHeight;
    canvas.setBrush(Qt::white);
    for (const TMealRow &row : rows) {
        for (int column = 0; column < columns; ++column) {
            const QRect cell(column * columnWidth, top, columnWidth, row.Height);
            // Shrinking by one pixel keeps the border inside the cell, so neighbouring rows do not
            // paint over each other.
            canvas.drawRect(cell.adjusted(0, 0, -1, -1));
            if (column == 0) {
                canvas.setFont(mealFont);
                canvas.drawText(cell, Qt::AlignCenter, MealName(row.Meal));
                continue;
            }
            const QRect room = cell.adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin);
            // Cells were filled day by day, so the cell for column c sits at c - 1.
            row.Cells.at(std::size_t(column - 1)).Draw(canvas, room);
        }
        top += row.Height;
    }
    // The painter must finish before the picture is used.
    canvas.end();
    // The preview is emptied so that only the picture is shown.
    Preview.clear();
    showPicture(picture);
}
