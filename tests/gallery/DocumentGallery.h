#pragma once

#include "GalleryWindows.h"

#include "plans/DocumentBuilder.h"

// The document dialog of a kind on the sample database, and the print options.
[[nodiscard]] TGalleryWindow DocumentDialogGallery(TDocKind kind, const QString &name);
[[nodiscard]] TGalleryWindow PrintOptionsGallery();
