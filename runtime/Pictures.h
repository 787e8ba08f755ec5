#pragma once

#include <QImage>
#include <QString>

// The artwork embedded in the program. A picture that several controls or
// screens show is decoded once and shared (QImage is implicitly shared);
// nothing is ever decoded again or released before the program ends.

namespace pictures {

// Returns the decoded picture at a resource path such as ":/assets/form2/picture2.jpg".
// A missing picture is a build fault: it aborts.
QImage get(const QString& path);

// Checks that a picture is embedded without decoding it; aborts like get().
void require(const QString& path);

} // namespace pictures
