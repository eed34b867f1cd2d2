/*
 * Checks the desktop services through the shared fixture: an identifier that outlives a restart, a
 * configuration value taken from the environment, and a dialog on an offscreen stage. The dialog
 * test drives one alert by touches and the Back key, and collects the answers that its onClosed
 * signal gives.
 */
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/input.h"
#include "support/Fixture.h"
#include "support/OffscreenStage.h"

namespace native {
namespace {

using testing::ElementsAre;

using DesktopTest = support::Fixture;

// Depth first, a node before its children; null if the name is nowhere below the root.
display::DisplayObject* findNamed(display::DisplayObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    const auto* container = dynamic_cast<display::Container*>(&root);
    if (!container) return nullptr;
    for (display::DisplayObject* child : container->children()) {
        if (auto* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

TEST_F(DesktopTest, TheDeviceIdentifierIsMadeOnce) {
    const std::string id = services().deviceInfo->uniqueId();
    restart();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(services().deviceInfo->uniqueId(), id);
}

TEST_F(DesktopTest, TheEnvironmentOverridesTheConfiguration) {
    RemoteConfig& config = *services().remoteConfig;
    config.setDefaults({{"probeID", "packaged"}, {"other", "kept"}});
    // The key probeID is looked up under this name when fetch runs, so it must be set before. It
    // belongs to the whole process and would reach later tests if it stayed set.
    setenv("QUORBITS_PROBE_ID", "fetched", 1);
    config.fetch();
    EXPECT_EQ(config.getString("probeID"), "fetched");
    EXPECT_EQ(config.getString("other"), "kept");
    unsetenv("QUORBITS_PROBE_ID");
}

TEST_F(DesktopTest, AnAlertCoversTheStageAndIsAnsweredByTouchOrBackKey) {
    support::OffscreenStage stage;
    const auto alert = make<Alert>();
    alert->title = "Your version of Quorbits is not up to date.";
    alert->message = "Get the new version now with great improvements!";
    alert->options = {{"Yes, please!"}, {"No thanks!", Alert::OptionStyle::Negative}};
    alert->cancelable = false;
    std::vector<int> answers;
    alert->onClosed.add(unowned([&](int option) { answers.push_back(option); }));

    services().dialogs->show(*alert);
    stage.screenshot("native-alert");
    support::tap({5, 5});
    runtime::input().pressKey({.key = runtime::Key::Back});
    EXPECT_TRUE(answers.empty());
    support::tap(support::centerOf(*findNamed(*stage, "option1")));
    EXPECT_EQ(stage->numChildren(), 0);

    alert->cancelable = true;
    services().dialogs->show(*alert);
    runtime::input().pressKey({.key = runtime::Key::Back});
    // 1 is the index of "No thanks!"; the listener, added once, hears both showings.
    EXPECT_THAT(answers, ElementsAre(1, Alert::NO_OPTION));
}

}  // namespace
}  // namespace native
