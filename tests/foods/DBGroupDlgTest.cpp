/*
 * Tests the editor for a single recipe group: its name check, colour, symbol and picture handling,
 * clipboard exchange and file saving. The fixture is a RecipeGroupTest that can also write a plain
 * picture file into its folder. Most tests build a TDBGroupDlg on the shared data, answer its file
 * and colour prompts ahead of time, click its tool buttons by name, and then check the editor's
 * getters or the group after WriteTo. Each prompt answer must be set before the click that asks
 * for it. Messages the editor shows are read back through messages().
 */
#include "ControlLookup.h"
#include "PictureFixtures.h"
#include "RecipeGroupTesting.h"

#include "foods/DBGroupDlg.h"
#include "model/DefaultPictures.h"
#include "model/FileHeader.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/BoundedPicture.h"
#include "platform/PictureClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

namespace {

struct DBGroupDlgTest : RecipeGroupTest {
    // Saves a one-colour ARGB image of the given size into the fixture folder and returns its
    // path. The image format comes from the file name's suffix.
    QString writePicture(const QString &name, QSize size, const QColor &color) const
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(color);
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(picture.save(path));
        return path;
    }
};

} // namespace

TEST(DBGroupDlgFileNames, ProposedPictureFileTakesTheCleanedNameWithBmp)
{
    // Each row holds the previous file, the group name and the proposed file. The folder comes
    // from the previous file, and none is used when it is empty. Slashes, colons and quotes are
    // dropped from the name, and the part after the last dot is dropped too: "../../etc" becomes
    // "....etc", which ends as "....bmp".
    const QList<std::array<QString, 3>> cases{
        {QStringLiteral("/bilder/alt.jpg"), QStringLiteral("Brot.Kuchen"), QStringLiteral("/bilder/Brot.bmp")},
        {QString(), QStringLiteral("Suppen"), QStringLiteral("Suppen.bmp")},
        {QStringLiteral("/b/x.png"), QStringLiteral("Obst/Gemüse: \"frisch\""), QStringLiteral("/b/ObstGemüse frisch.bmp")},
        {QStringLiteral("/b/x.png"), QStringLiteral("../../etc"), QStringLiteral("/b/....bmp")},
    };
    for (const auto &[previous, name, proposed] : cases)
        EXPECT_EQ(ProposedPictureFile(previous, name), proposed) << name.toStdString();
}

TEST_F(DBGroupDlgTest, OkIsEnabledOnlyWithAName)
{
    TDBGroupDlg editor(data, &opener);
    editor.show();
    EXPECT_FALSE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled());
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Suppen"));
    EXPECT_TRUE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled());
    ControlNamed<QLineEdit>(editor, "editName").clear();
    EXPECT_FALSE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled());
    // The name field accepts at most 80 characters.
    EXPECT_EQ(ControlNamed<QLineEdit>(editor, "editName").maxLength(), 80);
}

// A changed name is compared with every group, the edited one too: a change of
// letter case only is refused; the name left as it was is taken.
TEST_F(DBGroupDlgTest, AChangedNameIsComparedWithEveryGroup)
{
    TRecipeGroup *fruit = addGroup(QStringLiteral("obst"));
    addGroup(QStringLiteral("Gemüse"));
    struct Case {
        TRecipeGroup *Edited;
        QString Name;
        bool Accepted;
    };
    const QList<Case> cases{
        {fruit, QStringLiteral("Obst"), false},
        {fruit, QStringLiteral("obst"), true},
        {fruit, QStringLiteral("GEMÜSE"), false},
        {nullptr, QStringLiteral("OBST"), false},
        {nullptr, QStringLiteral("Kuchen"), true},
    };
    for (const Case &c : cases) {
        // Each case starts with no recorded prompts, so messages() holds only this case's refusal.
        prompts.Clear();
        TDBGroupDlg editor(data, &opener);
        if (c.Edited)
            editor.FillFrom(*c.Edited);
        editor.show();
        ControlNamed<QLineEdit>(editor, "editName").setText(c.Name);
        ControlNamed<QPushButton>(editor, "btnOK").click();
        EXPECT_EQ(editor.result() == QDialog::Accepted, c.Accepted) << c.Name.toStdString();
        // A refused name keeps the dialog open, while an accepted one closes it.
        EXPECT_EQ(editor.isVisible(), !c.Accepted);
        EXPECT_EQ(messages(), c.Accepted ? QStringList() : QStringList{DuplicateRecipeGroupText(c.Name)});
    }
    EXPECT_EQ(DuplicateRecipeGroupText(QStringLiteral("OBST")),
              QStringLiteral("Eine Rezeptgruppe mit dem Namen \"OBST\" gibt es bereits. Bitte wählen Sie einen "
                             "anderen Namen."));
}

