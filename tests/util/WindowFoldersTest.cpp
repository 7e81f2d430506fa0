#include "CheckoutFolders.h"
#include "SourceText.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using SourceText::withoutLineComments;

// The folder whose window fills each member of WindowServices() and each
// service interface. A member added there needs its line here.
const QHash<QString, QStringList> &serviceFolders()
{
    static const QHash<QString, QStringList> folders{
        {QStringLiteral("MainWindow"), {QStringLiteral("app")}},
        {QStringLiteral("AskProxyCredentials"), {QStringLiteral("app")}},
        {QStringLiteral("TMainWindowServices"), {QStringLiteral("app")}},
        {QStringLiteral("RecipeViewer"), {QStringLiteral("recipes")}},
        {QStringLiteral("TRecipeViewerServices"), {QStringLiteral("recipes")}},
        {QStringLiteral("RecipeEditor"), {QStringLiteral("recipes")}},
        {QStringLiteral("CreateUnitsReplaceDialog"), {QStringLiteral("recipes")}},
        {QStringLiteral("FoodTable"), {QStringLiteral("foods")}},
        {QStringLiteral("TFoodTableServices"), {QStringLiteral("foods")}},
        {QStringLiteral("FoodEditor"), {QStringLiteral("foods")}},
        {QStringLiteral("TEditorServices"), {QStringLiteral("recipes"), QStringLiteral("foods")}},
        {QStringLiteral("DietCalendar"), {QStringLiteral("diet")}},
        {QStringLiteral("TDietCalendarServices"), {QStringLiteral("diet")}},
        {QStringLiteral("MealPlan"), {QStringLiteral("plans")}},
        {QStringLiteral("TMealPlanServices"), {QStringLiteral("plans")}},
        {QStringLiteral("ShoppingList"), {QStringLiteral("plans")}},
        {QStringLiteral("TShoppingListServices"), {QStringLiteral("plans")}},
        {QStringLiteral("TListWindowServices"), {QStringLiteral("plans")}},
    };
    return folders;
}

