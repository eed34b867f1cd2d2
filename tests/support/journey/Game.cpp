#include "support/journey/Game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "assets/Asset.h"
#include "gui/components/splash/LoadingScreen.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "kernel/log/Logger.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/Context.h"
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
    return false;
}

}  // namespace

Game::Game(Simulation& simulation, TestServer& server) : simulation_(simulation), server_(server) {}

Game::~Game() {
    kernel::Logger::onRecord.remove(onRecord_);
}

void Game::start() {
    installPackage();
    std::string basics = server_.basicsProperties();
    for (const auto& [key, value] : settings) basics += "\n" + key + "=" + value;
    simulation_.writePackageFile("data/basics.properties", basics);
    runtime::window().resize(runtime::Window::DEFAULT_WIDTH, runtime::Window::DEFAULT_HEIGHT);
    watchForMissingContent();
    client_ = make<shellAndroid::AndroidMain>();
}

void Game::startAs(const devserver::DevServer::Setup& player) {
    server_.prepare(player);
    start();
}

void Game::restart() {
    client_ = nullptr;
    simulation_.restart();
    start();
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

bool Game::loaderShown() const {
    return find<gui::LoadingScreen>() != nullptr;
}

}  // namespace support
