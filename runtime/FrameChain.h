#pragma once

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

// A frame chain: an ordered list of a screen's controls (picture boxes, or
// lines) of which one is normally visible, moved on by one step per tick of
// the screen's chain timer. It keeps no counter: its position is the members'
// Visible flags and nothing else, so a screen brought to the front again finds
// its chain exactly where it was. A step acts on the first visible member
// only: it hides it and shows the next, or, on the last member, runs the
// terminal action. With no member visible a step does nothing.
//
// It does not own its members, its timer or the screens it hands over to; the
// screen's tick handler calls step() and the terminal action's follow-up does
// the screen's own work (show the next screen, enable the next timer).

namespace runtime {

class Line;

// A control's own Visible flag: false only when it was hidden explicitly,
// whether or not its window is on the desktop yet.
bool visibleFlag(const QWidget& control);

class FrameChain {
public:
    using Member = std::variant<QWidget*, Line*>;

    enum class Terminal {
        HandOver,        // hide the last member, then the follow-up (show the next screen)
        HoldAndContinue, // the last member stays; the follow-up enables what comes next
        WrapRound,       // hide the last member, show the first; runs on for ever
    };

    FrameChain(std::initializer_list<Member> members, Terminal terminal,
               std::function<void()> followUp = {});

    // One chain step.
    void step();

private:
    // The member of the chain that is visible first in chain order, or -1.
    int firstVisible() const;

    static bool isVisible(const Member& member);
    static void setVisible(const Member& member, bool on);

    std::vector<Member> members;
    Terminal terminal;
    std::function<void()> followUp;
};

} // namespace runtime
