#pragma once

#include <array>

#include "assets/AtlasImage.h"
#include "gui/toolkit.h"

namespace gui {

/// The player's marker on the map: a bobbing arrow with the avatar, side and level, which jumps from location to
/// location in an arc. Its coordinates are map units.
class AvatarLocator final : public LayoutGroup {
public:
    static constexpr double SCALE = 0.75;
    static constexpr double X_OFFSET = 5;
    /// Map units a second.
    static constexpr double SPEED = 100;
    static constexpr double HEIGHT = 60;

    AvatarLocator();
    void dispose() override;

    kernel::PersonVO* person() const { return person_; }
    void setPerson(kernel::PersonVO* person);
    /// Moves to the location after the delay, and returns how many seconds the move takes.
    double jumpTo(const kernel::LocationVO& target, double delay);

    DisplayObject& arrow() const { return *arrow_; }
    /// The box that the marker takes in the space over the whole of its bob, where the bob lifts it and where it
    /// sinks back, whatever the moment.
    Rect reachIn(const DisplayObject* space) const;
    /// The boxes that the arrow and its shadow take in the space where the bob rests and where it lifts the arrow
    /// highest, whatever the moment.
    std::array<Rect, 2> bobIn(const DisplayObject* space) const;
    DisplayObject& shadow() const { return *shadow_; }

    Signal<> onTriggered;

protected:
    void initialize() override;

private:
    void refresh();
    void stopTweens();
    void bob();
    void followTouch(TouchEvent& event);
    void pressedLook(bool pressed);

    Ref<kernel::PersonVO> person_;
    Ref<assets::AtlasImage> shadow_;
    Ref<LayoutGroup> arrow_;
    Ref<AtlasImageLoader> bkg_, avatar_, icon_, star_;
    Ref<Label> level_;
    int touchId_ = -1;
};

/// A pin over a resource spot that can be harvested now, with the resource and the amount. It keeps its size on the
/// screen whatever the map's scale.
class SpotLocator final : public LayoutGroup {
public:
    explicit SpotLocator(kernel::SpotVO& spot);
    void dispose() override;

    kernel::SpotVO* spot() const { return spot_; }
    void setSpot(kernel::SpotVO* spot);
    void refresh();

    Signal<kernel::SpotVO*> onTriggered;

protected:
    void initialize() override;
    void addedToStage() override;

private:
    void followTouch(TouchEvent& event);
    void pressedLook(bool pressed);

    Ref<kernel::SpotVO> spot_;
    Ref<LayoutGroup> locator_;
    Ref<AtlasImageLoader> bkg_, icon_;
    Ref<Label> amount_;
    int touchId_ = -1;
};

}  // namespace gui
