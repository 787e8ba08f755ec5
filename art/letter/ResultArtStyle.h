#pragma once

// Colours, sizes and places of the result screen's artwork: its background (the run
// background's ground, title block and photographs, the parameter callouts at this
// screen's places, the imprint label and the instruction) and its exit button. What it
// shares with the run stays in RunArtStyle.h and ArtStyle.h.
// Places are picture pixels unless made with client(); span() names first and last
// pixels, both included.

#include "ArtStyle.h"
#include "RunArtStyle.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace art::result {

// The screen shows the background picture 1 px right of and 2 px above the client corner:
// client pixel (x, y) is picture pixel (x - 1, y + 2).
inline constexpr QPointF kPictureToClient{1.0, -2.0};
constexpr QRectF client(double x, double y, double w, double h) {
    return QRectF(x - kPictureToClient.x(), y - kPictureToClient.y(), w, h);
}
constexpr QRectF clientSpan(double x0, double x1, double y0, double y1) {
    return client(x0, y0, x1 - x0 + 1.0, y1 - y0 + 1.0);
}

// --- Background --------------------------------------------------------------------------

// The credit lines end left of the exit button, with this much room.
inline constexpr double kCreditsButtonRoom = 6.0; // px

// Parameter callouts. The force callout stands where it stands on the run background; the
// other three stand beside the photographs. Each one's lettering must end a few pixels
// above its readout box and start about as far below the body's top as on the run
// background: so the readout boxes set the bodies' tops.
inline constexpr run::RunCallout kLoadCallout{
    span(633, 803, 275, 323), 294, true, {675, 276}, {634, 297}, {614, 228}};
inline constexpr run::RunCallout kDwellCallout{span(680, 779, 332, 413), 349, false, {}, {}, {}};
// The tail rises straight to the indenter tip of the lower photograph.
inline constexpr run::RunCallout kBallCallout{
    span(625, 778, 561, 671), 583, true, {712, 562}, {737, 562}, {724, 511}};

// The screen's readout boxes, from its client places.
inline constexpr run::CalloutLayout kCallouts{{kLoadCallout, client(694, 298, 71, 19)},
                                              {run::kForceCallout, client(834, 59, 80, 18)},
                                              {kDwellCallout, client(703, 387, 58, 19)},
                                              {kBallCallout, client(663, 638, 89, 22)}};

// The imprint label over the imprint area; the word is centred on it.
inline constexpr QRectF kImprintLabel = span(160, 269, 108, 143);
inline const QColor kImprintLabelInk{245, 205, 50};
inline constexpr double kImprintLabelSideRoom = 12.0; // px, from the word's ink to the edge
// Where the program shows the imprint photographs: plain ground, nothing drawn.
inline constexpr QRectF kImprintArea = span(2, 527, 147, 591);

// The instruction: four centred lines filling the inside of the running light's frame,
// which the program draws around client x 103..441, y 601..680 in lines 5 px wide; these
// reach out to kRunningLight, and between them and the instruction lies bare ground.
inline constexpr QRectF kInstruction = clientSpan(115, 432, 606, 676);
inline constexpr QRectF kRunningLight = clientSpan(101, 443, 599, 682);
inline const QColor kInstructionInk{0, 12, 80};

// Where the exit button shows over the background: nothing but ground under it.
inline constexpr QRectF kExitButtonPlace = client(281, 37, 251, 81);

// --- Exit button -------------------------------------------------------------------------

inline constexpr QSize kExitButtonSize{249, 79};
inline const QColor kExitButtonField{41, 22, 111};
inline const QColor kExitButtonInk{250, 238, 72};
// The lettering's extent: the widest line fills it across, the four lines fill it down.
// Its width sets the letter size, small enough that a descender (Щ, Д) and the breve of
// the line below (Й) keep at least the line gap apart.
inline constexpr QRectF kExitButtonLettering = span(20, 228, 7, 71);
inline constexpr double kExitButtonLineGap = 1.5; // px

} // namespace art::result
