#pragma once

// Drives the result screen's pictures: its background (checked against the places the
// program lays over it) and its exit button, written to the edition's form10/. The imprint
// photographs are made elsewhere.

#include "Edition.h"
#include "Fonts.h"
#include "Lettering.h"
#include "Photographs.h"
#include "PictureWriter.h"

#include <QString>

#include <vector>

namespace art {

// Throws if the run's close-up photograph is missing or a check fails; lettered lines go
// to `notes`.
void writeResultPictures(const Fonts& fonts, const Photographs& setupPhotos,
                         const QString& photoDir, const PictureWriter& out, const Edition& words,
                         std::vector<lettering::Placement>& notes);

} // namespace art
