/*
 * Tests the dealer editor, mostly through the registered food window slot that opens the editor on
 * a dealer and writes the changes back. For each test the fixture sets the global data and
 * registers the food windows, then clears the data in teardown. edit() queues a handler that runs
 * the test's action on the shown editor and presses OK, then returns the slot's result. Link
 * opening, file choices and messages go through the fixture's prompts, which record what was asked
 * and what was opened.
 */
#include "ControlLookup.h"
#include "RecipeGroupTesting.h"

#include "foods/DealerDlg.h"
#include "foods/FoodWindows.h"
#include "foods/PictureFiles.h"
#include "model/Dealer.h"
#include "model/FileHeader.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/WindowSlots.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct DealerDlgTest : RecipeGroupTest {
    // Holds the registration of the food windows for the lifetime of each test.
    TWindowSlotScope registered;

    void SetUp() override
    {
        RecipeGroupTest::SetUp();
        SetData(&data);
        registered = RegisterFoodWindows(WindowSlots());
    }
    void TearDown() override
    {
        RecipeGroupTest::TearDown();
        // The data pointer is cleared only after the base teardown has run.
        SetData(nullptr);
    }

    // Runs the editor slot on the dealer; the action fills the editor, which then closes with OK.
    bool edit(TDealer &dealer, const std::function<void(TDealerDlg &)> &action)
    {
        // The handler is queued before the slot runs because the editor is modal and returns only
        // once OK is pressed.
        ModalTesting::whenShown<TDealerDlg>([action](TDealerDlg &editor) {
            action(editor);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });
        return FoodSlots().EditDealer(dealer, &opener);
    }
};

} // namespace

TEST_F(DealerDlgTest, OkWritesTheTextsCutToTheirFields)
{
    TDealer *dealer = data.Dealers().AddNamed(QStringLiteral("Markt"));
    dealer->SetCity(QStringLiteral("Ulm"));
    // The modified flag is cleared first, so the check at the end shows that OK itself marked the
    // food table as modified.
    data.Foods().SetModified(false);
    ASSERT_TRUE(edit(*dealer, [](TDealerDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Händlerdaten bearbeiten"));
        EXPECT_EQ(editor.HelpTopic(), QStringLiteral("Dlg_Dealer"));
        EXPECT_EQ(ControlNamed<QLineEdit>(editor, "editCity").text(), QStringLiteral("Ulm"));
        // A dealer without a logo shows no picture and offers nothing to save.
        EXPECT_TRUE(ControlNamed<QLabel>(editor, "imgDealer").isHidden());
        EXPECT_FALSE(ControlNamed<QToolButton>(editor, "sbSaveSymbol").isEnabled());
        ControlNamed<QLineEdit>(editor, "editStreet").setText(QStringLiteral("Hauptstraße"));
        ControlNamed<QLineEdit>(editor, "editNumber").setText(QStringLiteral("1234567"));
        ControlNamed<QLineEdit>(editor, "editPhoneNumber").setText(QString(25, QLatin1Char('7')));
        ControlNamed<QLineEdit>(editor, "editOpeningHours").setText(QStringLiteral("Mo-Fr 8-18 Uhr"));
    }));
    EXPECT_EQ(dealer->Street(), QStringLiteral("Hauptstraße"));
    // Texts longer than their field are cut: seven digits give six in the house number, and 25
    // characters give 20 in the phone number.
    EXPECT_EQ(dealer->HouseNumber(), QStringLiteral("123456"));
    EXPECT_EQ(dealer->PhoneNumber(), QString(20, QLatin1Char('7')));
    EXPECT_EQ(dealer->OpeningHours(), QStringLiteral("Mo-Fr 8-18 Uhr"));
    // A field left alone keeps the dealer's value.
    EXPECT_EQ(dealer->City(), QStringLiteral("Ulm"));
    EXPECT_TRUE(data.FoodTableModified());
}

TEST_F(DealerDlgTest, LinkButtonsOpenOnlyPlausibleAddressesThroughTheLinkCheck)
{
    TDealerDlg editor(data, &opener);
    const struct {
        const char *url;
        bool enabled;
    } urls[] = {{"HTTPS://x.de", true}, {"http://x.de/laden?a=1", true}, {"www.x.de", false},
                {"http:", false},       {"httpx:foo", false},            {"", false}};
    for (const auto &c : urls) {
        ControlNamed<QLineEdit>(editor, "editURL").setText(QString::fromLatin1(c.url));
        EXPECT_EQ(ControlNamed<QToolButton>(editor, "sbOpenURL").isEnabled(), c.enabled) << c.url;
    }
    const struct {
        const char *mail;
        bool enabled;
    } mails[] = {{"ab@cd.de", true}, {"a@b.c", false}, {"ab cd@ef.de", false}, {"", false}};
    for (const auto &c : mails) {
        ControlNamed<QLineEdit>(editor, "editEMail").setText(QString::fromLatin1(c.mail));
        EXPECT_EQ(ControlNamed<QToolButton>(editor, "sbSendMail").isEnabled(), c.enabled) << c.mail;
    }

    ControlNamed<QLineEdit>(editor, "editURL").setText(QStringLiteral("https://x.de"));
    ControlNamed<QToolButton>(editor, "sbOpenURL").click();
    ControlNamed<QLineEdit>(editor, "editEMail").setText(QStringLiteral("ab@cd.de"));
    ControlNamed<QToolButton>(editor, "sbSendMail").click();
    // Both clicks go through the prompts' link check, and the mail address is sent with a mailto:
    // prefix.
    EXPECT_EQ(prompts.OpenedLinks(), QStringList({"https://x.de", "mailto:ab@cd.de"}));
}

