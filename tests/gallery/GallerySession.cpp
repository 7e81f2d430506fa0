/*
 * Runs each gallery window inside a session that prepares settings, prompts, keyring and a private
 * copy of the sample database. The session then opens, sizes and shows the window and waits for
 * it. The constructor installs the session's data module through SetData. The destructor empties
 * the test slots and then unsets the data module.
 */
#include "GallerySession.h"

#include "TestEnvironment.h"
#include "TestSlots.h"

#include "util/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The sample database the build wrote beside the test programs.
QString builtSampleFolder()
{
    // The sample folder lies one level above the test program's folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../sample");
}

} // namespace

TGallerySession::TGallerySession(const QString &windowName, TSettingsStart start)
{
    // A fresh start deletes both settings files, so the window begins from defaults. A kept start
    // reuses the files an earlier session wrote.
    if (start == TSettingsStart::Fresh) {
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
    }
    m_folder = TestEnvironment::makeTempFolder(QStringLiteral("gallery-") + windowName);
    // Every file of the sample folder is copied into the session's temporary folder, so windows
    // that save change only this copy.
    for (const QString &file : QDir(builtSampleFolder()).entryList(QDir::Files))
        QFile::copy(builtSampleFolder() + QLatin1Char('/') + file, m_folder + QLatin1Char('/') + file);
    SetData(&Data);
}

TGallerySession::~TGallerySession()
{
    // The slots are emptied while the data module is still set, and only then is it unset.
    TestSlots().Empty();
    SetData(nullptr);
}

std::unique_ptr<QWidget> TGallerySession::Show(const TGalleryWindow &entry)
{
    TGalleryContext context{Data, m_folder, m_registrations};
    std::unique_ptr<QWidget> window = entry.Open(context);
    if (!window)
        return nullptr;
    // Main windows take the gallery's size; dialogs keep their own.
    const bool fixedSize = entry.Size.isValid();
    if (fixedSize)
        window->resize(entry.Size);
    window->show();
    // Gives null when the window is never exposed, or when its Ready check does not become true
    // before qWaitFor's timeout.
    if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitFor([&] { return entry.Ready(*window); }))
        return nullptr;
    // The window is resized again once it has settled, since showing and the Ready step run in
    // between.
    if (fixedSize)
        window->resize(entry.Size);
    // Two passes let events posted during the first, such as layout and repaint requests, run
    // before the caller takes the picture.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return window;
}

const TGalleryWindow *FindGalleryWindow(const QString &name)
{
    // The list is built once, on the first call; the returned pointers point into this static list
    // and stay valid for the rest of the run.
    static const std::vector<TGalleryWindow> windows = GalleryWindows();
    for (const TGalleryWindow &entry : windows)
        if (entry.Name == name)
            return &entry;
    ADD_FAILURE() << "no gallery window " << name.toStdString();
    return nullptr;
}
