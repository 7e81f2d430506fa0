#include "GallerySession.h"

#include "controls/DialogFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString pictureFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    return folder;
}

class Gallery : public ::testing::TestWithParam<TGalleryWindow> {};

// The dialog's first control takes typed text.
bool startsWithAField(const TDialogFrame &dialog)
{
    const QWidget *first = dialog.FirstControl();
    const auto *edit = qobject_cast<const QLineEdit *>(first);
    const auto *combo = qobject_cast<const QComboBox *>(first);
    return (edit && !edit->isReadOnly()) || (combo && combo->isEditable())
           || qobject_cast<const QAbstractSpinBox *>(first);
}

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
    // A dialog that starts with a field opens with the keyboard in it, not on
    // a button of its row, so that typing goes where it belongs.
    if (auto *dialog = qobject_cast<TDialogFrame *>(window.get()); dialog && startsWithAField(*dialog)) {
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        const QWidget *keyboard = QApplication::focusWidget();
        EXPECT_TRUE(keyboard && dialog->Body()->isAncestorOf(keyboard))
            << "keyboard on " << (keyboard ? keyboard->objectName().toStdString() : "nothing");
    }
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, Gallery, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<TGalleryWindow> &info) {
                             return info.param.Name.toStdString();
                         });
