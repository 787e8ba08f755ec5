#pragma once

// Reads art/imprints.json: where each imprint lies in its rendered photograph and where the
// measuring scale drawn over it stands, in pixels of the photograph (x right, y down). The
// Blender shot places the imprints by the same file, the lettering tool draws the scales by
// it and the scale test checks it, so the three cannot disagree. It draws nothing and knows
// nothing of how the pictures look.

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <vector>

namespace art {

// One division of every scale: 0.05 mm.
inline constexpr double kDivisionMm = 0.05;

struct ScaleGeometry {
    QPointF origin;       // the mark 0
    double angle = 0;     // direction of growing readings, degrees clockwise from +x
    double pxPerMm = 0;   // pixels of the photograph per millimetre on the specimen
    double tickAngle = 0; // direction the marks run from the line, at right angles to it
    int firstDiv = 0;     // the first and last mark drawn, in divisions
    int lastDiv = 0;
    QList<int> numbered; // whole millimetres whose mark carries its number

    QPointF direction() const; // unit vector along the scale
    QPointF tickDirection() const;
    double pxPerDivision() const { return pxPerMm * kDivisionMm; }
    // The point of the line at `div` divisions from the mark 0.
    QPointF at(double div) const;
    // The reading, in divisions, of a point projected at right angles onto the scale.
    double divisionsAt(QPointF p) const;
};

struct LegendGeometry {
    QPointF centre;   // middle of the two-line block
    double angle = 0; // direction the lines run, degrees clockwise from +x
};

struct ImprintPicture {
    int number = 0;      // imprint number 1..8, also the picture's file name
    QString photograph;  // base photograph, without extension
    QSize photoSize;     // size of the base photograph
    QSize size;          // the picture: the top-left corner of its photograph
    QPointF centre;      // of the imprint, in the photograph
    double diameter = 0; // of the imprint, px
    ScaleGeometry scale;
    LegendGeometry legend;

    // The imprint's two edges where the scale line crosses its rim, read in divisions
    // (smaller first).
    std::pair<double, double> edgesInDivisions() const;
};

// Every picture in imprint-number order. Throws std::runtime_error if the file is missing,
// malformed, or a scale's marks are not at right angles to its line.
std::vector<ImprintPicture> loadImprintPictures(const QString& jsonFile);

} // namespace art
