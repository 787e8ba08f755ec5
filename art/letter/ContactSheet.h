#pragma once

#include "Typeface.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace art {

// A sheet showing every picture under a folder (found by walking it, so pictures added
// later appear too), each labelled with its path and pixel size; a picture's twin in
// another edition (assets/en/ for assets/) stands right after it. Small pictures are
// enlarged by a whole factor, without smoothing, so single pixels stay visible; large ones
// are shown at half size. A sequence of frames is shown instead as one labelled strip in
// playing order, each frame numbered. It judges nothing; it is for looking.
class ContactSheet {
public:
    struct Sequence {
        QString label;
        QStringList paths; // relative to the root, in playing order
    };

    ContactSheet(const Typeface& labelFace, QString root);

    // Pictures (jpg, png) under root/folder, in path order with twins beside their originals,
    // then the sequences' strips.
    // Throws if a sequence's frame is missing.
    QImage compose(const QString& folder, const std::vector<Sequence>& sequences = {}) const;

private:
    const Typeface& labelFace_;
    QString root_;
};

} // namespace art
