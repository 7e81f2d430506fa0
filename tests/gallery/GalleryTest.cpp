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

// A control of the dialog's own that takes typed text.
bool hasField(const TDialogFrame &dialog)
{
    for (const QWidget *control : dialog.Body()->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&dialog) || !control->isEnabled())
            continue;
        const auto *edit = qobject_cast<const QLineEdit *>(control);
        const auto *combo = qobject_cast<const QComboBox *>(control);
        if ((edit && !edit->isReadOnly() && !qobject_cast<const QComboBox *>(edit->parentWidget()))
            || (combo && combo->isEditable()) || qobject_cast<const QAbstractSpinBox *>(control))
            return true;
    }
    return false;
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
    // A dialog with a field opens with the keyboard in its own controls, not
    // on a button of its row, so that typing goes where it belongs.
    if (auto *dialog = qobject_cast<TDialogFrame *>(window.get()); dialog && hasField(*dialog)) {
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
