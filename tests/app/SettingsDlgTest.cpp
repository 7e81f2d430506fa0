/*
 * Drives the program settings dialog: opening on a page, reading typed values on OK, the proxy
 * boxes, the column lists, help, and applying through the main window. The fixture resets the
 * global Settings and help router for each test. open builds the dialog from a view state, and
 * pressOK clicks OK and then applies the dialog's values into Settings and that state. Several
 * tests then write the user and machine settings files and compare their text. A second fixture
 * starts the main window and reaches the dialog through its commands, with handlers that answer
 * the modal dialog once it shows.
 */
#include "ControlLookup.h"
#include "AppTestScope.h"
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RangeTyping.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "WindowTyping.h"

#include "app/MainSettings.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "app/SettingsDlg.h"
#include "controls/CheckBoxes.h"
#include "controls/EnhancedEdit.h"
#include "controls/FileNameEdit.h"
#include "controls/HelpRouter.h"
#include "controls/QZLabel.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/DatabaseFileNames.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

using TestEnvironment::readFile;

// Scans from the top for the row whose item carries fieldCode as its Qt::UserRole data, and
// returns -1 when no row does.
int rowOfFieldCode(const QListWidget &list, int fieldCode)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->data(Qt::UserRole).toInt() == fieldCode)
            return i;
    return -1;
}

struct SettingsDlgTest : ::testing::Test, TAppTestScope {
    // No proxy of the environment may change what the proxy pages offer.
    EnvironmentVariable http{"http_proxy", QByteArray()};
    EnvironmentVariable httpUpper{"HTTP_PROXY", QByteArray()};
    EnvironmentVariable ftp{"ftp_proxy", QByteArray()};
    EnvironmentVariable ftpUpper{"FTP_PROXY", QByteArray()};
    // Saved on construction and restored in TearDown, because applying the dialog can change this
    // global, as the energy-unit test shows.
    QString energyText = EnergyUnitText;
    // The view state the dialog reads in open and receives back in pressOK. Tests set its columns
    // and grouping and read them after OK.
    TSettingsViewState state;
    std::unique_ptr<TSettingsDlg> dialog;

    void SetUp() override
    {
        // Each test starts from default Settings and no help router, so values set by one test
        // never reach the next.
        Settings = TSettings();
        HelpRouter() = {};
    }
    void TearDown() override
    {
        // The dialog is destroyed before the globals are restored.
        dialog.reset();
        EnergyUnitText = energyText;
        HelpRouter() = {};
    }
    // Made, filled and shown as the program does, without the modal loop.
    TSettingsDlg &open(const QString &page = {})
    {
        // Assigning a new dialog destroys the previous one, so a reference returned by an earlier
        // open must not be used after the next call. An empty page opens on "Programm" with the
        // section tree enabled. A named page opens only that page, with the tree disabled.
        dialog = std::make_unique<TSettingsDlg>(data, nullptr);
        dialog->CopyIn(state, page);
        dialog->show();
        return *dialog;
    }
    // OK as the user presses it, then what the caller does after OK.
    void pressOK()
    {
        ControlNamed<QPushButton>(*dialog, "btnOK").click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Clicking OK only closes the dialog with Accepted. Apply copies its values into Settings
        // and state, so tests read those only after this step.
        dialog->Apply(state);
    }
};

TEST_F(SettingsDlgTest, OpenedOnAPageShowsItWithTheSectionTreeDisabled)
{
    TSettingsDlg &dlg = open(QStringLiteral("ftp"));
    // The page is found regardless of case: "ftp" opens the page named "FTP".
    EXPECT_EQ(dlg.CurrentPageName(), QStringLiteral("FTP"));
    EXPECT_FALSE(ControlNamed<QTreeWidget>(dlg, "tvSections").isEnabled());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Programmeinstellungen ändern"));
    // Controls are found by their names with the type prefix in lower case.
    EXPECT_EQ(dlg.findChild<QCheckBox *>(QStringLiteral("cbLogRecipes")),
              &ControlNamed<QCheckBox>(dlg, "cbLogRecipes"));
    EXPECT_EQ(dlg.findChild<QListWidget *>(QStringLiteral("clbFoodColumns")),
              &ControlNamed<QListWidget>(dlg, "clbFoodColumns"));
    EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("editMailServer")),
              &ControlNamed<QLineEdit>(dlg, "editMailServer"));
    // The proxy box is a TEnhancedCheckBox, yet it is found by the same name as a plain QWidget.
    EXPECT_EQ(dlg.findChild<QWidget *>(QStringLiteral("cbFTPUseProxy")), &ControlNamed<TEnhancedCheckBox>(dlg, "cbFTPUseProxy"));

    // Reset before the second open, so the first dialog is gone.
    dialog.reset();
    TSettingsDlg &all = open();
    EXPECT_EQ(all.CurrentPageName(), QStringLiteral("Programm"));
    EXPECT_TRUE(ControlNamed<QTreeWidget>(all, "tvSections").isEnabled());
    // A section chooses its page; "Verbindungen" has none and changes nothing.
    const auto pick = [&all](const QString &caption) {
        ControlNamed<QTreeWidget>(all, "tvSections")
            .setCurrentItem(
                ControlNamed<QTreeWidget>(all, "tvSections").findItems(caption, Qt::MatchRecursive).first());
    };
    pick(QStringLiteral("Speisepläne"));
    EXPECT_EQ(all.CurrentPageName(), QStringLiteral("Speisepläne"));
    pick(QStringLiteral("Verbindungen"));
    EXPECT_EQ(all.CurrentPageName(), QStringLiteral("Speisepläne"));
    // The links of the two pages that use a connection lead to its page.
    pick(QStringLiteral("Programm"));
    // The link label on Programm leads to HTTP, and the one on Rezeptaustausch leads to FTP.
    QTest::mouseClick(&ControlNamed<TQZLabel>(all, "lblHTTPLink"), Qt::LeftButton);
    EXPECT_EQ(all.CurrentPageName(), QStringLiteral("HTTP"));
    pick(QStringLiteral("Rezeptaustausch"));
    QTest::mouseClick(&ControlNamed<TQZLabel>(all, "lblFTPLink"), Qt::LeftButton);
    EXPECT_EQ(all.CurrentPageName(), QStringLiteral("FTP"));
}

