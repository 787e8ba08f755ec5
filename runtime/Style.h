#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>

// Colours, sizes and fonts shared by every screen. The layout was drawn at
// 96 dpi, so font sizes are given in pixels (12 pt = 16 px, 9.75 pt = 13 px):
// that way every box fits its text alike on every machine.

namespace style {

inline constexpr QSize kClientSize{992, 716};

inline constexpr QColor kNavy{0, 0, 128};         // option and text box background
inline constexpr QColor kDarkYellow{192, 192, 0}; // option and text box lettering

inline constexpr int kOptionFontPx = 16;  // 12 pt
inline constexpr int kTextBoxFontPx = 13; // 9.75 pt
inline constexpr int kCounterFontPx = 16; // 12 pt, the dwell counter

// The desktop's window background, behind the flat picture boxes (animation
// frames and captions) where their pictures do not reach.
inline constexpr QPalette::ColorRole kFlatBackground = QPalette::Base;

// The embedded face standing in for Arial bold (metric-compatible, has Cyrillic).
inline constexpr const char* kFontFamily = "Liberation Sans";

// Registers the embedded font with the application; safe to call repeatedly.
void loadFonts();
// The embedded face at a pixel size. Registers the face on first use, so the
// title screen, which has no text of the program's own, is painted without
// waiting for the font machinery.
QFont boldFont(int pixelSize);

} // namespace style
