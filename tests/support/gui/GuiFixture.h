#pragma once

#include "gui/components/core/DisplayLayers.h"
#include "platform/mvc/Module.h"
#include "support/OffscreenStage.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/MessageRecorder.h"

namespace support {

/// The GUI's part of the module: the layer mediators and the system dialogs, on the layers that a test looks at.
class GuiTestModule final : public mvc::Module {
public:
    explicit GuiTestModule(gui::DisplayLayers& layers) : Module("MODULE_UI"), layers_(layers) {}

private:
    void onInit() override;

    Ref<gui::DisplayLayers> layers_;
};

/// A stage with the game's theme, the HUD atlas of the built content, the English texts of the "ui" bundle and the
/// six display layers. `messages` records what the test asks it to watch.
class GuiFixture : public KernelFixture {
public:
    explicit GuiFixture(double stageWidth = 446, double stageHeight = 250);
    ~GuiFixture() override;

    /// Lets the opening and closing animations of popups run out.
    void settle() { advance(1000); }
    /// Taps the middle of the object, as a finger would.
    void tapOn(const display::DisplayObject& object);
    void pressBackKey();
    /// Saves a frame under `build/<preset>/screenshots/gui-<name>.png`.
    void screenshot(const std::string& name);
    /// The popups of the pop-up manager, oldest first.
    std::vector<Ref<display::DisplayObject>> popUps() const;

    /// The first object of that class on the stage, or null.
    template <class T>
    T* find() const {
        return dynamic_cast<T*>(findWhere([](display::DisplayObject& object) { return dynamic_cast<T*>(&object); }));
    }
    /// The first label or button on the stage that shows this text, or null.
    display::DisplayObject* findText(const std::string& text) const;

    OffscreenStage stage;
    Ref<gui::DisplayLayers> layers;
    Ref<GuiTestModule> module;
    Ref<MessageRecorder> messages = make<MessageRecorder>();

private:
    display::DisplayObject* findWhere(const std::function<bool(display::DisplayObject&)>& test) const;
    void installPackage();
};

}  // namespace support
