#pragma once

#include "kernel/vo/world/CombatLocationVO.h"

namespace kernel {

/// A combat location that is open only in a window of time.
class ActivateableCombatLocationVO : public CombatLocationVO {
public:
    /// As `activeIn`: it is open. As `activeFor`: it stays open.
    static constexpr int UNTIMED = -1;

    ActivateableCombatLocationVO(ContinentVO& continent, std::string id, CombatLocationConfig config = {});

    /// The seconds until it opens.
    int activeIn() const { return opening_.seconds(); }
    void setActiveIn(int seconds);
    TimerVO* activeInTimer() const { return opening_.timer(); }
    /// The seconds that it stays open, which only count down once it is; 0 when it has closed.
    int activeFor() const { return closing_.seconds(); }
    void setActiveFor(int seconds);
    TimerVO* activeForTimer() const { return closing_.timer(); }

    /// It is open.
    bool visible() const override { return activeIn() == 0 || (activeIn() < 0 && activeFor() != 0); }
    /// It is open with a known end, which is what tutorials ask for.
    bool isVisible() const { return opening_.stored() < 0 && closing_.stored() > 0; }

    /// One of its own countdowns has opened or closed it.
    Signal<CombatLocationVO&> onActiveChange;

private:
    void open();
    void close();

    Wait opening_;
    Wait closing_;
};

class DungeonVO final : public ActivateableCombatLocationVO {
public:
    static constexpr auto KIND = "dungeon";

    using ActivateableCombatLocationVO::ActivateableCombatLocationVO;

    std::string kind() const override { return KIND; }
    Ref<CombatLocationVO> clone() const override;
};

}  // namespace kernel
