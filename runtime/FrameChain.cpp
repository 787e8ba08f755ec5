#include "FrameChain.h"

#include "Line.h"

namespace runtime {

bool visibleFlag(const QWidget& control) {
    return !control.isHidden();
}

FrameChain::FrameChain(std::initializer_list<Member> chainMembers, Terminal kind,
                       std::function<void()> then)
    : members(chainMembers)
    , terminal(kind)
    , followUp(std::move(then)) {
    Q_ASSERT(!members.empty());
}

bool FrameChain::isVisible(const Member& member) {
    return std::visit(
        [](auto* control) {
            if constexpr (std::is_same_v<decltype(control), QWidget*>) {
                return visibleFlag(*control);
            } else {
                return control->isVisible();
            }
        },
        member);
}

void FrameChain::setVisible(const Member& member, bool on) {
    std::visit([on](auto* control) { control->setVisible(on); }, member);
}

int FrameChain::firstVisible() const {
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (isVisible(members[k])) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void FrameChain::step() {
    const int k = firstVisible();
    if (k < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(k);
    if (index + 1 < members.size()) {
        setVisible(members[index], false);
        setVisible(members[index + 1], true);
        return;
    }
    switch (terminal) {
    case Terminal::HandOver:
        setVisible(members.back(), false);
        break;
    case Terminal::HoldAndContinue:
        break;
    case Terminal::WrapRound:
        setVisible(members.back(), false);
        setVisible(members.front(), true);
        break;
    }
    if (followUp) {
        followUp();
    }
}

} // namespace runtime
