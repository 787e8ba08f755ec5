#pragma once

// How a screen reader sees the control kinds. A picture box with a click is a
// button whose press action is that click; a box that holds other controls (a
// screen's background) is a panel; any other box is a picture, described by
// its accessible description. A text box is read-only text: the readouts
// rewrite it, so a screen reader offers its text to read, not to edit. An
// option button is a radio button whose actions are its click. A screen is a
// window named by its caption. A screen's and a box's controls are listed in
// reading order (top to bottom, then left to right), not in stacking order.
// The names and descriptions come from the screens; this sets none of them.

namespace runtime {

// Makes the toolkit use these interfaces; safe to call repeatedly.
void installAccessibility();

} // namespace runtime
