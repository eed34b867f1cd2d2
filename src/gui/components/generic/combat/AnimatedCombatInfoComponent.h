#pragma once

#include <deque>
#include <map>
#include <optional>

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/enums/CombatEnums.h"

namespace gui {

/// One floating text: it pulses in its kind's colour as often as the kind says, then rises and fades out.
class CombatInfoAnimation final : public LayoutGroup {
public:
    CombatInfoAnimation(std::string text, std::string color, int blink, double durationMs);
    void dispose() override;

    void start();
    void stop();
    const std::string& text() const { return text_; }
    /// The slot of the monster that the text stands over, empty for the middle of the screen.
    const std::string& link() const { return link_; }
    void setLink(std::string link) { link_ = std::move(link); }
    /// How far the text and its shadow reach to either side of the animation's place at the height of a pulse.
    double reach() const;
    /// A text too wide to pulse to its full size on the screen pulses only as far as the screen's width lets it.
    void fitPulseTo(double width);

    /// Whether the text has risen far enough that the next one can pulse on its spot without touching it.
    bool leftItsSpot() const { return leftItsSpot_; }
    /// Counts the spot as free from now on, as when the text goes before it has risen that far.
    void leaveItsSpot();

    Signal<CombatInfoAnimation*> onComplete;
    /// Once, when the text has left its spot.
    Signal<CombatInfoAnimation*> onLeftItsSpot;

protected:
    void initialize() override;

private:
    void pulse();
    void fadeOut();
    void rose();

    std::string text_;
    std::string link_;
    std::string color_;
    int blink_;
    double durationMs_;
    int blinks_ = 0;
    double pulseScale_;
    bool running_ = false;
    bool leftItsSpot_ = false;
    double startY_ = 0;
    Ref<Label> shadow_;
    Ref<Label> white_;
    Ref<Label> colored_;
};

/// The layer of the floating combat texts, over the whole screen. Texts wait in one queue, oldest first; the texts of
/// one link (the slot of a monster, or none for the middle) start one at a time, at least a second apart and only once
/// the one before has risen clear of the spot, while texts of the two monsters run side by side, and never on each
/// other where the monsters stand close. The rise is counted
/// and not the clock, since frames can fall behind the timers after a stall.
/// The texts take no touches from what lies beneath them, a running mini-game above all; a tap on one of them is
/// noticed on the stage, and ends the texts that a tap may end.
class AnimatedCombatInfoComponent final : public LayoutGroupLocaled, public kernel::IAnimatedCombatInfoComponent {
public:
    static constexpr double FIRST_WAIT_MS = 250;
    static constexpr double NEXT_WAIT_MS = 1000;

    AnimatedCombatInfoComponent();
    void dispose() override;

    void addInfo(kernel::CombatInfoTypeE info, const std::string& link, double delay,
                 const std::vector<std::string>& params, double specificDuration) override;
    /// Texts that a clear ends count as played out; a disposal calls back no more.
    void afterTheTexts(const Callback<>& then) override;
    /// Where the monster of a link stands, in layout units.
    void setLinkPosition(const std::string& link, Point point);
    /// Empty until the monster's place is known.
    std::optional<Point> linkPosition(const std::string& link) const;
    /// The texts that play now, oldest first.
    std::vector<CombatInfoAnimation*> playing() const;
    /// Ends the texts that play and drops those that wait, as when the fight's screen goes: a text of the fight would
    /// stand over the next screen.
    void clear();

protected:
    void initialize() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    struct Stored {
        kernel::CombatInfoTypeE info;
        std::string link;
        std::vector<std::string> params;
        double specificDuration;
    };

    void enqueue(Stored stored);
    void waited(const std::string& link);
    void spotLeft(CombatInfoAnimation* animation);
    void unlock(const std::string& link);
    void playNext(const std::string& link);
    Point placeOf(const std::string& link) const;
    /// A text of another link that has not yet risen from its spot and lies where a text of that reach would pulse.
    CombatInfoAnimation* textInTheWay(double x, double y, double reach) const;
    /// Where the text may pulse at that height, at x or beside the text in its way; empty while it must wait.
    std::optional<double> freeSpot(CombatInfoAnimation& animation, double x, double y);
    void completed(CombatInfoAnimation* animation);
    bool textsDue() const { return delayed_ > 0 || !storage_.empty() || !playing_.empty(); }
    /// Calls back those who wait for the texts to play out, once none is due.
    void tellIfPlayedOut();
    void tapped(TouchEvent& event);
    bool beganOnAText(const TouchEvent& event) const;
    void listenToStage(bool listen);

    std::deque<Stored> storage_;
    std::map<std::string, bool> locks_;
    std::map<std::string, Point> positions_;
    std::vector<Ref<CombatInfoAnimation>> playing_;
    std::vector<Weak<CombatInfoAnimation>> killOnClick_;
    bool disposed_ = false;
    /// Counts the clears, so that a text added with a delay before one does not come after it.
    int clears_ = 0;
    /// The texts added with a delay since the last clear that have not yet joined the queue.
    int delayed_ = 0;
    std::vector<Callback<>> afterTexts_;
    Weak<display::Stage> listened_;
};

}  // namespace gui
