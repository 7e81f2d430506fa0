/*
 * Names the export's files and writes the contents page and the recipe-group pages of the HTML
 * export. Recipes and origins draw their file names from one shared name table, keyed by a kind
 * letter plus the item's ID. Groups use a second table keyed by the lowercased group name, so
 * every link and picture of an item is asked for under the same key. The contents and group pages
 * are built from the page list that the caller fills during the export. StartExport empties that
 * list, both name tables and the left-out pictures before a new run.
 */
#include "store/Html.h"

#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/PictureRoutines.h"
#include "store/Data.h"
#include "store/HtmlParts.h"
#include "store/HtmlText.h"
#include "util/Settings.h"

using namespace HtmlParts;

namespace {

// The pictures the pages share; no recipe or origin picture may take their names.
QStringList sharedPictureNames()
{
    // The seed names match the shared picture files that the picture writers make: Titelbild.jpg,
    // Rating0 to Rating9 (ten names) and Skill0 to Skill3 (four names).
    QStringList names{QStringLiteral("Titelbild")};
    for (int n = 0; n <= 9; ++n)
        names << QStringLiteral("Rating%1").arg(n);
    for (int n = 0; n <= 3; ++n)
        names << QStringLiteral("Skill%1").arg(n);
    return names;
}

// Putting the kind letter before the ID's digits keeps a recipe and an origin with equal IDs on
// different keys in the shared table.
QString idKey(const QString &kind, TItemID id)
{
    return kind + FloatDigitsText(id);
}

} // namespace

THTML::THTML(const TData &data)
    : m_data(data)
    , m_fileNames(sharedPictureNames())
    , m_groupFileNames({QStringLiteral("date"), QStringLiteral("recipe")})
{
}

// Call this before the pages of a new export are added, because the contents and group pages read
// every page in m_pages.
void THTML::StartExport()
{
    m_pages.Clear();
    m_fileNames.Clear();
    m_groupFileNames.Clear();
    m_picturesLeftOut.Clear();
}

QString THTML::RecipeFileName(const TRecipe &recipe)
{
    // Passes the recipe's name and a fallback of "Rezept_" plus its ID text, and the name table
    // chooses between them.
    return m_fileNames.NameFor(idKey(QStringLiteral("R"), recipe.ID()), recipe.Name(),
                               QStringLiteral("Rezept_") + recipe.IDText());
}

QString THTML::GroupFileName(const TRecipeGroup &group)
{
    return GroupNameFileName(group.Name());
}

QString THTML::GroupNameFileName(const QString &groupName)
{
    // Looks the group up by name only to get an ID for the fallback, which carries NoID when no
    // group has that name. The key is the lowercased name, so "Suppen" and "suppen" are asked for
    // under one key.
    const TRecipeGroup *group = m_data.RecipeGroups().FindByName(groupName);
    const QString fallback = QStringLiteral("Gruppe_") + FloatDigitsText(group ? group->ID() : NoID);
    return m_groupFileNames.NameFor(groupName.toLower(), groupName, fallback);
}

QString THTML::OriginFileName(const TOrigin &origin)
{
    return m_fileNames.NameFor(idKey(QStringLiteral("O"), origin.ID()), origin.Name(),
                               QStringLiteral("Herkunft_") + FloatDigitsText(origin.ID()));
}

QString THTML::PageRecipeFileName(const TPageInfo &page)
{
    const TRecipeList &recipes = m_data.Recipes();
    // Resolves the page to its recipe by ID first and then by page name, so the link matches the
    // name RecipeFileName gives that recipe. A page with neither gets a name keyed by "P" plus the
    // page name, with "Rezept" as the fallback.
    const TRecipe *recipe = recipes.FindByID(page.RecipeID);
    if (!recipe)
        recipe = recipes.FindByName(page.PageName);
    if (recipe)
        return RecipeFileName(*recipe);
    return m_fileNames.NameFor(QStringLiteral("P") + page.PageName, page.PageName, QStringLiteral("Rezept"));
}

