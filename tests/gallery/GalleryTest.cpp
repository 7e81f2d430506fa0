#include "GallerySession.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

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
    TGallerySession session(entry.Name);
    std::unique_ptr<QWidget> window = session.Show(entry);
    ASSERT_NE(window, nullptr);
    const bool fixedSize = entry.Size.isValid();
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.size(), fixedSize ? entry.Size : window->size());
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(pictureFolder() + QLatin1Char('/') + entry.Name + QStringLiteral(".png")));
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, Gallery, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<TGalleryWindow> &info) {
                             return info.param.Name.toStdString();
                         });
