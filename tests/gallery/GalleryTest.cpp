#include "GalleryWindows.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "platform/Keyring.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The sample database the build wrote beside the test programs.
QString builtSampleFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../sample");
}

QString pictureFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    return folder;
}

class Gallery : public ::testing::TestWithParam<TGalleryWindow> {};

} // namespace

// Each window opens on a fresh copy of the sample database at its size and is
// saved as a picture; a crash or a sanitizer report fails the run.
TEST_P(Gallery, WindowOpensOnTheSampleDatabase)
{
    const TGalleryWindow &entry = GetParam();
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope(prompts);
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore keyringScope(keyring);
    QFile::remove(UserSettingsFile());
    QFile::remove(MachineSettingsFile());
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("gallery-") + entry.Name);
    for (const QString &file : QDir(builtSampleFolder()).entryList(QDir::Files))
        QFile::copy(builtSampleFolder() + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);

    TData data;
    SetData(&data);
    TGalleryContext context{data, folder};
    {
        std::unique_ptr<QWidget> window = entry.Open(context);
        ASSERT_NE(window, nullptr);
        // Main windows take the gallery's size; dialogs keep their own.
        const bool fixedSize = entry.Size.isValid();
        if (fixedSize)
            window->resize(entry.Size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry.Ready(*window); }));
        if (fixedSize)
            window->resize(entry.Size);
        QCoreApplication::processEvents();
        const QImage picture = window->grab().toImage();
        EXPECT_EQ(picture.size(), fixedSize ? entry.Size : window->size());
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(pictureFolder() + QLatin1Char('/') + entry.Name + QStringLiteral(".png")));
        window->hide();
    }
    WindowSlots() = TWindowSlots();
    SetData(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, Gallery, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<TGalleryWindow> &info) {
                             return info.param.Name.toStdString();
                         });
