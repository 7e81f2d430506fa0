/*
 * Drives the recipe editor end to end with pictures. Four pictures of one colour and two files the
 * program should refuse are written into the journey's folder, then added through the editor's add
 * action with the file prompt scripted. After saving and a restart, the reopened editor must list
 * the added pictures after the recipe's earlier ones, each shrunk and still the same colour. A
 * handler registered with ModalTesting::whenShown runs only once the edit action opens the dialog,
 * so every check on what it collects comes after that trigger.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "ProgramScope.h"

#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/BoundedPicture.h"
#include "recipes/RecEditDlg.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>

namespace {

QImage filled(int width, int height, QImage::Format format, QRgb colour)
{
    QImage picture(width, height, format);
    picture.fill(format == QImage::Format_Grayscale8 ? QColor(colour) : QColor::fromRgb(colour));
    return picture;
}

// A failed open is recorded by EXPECT_TRUE, but the path is returned anyway so the test goes on.
QString writtenFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// Allows 8 per channel so that JPEG compression and scaling, which shift colours a little, still
// count as the same colour.
bool nearly(QColor shown, QColor expected)
{
    return std::abs(shown.red() - expected.red()) <= 8 && std::abs(shown.green() - expected.green()) <= 8
           && std::abs(shown.blue() - expected.blue()) <= 8;
}

} // namespace

// A page scanned at 300 dpi in grey and in colour, a progressive photo from a
// web page and a camera's photo, added with "Bild > Hinzufügen..", are shown,
// saved with the database and there again after the next start. A picture the
// program refuses says why: its size, or its format.
TEST(HouseholdPicturesJourney, ScansAndPhotosAreTakenShownAndKeptOverARestart)
{
    TSampleJourney scope;
    scope.startOn(QStringLiteral("household-pictures"));
    const struct {
        const char *name;
        QImage picture;
        bool progressive;
    } pictures[] = {
        {"a4-grau.png", filled(2480, 3508, QImage::Format_Grayscale8, qRgb(200, 200, 200)), false},
        {"a4-farbig.png", filled(2480, 3508, QImage::Format_RGB32, qRgb(230, 210, 160)), false},
        {"webseite.jpg", filled(3000, 2250, QImage::Format_RGB32, qRgb(180, 60, 40)), true},
        {"kamera.jpg", filled(6000, 4000, QImage::Format_RGB32, qRgb(40, 120, 60)), false},
    };
    QStringList files;
    for (const auto &p : pictures) {
        // The suffix ("png" or "jpg") picks the encoder's format.
        const QByteArray format = QFileInfo(QLatin1String(p.name)).suffix().toLatin1();
        files << writtenFile(scope.folder + QLatin1Char('/') + QLatin1String(p.name),
                             PictureFixtures::encoded(p.picture, format.constData(), p.progressive));
    }
    const QString huge = writtenFile(scope.folder + QStringLiteral("/riesig.png"),
                                     PictureFixtures::encoded(PictureFixtures::blank(8000, 8000, QImage::Format_Mono), "png"));
    // 300 bytes that are no picture, expected to be refused as unreadable.
    const QString broken = writtenFile(scope.folder + QStringLiteral("/kaputt.jpg"), QByteArray(300, '\x5a'));

    const QString name = QStringLiteral("Kartoffelsuppe");
    TRecipe *recipe = scope.selectRecipe(name);
    ASSERT_NE(recipe, nullptr);
    // The recipe may already hold pictures; the new ones are appended after index before.
    const int before = recipe->ImageCount();
    QStringList shown;
    QStringList refusals;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        QAction &add = ControlNamed<QAction>(editor, "mItemBildHinzufuegen");
        for (int i = 0; i < files.size(); ++i) {
            // Cleared for each file so errorsAsked holds only this file's messages.
            scope.prompts.Clear();
            scope.prompts.AnswerFile(files[i]);
            add.trigger();
            const QLabel &image = ControlNamed<QLabel>(editor, "imgImage");
            const QImage drawn = image.pixmap().toImage();
            // Each picture is one colour, so pixel (0,0) of the source can be compared with the
            // centre of the shown pixmap.
            if (!image.isHidden() && !drawn.isNull()
                && nearly(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), pictures[i].picture.pixel(0, 0)))
                shown << QString::fromLatin1(pictures[i].name);
            EXPECT_TRUE(scope.errorsAsked().isEmpty()) << pictures[i].name;
        }
        for (const QString &file : {huge, broken}) {
            scope.prompts.Clear();
            scope.prompts.AnswerFile(file);
            add.trigger();
            refusals << scope.errorsAsked();
        }
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    // The order must match, so a picture shown but missing or shown out of turn fails.
    EXPECT_EQ(shown, QStringList({"a4-grau.png", "a4-farbig.png", "webseite.jpg", "kamera.jpg"}));
    EXPECT_EQ(refusals, QStringList({PictureFileRefusalText(huge, TPictureRefusal::TooLarge),
                                     PictureFileRefusalText(broken, TPictureRefusal::Unreadable)}));
    ASSERT_EQ(recipe->ImageCount(), before + files.size());
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());

    // The restart reloads from the saved file, so the checks below see only what was written.
    scope.restart();
    // Opened again, the editor has them as they were added.
    ASSERT_NE(scope.selectRecipe(name), nullptr);
    QList<QImage> kept;
    ModalTesting::whenShown<TRecEditDlg>([&kept](TRecEditDlg &editor) {
        for (int i = 0; i < editor.Images().Count(); ++i)
            kept << editor.Images().Items(i)->Picture();
        // Rejected so that opening the editor to read the pictures changes nothing.
        editor.reject();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_EQ(kept.size(), before + files.size());
    for (int i = 0; i < files.size(); ++i) {
        const QImage &picture = kept[before + i];
        const QSize source = pictures[i].picture.size();
        // Stored pictures fit 400 by 400 with aspect kept, truncating: 2480x3508 gives 282x400,
        // 3000x2250 gives 400x300, 6000x4000 gives 400x266.
        EXPECT_EQ(picture.size(), source.scaled(400, 400, Qt::KeepAspectRatio)) << pictures[i].name;
        EXPECT_TRUE(nearly(picture.pixelColor(picture.width() / 2, picture.height() / 2), pictures[i].picture.pixel(0, 0)))
            << pictures[i].name;
    }
}