void THTML::WriteIndexPage(QStringList &Lines, const TExportSettings &Settings)
{
    Lines.clear();
    // The contents page adds itself to the page list before the loop reads it, and the loop then
    // skips it as a Contents kind.
    m_pages.Add(QStringLiteral("Inhalt"), QStringLiteral("Inhalt"), TPageKind::Contents, NoID, 0, 0);
    // The title is escaped once here and the same text serves as description, keywords, heading
    // and page title.
    const QString title = HtmlText(Settings.DocumentTitle);
    if (!title.isEmpty())
        BeginPage(Lines, QStringLiteral("Seitenverzeichnis für ") + title, QStringLiteral("Seitenverzeichnis,") + title,
                  title);
    else
        BeginPage(Lines, QStringLiteral("Seitenverzeichnis der Rezeptsammlung"),
                  QStringLiteral("Seitenverzeichnis,Rezeptsammlung"), QStringLiteral("Seitenverzeichnis"));
    Lines << Font(Settings, 1);
    if (!title.isEmpty()) {
        Lines << QStringLiteral("<P><B>") + title + QStringLiteral("</B></P>") << QStringLiteral("</FONT>");
        // The title picture is linked only when a title image file is set and pictures are
        // exported; the link points to the Titelbild.jpg that WriteTitleImage makes.
        if (!Settings.ImageFileName.isEmpty() && Settings.Data.testFlag(TRecipeViewElement::Images))
            Lines << QStringLiteral("<P><IMG ALT=\"Titelbild\" BORDER=\"0\" SRC=\"./Images/Titelbild.jpg\"></P>");
        Lines << Font(Settings, 2);
    }
    Lines << QStringLiteral("<P><B>Seitenverzeichnis</B></P>") << QStringLiteral("</FONT>") << QString()
          << Font(Settings, 3) << QStringLiteral("<UL>");
    // Recipe pages nest in their own list: a <UL> opens when a run of recipe pages starts and
    // closes when another kind follows. For example, group A, recipe 1, recipe 2, group B gives
    // A's item, <UL>, two items, </UL></P>, then B's item.
    TPageKind previous = TPageKind::None;
    for (int i = 0; i < m_pages.Count(); ++i) {
        const TPageInfo &page = *m_pages.GetItem(i);
        if (previous == TPageKind::Recipe && page.Kind != TPageKind::Recipe)
            Lines << QStringLiteral("</UL></P>");
        if (previous != TPageKind::Recipe && page.Kind == TPageKind::Recipe)
            Lines << QStringLiteral("<UL>");
        if (page.Kind == TPageKind::Recipe)
            Lines << QStringLiteral("<LI><A HREF=\"") + ExportLink(PageRecipeFileName(page) + QStringLiteral(".htm"))
                         + QStringLiteral("\">") + HtmlText(page.PageName) + QStringLiteral("</A></LI>");
        else if (page.Kind != TPageKind::Contents && page.Kind != TPageKind::Title)
            Lines << QStringLiteral("<P><LI><A HREF=\"")
                         + ExportLink(QStringLiteral("GRP_") + GroupNameFileName(page.PageName) + QStringLiteral(".htm"))
                         + QStringLiteral("\"><B>") + HtmlText(page.PageName) + QStringLiteral("</A></B></LI>");
        previous = page.Kind;
    }
    Lines << QStringLiteral("</UL>") << QString() << QStringLiteral("</FONT>") << QString();
    EndPage(Lines);
}

void THTML::WriteGroupPage(const TRecipeGroup &Group, QStringList &Lines, bool WithContentsLink,
                           const TExportSettings &Settings)
{
    Lines.clear();
    // Only recipe pages: a group page of the same name is no recipe of the group.
    QList<const TRecipe *> recipes;
    // Recipes keep the page list's order. Each page is matched to its recipe by ID and then by
    // name, and kept when its main group's name equals this group's name exactly, case included.
    for (int i = 0; i < m_pages.Count(); ++i) {
        const TPageInfo &page = *m_pages.GetItem(i);
        if (page.Kind != TPageKind::Recipe)
            continue;
        const TRecipe *recipe = m_data.Recipes().FindByID(page.RecipeID);
        if (!recipe)
            recipe = m_data.Recipes().FindByName(page.PageName);
        if (recipe && recipe->MainGroup() && recipe->MainGroupName() == Group.Name())
            recipes << recipe;
    }
    QStringList names;
    for (const TRecipe *recipe : std::as_const(recipes))
        names << recipe->Name();
    const QString group = HtmlText(Group.Name());
    BeginPage(Lines, QStringLiteral("Rezeptgruppe &quot;") + group + QStringLiteral("&quot;"),
              group + QLatin1Char(',') + Keywords(names), group);
    if (WithContentsLink)
        Lines << QStringLiteral("<P><TABLE BORDER=\"0\" CELLSPACING=\"4\">")
              << QStringLiteral("<TR><TD>") + Font(Settings, 3)
                     + QStringLiteral("<A HREF=\"Index.html\">Seitenverzeichnis</FONT></TD></TR>")
              << QStringLiteral("</TABLE></P>") << QString() << QStringLiteral("<HR>") << QString();
    Lines << Font(Settings, 1) << QStringLiteral("<P><B>") + group + QStringLiteral("</B></P>") << QStringLiteral("</FONT>")
          << QString() << Font(Settings, 3) << QString();
    // The group picture is the GRP_ file that WriteGroupImage writes under the same group file
    // name.
    if (Group.HasPicture() && Settings.Data.testFlag(TRecipeViewElement::Images))
        Lines << QStringLiteral("<P><IMG ALT=\"Gruppenbild\" BORDER=\"0\" SRC=\"")
                     + ImageSource(QStringLiteral("GRP_") + GroupFileName(Group) + QStringLiteral(".jpg"))
                     + QStringLiteral("\"></P>");
    Lines << QStringLiteral("<UL>");
    for (const TRecipe *recipe : std::as_const(recipes))
        Lines << QStringLiteral("<LI><A HREF=\"") + ExportLink(RecipeFileName(*recipe) + QStringLiteral(".htm"))
                     + QStringLiteral("\">") + HtmlText(recipe->Name()) + QStringLiteral("</A></LI>");
    Lines << QStringLiteral("</UL>") << QString() << QStringLiteral("</FONT>") << QString();
    EndPage(Lines);
}
