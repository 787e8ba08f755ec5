#pragma once

#include "Edition.h"

#include <QImage>
#include <QString>

// The artwork embedded in the program, decoded when it comes on screen. A
// picture that several boxes show at once is decoded once and shared (QImage
// is implicitly shared); when the last box holding it lets go, its pixels are
// freed, so the program keeps decoded only what is on screen, not every frame
// it has ever shown. Letting go and getting a picture again decodes it again.
// One picture can be decoded ahead on a worker thread, while the program does
// something else that the student waits for (the toolkit starting); this
// works before the application object exists.
// A picture is asked for by its name, the path of the Bulgarian picture; in
// the English edition the store gives the twin under :/assets/en/ where one
// is embedded (the lettered pictures), and the shared picture otherwise
// (photographs, frames, imprints, the patches). It does not choose the
// edition: main() does, from the command line.

namespace pictures {

// Chooses the edition whose pictures the store gives from now on; Bulgarian
// until chosen. Pictures already held keep what they show.
void useEdition(runtime::Edition edition);

// The resource path the store reads for a picture name in the chosen edition.
QString resolved(const QString& path);

// Returns the decoded picture named by a resource path such as
// ":/assets/form2/picture2.jpg", in the chosen edition.
// A missing picture is a build fault: it aborts.
QImage get(const QString& path);

// Starts decoding the picture at path on a worker thread; the next get() of
// it waits for that decoding instead of starting its own.
void decodeAhead(const QString& path);

// Empties a holder's copy of the picture at path; frees the pixels when no
// other holder shares them.
void letGo(QImage& held, const QString& path);

// Checks that a picture is embedded without decoding it; aborts like get().
void require(const QString& path);

} // namespace pictures