TEST_F(DBGroupDlgTest, FillingAndWritingBackCarryNameColourSymbolAndPicture)
{
    TRecipeGroup *group = addGroup(QStringLiteral("Suppen"), QColor(Qt::cyan));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    group->SetPicture(picture);
    TDBGroupDlg editor(data, &opener);
    editor.FillFrom(*group);
    editor.show();
    EXPECT_EQ(ControlNamed<QLineEdit>(editor, "editName").text(), QStringLiteral("Suppen"));
    EXPECT_EQ(editor.Color(), QColor(Qt::cyan));
    EXPECT_EQ(ControlNamed<QLineEdit>(editor, "editName").palette().color(QPalette::Base), QColor(Qt::cyan));
    EXPECT_TRUE(ControlNamed<QLabel>(editor, "imgImage").isVisible());
    EXPECT_FALSE(editor.SymbolChanged());
    EXPECT_FALSE(editor.PictureChanged());
    // The colour prompt is offered the current colour, and its answer becomes the new colour.
    prompts.AnswerColor(QColor(Qt::magenta));
    ControlNamed<QToolButton>(editor, "sbColor").click();
    EXPECT_EQ(prompts.Asked().constLast().Value, QColor(Qt::cyan).name());
    EXPECT_EQ(prompts.Asked().constLast().What, TPromptKind::Color);
    // An invalid colour stands for a cancelled prompt and leaves magenta as it was.
    prompts.AnswerColor(QColor());
    ControlNamed<QToolButton>(editor, "sbColor").click();
    EXPECT_EQ(editor.Color(), QColor(Qt::magenta));
    // Deleting the picture carries through WriteTo: the group ends with no picture.
    ControlNamed<QToolButton>(editor, "sbDelImage").click();
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Eintöpfe"));
    editor.WriteTo(*group);
    EXPECT_EQ(group->Name(), QStringLiteral("Eintöpfe"));
    EXPECT_EQ(group->Color(), QColor(Qt::magenta));
    EXPECT_FALSE(group->HasPicture());
}

TEST_F(DBGroupDlgTest, ALoadedSymbolBecomes16By16AndAFailedLoadKeepsTheSymbol)
{
    const QString png = writePicture(QStringLiteral("Symbol.png"), QSize(32, 32), QColor(0, 0, 255, 255));
    const QString damaged = folder + QStringLiteral("/Kaputt.png");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A valid PNG signature followed by junk, so the file looks like a PNG but cannot be
        // decoded.
        file.write("\x89PNG\r\n\x1a\nkein Bild");
    }
    TRecipeGroup *group = addGroup(QStringLiteral("Suppen"));
    TDBGroupDlg editor(data, &opener);
    editor.FillFrom(*group);
    editor.show();
    prompts.AnswerFile(png);
    ControlNamed<QToolButton>(editor, "sbLoadSymbol").click();
    ASSERT_TRUE(editor.SymbolChanged());
    // A 32 × 32 picture is scaled down to the 16 × 16 symbol size.
    EXPECT_EQ(editor.Symbol().size(), QSize(16, 16));
    EXPECT_EQ(editor.Symbol().pixelColor(8, 8), QColor(Qt::blue));
    const QImage loaded = editor.Symbol();

    prompts.AnswerFile(damaged);
    ControlNamed<QToolButton>(editor, "sbLoadSymbol").click();
    // The failed load is reported as unreadable and leaves the earlier symbol in place.
    EXPECT_EQ(messages(), QStringList{PictureFileRefusalText(damaged, TPictureRefusal::Unreadable)});
    EXPECT_EQ(editor.Symbol(), loaded);

    editor.WriteTo(*group);
    EXPECT_EQ(group->Icon().size(), QSize(16, 16));
    EXPECT_EQ(group->Icon().pixelColor(8, 8), QColor(Qt::blue));

    ControlNamed<QToolButton>(editor, "sbDelSymbol").click();
    // Deleting the symbol puts back the default group icon rather than leaving an empty image.
    EXPECT_EQ(editor.Symbol(), DefaultGroupIcon());
}

