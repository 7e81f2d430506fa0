#pragma once

#include "ControlLookup.h"
#include "LocalServers.h"
#include "RecipeBookTestSupport.h"

#include "controls/DropdownCheckList.h"
#include "model/RecipeImage.h"
#include "plans/ExportFmtDlg.h"
#include "plans/ExportListDlg.h"
#include "plans/FolderSelectDlg.h"
#include "store/Data.h"
#include "util/ConstantTables.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The export dispatcher on the recipe-book database: a list source collects
// the given recipes (marked ones: the first), folders are chosen inside the
// test's folder.
struct ExportFmtTest : RecipeBookTest {
    std::vector<TRecipe *> listed;
    QString target;

    void SetUp() override
    {
        RecipeBookTest::SetUp();
        listed = allRecipes();
        target = folder + QStringLiteral("/export");
        QDir().mkpath(target);
        QDir().mkpath(QFileInfo(UserSettingsFile()).path());
    }

    std::unique_ptr<TExportFmtDlg> openOn(TRecipe *recipe)
    {
        auto dialog = std::make_unique<TExportFmtDlg>(data, nullptr);
        dialog->Recipe = recipe;
        dialog->TotalCount = 1;
        return dialog;
    }
    std::unique_ptr<TExportFmtDlg> openOnList(bool grouped = true)
    {
        auto dialog = std::make_unique<TExportFmtDlg>(data, nullptr);
        dialog->ExportSource = TExportSource::RecipeList;
        dialog->TotalCount = int(listed.size());
        dialog->SelectedCount = 1;
        dialog->AllowBook = grouped;
        dialog->CollectRecipes = [this](std::vector<TRecipe *> &list, bool selectedOnly) {
            list = selectedOnly ? std::vector<TRecipe *>{listed.front()} : listed;
            return int(list.size());
        };
        return dialog;
    }
    // Runs the chosen format with the folder chooser answered by path.
    // chosen runs once the folder is selected.
    static void startInto(TExportFmtDlg &dialog, const QString &path, const std::function<void()> &chosen = {})
    {
        ModalTesting::whenShown<TFolderSelectDlg>([path, chosen](TFolderSelectDlg &chooser) {
            EXPECT_TRUE(chooser.SelectFolder(path));
            if (chosen)
                chosen();
            ControlNamed<QPushButton>(chooser, "btnOK").click();
        });
        dialog.show();
        ControlNamed<QPushButton>(dialog, "btnStart").click();
    }
    // Every listed recipe exported to the exchange folder the settings name.
    std::unique_ptr<TExportFmtDlg> exportAllToTheExchange()
    {
        auto dialog = openOnList();
        ControlNamed<QRadioButton>(*dialog, "rbExchange").setChecked(true);
        ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").setChecked(true);
        ControlNamed<QCheckBox>(*dialog, "cbSelectedOnly").setChecked(false);
        dialog->show();
        ControlNamed<QPushButton>(*dialog, "btnOK").click();
        return dialog;
    }
    // An empty folder of the TLS test server as the exchange folder, reached
    // with a login; its path on the server's disk.
    QString useTlsExchangeFolder(const QString &name)
    {
        const QString onServer = LocalServers::ftpRoot() + QLatin1Char('/') + name;
        QDir(onServer).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(onServer));
        Settings.LocalRecipeExchange = false;
        Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/%2").arg(LocalServers::ftpsPort()).arg(name);
        Settings.ExchangeUser = LocalServers::ftpUser;
        data.FTPClient().connection.caFile = LocalServers::caFile();
        return onServer;
    }
    static QImage picture(const QColor &color)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
    QStringList filesIn(const QString &path) const
    {
        return QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};
