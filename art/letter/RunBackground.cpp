// The run screens' shared background and the measurement of its readout places. The
// callout texts are here; their places, sizes and the readout places are in RunArtStyle.h.

#include "RunBackground.h"

#include "Callout.h"
#include "RunArtStyle.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace art {

using namespace run;

namespace {

const QString kPicture = QStringLiteral("form6/picture1");

struct Lettered {
    const char* name;
    const RunCallout& callout;
    std::array<const char*, 4> lines; // unused places are null
    const QRectF& readouts;
};

const Lettered kCallouts[] = {
    {"load", kLoadCallout, {"Натоварващо тяло за"}, kLoadReadouts},
    {"force", kForceCallout, {"Натоварваща", "сила"}, kForceReadouts},
    {"dwell", kDwellCallout, {"Време на", "задържане", "под товар"}, kDwellReadouts},
    {"ball", kBallCallout, {"Диаметър на", "сферичния", "проникващ", "накрайник"}, kBallReadouts},
};

Callout shapeOf(const RunCallout& c) {
    return c.tail ? Callout(c.body, c.baseA, c.baseB, c.tip) : Callout(c.body);
}

// The callout's lines, centred on its body, at the run's size and pitch.
std::vector<TextRun> linesOf(const Typeface& face, const Lettered& l) {
    std::vector<TextRun> runs;
    double baseline = l.callout.firstBaseline;
    for (const char* line : l.lines) {
        if (line == nullptr) {
            break;
        }
        const TextRun run = face.layout(QString::fromUtf8(line), kCalloutLetterSize);
        const double left = l.callout.body.center().x() - run.ink.width() / 2.0;
        runs.push_back(run.translated(left - run.ink.left(), baseline - run.baseline));
        baseline += kCalloutLinePitch;
    }
    return runs;
}

bool plainBlue(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == kCalloutBlue;
}

// How many whole rows or columns of plain blue lie beyond the readout place on one side,
// across its whole extent.
int blueRoom(const QImage& image, const QRect& r, int dx, int dy) {
    int room = 0;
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

RunBackground::RunBackground(const Fonts& fonts, const Photographs& setupPhotos,
                             const QString& photoDir)
    : fonts_(fonts)
    , photos_{setupPhotos.tester,
              Photographs::loadOne(photoDir, QString::fromLatin1(kRunCloseupPhotoFile),
                                   kCloseupPhotoSize)}
    , backdrop_(fonts, photos_) {}

QImage RunBackground::compose(std::vector<lettering::Placement>& notes) const {
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Small, kPicture, notes);
    QPainter painter(&image);
    for (const Lettered& l : kCallouts) {
        shapeOf(l.callout).paint(painter);
        const auto runs = linesOf(fonts_.bold, l);
        lettering::paint(painter, runs, kGold);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const TextRun& run = runs[i];
            notes.push_back({kPicture, QString::fromUtf8(l.lines[i]), QRectF(), run.ink});
        }
    }
    return image;
}

void RunBackground::checkReadouts(const QImage& background) const {
    for (const Lettered& l : kCallouts) {
        const QRect r = l.readouts.toRect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (!plainBlue(background, x, y)) {
                    throw std::runtime_error(std::string(l.name) + " readouts: pixel (" +
                                             std::to_string(x) + "," + std::to_string(y) +
                                             ") is not plain callout blue");
                }
            }
        }
        const QRectF& body = l.callout.body;
        const double toEdge =
            std::min({l.readouts.left() - body.left(), body.right() - l.readouts.right(),
                      l.readouts.top() - body.top(), body.bottom() - l.readouts.bottom()});
        const QRectF ink = lettering::inkOf(linesOf(fonts_.bold, l));
        const double belowInk = l.readouts.top() - ink.bottom();
        std::printf("%-5s readouts on plain blue; plain blue beyond them: up %d down %d left %d "
                    "right %d; %.0f px inside the callout; %.1f px below the lettering\n",
                    l.name, blueRoom(background, r, 0, -1), blueRoom(background, r, 0, 1),
                    blueRoom(background, r, -1, 0), blueRoom(background, r, 1, 0), toEdge,
                    belowInk);
        if (toEdge < kReadoutRoom || belowInk < kReadoutRoom) {
            throw std::runtime_error(std::string(l.name) +
                                     " readouts: too little room to the callout or lettering");
        }
    }
}

} // namespace art
