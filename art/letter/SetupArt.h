#pragma once

#include "Backdrop.h"
#include "Edition.h"
#include "Fonts.h"
#include "Lettering.h"
#include "LoadFaces.h"
#include "Photographs.h"
#include "Typeface.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace art {

// Composes the eight pictures of the four setup screens in one edition's words: the four
// backgrounds, the start and Next buttons and the two patches of the load screen. Every line
// is set at the size of its Bulgarian original. Every lettered line is noted with the extent
// it was meant to fill and the ink it got, for checking. It writes no files.
class SetupArt {
public:
    using Placement = lettering::Placement;

    SetupArt(const Fonts& fonts, const Photographs& photos, const Edition& words);

    QImage titleBackground();
    QImage loadBackground() { return loadBackground(LoadFaces::Face2::AsPrinted); }
    QImage ballBackground();
    QImage dwellBackground();
    QImage startButton();
    QImage nextButton();
    // Cut from the load background lettered as the patches make face 2 read.
    QImage sevenPatch();
    // Cut from the load background with face 2 bare.
    QImage blankPatch();

    // The load background with face 2 lettered otherwise; these letterings are not noted.
    QImage variantOfLoadBackground(LoadFaces::Face2 variant);

    const LoadFaces& loadFaces() const { return faces_; }
    const std::vector<Placement>& placements() const { return placements_; }

private:
    QImage loadBackground(LoadFaces::Face2 variant);
    void note(const QString& picture, const QString& text, const QRectF& target, const QRectF& ink);
    void letter(QPainter& painter, const QString& picture, const QString& text, const TextRun& run,
                const QRectF& target, const QColor& colour);
    QImage button(const QString& picture, QSize size, const QString& word, const QString& original,
                  const QRectF& extent);
    // Lines set centred in a box at the size at which the original's widest line fills it.
    std::vector<TextRun> centredBlock(const QStringList& lines, const QStringList& original,
                                      const QRectF& box) const;

    const Fonts& fonts_;
    const Edition& words_;
    Backdrop backdrop_;
    LoadFaces faces_;
    std::vector<Placement> placements_;
};

} // namespace art
