#pragma once

// Setting lines of text into given places: font sizes and letter spacing fitted so the ink
// spans a given extent, blocks of lines, justified paragraphs. Text is painted as outlines.

#include "Typeface.h"

#include <QColor>
#include <QStringList>

#include <vector>

class QPainter;

namespace art::lettering {

// What a vertical extent measures: the whole ink, descenders included, or the body from
// the top of the tallest letter down to the baseline (descenders hang below).
enum class Fit { Ink, Body };

enum class Align { Left, Centre };

// Bottom of the measured extent of a run: its ink bottom or its baseline. (The top is the
// ink top either way.)
double measuredBottom(const TextRun& run, Fit fit);

// Pixel size at which the measured height of the text is `height`.
double sizeForHeight(const Typeface& face, const QString& text, double height, Fit fit);

// Pixel size at which the ink of the text is `width` wide.
double sizeForWidth(const Typeface& face, const QString& text, double width);

// Pixel size at which the widest of the lines is `width` wide.
double sizeForWidest(const Typeface& face, const QStringList& lines, double width);

// Letter spacing that makes the ink of the text `width` wide at the given size.
double spacingForWidth(const Typeface& face, const QString& text, double size, double width);

// Moves the run so its ink starts at `left` and its measured extent starts at `top`.
// With snap, the baseline is then rounded to a whole pixel so flat letter feet stay crisp.
TextRun placed(const TextRun& run, double left, double top, bool snap = true);

// Moves the run so its ink is centred on `centreX` and its measured extent on `centreY`.
TextRun centred(const TextRun& run, double centreX, double centreY, Fit fit, bool snap = true);

// One line fitted into `box`: its size from the box height; with fillWidth the letter
// spacing then stretches the ink to the box width, otherwise the ink starts at the left
// edge (Align::Left) or is centred in the box.
TextRun fitted(const Typeface& face, const QString& text, const QRectF& box, Fit fit,
               bool fillWidth, Align align = Align::Left);

// As fitted(), at the size that fits `like` to the box height: a twin of a line in another
// language is set at the size of its original.
TextRun fittedLike(const Typeface& face, const QString& text, const QString& like,
                   const QRectF& box, Fit fit, bool fillWidth, Align align = Align::Left);

// Lines at one size and an even pitch, the first line's ink top at box.top() and the last
// line's ink bottom at box.bottom(). The size is either given (> 0) or taken from the box
// width, so the widest line fills it.
std::vector<TextRun> block(const Typeface& face, const QStringList& lines, const QRectF& box,
                           Align align, double size = 0.0);

// Lines whose size and pitch follow from the box height alone: pitch = pitchFactor * size.
std::vector<TextRun> blockByHeight(const Typeface& face, const QStringList& lines,
                                   const QRectF& box, double pitchFactor);

// A paragraph broken into `lineCount` lines and justified to the box width (the last line
// flush left); size and pitch from the box height as in blockByHeight. Throws if the text
// does not break into exactly that many lines.
std::vector<TextRun> justified(const Typeface& face, const QString& text, const QRectF& box,
                               int lineCount, double pitchFactor);

// A lettered line: where it was meant to go and where its ink went. A target of zero width
// or height prescribes nothing in that direction.
struct Placement {
    QString picture;
    QString text;
    QRectF target;
    QRectF ink;
};

// Ink box of several runs together.
QRectF inkOf(const std::vector<TextRun>& runs);

void paint(QPainter& painter, const TextRun& run, const QColor& colour);
void paint(QPainter& painter, const std::vector<TextRun>& runs, const QColor& colour);

} // namespace art::lettering
