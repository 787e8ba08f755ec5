#pragma once

// Colours, sizes, places and fonts of the test-run artwork: the shared background of the
// run screens, the captions, the frame sequences and their finishing looks. What the run
// shares with the setup screens (ground, photograph places, callout colours) stays in
// ArtStyle.h.
// Places are picture pixels; span() names first and last pixels, both included.

#include "ArtStyle.h"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <array>
#include <span>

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

// A callout and the place where the program puts its readout box in it.
struct PlacedCallout {
    RunCallout callout;
    QRectF readouts;
};

// Where a background puts the four parameter callouts.
struct CalloutLayout {
    PlacedCallout load;
    PlacedCallout force;
    PlacedCallout dwell;
    PlacedCallout ball;
};

inline constexpr CalloutLayout kRunCallouts{{kLoadCallout, kLoadReadouts},
                                            {kForceCallout, kForceReadouts},
                                            {kDwellCallout, kDwellReadouts},
                                            {kBallCallout, kBallReadouts}};

// --- Captions ----------------------------------------------------------------------------

// A caption's picture and colours. The screen may clip the picture's right end; the
// lettering is centred on the visible part and keeps clear of what is clipped.
struct CaptionStyle {
    QSize size;
    QColor field;
    QColor ink;
    int visibleWidth; // pixel columns the screen shows, from the left
    int inkLimit;     // first column the lettering must keep clear of
};

inline const QColor kCaptionField{236, 200, 48};
inline const QColor kCaptionInk{36, 22, 96};
// The caption letters are the bold face thickened by an outline of this width, for a
// heavier black than the font file has.
inline constexpr double kCaptionEmbolden = 0.9; // px

inline const CaptionStyle kPlacingCaption{{210, 57}, kCaptionField, kCaptionInk, 210, 210};
inline const CaptionStyle kLoadingCaption{{231, 33}, kCaptionField, kCaptionInk, 231, 231};
inline const CaptionStyle kDwellCaption{{214, 34}, kCaptionField, kCaptionInk, 214, 214};
// Removing the specimen: the screen's box is 215 px wide, so the picture's last three
// columns never show; the lettering keeps as far again clear of the box's edge.
inline const CaptionStyle kRemovalCaption{{218, 54}, {247, 197, 12}, {45, 23, 86}, 215, 212};
// Measuring the impression: one picture for the microscope and the eyepiece screens.
inline const CaptionStyle kMeasuringCaption{{207, 62}, {246, 197, 10}, {0, 0, 0}, 207, 207};

// Cap height of the captions; a line too long for its picture is set smaller to keep
// this much room at each end.
inline constexpr double kCaptionCapHeight = 17.0;
inline constexpr double kCaptionSideRoom = 10.0;
// Baseline-to-baseline pitch of a two-line caption, in cap heights.
inline constexpr double kCaptionLinePitch = 1.62;

// --- Frame sequences ---------------------------------------------------------------------

// How a sequence's rendered frames are finished before they are written.
enum class FrameFinish {
    Photograph, // a camera's colour noise reduction only: sharp, evenly lit photographs
    VideoStill, // a still from a small video camera
    DimCloseup, // a dim, slightly blurred close-up
};

// A sequence of rendered frames and the pictures of one screen they become. Frame n
// (1-based) is read from folder/frame<n>.png, n written with `digits` digits, and becomes
// screen/picture<pictures[n - 1]>.jpg; the screen's other pictures are its background and
// caption.
struct FrameSequence {
    const char* label; // for the contact sheet
    const char* screen;
    const char* folder;
    int digits;
    std::span<const int> pictures;
    FrameFinish finish;
    unsigned seed; // frame n's finishing noise uses seed + n
};

inline constexpr QSize kSequenceFrameSize{320, 240};

inline constexpr std::array<int, 10> kPlacingPictures{2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
inline constexpr std::array<int, 10> kRemovalPictures{2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
inline constexpr std::array<int, 7> kMicroscopePictures{2, 4, 5, 6, 7, 9, 12};

inline constexpr unsigned kStillSeed = 0x5eed;
inline constexpr unsigned kDimSeed = 0xd133;

inline constexpr FrameSequence kPlacingFrames{
    .label = "placing the specimen",
    .screen = "form6",
    .folder = "form6_placing",
    .digits = 2,
    .pictures = kPlacingPictures,
    .finish = FrameFinish::VideoStill,
    .seed = kStillSeed,
};
inline constexpr FrameSequence kRemovalFrames{
    .label = "removing the specimen",
    .screen = "form7",
    .folder = "form7_removal",
    .digits = 2,
    .pictures = kRemovalPictures,
    .finish = FrameFinish::DimCloseup,
    .seed = kDimSeed,
};
inline constexpr FrameSequence kMicroscopeFrames{
    .label = "setting the microscope on the specimen",
    .screen = "form8",
    .folder = "form8_microscope",
    .digits = 1,
    .pictures = kMicroscopePictures,
    .finish = FrameFinish::Photograph,
    .seed = 0,
};
inline constexpr FrameSequence kEyepieceFrames{
    .label = "the view through the eyepiece",
    .screen = "form9",
    .folder = "form9_eyepiece",
    .digits = 1,
    .pictures = kMicroscopePictures,
    .finish = FrameFinish::Photograph,
    .seed = 0,
};

// A finishing look: a separable blur of weights side / centre / side, repeated; a
// per-channel cast; a gain (below 1 darkens); blacks lifted; noise, mostly in brightness.
struct StillLook {
    double blurCentre;
    int blurPasses;
    double castRed;
    double castGreen;
    double castBlue;
    double gain;
    double blackLift; // level black is lifted to, of 255
    double noise;     // the noise's standard deviation in the mid-tones, levels
    double tintShare; // colour noise, as a share of the brightness noise
    int colourRadius; // the camera's colour noise reduction, pixels (smoothColour)
};

// A digital camera's photograph: the renderer's coloured speckle averaged out of the
// colour over 5 x 5 pixels, as a camera's own processing does; brightness untouched.
inline constexpr int kPhotographColourRadius = 2;

// A still from a small video camera: soft, a green cast, lifted blacks, sensor noise.
inline constexpr StillLook kVideoStillLook{0.5, 1, 0.93, 1.05, 0.92, 1.0, 16.0, 3.5, 0.3, 2};
// A dim close-up: darker, a little softer than sharp (two blur passes, about a pixel of
// spread), neutral colour, a slight grain.
inline constexpr StillLook kDimCloseupLook{0.5, 2, 1.0, 1.0, 1.0, 0.70, 4.0, 2.5, 0.25, 2};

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
