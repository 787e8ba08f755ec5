#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace art {

// A line of text set in one typeface: glyph outlines with the pen starting at (0, 0) on the
// baseline, and the tight box of the ink.
struct TextRun {
    QPainterPath path;
    QRectF ink;          // tight bounds of the outlines
    double advance = 0;  // pen advance of the whole line
    double baseline = 0; // y of the baseline
    double size = 0;     // pixel size it was set in

    TextRun translated(double dx, double dy) const;
    TextRun translated(QPointF d) const { return translated(d.x(), d.y()); }
};

// One font file, set as outlines. Lays out a single line with the font's kerned advances and
// an optional even letter spacing. It does no shaping beyond that (none is needed for
// Cyrillic and Latin), no line breaking and no hinting: outlines are exact, so what is
// measured is what is painted.
class Typeface {
public:
    // Reads the font file; throws std::runtime_error if it cannot be read or used.
    static Typeface load(const QString& fileName);

    TextRun layout(const QString& text, double pixelSize, double letterSpacing = 0.0) const;

    const QString& fileName() const { return fileName_; }

private:
    Typeface(QByteArray data, QString fileName);

    QByteArray data_;
    QString fileName_;
};

} // namespace art
