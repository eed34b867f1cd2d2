#include "support/journey/Monkey.h"

#include <gtest/gtest.h>

#include "gui/components/home/HomeScreen.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/messages/KernelNotifications.h"
#include "libraries/animationTree/AnimationLog.h"
#include "platform/controls/Button.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Surface.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Window.h"
#include "shell/Shell.h"
#include "shell/ShellModule.h"
#include "support/display.h"
#include "support/journey/Game.h"

namespace support {
namespace {

/// Enough to hold the last way to the map and what led to it.
constexpr std::size_t RECENT_EVENTS = 90;
constexpr int MAP_ATTEMPTS = 60;
constexpr double MAP_WAIT_MS = 2500;
constexpr int DRAG_STEPS = 3;
/// A frame is drawn after every few events, as when a player's touches come faster than the frames.
constexpr int EVENTS_PER_FRAME = 3;

/// Controls that leave a screen which the back key keeps the player on, tried in this order.
constexpr const char* WAYS_OUT[] = {"OK", "COMBAT_OVER_MAP_BUTTON", "COMBAT_SURRENDER_BUTTON"};

constexpr std::size_t FIGHT_LINES_SHOWN = 30;

/// The last lines of a text, each indented.
std::string lastLines(const std::string& text, std::size_t count) {
    const std::vector<std::string> lines = text::split(text, "\n");
    std::string shown;
    for (std::size_t index = lines.size() > count ? lines.size() - count : 0; index < lines.size(); ++index) {
        shown += "  " + lines[index] + "\n";
    }
    return shown;
}

bool isScreenOrPopup(const display::DisplayObject& object) {
    const std::string name = core::className(typeid(object));
    return name.ends_with("Screen") || name.ends_with("Popup") || name.ends_with("PopUp");
}

/// A control's class, name and label, and the screen or pop-up that it is on.
std::string describe(display::DisplayObject& control) {
    const auto* button = dynamic_cast<controls::Button*>(&control);
    std::string owner;
    for (const display::DisplayObject* above = control.parent(); above && owner.empty(); above = above->parent()) {
        if (isScreenOrPopup(*above)) owner = core::className(typeid(*above));
    }
    return fmt::format("{} '{}' {}{}", core::className(typeid(control)), control.name(), button ? button->label() : "",
                       owner.empty() ? "" : " on " + owner);
}

bool tappable(display::DisplayObject& object) {
    if (!object.touchable()) return false;
    if (const auto* button = dynamic_cast<controls::Button*>(&object)) return button->isEnabled();
    return dynamic_cast<gui::ITutorialComponent*>(&object) != nullptr;
}

}  // namespace

Monkey::Monkey(Game& game, Simulation& simulation, std::uint64_t seed)
    : game_(game), simulation_(simulation), chance_(seed) {
    const auto [width, height] = WINDOW_SIZES[0];
    runtime::window().resize(width, height);
}

void Monkey::play(int events) {
    for (int event = 0; event < events; ++event) {
        playOne();
        ++played_;
        if (played_ % MAP_CHECK_EVERY != 0 && event + 1 != events) continue;
        if (!reachMap()) {
            ADD_FAILURE() << "The map cannot be reached after " << played_ << " events:\n"
                          << recent() << "The screen shows:\n"
                          << whatIsShown() << "The debug output ends with:\n"
                          << lastTraces() << "The fight's animation log ends with:\n"
                          << lastLines(libraries::AnimationLog::toString(), FIGHT_LINES_SHOWN)
                          << "The battle log ends with:\n"
                          << lastLines(kernel::BattleLog::instance().wholeText(), FIGHT_LINES_SHOWN);
            return;
        }
        readMemory();
    }
}

void Monkey::readMemory() {
    constexpr double BYTES_PER_MB = 1 << 20;
    runtime::releaseFreeMemory();
    memory_.push_back({played_, static_cast<double>(runtime::memoryFigures().privateMemory) / BYTES_PER_MB});
}

void Monkey::playOne() {
    using Action = void (Monkey::*)();
    // Weights out of a hundred: mostly what a player does, now and then what the device does.
    static constexpr std::pair<int, Action> ACTIONS[] = {
        {38, &Monkey::tapControl}, {20, &Monkey::tapAnywhere}, {12, &Monkey::drag},          {10, nullptr},
        {12, &Monkey::wait},       {3, &Monkey::resize},       {3, &Monkey::goToBackground}, {2, &Monkey::loseContext},
    };
    int draw = below(100);
    for (const auto& [weight, action] : ACTIONS) {
        if (draw >= weight) {
            draw -= weight;
            continue;
        }
        if (action) {
            (this->*action)();
        } else {
            note("back");
            game_.pressBack();
        }
        break;
    }
    // An unprevented back key sends the client to the background, as on a phone; the player comes back to it.
    if (!runtime::isActive()) runtime::setActive(true);
    if (played_ % EVENTS_PER_FRAME == 0) {
        simulation_.frames();
    } else {
        simulation_.advance(0);
    }
}

void Monkey::tapControl() {
    const std::vector<display::DisplayObject*> controls = game_.findAll(tappable);
    if (controls.empty()) return tapAnywhere();
    display::DisplayObject& control = *controls.at(below(static_cast<int>(controls.size())));
    note("tap " + (control.name().empty() ? core::className(typeid(control)) : control.name()));
    tap(centerOf(control));
}

void Monkey::tapAnywhere() {
    const display::Stage* stage = game_.stage();
    if (!stage) return;
    const display::Point at{uniform(0, stage->stageWidth()), uniform(0, stage->stageHeight())};
    note(fmt::format("tap at {:.0f},{:.0f}", at.x, at.y));
    tap(at);
}

void Monkey::drag() {
    const display::Stage* stage = game_.stage();
    if (!stage) return;
    const display::Point from{uniform(0, stage->stageWidth()), uniform(0, stage->stageHeight())};
    const display::Point to{uniform(0, stage->stageWidth()), uniform(0, stage->stageHeight())};
    note(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
    press(from);
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        simulation_.advance(16);
        moveFinger(from + (to - from) * (static_cast<double>(step) / DRAG_STEPS));
    }
    lift(to);
}

void Monkey::resize() {
    const auto [width, height] = WINDOW_SIZES[below(static_cast<int>(std::size(WINDOW_SIZES)))];
    note(fmt::format("resize to {}x{}", width, height));
    runtime::window().resize(width, height);
}

void Monkey::goToBackground() {
    const double away = uniform(100, 600'000);
    note(fmt::format("background for {:.0f} ms", away));
    runtime::setActive(false);
    simulation_.skip(away);
    runtime::setActive(true);
}

void Monkey::loseContext() {
    note("context lost");
    gpu::Surface::instance().loseContext();
}

void Monkey::wait() {
    // Timers run at their moments, but only one frame is drawn: a device too slow to keep up.
    const double time = uniform(0, 3000);
    note(fmt::format("wait {:.0f} ms", time));
    simulation_.skip(time);
}

bool Monkey::onMap() const {
    const shell::Shell* shell = game_.shell();
    if (!shell || shell->screenLayer().activeScreenID() != "home" || game_.loaderShown()) return false;
    const auto* home = game_.find<gui::HomeScreen>();
    return home && home->map().tapsEnabled();
}

std::string Monkey::popupsShown() const {
    std::string shown;
    for (display::DisplayObject* object : game_.findAll(isScreenOrPopup))
        shown += " " + core::className(typeid(*object));
    return shown;
}

bool Monkey::reachMap() {
    for (int attempt = 0; attempt < MAP_ATTEMPTS; ++attempt) {
        if (!runtime::isActive()) runtime::setActive(true);
        if (simulation_.runUntil([this] { return onMap(); }, MAP_WAIT_MS)) {
            ++mapVisits_;
            return true;
        }
        const auto wayOut = std::ranges::find_if(WAYS_OUT, [this](const char* control) { return game_.find(control); });
        const std::vector<display::DisplayObject*> controls = game_.findAll(tappable);
        // What covers a way out may need the back key first, and some screens, such as a chest's opening, take no
        // back key at all: the player taps on through them. So the moves take turns. A way out is tried twice in a
        // row, since one may lead to the next (surrender asks for an OK), which the back key would close again.
        const int move = attempt % 4;
        const std::string onTheWay = "on the way to the map, among" + popupsShown() + ": ";
        if (move < 2 && wayOut != std::end(WAYS_OUT)) {
            note(onTheWay + "tap " + *wayOut);
            tap(centerOf(*game_.find(*wayOut)));
        } else if (move == 3 && !controls.empty()) {
            note(onTheWay + "tap " + describe(*controls.back()));
            tap(centerOf(*controls.back()));
        } else {
            note(onTheWay + "back");
            game_.pressBack();
        }
    }
    return false;
}

std::string Monkey::whatIsShown() const {
    const shell::Shell* shell = game_.shell();
    std::string shown = fmt::format("  screen '{}', loader {}\n", shell ? shell->screenLayer().activeScreenID() : "",
                                    game_.loaderShown() ? "up" : "down");
    if (shell && shell->core()) {
        // The loader writes its holders to the debug output when asked.
        shell->core()->sendKernel(kernel::KernelNotifications::LOADER_INFO);
        if (!simulation_.traces.empty()) shown += "  " + simulation_.traces.back() + "\n";
    }
    for (display::DisplayObject* control : game_.findAll(tappable)) shown += "  " + describe(*control) + "\n";
    return shown;
}

std::string Monkey::lastTraces() const {
    constexpr std::size_t SHOWN = 20;
    const auto& traces = simulation_.traces;
    const std::size_t first = traces.size() > SHOWN ? traces.size() - SHOWN : 0;
    const std::vector<std::string> latest(traces.begin() + static_cast<std::ptrdiff_t>(first), traces.end());
    return lastLines(text::join(latest, "\n"), SHOWN);
}

std::string Monkey::recent() const {
    std::string lines;
    for (const std::string& event : recent_) lines += "  " + event + "\n";
    return lines;
}

void Monkey::note(std::string event) {
    if (trace) trace->push_back(fmt::format("{} at {} us: {}", played_, simulation_.clock.time.count(), event));
    recent_.push_back(fmt::format("{}: {}", played_, std::move(event)));
    if (recent_.size() > RECENT_EVENTS) recent_.pop_front();
}

double Monkey::uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(chance_);
}

int Monkey::below(int count) {
    return static_cast<int>(chance_() % static_cast<std::uint64_t>(count));
}

}  // namespace support
