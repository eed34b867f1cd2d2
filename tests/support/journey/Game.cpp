#include "support/journey/Game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assets/Asset.h"
#include "gui/components/splash/LoadingScreen.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "kernel/log/Logger.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/core/numbers.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/input.h"
#include "platform/scene3d/render/Viewport.h"
#include "shell/Shell.h"
#include "shellAndroid/AndroidMain.h"
#include "support/Simulation.h"
#include "support/display.h"
#include "support/folders.h"

namespace support {
namespace {

/// The log's ways of saying that a text or a sound is missing; both are only debug records.
constexpr std::string_view MISSING_CONTENT[] = {"not found in bundle", "Bundle '", "Unable to create sound object"};

bool showsText(display::DisplayObject& object, const std::string& text) {
    if (const auto* label = dynamic_cast<controls::Label*>(&object)) return label->text() == text;
    if (const auto* button = dynamic_cast<controls::Button*>(&object)) return button->label() == text;
    if (const auto* field = dynamic_cast<display::TextField*>(&object)) return field->text() == text;
    // A text of several lines, such as a callout's, as a whole.
    if (const auto* lines = dynamic_cast<gui::MultiLineLabel*>(&object)) return lines->text() == text;
    return false;
}

/// The phone's window, or the shape that `QUORBITS_JOURNEY_WINDOW` ("1024x768") asks for, to look at the journeys
/// on other screens.
std::pair<int, int> windowSize() {
    const char* asked = std::getenv("QUORBITS_JOURNEY_WINDOW");
    const std::string_view shape = asked ? asked : "";
    const std::size_t cross = shape.find('x');
    if (cross != std::string_view::npos) {
        const int width = numbers::toInt32(numbers::parseInt(shape.substr(0, cross)));
        const int height = numbers::toInt32(numbers::parseInt(shape.substr(cross + 1)));
        if (width > 0 && height > 0) return {width, height};
    }
    return {runtime::Window::DEFAULT_WIDTH, runtime::Window::DEFAULT_HEIGHT};
}

}  // namespace

Game::Game(Simulation& simulation, TestServer& server) : logouts(server), simulation_(simulation), server_(server) {}

Game::~Game() {
    kernel::Logger::onRecord.remove(onRecord_);
}

void Game::start() {
    installPackage();
    std::string basics = server_.basicsProperties();
    for (const auto& [key, value] : settings) basics += "\n" + key + "=" + value;
    simulation_.writePackageFile("data/basics.properties", basics);
    const auto [width, height] = window.value_or(windowSize());
    runtime::window().resize(width, height);
    watchForMissingContent();
    logouts.watchClient();
    client_ = make<shellAndroid::AndroidMain>();
}

void Game::startAs(const devserver::DevServer::Setup& player) {
    server_.prepare(player);
    start();
}

void Game::restart() {
    end();
    start();
}

void Game::end() {
    client_ = nullptr;
    // The phone keeps its language while the game is closed.
    const auto languages = runtime::device().preferredLanguages;
    simulation_.restart();
    runtime::device().preferredLanguages = languages;
}

void Game::installPackage() {
    namespace fs = std::filesystem;
    fs::copy(buildFolder() + "/content/package", simulation_.tempFolder() / "package",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Game::watchForMissingContent() {
    onTextureMissing_ = unowned([this](const std::string& name) { missing_.push_back("texture " + name); });
    assets::Asset::onTextureMissing().add(onTextureMissing_);
    kernel::Logger::onRecord.remove(onRecord_);
    onRecord_ = unowned([this](const kernel::LogVO& record) {
        for (const std::string_view sign : MISSING_CONTENT) {
            if (record.message.find(sign) != std::string::npos) missing_.push_back(record.message);
        }
    });
    kernel::Logger::onRecord.add(onRecord_);
}

shell::Shell* Game::shell() const {
    return client_ ? client_->shell() : nullptr;
}

display::Stage* Game::stage() const {
    return client_ ? client_->stage() : nullptr;
}

display::DisplayObject* Game::find(const std::string& control) const {
    return findWhere([&control](display::DisplayObject& object) {
        const auto* highlighted = dynamic_cast<gui::ITutorialComponent*>(&object);
        if (highlighted && highlighted->highlightId() == control) return true;
        return object.name() == control || showsText(object, control);
    });
}

display::DisplayObject* Game::findWhere(const std::function<bool(display::DisplayObject&)>& test,
                                        bool hiddenToo) const {
    if (!stage()) return nullptr;
    std::vector<display::DisplayObject*> open{stage()};
    for (std::size_t next = 0; next < open.size(); ++next) {
        display::DisplayObject* object = open[next];
        if (!hiddenToo && (!object->visible() || object->alpha() <= 0)) continue;
        if (test(*object)) return object;
        if (const auto* container = dynamic_cast<display::Container*>(object)) {
            for (const auto& child : container->children()) open.push_back(child.get());
        }
    }
    return nullptr;
}

std::vector<display::DisplayObject*> Game::findAll(const std::function<bool(display::DisplayObject&)>& test) const {
    std::vector<display::DisplayObject*> found;
    findWhere([&](display::DisplayObject& object) {
        if (test(object)) found.push_back(&object);
        return false;
    });
    return found;
}

void Game::tap(const std::string& control, double limitMs) {
    if (!waitUntil([&] { return find(control) != nullptr; }, "the control " + control, limitMs)) return;
    support::tap(centerOf(*find(control)));
    simulation_.frames();
}

bool Game::inReach(display::DisplayObject& control) const {
    const display::Point middle = centerOf(control);
    const display::Rect screen{0, 0, stage()->stageWidth(), stage()->stageHeight()};
    if (!screen.contains(middle)) return false;
    // What scrolls the control, if anything does: a touch there reaches it when it lands on that, and not on what lies
    // over it. A list may take touches on a part of its item other than the control.
    const display::DisplayObject* holder = &control;
    while (holder && !dynamic_cast<const controls::ScrollContainer*>(holder)) holder = holder->parent();
    if (!holder) holder = &control;
    for (const display::DisplayObject* hit = stage()->hitTest(middle); hit; hit = hit->parent()) {
        if (hit == holder) return true;
    }
    return false;
}

void Game::dragIntoReach(const std::string& control, std::optional<display::Point> start) {
    constexpr int MOST_DRAGS = 4;
    constexpr int STEPS = 20;
    constexpr double STEP_MS = 16;
    constexpr double HOLD_MS = 200;
    constexpr double SETTLE_MS = 3000;
    if (!waitUntil([&] { return find(control) != nullptr; }, "the control " + control)) return;
    // Until the control has come to rest, and what scrolls it has ended its scroll: a screen may still move its view
    // on its own (the map settles once it takes taps), and a drag begun meanwhile would be undone, as would a reach
    // judged before it; and a view still ending a scroll below a pixel's worth of movement ignores a tap on what it
    // holds, as the map does. The drag may also have rebuilt the control, so it is looked up again.
    const auto scrolling = [](const display::DisplayObject& shown) {
        for (const display::DisplayObject* holder = &shown; holder; holder = holder->parent()) {
            if (const auto* scroller = dynamic_cast<const controls::Scroller*>(holder);
                scroller && scroller->isScrolling())
                return true;
        }
        return false;
    };
    const auto untilAtRest = [&] {
        const display::DisplayObject* shown = find(control);
        if (!shown) return;
        display::Point last = centerOf(*shown);
        int still = 0;
        (void)simulation_.runUntil(
            [&] {
                display::DisplayObject* now = find(control);
                if (!now) return true;
                const display::Point place = centerOf(*now);
                still = place.x == last.x && place.y == last.y ? still + 1 : 0;
                last = place;
                return still >= STEPS && !scrolling(*now);
            },
            SETTLE_MS);
    };
    for (int drag = 0; drag < MOST_DRAGS; ++drag) {
        untilAtRest();
        display::DisplayObject* target = find(control);
        if (!target || inReach(*target)) return;
        // The finger goes down in the middle of the stage (or where asked) and moves as far as the control lies from
        // there, which brings the control to the middle as far as the screen under the finger scrolls.
        const display::Point from =
            start.value_or(display::Point{stage()->stageWidth() / 2, stage()->stageHeight() / 2});
        const display::Point at = centerOf(*target);
        const display::Point by{from.x - at.x, from.y - at.y};
        press(from);
        for (int step = 1; step <= STEPS; ++step) {
            simulation_.advance(STEP_MS);
            moveFinger({from.x + by.x * step / STEPS, from.y + by.y * step / STEPS});
        }
        // The finger rests before it lifts, so that the screen does not fly on.
        simulation_.advance(HOLD_MS);
        lift({from.x + by.x, from.y + by.y});
    }
    untilAtRest();
    display::DisplayObject* target = find(control);
    if (!target || !inReach(*target)) ADD_FAILURE() << "Dragged in vain to bring " << control << " into reach";
}

void Game::pressBack() {
    runtime::input().pressKey({.key = runtime::Key::Back});
    simulation_.frames();
}

bool Game::waitUntil(const std::function<bool()>& condition, const std::string& what, double limitMs) {
    if (simulation_.runUntil(condition, limitMs)) return true;
    ADD_FAILURE() << "Waited in vain for " << what;
    return false;
}

bool Game::waitForScreen(const std::string& id, double limitMs) {
    return waitUntil([this, &id] { return shell() && shell()->screenLayer().activeScreenID() == id; },
                     "the screen " + id, limitMs);
}

void Game::screenshot(const std::string& name) {
    scene3d::Viewport* viewport = client_ ? client_->viewport() : nullptr;
    if (!viewport) {
        ADD_FAILURE() << "Nothing is drawn yet for the screenshot " << name;
        return;
    }
    std::optional<gpu::Bitmap> frame;
    const auto grab = unowned([&frame](gpu::Context& context) { frame = context.drawToBitmap(); });
    viewport->beforePresent.add(grab);
    simulation_.frames();
    viewport->beforePresent.remove(grab);
    if (frame) saveScreenshot(*frame, "journey-" + name);
}

scene3d::Scene* Game::scene() const {
    scene3d::Viewport* viewport = client_ ? client_->viewport() : nullptr;
    return viewport ? &viewport->scene() : nullptr;
}

bool Game::loaderShown() const {
    return find<gui::LoadingScreen>() != nullptr;
}

}  // namespace support
