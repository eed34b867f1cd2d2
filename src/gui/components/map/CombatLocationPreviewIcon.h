#pragma once

#include "gui/components/core/LayoutGroupCallout.h"

namespace display {
class MovieClip;
}

namespace gui {

class StageProgressBar;

/// A stage, dungeon or boss outside the map, at the artwork's full size: plate, picture, the level lock while the
/// player is too low, and for a stage its ring, stars and number. A tap shows the location's description.
class CombatLocationPreviewIcon : public LayoutGroupCallout {
public:
    /// Turns the map's icon offsets into offsets of the full-size artwork.
    static constexpr double SCALE_FACTOR = 1 / 0.35;

    /// The class that shows the location's kind: stage, dungeon or boss.
    static Ref<CombatLocationPreviewIcon> of(kernel::CombatLocationVO& location);
    /// The callout's width for a description of that many text units.
    static double calloutWidthFor(int length);

    void dispose() override;

    kernel::CombatLocationVO* combatLocation() const { return location_; }
    virtual void setCombatLocation(kernel::CombatLocationVO* location);
    bool avoidCallout() const { return avoidCallout_; }
    void setAvoidCallout(bool avoid);
    /// Draws attention to what the player has won: the stage's earned stars pulse.
    virtual void animateUnlock() {}

    AtlasImageLoader& icon() const { return *icon_; }
    LayoutGroup& levelLock() const { return *levelCont_; }

protected:
    CombatLocationPreviewIcon();
    void initialize() override;
    virtual void initializeBackground() {}
    virtual void initializeForeground() {}
    virtual void update();

private:
    void refresh() { update(); }
    void dropMovie();

    Ref<kernel::CombatLocationVO> location_;
    bool avoidCallout_ = false;
    Ref<AtlasImageLoader> icon_;
    Ref<display::MovieClip> movie_;
    Ref<LayoutGroup> levelCont_;
    Ref<Label> level_;
};

/// A boss's or dungeon's preview: the dungeon plate, grey while locked.
class DungeonPreviewIcon : public CombatLocationPreviewIcon {
protected:
    void initializeBackground() override;
    void update() override;

private:
    Ref<AtlasImageLoader> circle_;
};

class BossPreviewIcon final : public DungeonPreviewIcon {};

/// A stage's preview, whose stars fly in one by one as the player earns them.
class StagePreviewIcon final : public CombatLocationPreviewIcon {
public:
    static constexpr double STAR_FLIGHT_SECONDS = 0.75;

    /// Only stages.
    void setCombatLocation(kernel::CombatLocationVO* location) override;
    void animateUnlock() override;
    /// The ring of overlapping segments is never drawn half transparent.
    void setAlpha(double alpha);

    /// The star that flies in, while it does.
    DisplayObject* flyingStar() const { return flyingStar_; }
    AtlasImageLoader& star(int number) const { return *stars_.at(number - 1); }
    /// The badge with the stage's number.
    DisplayObject* numberBadge() const { return numberBox_; }

protected:
    void initializeBackground() override;
    void initializeForeground() override;
    void update() override;

private:
    void flyIn(int number);

    Ref<AtlasImageLoader> locked_;
    Ref<LayoutGroup> unlocked_;
    Ref<StageProgressBar> progress_;
    std::array<Ref<AtlasImageLoader>, 3> stars_;
    Ref<LayoutGroup> numberBox_;
    Ref<Label> number_;
    Ref<DisplayObject> flyingStar_;
    int lastStar_ = -1;
    double lastProgress_ = -1;
};

}  // namespace gui
