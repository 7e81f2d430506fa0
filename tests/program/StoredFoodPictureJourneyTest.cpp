#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

namespace {

// The food's record with a PNG picture whose header is sound and whose
// pixels are broken, and those picture bytes.
std::pair<QByteArray, QByteArray> recordWithBrokenPicture(const TFood &food)
{
    QImage plain(TFood::PictureWidth, TFood::PictureHeight, QImage::Format_RGB32);
    plain.fill(qRgb(200, 120, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plain.save(&buffer, "PNG");
    TFood copy;
    copy.AssignWithID(food);
    copy.SetPicture(plain);
    BinaryWriter writer;
    copy.WriteToStream(writer, true);
    QByteArray record = writer.bytes();
    const qsizetype at = record.indexOf(png);
    QByteArray broken = png;
    // The compressed pixels, past the header chunk, become noise.
    for (qsizetype i = 45; i < broken.size() - 16; ++i)
        broken[i] = char(i * 37);
    record.replace(at, png.size(), broken);
    return {record, broken};
}

} // namespace

// A food whose stored picture cannot be decoded shows it empty in the food
// editor, and OK with nothing changed keeps the picture's bytes as they were.
TEST(StoredFoodPictureJourney, APictureThatCannotBeShownSurvivesTheEditorUnchanged)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-food-picture"))});
    TData &data = scope.data();
    TFood *potatoes = data.Foods().FindByName(QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoes, nullptr);
    const auto [record, broken] = recordWithBrokenPicture(*potatoes);
    BinaryReader reader(record);
    ASSERT_TRUE(potatoes->ReadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_TRUE(potatoes->HasPicture());

    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    table->FocusFood(potatoes);
    bool shownEmpty = false;
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        const QLabel &picture = ControlNamed<QLabel>(editor, "imgImage");
        shownEmpty = !picture.isHidden() && picture.pixmap().isNull();
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"))->trigger();
    EXPECT_TRUE(shownEmpty);

    ASSERT_TRUE(potatoes->HasPicture());
    BinaryWriter written;
    potatoes->WriteToStream(written, true);
    EXPECT_TRUE(written.bytes().contains(broken));
}
