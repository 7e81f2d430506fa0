#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "model/RecipeImageList.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecEditTreeView.h"
#include "recipes/RecipeRows.h"
#include "util/IniList.h"
#include "util/NodeData.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// The pictures a database file stores as PNG: the format byte before each signature.
std::vector<char> pngFormatBytes(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<char> formats;
    for (qsizetype at = bytes.indexOf(PngSignature); at > 0; at = bytes.indexOf(PngSignature, at + 1))
        formats.push_back(bytes[at - 1]);
    return formats;
}

// A picture of the size the editor keeps, which a Windows bitmap would hold in 360,054 bytes.
QString writePicture(const QTemporaryDir &folder)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 400, 300);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::darkGreen);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    const QString fileName = folder.filePath(QStringLiteral("suppe.png"));
    EXPECT_TRUE(picture.save(fileName));
    return fileName;
}

} // namespace

// "Bilder komprimiert speichern" is on as the program starts: a picture added
// to a recipe in the editor is saved as PNG, and the database grows by about
// the PNG's size, not by a bitmap's.
TEST(ListSettingsJourney, APictureAddedAfterTheStartIsSavedCompressed)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-png-picture"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_TRUE(Settings.UsePNGImageFormat) << "the setting's default";
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
    const qint64 sizeBefore = QFileInfo(database).size();
    const std::size_t pngBefore = pngFormatBytes(database).size();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = writePicture(folder);

    bool added = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        scope.prompts.AnswerFile(picture);
        ControlNamed<QToolButton>(editor, "sbImageAdd").click();
        added = editor.Images().Count() > 0;
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(added);
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.action("mItemDatSpeichern")->isEnabled()) << "saved";

    const std::vector<char> formats = pngFormatBytes(database);
    ASSERT_EQ(formats.size(), pngBefore + 1) << "one more picture stored as PNG";
    for (const char format : formats)
        EXPECT_EQ(format, 1) << "the format byte of a PNG picture";
    const qint64 growth = QFileInfo(database).size() - sizeBefore;
    const qint64 pngSize = QFileInfo(picture).size();
    EXPECT_LT(growth, 2 * pngSize + 1024) << "a bitmap would add 360,054 bytes; the PNG has " << pngSize;
}

// The energy unit chosen in an earlier session is the recipe list's from the
// start: the editor's ingredient rows show kilocalories.
TEST(ListSettingsJourney, TheEnergyUnitReadAtStartReachesTheEditorsRows)
{
    TProgramScope scope;
    TIniList settings;
    settings.WriteInteger(QStringLiteral("Settings"), QStringLiteral("CaloricScale"), 1);
    QDir().mkpath(QFileInfo(UserSettingsFile()).path());
    ASSERT_TRUE(settings.SaveToFile(UserSettingsFile()));
    scope.start({TProgramScope::copySample(QStringLiteral("journey-energy-unit"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);

    QStringList energies;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        const QAbstractItemModel &rows = *ControlNamed<TRecEditTreeView>(editor, "vtIngredients").model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (const TNodeData *data = NodeDataOf(rows.index(row, 0)); data && !data->Texts[TRecipeRows::ColEnergy].isEmpty())
                energies << data->Texts[TRecipeRows::ColEnergy];
        editor.reject();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_FALSE(energies.isEmpty()) << "the soup's ingredients have energies";
    for (const QString &energy : energies)
        EXPECT_TRUE(energy.endsWith(QStringLiteral(" kCal"))) << energy.toStdString();
}