TEST_F(SettingsDlgTest, CoursesOfEveryShownMealAreStoredOnOK)
{
    // Every meal starts with only course row 0 ticked, the value 1.
    Settings.Courses = {1, 1, 1, 1, 1};
    TSettingsDlg &dlg = open(QStringLiteral("Speisepläne"));
    // The course list stays hidden until a meal is chosen in lbMenuTypes.
    EXPECT_FALSE(ControlNamed<QListWidget>(dlg, "clbCourses").isVisible()) << "no meal chosen yet";
    // Unticks every course row and then ticks the given rows, for the meal currently chosen.
    const auto tickOnly = [&dlg](std::initializer_list<int> rows) {
        for (int i = 0; i < ControlNamed<QListWidget>(dlg, "clbCourses").count(); ++i)
            ControlNamed<QListWidget>(dlg, "clbCourses").item(i)->setCheckState(Qt::Unchecked);
        for (int row : rows)
            ControlNamed<QListWidget>(dlg, "clbCourses").item(row)->setCheckState(Qt::Checked);
    };
    ControlNamed<QListWidget>(dlg, "lbMenuTypes").setCurrentRow(0);
    ASSERT_EQ(ControlNamed<QListWidget>(dlg, "lbMenuTypes").currentItem()->text(), QStringLiteral("Frühstück"));
    EXPECT_TRUE(ControlNamed<QListWidget>(dlg, "clbCourses").isVisible());
    EXPECT_EQ(ControlNamed<QListWidget>(dlg, "clbCourses").item(0)->checkState(), Qt::Checked);
    tickOnly({1, 3});
    // Row 3 of the meal list is Abendessen; Courses[1] belongs to a meal that is never chosen.
    ControlNamed<QListWidget>(dlg, "lbMenuTypes").setCurrentRow(3);
    ASSERT_EQ(ControlNamed<QListWidget>(dlg, "lbMenuTypes").currentItem()->text(), QStringLiteral("Abendessen"));
    tickOnly({2, 6});
    pressOK();

    // Each ticked row sets its own bit: rows 1 and 3 give 2 + 8 = 10, rows 2 and 6 give 4 + 64 =
    // 68, and the untouched meal keeps 1.
    EXPECT_EQ(Settings.Courses[0], 0b1010);
    EXPECT_EQ(Settings.Courses[3], 0b1000100);
    EXPECT_EQ(Settings.Courses[1], 1);
    TRecipeListLayout layout;
    // Writing the user settings file stores the same masks as decimal values, keyed by meal name
    // in section Menus.
    WriteUserSettings(UserSettingsFile(), layout, {}, nullptr);
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Menus"), QStringLiteral("Frühstück_Courses"), -1), 10);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Menus"), QStringLiteral("Abendessen_Courses"), -1), 68);
}

TEST_F(SettingsDlgTest, PortionWeightIsAWholePositiveNumber)
{
    const std::pair<QString, int> cases[] = {
        {QString(), 250}, {QStringLiteral("12,6"), 13}, {QStringLiteral("0"), 250}, {QStringLiteral("320"), 320}};
    for (const auto &[typed, stored] : cases) {
        // Each case opens a fresh dialog, which replaces the dialog of the previous case.
        TSettingsDlg &dlg = open(QStringLiteral("Einheiten und Maße"));
        ControlNamed<TEnhancedEdit>(dlg, "editPortionWeight").setText(typed);
        pressOK();
        EXPECT_EQ(Settings.PortionWeight, stored) << typed.toStdString();
    }
}

// A portion weight no portion has is refused on OK, also from another page:
// its page is shown with the typed number selected, and nothing is applied.
TEST_F(SettingsDlgTest, APortionWeightBeyondFiveKilogramsIsRefusedOnItsPage)
{
    const QString units = QStringLiteral("Einheiten und Maße");
    for (const char *typed : {"70000", "-12,6"}) {
        SCOPED_TRACE(typed);
        TSettingsDlg &dlg = open();
        // Shown active so that focus and selection in the edit can be checked.
        ShowActive(dlg);
        dlg.ShowPage(units);
        auto &weight = ControlNamed<TEnhancedEdit>(dlg, "editPortionWeight");
        weight.setText(QString::fromLatin1(typed));
        // OK is pressed from another page, so the check on OK must bring the units page back.
        dlg.ShowPage(QStringLiteral("Programm"));
        prompts.Clear();
        QTest::mouseClick(&ControlNamed<QPushButton>(dlg, "btnOK"), Qt::LeftButton);
        // Processes pending events so everything OK started has run before the checks.
        QCoreApplication::processEvents();
        // Exactly one prompt per OK; 70000 and -12,6 both get the same range message.
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 5.000 eingeben."));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.CurrentPageName(), units);
        EXPECT_TRUE(weight.hasFocus());
        EXPECT_EQ(weight.selectedText(), QString::fromLatin1(typed));
    }
}