TEST_F(DealerDlgTest, ALogoIsLoadedOntoWhiteSavedAsBitmapAndCleared)
{
    // A half transparent picture: its transparent part becomes white in the logo.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    const QString pictureFile = folder + QStringLiteral("/Logo.png");
    ASSERT_TRUE(picture.save(pictureFile));
    const QString savedFile = folder + QStringLiteral("/Markt.bmp");

    TDealer *dealer = data.Dealers().AddNamed(QStringLiteral("Markt"));
    ASSERT_TRUE(edit(*dealer, [&](TDealerDlg &editor) {
        // A file that does not exist is refused with a message, and no picture is shown.
        prompts.AnswerFile(folder + QStringLiteral("/fehlt.png"));
        ControlNamed<QToolButton>(editor, "sbLoadSymbol").click();
        EXPECT_TRUE(ControlNamed<QLabel>(editor, "imgDealer").isHidden());
        prompts.AnswerFile(pictureFile);
        ControlNamed<QToolButton>(editor, "sbLoadSymbol").click();
        EXPECT_FALSE(ControlNamed<QLabel>(editor, "imgDealer").isHidden());
        EXPECT_TRUE(ControlNamed<QToolButton>(editor, "sbSaveSymbol").isEnabled());
        prompts.AnswerFile(savedFile);
        ControlNamed<QToolButton>(editor, "sbSaveSymbol").click();
    }));
    ASSERT_TRUE(dealer->HasLogo());
    EXPECT_EQ(dealer->Logo().pixelColor(2, 8), QColor(Qt::blue));
    EXPECT_EQ(dealer->Logo().pixelColor(13, 8), QColor(Qt::white));
    // Questions are recorded in order: file choice, refusal message, second file choice, save file
    // choice. So entry 1 is the refusal and entry 3 is the save box.
    ASSERT_EQ(prompts.Asked().at(1).Text, PictureFileRefusalText(folder + QStringLiteral("/fehlt.png"), TPictureRefusal::Unopened));
    // The proposed file is the dealer's name as a bitmap.
    EXPECT_EQ(prompts.Asked().at(3).File.FileName, QStringLiteral("Markt.bmp"));
    // The saved file decodes as a BMP with the same blue.
    EXPECT_EQ(DecodePicture(FileBytes(savedFile), "BMP").pixelColor(2, 8), QColor(Qt::blue));

    // Shown again it is the dealer's logo; cleared, the dealer has none.
    ASSERT_TRUE(edit(*dealer, [](TDealerDlg &editor) {
        EXPECT_FALSE(ControlNamed<QLabel>(editor, "imgDealer").isHidden());
        // Symbol() returns the logo the editor was opened with.
        EXPECT_EQ(editor.Symbol().pixelColor(2, 8), QColor(Qt::blue));
        ControlNamed<QToolButton>(editor, "sbClearSymbol").click();
        EXPECT_FALSE(ControlNamed<QToolButton>(editor, "sbSaveSymbol").isEnabled());
    }));
    EXPECT_FALSE(dealer->HasLogo());
}

// A logo read from the file that cannot be shown stays the dealer's through
// OK with nothing changed, as the file holds it.
TEST_F(DealerDlgTest, OkWithNothingChangedKeepsAStoredLogoThatCannotBeShown)
{
    TDealer *dealer = data.Dealers().AddNamed(QStringLiteral("Markt"));
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    dealer->SetLogo(logo);
    BinaryWriter record;
    dealer->WriteToStream(record);
    QByteArray bytes = record.bytes();
    // Finds where the encoded logo sits in the dealer's record, so that one byte of it can be
    // altered.
    const qsizetype bitmap = bytes.indexOf(EncodePicture(dealer->Logo(), false));
    ASSERT_GT(bitmap, 0);
    // A depth no bitmap has.
    bytes[bitmap + 28] = 7;
    BinaryReader reader(bytes);
    // The record still reads, and the dealer keeps a logo whose picture cannot be decoded, so
    // Logo() is null.
    ASSERT_TRUE(dealer->ReadFromStream(reader, ProgramFileVersion()));
    ASSERT_TRUE(dealer->HasLogo());
    ASSERT_TRUE(dealer->Logo().isNull());

    // Presses OK without changing anything.
    ASSERT_TRUE(edit(*dealer, [](TDealerDlg &) {}));
    BinaryWriter written;
    dealer->WriteToStream(written);
    // Writing again yields the altered bytes unchanged, so the undecodable logo was kept as read
    // rather than dropped or encoded again.
    EXPECT_EQ(written.bytes(), bytes);
}