// Each way the file reaches a window's services that its own folder does not own,
// as "file:line: name".
QStringList foreignServices(const QString &folder, const QString &path, const QString &text)
{
    // A member of WindowServices(), or the services held under another name.
    static const QRegularExpression use(
        QStringLiteral(R"(\bWindowServices\(\)\s*(\.\s*(\w+))?|\b(T\w+Services)\b)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : use.globalMatch(text)) {
        const bool typeName = match.hasCaptured(3);
        const QString name = typeName ? match.captured(3) : match.captured(2);
        // The bundle itself names no window: its members are checked where they are used.
        if (typeName && name == QStringLiteral("TWindowServices"))
            continue;
        if (!name.isEmpty() && serviceFolders().value(name).contains(folder))
            continue;
        const int line = int(text.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
        found << QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(name.isEmpty() ? match.captured(0) : name);
    }
    return found;
}

// Each slot of a slot header that hands out a window, as "file:line: name":
// whoever holds another folder's window shows, closes or raises it past its
// provider, whose toggle and show slots are the way to it. A window is handed
// out as the result (pointer, reference or QPointer) or through a parameter
// that the slot writes it to.
QStringList windowGetters(const QString &path, const QString &text)
{
    static const QString window =
        QStringLiteral(R"((?:const\s+)?(?:QWidget|QObject|QMainWindow|QDialog|QWindow|T\w*(?:Dlg|Window|Form)))");
    static const QRegularExpression slot(QStringLiteral(R"(std::function<\s*([^(;]*?)\s*\(([^)]*)\)\s*>\s*(\w+)\s*;)"));
    static const QRegularExpression result(
        QStringLiteral(R"(^(?:%1\s*[*&]|QPointer\s*<\s*%1\s*>)$)").arg(window));
    static const QRegularExpression outParameter(
        QStringLiteral(R"(%1\s*\*\s*(?:const\s*)?[*&]|QPointer\s*<\s*%1\s*>\s*[*&])").arg(window));
    QStringList found;
    for (const QRegularExpressionMatch &match : slot.globalMatch(text)) {
        if (!result.match(match.captured(1)).hasMatch() && !outParameter.match(match.captured(2)).hasMatch())
            continue;
        const int line = int(text.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
        found << QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(match.captured(3));
    }
    return found;
}

} // namespace

// The data module's services are what it needs of the windows; a window of
// one folder reaches a window of another only through the function slots.
TEST(WindowFolders, ReachOtherFoldersWindowsOnlyThroughTheSlots)
{
    const QString source = QString::fromUtf8(CheckoutFolders::Source);
    QStringList foreign;
    int files = 0;
    for (const QString &folder : {QStringLiteral("app"), QStringLiteral("recipes"), QStringLiteral("foods"),
                                 QStringLiteral("diet"), QStringLiteral("plans")}) {
        QDirIterator entries(source + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            foreign << foreignServices(folder, path.mid(source.size() + 1),
                                       withoutLineComments(QString::fromUtf8(file.readAll())));
        }
    }
    EXPECT_GT(files, 100) << "the window folders were not found under " << source.toStdString();
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
}

TEST(WindowFolders, TheCheckFindsEveryWayToAnotherFoldersWindow)
{
    struct Case {
        const char *folder;
        const char *text;
        bool foreign;
    };
    const Case cases[] = {
        {"recipes", "WindowServices().RecipeViewer = this;", false},
        {"foods", "if (TEditorServices *editor = WindowServices().FoodEditor)", false},
        {"app", "if (WindowServices().RecipeViewer && RecipeSlots().CopyRecipeAsPicture)", true},
        {"foods", "WindowServices() .ShoppingList->FillList(list);", true},
        {"recipes", "const TWindowServices &windows = WindowServices();", true},
        {"plans", "const TRecipeViewerServices *viewer = nullptr;", true},
        {"diet", "// WindowServices().MainWindow in a comment", false},
    };
    for (const Case &c : cases) {
        const QString text = withoutLineComments(QString::fromUtf8(c.text));
        EXPECT_EQ(!foreignServices(QString::fromUtf8(c.folder), QStringLiteral("x.cpp"), text).isEmpty(), c.foreign)
            << c.folder << ": " << c.text;
    }
}

// A window beside the main window is shown, closed and brought to the front by
// its own provider: the others trigger its toggle and call its show slot.
TEST(WindowFolders, NoSlotHandsOutAnotherFoldersWindow)
{
    const QString source = QString::fromUtf8(CheckoutFolders::Source);
    QDirIterator entries(source + QStringLiteral("/util/slots"), {QStringLiteral("*.h")}, QDir::Files);
    QStringList getters;
    int files = 0;
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        getters << windowGetters(path.mid(source.size() + 1), withoutLineComments(QString::fromUtf8(file.readAll())));
    }
    EXPECT_GE(files, 6) << "the slot headers were not found under " << source.toStdString();
    EXPECT_TRUE(getters.isEmpty()) << getters.join(QLatin1Char('\n')).toStdString();
}

TEST(WindowFolders, TheCheckFindsEverySlotThatHandsOutAWindow)
{
    struct Case {
        const char *text;
        bool getter;
    };
    const Case cases[] = {
        {"std::function<QWidget *()> ShoppingListWindow;", true},
        {"std::function<QMainWindow*()> DietCalendarWindow;", true},
        {"std::function<TRecTextDlg *(TRecipe *recipe)> RecipeViewer;", true},
        {"std::function<const TFoodListDlg *()> FoodTable;", true},
        {"std::function<QWidget &()> ShoppingListWindow;", true},
        {"std::function<QPointer<QWidget>()> MealPlanWindow;", true},
        {"std::function<QObject *(int which)> SideWindow;", true},
        {"std::function<void(QWidget *&window)> OpenShoppingList;", true},
        {"std::function<bool(const QString &name,\n TFoodListDlg **table)> FoodTable;", true},
        {"std::function<void(QPointer<QMainWindow> &window)> DietCalendar;", true},
        {"std::function<TRecipeGroup *(QWidget *opener)> AddRecipeGroup;", false},
        {"std::function<std::unique_ptr<TRecipe>(QWidget *opener)> ImportRecipeText;", false},
        {"std::function<bool(TFood &food, QWidget *opener)> EditFood;", false},
        {"std::function<QAction *()> ShoppingListToggle;", false},
        {"std::function<void(QWidget *opener)> ShowEnergyConverter;", false},
        {"std::function<bool(TRecipeGroupPick &pick, QWidget *opener)> PickRecipeGroups;", false},
        {"// std::function<QWidget *()> InAComment;", false},
    };
    for (const Case &c : cases) {
        const QString text = withoutLineComments(QString::fromUtf8(c.text));
        EXPECT_EQ(!windowGetters(QStringLiteral("x.h"), text).isEmpty(), c.getter) << c.text;
    }
}
