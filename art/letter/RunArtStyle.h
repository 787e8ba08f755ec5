#pragma once

// Colours, sizes, places and fonts of the test-run artwork: the shared background of the
// run screens, the three captions, the placing and loading frames. What the run shares
// with the setup screens (ground, photograph places, callout colours) stays in ArtStyle.h.
// Places are picture pixels; span() names first and last pixels, both included.

#include "ArtStyle.h"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <array>

namespace art::run {

// --- Shared background -------------------------------------------------------------------

inline constexpr const char* kRunCloseupPhotoFile = "run_background_closeup.png";

// Callout lettering: one size and one line pitch for all four callouts.
inline constexpr double kCalloutLetterSize = 14.0; // px; cap height about 9.6 px
inline constexpr double kCalloutLinePitch = 17.0;  // px, baseline to baseline

// A callout of the run background: its rounded body, its lines (set centred on the body)
// and where the first baseline stands. A tail, if any, leaves the body between baseA and
// baseB and ends on the pixel tip.
struct RunCallout {
    QRectF body;
    double firstBaseline;
    bool tail;
    QPointF baseA;
    QPointF baseB;
    QPoint tip;
};

// Load: one line; the program's load readout stands below it.
inline constexpr RunCallout kLoadCallout{
    span(357, 530, 69, 122), 89, true, {488, 121}, {528, 100}, {597, 210}};
// Force: two lines over the upper photograph's top right corner; tail to the machine's head.
inline constexpr RunCallout kForceCallout{
    span(814, 931, 20, 88), 38, true, {816, 62}, {848, 87}, {795, 112}};
// Dwell: three lines, no tail.
inline constexpr RunCallout kDwellCallout{span(398, 497, 174, 252), 191, false, {}, {}, {}};
// Ball diameter: four lines; tail right to the indenter tip of the lower photograph.
inline constexpr RunCallout kBallCallout{
    span(427, 582, 499, 608), 521, true, {574, 508}, {574, 540}, {724, 511}};

// Where the run screens put their readout boxes over the callouts (the union of the boxes
// of all five screens). The lettering keeps clear of them; the background checks that each
// lies on plain callout blue with this much room to the callout's edge.
inline constexpr QRectF kLoadReadouts = span(416, 498, 96, 117);
inline constexpr QRectF kForceReadouts = span(835, 919, 63, 82);
inline constexpr QRectF kDwellReadouts = span(419, 476, 232, 250);
inline constexpr QRectF kBallReadouts = span(462, 556, 578, 603);
inline constexpr double kReadoutRoom = 2.0; // px

// --- Captions ----------------------------------------------------------------------------

inline const QColor kCaptionField{236, 200, 48};
inline const QColor kCaptionInk{36, 22, 96};
// The caption letters are the bold face thickened by an outline of this width, for a
// heavier black than the font file has.
inline constexpr double kCaptionEmbolden = 0.9; // px

inline constexpr QSize kPlacingCaptionSize{210, 57};
inline constexpr QSize kLoadingCaptionSize{231, 33};
inline constexpr QSize kDwellCaptionSize{214, 34};
// Cap height of the captions; a line too long for its picture is set smaller to keep
// this much room at each end.
inline constexpr double kCaptionCapHeight = 17.0;
inline constexpr double kCaptionSideRoom = 10.0;
// Baseline-to-baseline pitch of a two-line caption, in cap heights.
inline constexpr double kCaptionLinePitch = 1.62;

// --- Placing frames (the specimen laid on the anvil) -------------------------------------

inline constexpr QSize kPlacingFrameSize{320, 240};
inline constexpr int kPlacingFrameCount = 10;
// Which picture each rendered frame becomes, in playing order (the screen's picture 8 is
// its caption).
inline constexpr std::array<int, kPlacingFrameCount> kPlacingPictures{2, 3, 4,  5,  6,
                                                                      7, 9, 10, 11, 12};

// The look of a still from a small video camera, laid over the rendered frames.
inline constexpr double kStillBlurCentre = 0.5; // 3x3 blur weights: 0.25 / 0.5 / 0.25
inline constexpr double kStillCastRed = 0.93;
inline constexpr double kStillCastGreen = 1.05;
inline constexpr double kStillCastBlue = 0.92;
inline constexpr double kStillBlackLift = 16.0; // level black is lifted to, of 255
inline constexpr double kStillNoise = 3.5;      // about the noise's standard deviation, levels
inline constexpr unsigned kStillSeed = 0x5eed;  // frame n uses kStillSeed + n

// --- Loading frames (load applied, then held) --------------------------------------------

inline constexpr int kLoadingFrameCount = 5;
inline constexpr std::array<QSize, kLoadingFrameCount> kLoadingFrameSizes{
    QSize{339, 259}, QSize{340, 255}, QSize{338, 254}, QSize{341, 254}, QSize{339, 254}};
// Seconds of holding stamped on each frame; 0 for none.
inline constexpr std::array<int, kLoadingFrameCount> kLoadingSeconds{0, 1, 2, 3, 0};
inline const QColor kSecondsInk{0, 0, 0};
inline constexpr double kSecondsCapHeight = 11.0; // px, height of the digit
// Ink's right end and top, from the frame's top right corner.
inline constexpr double kSecondsRightRoom = 9.0;
inline constexpr double kSecondsTop = 7.0;

} // namespace art::run