// A number typed into a box of any page is read as meant or refused on OK,
// whichever page shows then: the refused box's page comes forward with the
// typed text selected, and the settings file changes only by what was meant.
TEST_F(SettingsDlgTest, ANumberTypedOnAnyPageIsReadAsMeantOrRefusedOnOK)
{
    struct TypedCase {
        const char *box;
        const char *page;
        const char *typed;
        // Empty where the text is taken; then the file's key holds the number meant.
        const char *message;
        // A text the written settings must contain after OK, used only when message is null.
        const char *stored;
    };
    // whole is the message for a box that wants an integer and number is the message for other
    // refusals; %1 takes the range.
    const QString whole = QStringLiteral("Bitte eine ganze Zahl zwischen %1 eingeben.");
    const QString number = QStringLiteral("Bitte eine Zahl zwischen %1 eingeben.");
    // Each message starts with "ganz:" for the whole-number template or "Zahl:" for the other, and
    // the rest is the range put into the template.
    const TypedCase cases[] = {
        {"seFontSize", "Rezeptansicht", "12-14", "Zahl:4 und 40", nullptr},
        {"seFontSize", "Rezeptansicht", "10,5", "ganz:4 und 40", nullptr},
        {"seFontSize", "Rezeptansicht", "\u00BD", "ganz:4 und 40", nullptr},
        {"seFontSize", "Rezeptansicht", "14", nullptr, "FontSize=14"},
        {"sefvSimilarity", "Lebensmitteltabelle", "1 1/2", "ganz:1 und 99", nullptr},
        {"sefvSimilarity", "Lebensmitteltabelle", "2-3", "Zahl:1 und 99", nullptr},
        {"sefvSimilarity", "Lebensmitteltabelle", "3 / 4", "ganz:1 und 99", nullptr},
        {"sefvSimilarity", "Lebensmitteltabelle", "25", nullptr, "FoodValueSimilarity=25"},
        {"seMinIngrWeight", "Programm", "2-3", "Zahl:1 und 1.000", nullptr},
        {"seMinIngrWeight", "Programm", "10-12", "Zahl:1 und 1.000", nullptr},
        {"seMinIngrWeight", "Programm", "1.250", "Zahl:1 und 1.000", nullptr},
        {"editMailPort", "E-Mail", "10-12", "Zahl:1 und 65.535", nullptr},
        {"editMailPort", "E-Mail", "465", nullptr, "Serverport=465"},
        {"editHTTPProxyPort", "HTTP", "80-81", "Zahl:0 und 65.535", nullptr},
        {"editHTTPProxyPort", "HTTP", "8080", nullptr, "ProxyPort=8080"},
    };
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("typed-settings"));
    // Writes the user and machine settings from the current Settings and state into the temporary
    // folder and returns both texts joined, so one comparison covers both files.
    const auto settingsFile = [&](const QString &name) {
        const QString file = folder + QLatin1Char('/') + name;
        TRecipeListLayout layout;
        layout.Visible = state.RecipeColumns;
        layout.Grouping = state.Grouping;
        WriteUserSettings(file, layout, {}, nullptr);
        WriteMachineSettings(file + QStringLiteral(".machine"));
        return readFile(file) + readFile(file + QStringLiteral(".machine"));
    };
    for (const TypedCase &typedCase : cases) {
        // Typed on the box's page; OK then on that page, or after going to another.
        for (const bool elsewhere : {false, true}) {
            const QString typed = QString::fromUtf8(typedCase.typed);
            const QString page = QString::fromUtf8(typedCase.page);
            SCOPED_TRACE(typed.toStdString() + (elsewhere ? " on another page" : " on its page"));
            // Settings are reset for each run, and the HTTP proxy is set to Given so the HTTP
            // proxy port box is shown and can be typed into.
            Settings = TSettings();
            Settings.HTTPSettings.ProxyServerBenutzen = TProxyUse::Given;
            const QByteArray before = settingsFile(QStringLiteral("before.ini"));
            TSettingsDlg &dlg = open();
            ShowActive(dlg);
            auto &tree = ControlNamed<QTreeWidget>(dlg, "tvSections");
            const auto pick = [&tree](const QString &caption) {
                tree.setCurrentItem(tree.findItems(caption, Qt::MatchRecursive).first());
            };
            pick(page);
            auto &box = ControlNamed<QAbstractSpinBox>(dlg, typedCase.box);
            box.setFocus(Qt::TabFocusReason);
            // Ctrl+A selects the box's text, so the typing replaces it instead of appending to it.
            KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(box, typed);
            if (elsewhere)
                pick(page == QLatin1String("E-Mail") ? QStringLiteral("Programm") : QStringLiteral("E-Mail"));
            prompts.Clear();
            QTest::mouseClick(&ControlNamed<QPushButton>(dlg, "btnOK"), Qt::LeftButton);
            QCoreApplication::processEvents();
            if (!typedCase.message) {
                EXPECT_TRUE(prompts.Asked().isEmpty());
                ASSERT_EQ(dlg.result(), QDialog::Accepted);
                // Once the dialog is accepted, Apply lets the written files show the typed value,
                // checked as a substring.
                dlg.Apply(state);
                EXPECT_TRUE(settingsFile(QStringLiteral("after.ini")).contains(typedCase.stored));
                continue;
            }
            const QString message = QString::fromUtf8(typedCase.message);
            const QString expected =
                (message.startsWith(QLatin1String("ganz")) ? whole : number).arg(message.mid(5));
            // A whole number the box reads shows as read ("1.250" as 1250), any other text as typed.
            const std::optional<double> read = ReadTypedNumber(typed);
            const QString shown = read && *read == std::trunc(*read) ? QString::number(*read) : typed;
            // Refused again on a second OK: the message took nothing away.
            for (int press = 0; press < 2; ++press) {
                ASSERT_EQ(prompts.Asked().size(), 1);
                EXPECT_EQ(prompts.Asked().first().Text, expected);
                EXPECT_TRUE(dlg.isVisible());
                EXPECT_EQ(dlg.CurrentPageName(), page);
                EXPECT_EQ(tree.currentItem()->text(0), page);
                EXPECT_TRUE(box.hasFocus());
                EXPECT_EQ(box.text(), shown);
                if (press == 0) {
                    prompts.Clear();
                    QTest::mouseClick(&ControlNamed<QPushButton>(dlg, "btnOK"), Qt::LeftButton);
                    QCoreApplication::processEvents();
                }
            }
            // Cancel after the refusal must leave both files exactly as they were before the
            // dialog opened.
            QTest::mouseClick(&ControlNamed<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            EXPECT_EQ(dlg.result(), QDialog::Rejected);
            EXPECT_EQ(settingsFile(QStringLiteral("after.ini")), before);
        }
    }
}

