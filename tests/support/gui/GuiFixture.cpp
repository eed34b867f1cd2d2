/*
 * Builds a GUI on an offscreen stage and drives it as a player would. The constructor works in
 * order: package and asset service, then the atlas, theme and texts, and last the layers with the
 * module that mediates them. Tests then tap or press back, which also runs frames, and look
 * objects up by a search of the display list. The destructor clears the popups before it disposes
 * the recorder and the module.
 */
#include "support/gui/GuiFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/Asset.h"
#include "gui/controller/core/coreCommands.h"
#include "gui/theme/PopupSkins.h"
#include "gui/theme/TindercragTheme.h"
#include "gui/view/core/LayerMediators.h"
#include "kernel/utils/DeviceBack.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/PopUpManager.h"
#include "support/display.h"
#include "support/folders.h"
#include "support/kernel/assetService.h"

namespace support {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

void GuiTestModule::onInit() {
    joinScope(mvc::KERNEL_SCOPE);
    joinScope("SCOPE_UI");
    mediate<gui::InteractionMediator>(layers_->interactionLayer());
    mediate<gui::TutorialScreenMediator>(layers_->tutorialLayer());
    mediate<gui::ErrorMediator>(layers_->errorLayer());
    mediate<gui::LoaderMediator>(layers_->loaderLayer());
    gui::mapSystemPopupCommands(*this);
}

GuiFixture::GuiFixture(double stageWidth, double stageHeight) : stage(stageWidth, stageHeight) {
    installPackage();
    startAssetService();
    bool loaded = false;
    assets::Asset::init(unowned([&loaded] { loaded = true; }));
    // The callback sets a local flag, so the constructor must wait here until it is set; giving up
    // throws, and no test starts without the atlas.
    if (!runUntil([&] { return loaded; })) throw std::runtime_error("The HUD atlas does not load");

    controls::PopUpManager::setFactory(&gui::PopupSkins::managerFactory);
    make<gui::TindercragTheme>();
    for (const auto* bundle : {"ui", "generic", "callouts"}) {
        addTexts(bundle, readFile(buildFolder() + "/content/all/data/locale/en_US/" + bundle + ".properties"));
    }
    layers = stage->add<gui::DisplayLayers>();
    module = make<GuiTestModule>(*layers);
    layers->validate();
}

GuiFixture::~GuiFixture() {
    // The manager is reached through a static accessor, not owned here, so its popups are removed
    // while the stage and layers still exist.
    controls::PopUpManager::instance().removeAllPopUps(true);
    messages->dispose();
    module->dispose();
}

void GuiFixture::installPackage() {
    namespace fs = std::filesystem;
    // Overwriting lets the copy succeed where the temp folder already holds these files.
    fs::copy(buildFolder() + "/content/package", tempFolder() / "package",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void GuiFixture::tapOn(const display::DisplayObject& object) {
    const display::Point point = centerOf(object);
    tap(point);
    // The tap itself passes no time, so frames must run for its effects to show.
    frames();
}

void GuiFixture::pressBackKey() {
    if (kernel::DeviceBack::canUseBack()) kernel::DeviceBack::goBack();
    frames();
}

void GuiFixture::screenshot(const std::string& name) {
    stage.screenshot("gui-" + name);
}

std::vector<Ref<display::DisplayObject>> GuiFixture::popUps() const {
    return controls::PopUpManager::instance().popUps();
}

display::DisplayObject* GuiFixture::findText(const std::string& text) const {
    // The text must match whole. A button is tested before its children, so it is found rather
    // than a label inside it.
    return findWhere([&](display::DisplayObject& object) {
        if (const auto* label = dynamic_cast<controls::Label*>(&object)) return label->text() == text;
        if (const auto* button = dynamic_cast<controls::Button*>(&object)) return button->label() == text;
        return false;
    });
}

display::DisplayObject* GuiFixture::findWhere(const std::function<bool(display::DisplayObject&)>& test) const {
    // A queue makes the search breadth-first: with children B and C, and D inside B, the order is
    // stage, B, C, D. Hidden objects count too.
    std::vector<display::DisplayObject*> open{stage.operator->()};
    while (!open.empty()) {
        display::DisplayObject* object = open.front();
        open.erase(open.begin());
        if (test(*object)) return object;
        if (const auto* container = dynamic_cast<display::Container*>(object)) {
            for (const auto& child : container->children()) open.push_back(child.get());
        }
    }
    return nullptr;
}

}  // namespace support
