#include "ModalTesting.h"
#include "StartInfo.h"
#include "TestEnvironment.h"

#include "app/QtPromptService.h"
#include "controls/LinkOpener.h"
#include "util/WindowServices.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

void chooseInFileDialog(const QString &name, int filter)
{
    ModalTesting::whenShown<QFileDialog>([=](QFileDialog &dialog) {
        if (filter > 0)
            dialog.selectNameFilter(dialog.nameFilters().value(filter - 1));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}

}

TEST(QtFileDialogs, SaveDialogGivesTheChosenFileAndFilter)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("save-dialog"));
    TQtPromptService prompts;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Rezeptdatei speichern");
    request.Filter = QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*");
    request.FileName = folder + QStringLiteral("/Familie.rez");
    request.DefaultExt = QStringLiteral("rez");
    ModalTesting::whenShown<QFileDialog>([](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezeptdatei speichern"));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Rezeptdateien (*.rez)"));
        EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("&Abbruch"));
        dialog.reject();
    });
    EXPECT_FALSE(prompts.SaveFileDialog(request));
    EXPECT_EQ(request.FileName, folder + QStringLiteral("/Familie.rez"));

    chooseInFileDialog(QStringLiteral("Neu"), 2);
    ASSERT_TRUE(prompts.SaveFileDialog(request));
    EXPECT_EQ(request.FileName, folder + QStringLiteral("/Neu.rez"));
    EXPECT_EQ(request.FilterIndex, 2);
}

// A name without a folder starts in the documents folder, not the program's working
// folder, and no label shows an "&" as text.
TEST(QtFileDialogs, ABareNameStartsInTheDocumentsFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    TQtPromptService prompts;
    TFileDialogRequest request;
    request.FileName = QStringLiteral("Gemüsesuppe.rtf");
    QString folder;
    QStringList literalAmpersands;
    ModalTesting::whenShown<QFileDialog>([&](QFileDialog &dialog) {
        folder = dialog.directory().absolutePath();
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (label->isVisibleTo(&dialog) && !label->buddy() && label->text().contains(QLatin1Char('&')))
                literalAmpersands << label->text();
        dialog.reject();
    });
    EXPECT_FALSE(prompts.SaveFileDialog(request));
    EXPECT_EQ(folder, QDir(documents).absolutePath());
    EXPECT_EQ(literalAmpersands, QStringList());
}

TEST(QtFileDialogs, FolderDialogGivesTheChosenFolder)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("folder-dialog"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Ziel")));
    TQtPromptService prompts;
    chooseInFileDialog(QStringLiteral("Ziel"), 0);
    QString chosen = folder;
    ASSERT_TRUE(prompts.SelectFolder(QStringLiteral("Ordner wählen"), chosen));
    EXPECT_EQ(chosen, folder + QStringLiteral("/Ziel"));
}

TEST(QtPromptService, InstalledServiceAnswersTheControlsLinks)
{
    InstallQtPromptService();
    QString shown;
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
        shown = box.text();
        box.accept();
    });
    EXPECT_FALSE(LinkOpener::Open(QStringLiteral("file:///bin/sh")));
    EXPECT_EQ(shown, RefusedLinkText(QStringLiteral("file:///bin/sh")));
    SetPromptService(nullptr);
    LinkOpener::SetHandler({});
}

TEST(QtPromptService, MessagesShowPlainText)
{
    TQtPromptService prompts;
    Qt::TextFormat format = Qt::AutoText;
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
        format = box.textFormat();
        box.accept();
    });
    prompts.ShowError(ReadErrorText(QStringLiteral("/home/<b>Fett</b>.rez")));
    EXPECT_EQ(format, Qt::PlainText);
}

// For the program's first seconds the start's info window is the active one;
// it closes while a prompt asks, and the prompt stays until it is answered.
TEST(QtPromptService, PromptsOutliveTheStartInfoWindow)
{
    const std::pair<const char *, std::function<void(TQtPromptService &)>> prompts[] = {
        {"message", [](TQtPromptService &service) { service.ShowInformation(QStringLiteral("Hallo")); }},
        {"input",
         [](TQtPromptService &service) {
             QString value;
             service.InputText(QStringLiteral("Name"), QStringLiteral("Name:"), value, false);
         }},
        {"open dialog",
         [](TQtPromptService &service) {
             TFileDialogRequest request;
             service.OpenFileDialog(request);
         }},
        {"folder dialog",
         [](TQtPromptService &service) {
             QString folder = QDir::tempPath();
             service.SelectFolder(QStringLiteral("Ordner"), folder);
         }},
    };
    for (const auto &[name, ask] : prompts) {
        SCOPED_TRACE(name);
        auto *info = new TInfoDlg(nullptr);
        info->SetSplash(true);
        info->show();
        info->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([info] { return QApplication::activeWindow() == info; }));
        bool checked = false;
        LetTheStartInfoGoInTheNextDialog([&checked](QDialog *dialog) {
            checked = true;
            EXPECT_NE(dialog, nullptr) << "the prompt went with the info window";
        });
        TQtPromptService service;
        ask(service);
        EXPECT_TRUE(checked);
        EXPECT_EQ(ShownStartInfo(), nullptr);
    }
}
