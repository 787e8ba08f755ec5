#pragma once

#include "Edition.h"
#include "Fonts.h"
#include "Typeface.h"

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace art {

// The five bevelled load faces of the load screen, each lettered with its load and force.
// Face 2's figure is set digit by digit so that its 6 and last 7 stand exactly under the
// two patch pictures the program lays over them. Besides the face as printed, it can letter
// face 2 as the patches make it read ("9 807", then a blank) or leave face 2 bare: the
// patches are cut from those two variants. The figures stand at the same pixels in both
// editions, so one pair of patches serves both. It does not draw the option buttons, which the
// program puts over the faces' left ends.
class LoadFaces {
public:
    enum class Face2 { AsPrinted, Patched, Bare };

    LoadFaces(const Fonts& fonts, const Edition& words);

    void paint(QPainter& painter, Face2 variant) const;

    // Ink boxes of face 2's digit 6 and last digit 7, as printed.
    QRectF sixInk() const;
    QRectF lastSevenInk() const;
    // Throws unless every face's lettering, as printed, keeps inside the face's visible part
    // (right of the option strip, inside the bevel).
    void check() const;
    // Ink of every face's lettering as printed, face by face.
    std::vector<QRectF> letteringInk() const;

private:
    struct Face2Pieces {
        TextRun head; // "за 1000 kg ( 9 80", "for 1000 kg ( 9 80"
        TextRun six;
        TextRun seven;       // the last 7
        TextRun sevenForSix; // a 7 at the 6's pen position
        TextRun tail;        // " N )"
    };

    TextRun ordinaryLine(int face) const;
    Face2Pieces face2Pieces() const;

    const Fonts& fonts_;
    const Edition& words_;
};

} // namespace art
