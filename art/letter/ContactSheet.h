#pragma once

#include "Typeface.h"

#include <QImage>
#include <QString>

namespace art {

// A sheet showing every picture under a folder (found by walking it, so pictures added
// later appear too), each labelled with its path and pixel size. Small pictures are
// enlarged by a whole factor, without smoothing, so single pixels stay visible; large ones
// are shown at half size. It judges nothing; it is for looking.
class ContactSheet {
public:
    ContactSheet(const Typeface& labelFace, QString root);

    // Pictures (jpg, png) under root/folder, in path order.
    QImage compose(const QString& folder) const;

private:
    const Typeface& labelFace_;
    QString root_;
};

} // namespace art
