#pragma once

#include "util/WindowSlotScope.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class TData;

// What a window of the gallery is opened on: the data module with the sample
// database's folder, in which the sample files lie, and the scope that holds
// the window slots the window needs while the session lasts.
struct TGalleryContext {
    TData &Data;
    QString SampleFolder;
    TWindowSlotScope &Registrations;
    [[nodiscard]] QString SampleFile(const QString &extension) const
    {
        return SampleFolder + QStringLiteral("/Beispiel.") + extension;
    }
};

// One picture of the gallery: a window, the size it is shown at (none: the
// dialog's own size) and how it is made. Open returns the window ready to show; Ready tells when it has settled.
// The size the main window and the windows of its size are pictured at.
inline constexpr QSize MainWindowSize{1280, 800};

struct TGalleryWindow {
    QString Name;
    QSize Size;
    std::function<std::unique_ptr<QWidget>(TGalleryContext &)> Open;
    std::function<bool(QWidget &)> Ready = [](QWidget &) { return true; };
};

// Test names and failures show the window's name.
inline void PrintTo(const TGalleryWindow &window, std::ostream *out)
{
    *out << window.Name.toStdString();
}

// Every window of the program; each window library adds its own.
[[nodiscard]] std::vector<TGalleryWindow> GalleryWindows();
