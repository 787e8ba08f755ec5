#pragma once

// The imprint photographs of the result screen: each rendered photograph of an imprint with
// the microscope's measuring scale and its legend drawn over it, as the eyepiece's reticle
// prints them into the view: a graduated line with a mark every 0.05 mm, longer marks every
// 0.1, 0.5 and 1 mm, the whole millimetres numbered, and the two-line legend along the
// scale. Where everything stands comes from art/imprints.json (ImprintGeometry); this class
// only draws it. It renders no photograph and makes no stand-in for a missing one.

#include "Fonts.h"
#include "ImprintGeometry.h"
#include "PictureWriter.h"

#include <QImage>
#include <QStringList>

namespace art {

class ImprintPictures {
public:
    // Reads the geometry from ROOT/art/imprints.json; throws if it is unusable.
    ImprintPictures(const Fonts& fonts, const QString& root, QString photoDir);

    // Writes assets/form10/picture1.jpg ... picture8.jpg. Returns the rendered photographs
    // that were missing (then nothing is written).
    QStringList write(const PictureWriter& out) const;

    // One picture: the top-left corner of `photo` at the picture's size, scale and legend on.
    QImage compose(const ImprintPicture& picture, const QImage& photo) const;

private:
    void drawScale(QImage& ink, const ScaleGeometry& scale) const;
    void drawLegend(QImage& ink, const LegendGeometry& legend) const;

    const Fonts& fonts_;
    QString photoDir_;
    std::vector<ImprintPicture> pictures_;
};

} // namespace art
