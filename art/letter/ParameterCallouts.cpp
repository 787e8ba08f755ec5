// Parameter callouts: every callout's lines are set at one size and pitch, centred on its
// body from the layout's first baseline down. The readout check walks every pixel of each
// readout place and then counts the plain blue beyond it, for the record.

#include "ParameterCallouts.h"

#include "Callout.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace art {

using namespace run;

namespace {

// placed refers into the CalloutLayout, which must outlive the array that letteredOf returns.
struct Lettered {
    const char* name;
    const PlacedCallout& placed;
    QStringList lines;
};

// The callouts in painting order.
std::array<Lettered, 4> letteredOf(const CalloutLayout& layout, const Edition& words) {
    // The load callout has a single line, its label; the other callouts take their line lists from
    // the edition.
    return {{
        {"load", layout.load, {words.loadLabel}},
        {"force", layout.force, words.forceLines},
        {"dwell", layout.dwell, words.dwellLines},
        {"ball", layout.ball, words.ballLines},
    }};
}

Callout shapeOf(const RunCallout& c) {
    return c.tail ? Callout(c.body, c.baseA, c.baseB, c.tip) : Callout(c.body);
}

// The callout's lines, centred on its body, at the common size and pitch.
std::vector<TextRun> linesOf(const Typeface& face, const Lettered& l) {
    std::vector<TextRun> runs;
    const RunCallout& callout = l.placed.callout;
    // Lines start at the layout's first baseline and step down by kCalloutLinePitch. Each line is
    // centred on the body by its ink, with no rounding of the baseline.
    double baseline = callout.firstBaseline;
    for (const QString& line : l.lines) {
        const TextRun run = face.layout(line, kCalloutLetterSize);
        const double left = callout.body.center().x() - run.ink.width() / 2.0;
        runs.push_back(run.translated(left - run.ink.left(), baseline - run.baseline));
        baseline += kCalloutLinePitch;
    }
    return runs;
}

bool plainBlue(const QImage& image, int x, int y) {
    // Colours must be exactly equal, so any anti-aliased or tinted pixel counts as not plain blue.
    return image.pixelColor(x, y) == kCalloutBlue;
}

// How many whole rows or columns of plain blue lie beyond the readout place on one side,
// across its whole extent.
int blueRoom(const QImage& image, const QRect& r, int dx, int dy) {
    int room = 0;
    // room counts the rows or columns already found all blue, stepping one further out each time.
    // It stops at the first one holding a non-blue pixel: blue directly above the readouts with
    // lettering above that gives 1.
    for (;; ++room) {
        const int step = room + 1;
        bool all = true;
        if (dy != 0) {
            const int y = dy < 0 ? r.top() - step : r.bottom() + step;
            for (int x = r.left(); x <= r.right() && all; ++x) {
                all = plainBlue(image, x, y);
            }
        } else {
            const int x = dx < 0 ? r.left() - step : r.right() + step;
            for (int y = r.top(); y <= r.bottom() && all; ++y) {
                all = plainBlue(image, x, y);
            }
        }
        if (!all) {
            return room;
        }
    }
}

} // namespace

ParameterCallouts::ParameterCallouts(const Typeface& bold, const CalloutLayout& layout,
                                     QString picture, const Edition& words)
    : bold_(bold)
    , layout_(layout)
    , picture_(std::move(picture))
    , words_(words) {}

void ParameterCallouts::paint(QPainter& painter, std::vector<lettering::Placement>& notes) const {
    for (const Lettered& l : letteredOf(layout_, words_)) {
        shapeOf(l.placed.callout).paint(painter);
        const auto runs = linesOf(bold_, l);
        lettering::paint(painter, runs, kGold);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // The empty target prescribes no place, so the note records only where the ink went;
            // line i's text pairs with run i.
            notes.push_back({picture_, l.lines[static_cast<qsizetype>(i)], QRectF(), runs[i].ink});
        }
    }
}

void ParameterCallouts::checkReadouts(const QImage& background) const {
    for (const Lettered& l : letteredOf(layout_, words_)) {
        const QRectF& readouts = l.placed.readouts;
        // toRect() rounds the readout area to whole pixels. Every pixel inside must be exactly
        // callout blue, and the first pixel that is not stops the check and reports its
        // coordinates.
        const QRect r = readouts.toRect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (!plainBlue(background, x, y)) {
                    throw std::runtime_error(picture_.toStdString() + ": " + l.name +
                                             " readouts: pixel (" + std::to_string(x) + "," +
                                             std::to_string(y) + ") is not plain callout blue");
                }
            }
        }
        const QRectF& body = l.placed.callout.body;
        // toEdge is the smallest of the four margins between the readouts and the callout body.
        const double toEdge =
            std::min({readouts.left() - body.left(), body.right() - readouts.right(),
                      readouts.top() - body.top(), body.bottom() - readouts.bottom()});
        const QRectF ink = lettering::inkOf(linesOf(bold_, l));
        // belowInk is the gap from the lowest lettering ink down to the readouts; it is negative
        // if they overlap.
        const double belowInk = readouts.top() - ink.bottom();
        // The measurements are printed before the room test, so a callout that fails still has its
        // numbers in the output.
        std::printf("%s: %-5s readouts on plain blue; plain blue beyond them: up %d down %d "
                    "left %d right %d; %.0f px inside the callout; %.1f px below the lettering\n",
                    qPrintable(picture_), l.name, blueRoom(background, r, 0, -1),
                    blueRoom(background, r, 0, 1), blueRoom(background, r, -1, 0),
                    blueRoom(background, r, 1, 0), toEdge, belowInk);
        // Both margins must reach kReadoutRoom.
        if (toEdge < kReadoutRoom || belowInk < kReadoutRoom) {
            throw std::runtime_error(picture_.toStdString() + ": " + l.name +
                                     " readouts: too little room to the callout or lettering");
        }
    }
}

} // namespace art