TEST_F(DBGroupDlgTest, APictureIsFittedInto400By300AndShownAt200By150)
{
    const QString large = writePicture(QStringLiteral("Gross.png"), QSize(800, 600), QColor(Qt::darkGreen));
    TRecipeGroup *group = addGroup(QStringLiteral("Suppen"));
    TDBGroupDlg editor(data, &opener);
    editor.show();
    EXPECT_FALSE(ControlNamed<QLabel>(editor, "imgImage").isVisible());
    // With no picture loaded, the editor still reports a 400 × 300 picture while the picture label
    // stays hidden.
    EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
    prompts.AnswerFile(large);
    ControlNamed<QToolButton>(editor, "sbLoadImage").click();
    EXPECT_TRUE(editor.PictureChanged());
    EXPECT_TRUE(ControlNamed<QLabel>(editor, "imgImage").isVisible());
    EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
    // The label shows the kept picture at half size.
    EXPECT_EQ(ControlNamed<QLabel>(editor, "imgImage").pixmap().size(), QSize(200, 150));
    editor.WriteTo(*group);
    EXPECT_TRUE(group->HasPicture());
    EXPECT_EQ(group->Picture().size(), QSize(400, 300));

    // A picture of other proportions shrinks the picture to its shape.
    QImage upright(300, 600, QImage::Format_RGB32);
    upright.fill(Qt::gray);
    editor.SetPicture(upright);
    // 300 × 600 fitted into 400 × 300 is limited by height: the scale is 0.5, which gives 150 ×
    // 300.
    EXPECT_EQ(editor.Picture().size(), QSize(150, 300));
}

// A picture of 108 million pixels is decoded at an eighth of its size, the
// first step towards the box it is kept in; whole it would be refused.
TEST_F(DBGroupDlgTest, AHugePictureIsReadAtTheBoxItIsKeptIn)
{
    using namespace PictureFixtures;
    const QString huge = folder + QStringLiteral("/Riesig.jpg");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 16 × 16 JPEG whose frame header claims 12000 × 9000, so only the declared size is huge.
    file.write(withFrameSize(encoded(blank(16, 16, QImage::Format_RGB32), "jpeg"), 12000, 9000));
    file.close();
    TDBGroupDlg editor(data, &opener);
    editor.show();
    prompts.AnswerFile(huge);
    ControlNamed<QToolButton>(editor, "sbLoadImage").click();
    prompts.AnswerFile(huge);
    ControlNamed<QToolButton>(editor, "sbLoadSymbol").click();
    // Neither load is refused, and both pictures end at their box size.
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(editor.PictureChanged());
    EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
    EXPECT_EQ(editor.Symbol().size(), QSize(16, 16));
}

