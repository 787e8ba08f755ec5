#pragma once

// Colours, sizes, places and fonts of the setup-screen artwork, in one place.
// Places are picture pixels; an extent "x0..x1" names the first and last pixel column.

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace art {

// Picture sizes.
inline constexpr QSize kBackgroundSize{945, 709};
inline constexpr QSize kStartButtonSize{150, 30};
inline constexpr QSize kNextButtonSize{203, 30};
inline constexpr QSize kSevenPatchSize{11, 17};
inline constexpr QSize kBlankPatchSize{13, 21};

inline constexpr int kJpegQuality = 95;

// Rectangle covering the pixel columns x0..x1 and rows y0..y1, both ends included.
constexpr QRectF span(double x0, double x1, double y0, double y1) {
    return QRectF(x0, y0, x1 - x0 + 1.0, y1 - y0 + 1.0);
}

// Ground: diagonal gradient, top-left to bottom-right.
inline const QColor kGroundTopLeft{86, 104, 106};
inline const QColor kGroundMiddle{147, 177, 179};
inline const QColor kGroundBottomRight{186, 224, 227};

// Lettering and callouts.
inline const QColor kInk{0, 0, 0};
inline const QColor kCalloutBlue{51, 51, 153};
inline const QColor kCalloutOutline{18, 18, 52};
inline const QColor kGold{236, 204, 70};
inline constexpr double kCalloutOutlineWidth = 1.6;
inline constexpr double kCalloutCornerRadius = 14.0;

// Load faces: blue face with a two-pixel bevel.
inline const QColor kFaceBlue{51, 51, 153};
inline const QColor kBevelLightOuter{176, 176, 232};
inline const QColor kBevelLightInner{112, 112, 200};
inline const QColor kBevelDarkOuter{14, 14, 50};
inline const QColor kBevelDarkInner{30, 30, 98};
inline constexpr double kFaceLetterSize = 16.0; // px; digit pitch about 9 px

// Next buttons.
inline const QColor kButtonGround{235, 235, 224};
inline const QColor kButtonInk{40, 25, 100};

// Photographs and their frame.
inline constexpr QRectF kTesterPhoto = span(538, 912, 25, 393);
inline constexpr QRectF kCloseupPhoto = span(580, 869, 414, 631);
inline constexpr QSize kTesterPhotoSize{375, 369};
inline constexpr QSize kCloseupPhotoSize{290, 218};
inline const QColor kPhotoFrame{28, 34, 36};
inline constexpr const char* kTesterPhotoFile = "title_tester.png";
inline constexpr const char* kCloseupPhotoFile = "title_closeup.png";

// Line pitch of the italic credit lines, in font sizes.
inline constexpr double kCreditPitch = 1.42;
// Line pitch of the task paragraph, in font sizes.
inline constexpr double kTaskPitch = 1.55;

// Letter size of the small parameter labels in callouts: that of the readout boxes
// (9.75 pt bold = 13 px), so label, number and unit read as one line.
inline constexpr double kLabelSize = 13.0;

// Font files under assets/fonts/.
inline constexpr const char* kRegularFont = "LiberationSans-Regular.ttf";
inline constexpr const char* kBoldFont = "LiberationSans-Bold.ttf";
inline constexpr const char* kItalicFont = "LiberationSans-Italic.ttf";
inline constexpr const char* kBoldItalicFont = "LiberationSans-BoldItalic.ttf";

// Contact sheet.
inline const QColor kSheetGround{250, 250, 248};
inline const QColor kSheetLabel{30, 30, 30};
inline constexpr int kSheetWidth = 1720; // room for a strip of ten frames at half size
inline constexpr int kSheetMargin = 16;
inline constexpr int kSheetStripGap = 8;
inline constexpr double kSheetLabelSize = 13.0;

} // namespace art

namespace art {

// Where the program lays the two patch pictures over face 2's figure "9 8067": the golden 7
// over the 6, the blank over the last 7, so that the screen reads "9 807".
inline constexpr QPoint kSevenPatchAt{261, 405};
inline constexpr QPoint kBlankPatchAt{270, 404};
// First ink columns of the 6 and of the last 7 of that figure.
inline constexpr double kSixInkLeft = 262.3;
inline constexpr double kLastSevenInkLeft = 272.0;

} // namespace art