// A port typed into a proxy panel that is then switched off is not used: a
// slip there gives way to the port held before, never to its first digits; a
// port the box takes stays as typed.
TEST_F(SettingsDlgTest, ASlipInAProxyPortWhosePanelIsSwitchedOffKeepsTheOldPort)
{
    struct PortCase {
        const char *scheme;
        const char *typed;
        // The box that switches the panel off.
        const char *switchedBy;
        // The port expected in the machine settings after OK.
        int stored;
    };
    // Slips such as "80-90", "8 1/2", "70000", "21 22" and "2-3" leave the old port 3128 or 2121,
    // while "8080" and "2100" are taken as typed.
    const PortCase cases[] = {
        {"HTTP", "80-90", "UseProxy", 3128},    {"HTTP", "80-90", "IEProxySettings", 3128},
        {"HTTP", "8 1/2", "UseProxy", 3128},    {"HTTP", "70000", "UseProxy", 3128},
        {"FTP", "21 22", "UseProxy", 2121},     {"FTP", "2-3", "IEProxySettings", 2121},
        {"HTTP", "8080", "UseProxy", 8080},     {"FTP", "2100", "UseProxy", 2100},
    };
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("proxy-port")) + QStringLiteral("/Kulinaro.ini");
    // What the program writes of the online settings after OK.
    const auto storedPort = [&file](const QString &scheme) {
        QFile::remove(file);
        EXPECT_TRUE(WriteMachineSettings(file));
        TIniList ini;
        EXPECT_TRUE(ini.LoadFromFile(file));
        return ini.ReadInteger(QStringLiteral("Online"), scheme + QStringLiteral("ProxyPort"), -1);
    };
    for (const PortCase &c : cases) {
        const QString scheme = QString::fromLatin1(c.scheme);
        SCOPED_TRACE(scheme.toStdString() + " " + c.typed + " then " + c.switchedBy);
        Settings = TSettings();
        Settings.HTTPSettings.ProxyServerBenutzen = TProxyUse::Given;
        Settings.HTTPSettings.ProxyPort = 3128;
        Settings.FTPSettings.ProxyServerBenutzen = TProxyUse::Given;
        Settings.FTPSettings.ProxyPort = 2121;
        TSettingsDlg &dlg = open(scheme);
        ShowActive(dlg);
        // Builds names such as editHTTPProxyPort and cbFTPUseProxy from the case.
        const QByteArray portName = QStringLiteral("edit%1ProxyPort").arg(scheme).toLatin1();
        const QByteArray switchName = QStringLiteral("cb%1%2").arg(scheme, QLatin1String(c.switchedBy)).toLatin1();
        auto &port = ControlNamed<QAbstractSpinBox>(dlg, portName.constData());
        port.setFocus(Qt::TabFocusReason);
        KeyThroughWindow(port, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(port, QString::fromUtf8(c.typed));
        auto &switchOff = ControlNamed<TEnhancedCheckBox>(dlg, switchName.constData());
        // Ticking IEProxySettings and unticking UseProxy both switch the panel off; the comparison
        // gives true for the first box and false for the second.
        switchOff.SetChecked(QLatin1String(c.switchedBy) == QLatin1String("IEProxySettings"));
        ASSERT_FALSE(port.isVisible());
        prompts.Clear();
        pressOK();
        // No prompt appears: a port hidden with its panel is not refused on OK.
        EXPECT_TRUE(prompts.Asked().isEmpty());
        EXPECT_EQ(storedPort(scheme), c.stored);
    }
}