// Paste takes a picture only as the bytes of a kind the picture door reads,
// fitted into the group picture; copy puts the picture there as PNG bytes.
TEST_F(DBGroupDlgTest, PasteTakesAClipboardPictureThroughTheDoorAndCopyPutsThePictureThere)
{
    // PNG bytes whose header declares 100,000 × 100,000 pixels.
    const QByteArray declaredHuge = PictureFixtures::pngDeclaring(100000, 100000);
    QImage large(1600, 1200, QImage::Format_RGB32);
    large.fill(Qt::yellow);
    const struct {
        const char *what;
        QString type;
        QByteArray bytes;
        bool taken;
        QStringList messages;
    } cases[] = {
        {"a text", QStringLiteral("text/plain"), "kein Bild", false, {}},
        {"an SVG picture", QStringLiteral("image/svg+xml"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false, {}},
        {"a PNG declaring 100,000 x 100,000", QStringLiteral("image/png"), declaredHuge, false,
         {ClipboardPictureErrorText(TPictureRefusal::TooLarge)}},
        {"a large PNG", QStringLiteral("image/png"), PictureFixtures::encoded(large, "PNG"), true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        TDBGroupDlg editor(data, &opener);
        editor.show();
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto *offered = new QMimeData;
        offered->setData(c.type, c.bytes);
        QApplication::clipboard()->setMimeData(offered);
        // Text and SVG are passed over without any message, while the oversized PNG is refused
        // with a message.
        ControlNamed<QToolButton>(editor, "sbPasteImage").click();
        EXPECT_EQ(editor.PictureChanged(), c.taken);
        EXPECT_EQ(ControlNamed<QLabel>(editor, "imgImage").isVisible(), c.taken);
        EXPECT_EQ(messages(), c.messages);
        if (!c.taken)
            continue;
        EXPECT_EQ(editor.Picture().size(), QSize(400, 300));
        // Clearing first means that any picture found afterwards comes from the copy button.
        QApplication::clipboard()->clear();
        ControlNamed<QToolButton>(editor, "sbCopyImage").click();
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        // The copy is offered as PNG data at the kept 400 × 300 size.
        EXPECT_EQ(QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG").size(), QSize(400, 300));
    }
}

// A group whose stored picture cannot be decoded shows it empty, and OK with
// nothing changed keeps the picture's bytes as the file held them.
TEST_F(DBGroupDlgTest, OkWithNothingChangedKeepsAStoredPictureThatCannotBeShown)
{
    TRecipeGroup source;
    source.SetName(QStringLiteral("Suppen"));
    QImage plain(400, 300, QImage::Format_RGB32);
    plain.fill(qRgb(200, 120, 40));
    source.SetPicture(plain);
    BinaryWriter record;
    // Writes the group's record so that the picture's stored bytes can be damaged in place.
    source.WriteToStream(record, 0, true);
    QByteArray bytes = record.bytes();
    // The PNG signature must lie inside the record, after the fields that come before it.
    const qsizetype png = bytes.indexOf("\x89PNG");
    ASSERT_GT(png, 0);
    // The compressed pixels, past the header chunk, become noise.
    for (qsizetype i = png + 45; i < bytes.size() - 16; ++i)
        bytes[i] = char(i * 37);
    TRecipeGroup *group = addGroup(QStringLiteral("Suppen"));
    BinaryReader reader(bytes);
    // The record still reads, and the group keeps its picture even though it cannot be decoded.
    ASSERT_TRUE(group->ReadFromStream(reader, ProgramFileVersion()));
    ASSERT_TRUE(group->HasPicture());

    TDBGroupDlg editor(data, &opener);
    editor.FillFrom(*group);
    editor.show();
    const QLabel &picture = ControlNamed<QLabel>(editor, "imgImage");
    EXPECT_TRUE(picture.isVisible());
    // The label is shown but has no pixmap, because decoding failed.
    EXPECT_TRUE(picture.pixmap().isNull());
    ControlNamed<QPushButton>(editor, "btnOK").click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    editor.WriteTo(*group);

    BinaryWriter written;
    group->WriteToStream(written, 0, true);
    // The record is written out byte for byte as it was read, so the undecodable picture is
    // neither dropped nor re-encoded.
    EXPECT_EQ(written.bytes(), bytes);
}

TEST_F(DBGroupDlgTest, SavingWritesABitmapUnderTheProposedNameAndReportsAFailure)
{
    TDBGroupDlg editor(data, &opener);
    editor.show();
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Brot.Kuchen"));
    // The previous file of the save prompt sets the folder that the proposed name goes into.
    data.SavePicDlg().FileName = folder + QStringLiteral("/frueher.jpg");
    const QString target = folder + QStringLiteral("/Symbol.bmp");
    prompts.AnswerFile(target);
    ControlNamed<QToolButton>(editor, "sbSaveSymbol").click();
    // The prompt offers "Brot.bmp" in that folder, built from the name field by
    // ProposedPictureFile.
    EXPECT_EQ(prompts.Asked().constLast().File.FileName, folder + QStringLiteral("/Brot.bmp"));
    QImageReader reader(target);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    // Whatever name is chosen, the symbol is written as a 16 × 16 BMP.
    EXPECT_EQ(reader.read().size(), QSize(16, 16));

    // The subfolder does not exist, so this save must fail.
    const QString unwritable = folder + QStringLiteral("/fehlt/Bild.bmp");
    prompts.AnswerFile(unwritable);
    ControlNamed<QToolButton>(editor, "sbSaveImage").click();
    EXPECT_EQ(messages(), QStringList{FileSaveErrorText(unwritable)});
    EXPECT_EQ(FileSaveErrorText(QStringLiteral("x.bmp")),
              QStringLiteral("Die Datei \"x.bmp\" konnte nicht gespeichert werden."));
}
