#pragma once

#include "gui/components/map/MapScreen.h"
#include "gui/view/core/MediatorWithUser.h"
#include "kernel/messages/NoteVO.h"
#include "platform/runtime/EventLoop.h"

namespace gui {

/// Loads the current continent and the player for the map, turns taps on locations into the grouping screen or a
/// harvest, switches continents, focuses spots named by notifications, and fires the map's tutorial and story
/// triggers once the unlock sequence has played.
class MapScreenMediator final : public MediatorWithUser<MapScreen> {
public:
    static constexpr auto CONTINENT_LOADER = "map-continent";
    static constexpr auto HARVEST_LOADER = "continent-harvest-spot";

    /// Until the first map of the run has shown its picture.
    static bool startup();

protected:
    void onRegister() override;
    void onRemove() override;
    void handleUser(kernel::UserVO* user) override;

private:
    void onLocationSelected(kernel::LocationVO* location);
    void onAssetsComplete();
    void onScreenShown(const std::string& screen);
    void onScreenHidden(const std::string& screen);
    void onContinent(kernel::ContinentVO* continent);
    void switchContinent(const std::string& id);
    void focusOnSpot(const std::string& spotId);
    void cacheAccomplished(const kernel::NoteVO& note);
    void storyShown(kernel::StoryVO* story);
    void storeCombatLocation(const kernel::CombatLocationChoice& choice);
    void releaseStory();
    void releaseTutorial();
    void checkAll();
    void groupingShown() { groupingVisible_ = true; }
    void groupingHidden();
    void combatVisible() { groupingVisible_ = false; }
    void recenter() { view().centerOnLastScrollPosition(); }
    void checkTutorials();
    void checkLocationUnlocked();

    bool tutorialReleased_ = false;
    bool storyReleased_ = false;
    std::optional<kernel::NoteVO> locationAccomplished_;
    bool active_ = true;
    std::string spotToFocus_;
    runtime::Timer checkTutorialTimeout_;
    runtime::Timer checkLocationTimeout_;
    /// The home screen is at the top of the stack, whatever stands over it outside the stack.
    bool homeShown_ = true;
    bool groupingVisible_ = false;
};

}  // namespace gui