TEST_F(SettingsDlgTest, ProxyModeComesFromAtMostOneOfTheTwoBoxes)
{
    TSettingsDlg &dlg = open(QStringLiteral("HTTP"));
    ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPIEProxySettings").SetChecked(true);
    ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPUseProxy").SetChecked(true);
    // Ticking UseProxy unticks IEProxySettings and shows the panel, and ticking IEProxySettings
    // again unticks UseProxy and hides the panel.
    EXPECT_FALSE(ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPIEProxySettings").Checked());
    EXPECT_TRUE(ControlNamed<QWidget>(dlg, "panelHTTPProxy").isVisible());
    ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPIEProxySettings").SetChecked(true);
    EXPECT_FALSE(ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPUseProxy").Checked());
    EXPECT_FALSE(ControlNamed<QWidget>(dlg, "panelHTTPProxy").isVisible());
    pressOK();
    // IEProxySettings ticked gives System, while neither box ticked gives None, which the machine
    // file writes as "0".
    EXPECT_EQ(Settings.HTTPSettings.ProxyServerBenutzen, TProxyUse::System);

    // open replaces the dialog, so pressOK below acts on this new one.
    ControlNamed<TEnhancedCheckBox>(open(QStringLiteral("HTTP")), "cbHTTPIEProxySettings").SetChecked(false);
    pressOK();
    EXPECT_EQ(Settings.HTTPSettings.ProxyServerBenutzen, TProxyUse::None);
    WriteMachineSettings(MachineSettingsFile());
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(MachineSettingsFile()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Online"), QStringLiteral("HTTPProxyServerBenutzen"), {}),
              QStringLiteral("0"));
}

TEST_F(SettingsDlgTest, AnUnusableSystemProxyIsUntickedForFtpAsForHttp)
{
    // An ftp_proxy without a host; http_proxy stays empty, as set by the fixture.
    EnvironmentVariable noHost{"ftp_proxy", QByteArray("http://:8080")};
    Settings.FTPSettings.ProxyServerBenutzen = TProxyUse::System;
    Settings.HTTPSettings.ProxyServerBenutzen = TProxyUse::System;
    TSettingsDlg &dlg = open(QStringLiteral("FTP"));
    // The FTP system box is disabled and unticked even though Settings asked for System, so OK
    // stores None, while HTTP keeps System.
    EXPECT_FALSE(ControlNamed<TEnhancedCheckBox>(dlg, "cbFTPIEProxySettings").isEnabled());
    EXPECT_FALSE(ControlNamed<TEnhancedCheckBox>(dlg, "cbFTPIEProxySettings").Checked());
    EXPECT_TRUE(ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPIEProxySettings").isEnabled()) << "no http_proxy: nothing to refuse";
    EXPECT_TRUE(ControlNamed<TEnhancedCheckBox>(dlg, "cbHTTPIEProxySettings").Checked());
    pressOK();
    EXPECT_EQ(Settings.FTPSettings.ProxyServerBenutzen, TProxyUse::None);
    EXPECT_EQ(Settings.HTTPSettings.ProxyServerBenutzen, TProxyUse::System);
}

TEST_F(SettingsDlgTest, StockManagementSwitchesTheStockColumn)
{
    TSettingsDlg &dlg = open(QStringLiteral("Lebensmitteltabelle"));
    QListWidgetItem *stock = ControlNamed<QListWidget>(dlg, "clbFoodColumns").item(FoodStockColumn);
    ASSERT_EQ(stock->text(), QStringLiteral("Vorrat"));
    // Without stock management, the Vorrat row and the warning box start disabled.
    EXPECT_FALSE(stock->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_FALSE(ControlNamed<QCheckBox>(dlg, "cbEmptyStockWarning").isEnabled());

    stock->setCheckState(Qt::Unchecked);
    ControlNamed<QCheckBox>(dlg, "cbManageFoodStocks").setChecked(true);
    // Switching management on ticks and enables the row, even though it was just unticked.
    EXPECT_EQ(stock->checkState(), Qt::Checked);
    EXPECT_TRUE(stock->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(ControlNamed<QCheckBox>(dlg, "cbEmptyStockWarning").isEnabled());
    ControlNamed<QCheckBox>(dlg, "cbManageFoodStocks").setChecked(false);
    EXPECT_FALSE(stock->flags().testFlag(Qt::ItemIsEnabled));

    ControlNamed<QCheckBox>(dlg, "cbManageFoodStocks").setChecked(true);
    pressOK();
    EXPECT_TRUE(Settings.ManageFoodStocks);
    // OK stores both the switch and the visible stock column.
    EXPECT_TRUE(Settings.FoodColumnsVisible[FoodStockColumn]);
}

TEST_F(SettingsDlgTest, OKWithoutChangesKeepsEverySettingsKey)
{
    // Values away from the defaults, the viewer's divider switched off and on.
    for (const bool divider : {false, true}) {
        // The whole comparison runs once with the divider flag off and once with it on.
        Settings = TSettings();
        Settings.RecipeView.Data = TRecipeViewElement::Times | TRecipeViewElement::Cost;
        Settings.RecipeView.Data.setFlag(TRecipeViewElement::Divider, divider);
        Settings.RecipeView.ShowKind = true;
        Settings.LogRecipes = false;
        Settings.CaloricScale = 1;
        Settings.PortionWeight = 420;
        Settings.CSVSeparator = QLatin1Char(',');
        Settings.LocalRecipeExchange = true;
        Settings.ExchangeFolder = QStringLiteral("/srv/austausch");
        Settings.AutoAddDietlist_FileName = QStringLiteral("/home/a/Kalender.dlf");
        Settings.UnitOrigin = TUnitOrigin::Europe;
        Settings.MenuShow = TMenuShowItem::Comment | TMenuShowItem::Cost;
        Settings.Courses = {3, 1, 5, 64, 1};
        Settings.FoodColumnsVisible[20] = false;
        // Designated initializers: HTTPSettings members not named keep their defaults.
        Settings.HTTPSettings = {.ProxyAuthentifizierung = true, .ProxyName = QStringLiteral("proxy.example"),
                                 .ProxyBenutzer = QStringLiteral("koch"),
                                 .ProxyServerBenutzen = TProxyUse::Given, .ProxyPort = 3128};
        Settings.FTPSettings.ProxyServerBenutzen = TProxyUse::System;
        Settings.EMail.Servername = QStringLiteral("smtp.example");
        Settings.EMail.Serverport = 587;
        Settings.EMail.Request_Password = true;
        Settings.Bundesland = 3;
        Settings.MetabolicCalculationType = 1;
        state.RecipeColumns[5] = false;
        state.Grouping.GroupByKind = false;
        const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("unchanged"));
        const QString before = folder + QStringLiteral("/before.ini");
        const QString after = folder + QStringLiteral("/after.ini");
        TRecipeListLayout layout;
        layout.Visible = state.RecipeColumns;
        layout.Grouping = state.Grouping;
        // The before files are written from Settings before the dialog opens and the after files
        // after OK; each pair must match byte for byte.
        WriteUserSettings(before, layout, {}, nullptr);
        WriteMachineSettings(before + QStringLiteral(".machine"));

        open();
        pressOK();
        // Apply may have rewritten state, so the layout is copied from it again.
        layout.Visible = state.RecipeColumns;
        layout.Grouping = state.Grouping;
        WriteUserSettings(after, layout, {}, nullptr);
        WriteMachineSettings(after + QStringLiteral(".machine"));
        EXPECT_EQ(readFile(after), readFile(before)) << "divider " << divider;
        EXPECT_EQ(readFile(after + QStringLiteral(".machine")), readFile(before + QStringLiteral(".machine")));
        // The divider flag must also survive in Settings itself, not only in the written file.
        EXPECT_EQ(Settings.RecipeView.Data.testFlag(TRecipeViewElement::Divider), divider);
        QFile::remove(before);
        QFile::remove(after);
    }
}

TEST_F(SettingsDlgTest, ColumnListsFixTheGroupColumnAndColourNutrients)
{
    // Gives user field 1 a caption; it appears in the column list as the row with code 101.
    data.Recipes().SetUserFieldCaption(1, QStringLiteral("Anlass"));
    TSettingsDlg &dlg = open(QStringLiteral("Rezeptliste"));
    for (QListWidget *list :
         {&ControlNamed<QListWidget>(dlg, "clbRecipeColumns"), &ControlNamed<QListWidget>(dlg, "clbFoodColumns")}) {
        // Row 1 of both lists is the group column, always ticked and disabled.
        QListWidgetItem *group = list->item(1);
        EXPECT_EQ(group->text(), QStringLiteral("Gruppe"));
        EXPECT_EQ(group->checkState(), Qt::Checked);
        EXPECT_FALSE(group->flags().testFlag(Qt::ItemIsEnabled));
    }
    // Only a user field with a caption has a column to show.
    QListWidgetItem *captioned = ControlNamed<QListWidget>(dlg, "clbRecipeColumns")
                                     .item(rowOfFieldCode(ControlNamed<QListWidget>(dlg, "clbRecipeColumns"), 101));
    EXPECT_EQ(captioned->text(), QStringLiteral("Anlass"));
    EXPECT_TRUE(captioned->flags().testFlag(Qt::ItemIsEnabled));
    // Rows 100, 102 and 105 have no caption and stay disabled.
    for (int tag : {100, 102, 105})
        EXPECT_FALSE(ControlNamed<QListWidget>(dlg, "clbRecipeColumns")
                         .item(rowOfFieldCode(ControlNamed<QListWidget>(dlg, "clbRecipeColumns"), tag))
                         ->flags()
                         .testFlag(Qt::ItemIsEnabled));
    // Check all leaves the disabled items alone.
    ControlNamed<QPushButton>(dlg, "sbRecCheckNone").click();
    // After sbRecCheckNone, the disabled group row and row 102 stay ticked, while the enabled
    // captioned row is unticked.
    EXPECT_EQ(ControlNamed<QListWidget>(dlg, "clbRecipeColumns").item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(ControlNamed<QListWidget>(dlg, "clbRecipeColumns")
                  .item(rowOfFieldCode(ControlNamed<QListWidget>(dlg, "clbRecipeColumns"), 102))
                  ->checkState(),
              Qt::Checked);
    EXPECT_EQ(captioned->checkState(), Qt::Unchecked);

    dlg.ShowPage(QStringLiteral("Lebensmitteltabelle"));
    // The expected background for each field code, taken as given: 13 and 16 share one colour, 17
    // and 24 another, 25 and 37 a third, and 12 and 50 are white.
    const std::pair<int, QColor> colours[] = {{13, QColor(218, 233, 255)}, {16, QColor(218, 233, 255)},
                                              {17, QColor(192, 255, 192)}, {24, QColor(192, 255, 192)},
                                              {25, QColor(255, 255, 170)}, {37, QColor(255, 255, 170)},
                                              {12, QColor(Qt::white)},     {50, QColor(Qt::white)}};
    QListWidget *foods = &ControlNamed<QListWidget>(dlg, "clbFoodColumns");
    // With no current row, no selection colour covers the sampled pixel.
    foods->setCurrentRow(-1);
    for (const auto &[fieldCode, colour] : colours) {
        QListWidgetItem *item = foods->item(rowOfFieldCode(*foods, fieldCode));
        // Each item is scrolled into view before the grab, because the picture holds only the
        // visible part of the viewport.
        foods->scrollToItem(item);
        const QRect rect = foods->visualItemRect(item);
        const QImage picture = foods->viewport()->grab().toImage();
        // Right of the text, inside the item.
        EXPECT_EQ(picture.pixelColor(rect.right() - 3, rect.center().y()), colour) << fieldCode;
    }
}

TEST_F(SettingsDlgTest, SwitchingTheLogOnWritesTheDatabaseLog)
{
    Settings.LogRecipes = false;
    // A temporary database name; the log's name is derived from it by DatabaseUserFileName.
    Settings.Current_FileName = TestEnvironment::makeTempFolder(QStringLiteral("log")) + QStringLiteral("/Familie.rez");
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Linseneintopf"));
    // A usage date gives the log something to write about the recipe.
    recipe->AddUsageDate(46000.5);
    const QString log = DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".log"));
    QFile::remove(log);

    // Switching the log on in the dialog writes the log file on OK, and the file contains the
    // recipe's name.
    ControlNamed<QCheckBox>(open(), "cbLogRecipes").setChecked(true);
    pressOK();
    EXPECT_TRUE(Settings.LogRecipes);
    EXPECT_TRUE(readFile(log).contains("Linseneintopf"));

    // Already on: nothing is written by the dialog.
    QFile::remove(log);
    // With LogRecipes already true, OK without a change writes no log.
    open();
    pressOK();
    EXPECT_FALSE(QFileInfo::exists(log));
}

TEST_F(SettingsDlgTest, HelpFollowsThePageOnlyWhenHelpExists)
{
    QStringList topics;
    TSettingsDlg &dlg = open(QStringLiteral("HTTP"));
    // SetUp leaves no router, so the help button is hidden and F1 reaches no topic.
    EXPECT_FALSE(dlg.HelpButton()->isVisible());
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_TRUE(topics.isEmpty());

    // A router whose first function reports that help exists and whose second records each topic
    // it is asked for.
    HelpRouter() = {[] { return true; }, [&topics](const QString &topic) { topics << topic; }};
    TSettingsDlg &helped = open(QStringLiteral("Rezeptansicht"));
    EXPECT_TRUE(helped.HelpButton()->isVisible());
    QTest::keyClick(&helped, Qt::Key_F1);
    helped.HelpButton()->click();
    // F1 and the button both ask for the current page's topic: "Dlg_Settings#" followed by the
    // page name.
    EXPECT_EQ(topics, QStringList({QStringLiteral("Dlg_Settings#Rezeptansicht"),
                                   QStringLiteral("Dlg_Settings#Rezeptansicht")}));
}

TEST_F(SettingsDlgTest, EnergyUnitSwitchesThroughTheDataModule)
{
    QSignalSpy changed(&data, &TData::EnergyUnitChanged);
    ControlNamed<QRadioButton>(open(QStringLiteral("Einheiten und Maße")), "rbCaloricCalories").setChecked(true);
    pressOK();
    // Choosing calories gives scale 1, the text kCal, csCalories in the recipe list and one
    // signal.
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(EnergyUnitText, QStringLiteral("kCal"));
    EXPECT_EQ(data.Recipes().CaloricScale(), TCaloricScale::csCalories);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SettingsDlgTest, ConsistencyHandlersEnableTheDependentControls)
{
    // With a password request on, the password edit starts disabled.
    Settings.EMail.Request_Password = true;
    TSettingsDlg &dlg = open();
    EXPECT_FALSE(ControlNamed<QLineEdit>(dlg, "editMailPassword").isEnabled());
    EXPECT_FALSE(ControlNamed<TDirectoryEdit>(dlg, "deExchFolder").isEnabled());
    EXPECT_FALSE(ControlNamed<TFileNameEdit>(dlg, "feDietList").isEnabled());
    ControlNamed<QRadioButton>(dlg, "rbExchLocalFolder").setChecked(true);
    ControlNamed<QCheckBox>(dlg, "cbAddToDietList").setChecked(true);
    ControlNamed<QCheckBox>(dlg, "cbMailRequestPW").setChecked(false);
    ControlNamed<QCheckBox>(dlg, "cbRecGroupedList").setChecked(false);
    EXPECT_TRUE(ControlNamed<TDirectoryEdit>(dlg, "deExchFolder").isEnabled());
    EXPECT_TRUE(ControlNamed<TFileNameEdit>(dlg, "feDietList").isEnabled());
    EXPECT_TRUE(ControlNamed<QLineEdit>(dlg, "editMailPassword").isEnabled());
    EXPECT_FALSE(ControlNamed<QCheckBox>(dlg, "cbRecGroupByKind").isEnabled());
    EXPECT_FALSE(ControlNamed<QCheckBox>(dlg, "cbRecMainGroupsOnly").isEnabled());

    // The quotes around both paths are stripped on OK.
    ControlNamed<TDirectoryEdit>(dlg, "deExchFolder").SetText(QStringLiteral("\"/srv/rezepte\""));
    ControlNamed<TFileNameEdit>(dlg, "feDietList").SetText(QStringLiteral("\"/home/a/Familie.dlf\""));
    // An empty separator box stores ';'.
    ControlNamed<QLineEdit>(dlg, "editCSVSeparator").clear();
    pressOK();
    EXPECT_TRUE(Settings.LocalRecipeExchange);
    EXPECT_EQ(Settings.ExchangeFolder, QStringLiteral("/srv/rezepte"));
    EXPECT_EQ(Settings.AutoAddDietlist_FileName, QStringLiteral("/home/a/Familie.dlf"));
    EXPECT_EQ(Settings.CSVSeparator, QLatin1Char(';'));
    // Unticking cbRecGroupedList disables the two grouping options and stores an ungrouped state.
    EXPECT_FALSE(state.Grouping.Grouped);
}

TEST_F(SettingsDlgTest, FolderAndFileAreChosenThroughThePromptService)
{
    TSettingsDlg &dlg = open(QStringLiteral("Rezeptaustausch"));
    ControlNamed<QRadioButton>(dlg, "rbExchLocalFolder").setChecked(true);
    // Each AnswerFile queues the path that the next file prompt returns; the folder is asked for
    // first, then the file.
    prompts.AnswerFile(QStringLiteral("/srv/austausch"));
    ControlNamed<TDirectoryEdit>(dlg, "deExchFolder").Browse();
    ControlNamed<QCheckBox>(dlg, "cbAddToDietList").setChecked(true);
    prompts.AnswerFile(QStringLiteral("/home/a/Familie.dlf"));
    ControlNamed<TFileNameEdit>(dlg, "feDietList").Browse();
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].What, TPromptKind::SelectFolder);
    EXPECT_EQ(prompts.Asked()[1].What, TPromptKind::OpenFile);
    pressOK();
    EXPECT_EQ(Settings.ExchangeFolder, QStringLiteral("/srv/austausch"));
    EXPECT_EQ(Settings.AutoAddDietlist_FileName, QStringLiteral("/home/a/Familie.dlf"));
}

struct SettingsMainWindowTest : SettingsDlgTest {
    std::unique_ptr<TRecMainForm> window;

    void SetUp() override
    {
        SettingsDlgTest::SetUp();
        // Both settings files are removed before the window starts, so it reads none left behind
        // by earlier tests.
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        SetData(&data);
        window = std::make_unique<TRecMainForm>(data, QStringList());
        window->SetUpdaterFile(QStringLiteral("/nonexistent/kulinaro-updater"));
        window->show();
        // Waits until the window reports that it has started, and fails the setup if it never
        // does.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
    }
    void TearDown() override
    {
        // The window is destroyed first, while the data is still set and the slots are still
        // filled.
        window.reset();
        TestSlots().Empty();
        SetData(nullptr);
        SettingsDlgTest::TearDown();
    }
    void trigger(const char *action)
    {
        // Finds the main window's action by object name and triggers it; the action must exist.
        window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }
};

TEST_F(SettingsMainWindowTest, SettingsCommandAppliesColumnsAndGrouping)
{
    // The column of tag 65 in the recipe list, which starts visible.
    const int kindColumn = RecipeListColumnOfTag(65);
    ASSERT_FALSE(window->RecipeList().header()->isSectionHidden(kindColumn));
    // whenShown installs a handler that runs when the modal dialog appears; the handler must click
    // OK or Cancel to end the modal loop that trigger starts.
    ModalTesting::whenShown<TSettingsDlg>([kindColumn](TSettingsDlg &dlg) {
        EXPECT_TRUE(ControlNamed<QTreeWidget>(dlg, "tvSections").isEnabled());
        ControlNamed<QListWidget>(dlg, "clbRecipeColumns").item(kindColumn)->setCheckState(Qt::Unchecked);
        ControlNamed<QCheckBox>(dlg, "cbRecGroupedList").setChecked(false);
        ControlNamed<QPushButton>(dlg, "btnOK").click();
    });
    trigger("mItemPrgEinstellungen");
    // After OK the column is hidden in both the header and the layout, and the window's own
    // grouping box follows the dialog.
    EXPECT_TRUE(window->RecipeList().header()->isSectionHidden(kindColumn));
    EXPECT_FALSE(window->Layout().Visible[std::size_t(kindColumn)]);
    EXPECT_FALSE(ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked());
    // Flat, the list shows its group column.
    EXPECT_FALSE(window->RecipeList().header()->isSectionHidden(GroupColumn));
}

// A shown recipe viewer that counts its refreshes.
TEST_F(SettingsMainWindowTest, SettingsCommandRefreshesTheVisibleViewer)
{
    int updates = 0;
    // RecipeTextShown returning true makes the viewer count as visible; the slot is cleared after
    // the command, before the count is checked.
    TestSlots().Fill(RecipeSlots().RecipeTextShown, [] { return true; });
    TestSlots().Fill(RecipeSlots().UpdateRecipeText, [&updates] { ++updates; });
    ModalTesting::whenShown<TSettingsDlg>([](TSettingsDlg &dlg) { ControlNamed<QPushButton>(dlg, "btnOK").click(); });
    trigger("mItemPrgEinstellungen");
    RecipeSlots().RecipeTextShown = nullptr;
    // One OK gives exactly one refresh.
    EXPECT_EQ(updates, 1);
}

TEST_F(SettingsMainWindowTest, VisibleColumnsAndOtherWindowsOpenOnePage)
{
    ModalTesting::whenShown<TSettingsDlg>([](TSettingsDlg &dlg) {
        EXPECT_EQ(dlg.CurrentPageName(), QStringLiteral("Rezeptliste"));
        EXPECT_FALSE(ControlNamed<QTreeWidget>(dlg, "tvSections").isEnabled());
        ControlNamed<QPushButton>(dlg, "btnCancel").click();
    });
    // The visible-columns command opens the dialog on Rezeptliste only; Cancel ends it.
    trigger("mItemLstSichtbareSpalten");

    bool grouped = false;
    // The food table reports itself grouped, so the dialog's box starts ticked; the setter records
    // the value handed back on OK.
    TestSlots().Fill(FoodSlots().FoodTableGrouped, [] { return true; });
    TestSlots().Fill(FoodSlots().SetFoodTableGrouped, [&grouped](bool value) { grouped = value; });
    ModalTesting::whenShown<TSettingsDlg>([](TSettingsDlg &dlg) {
        EXPECT_EQ(dlg.CurrentPageName(), QStringLiteral("Lebensmitteltabelle"));
        EXPECT_TRUE(ControlNamed<QCheckBox>(dlg, "cbFoodGroupedList").isEnabled());
        EXPECT_TRUE(ControlNamed<QCheckBox>(dlg, "cbFoodGroupedList").isChecked());
        ControlNamed<QListWidget>(dlg, "clbFoodColumns").item(3)->setCheckState(Qt::Unchecked);
        ControlNamed<QPushButton>(dlg, "btnOK").click();
    });
    ASSERT_TRUE(MainWindowSlots().ShowSettingsDialog);
    // The slot opens the dialog on the named page, outside any menu command.
    MainWindowSlots().ShowSettingsDialog(QStringLiteral("Lebensmitteltabelle"));
    EXPECT_TRUE(grouped);
    EXPECT_FALSE(Settings.FoodColumnsVisible[3]);
}

} // namespace
