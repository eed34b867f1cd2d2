#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"
#include "gui/toolkit.h"

namespace display {
class MovieClip;
}
namespace kernel {
class CountdownClockVO;
}

namespace gui {

class MultiLineLabel;
class ProgressBarComponent;
class RarityFrameComponent;
class TutorialLayoutGroup;

/// Draws one chest slot of the chamber as an item of a layer list, split over six layers so that every slot's frame
/// lies beneath every slot's chest, bar, decorations and texts. It only shows state: a tap reaches the list's
/// `onTrigger` with the slot. The first open, unlocking and startable slot after each hand-over of the slots carries
/// the id that tutorials point at; every other slot keeps a generic id of its own.
class ChamberSlotProvider : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int HUD_LAYER = 0;
    static constexpr int CHAMBER_LAYER = 1;
    static constexpr int HUD_LAYER_2 = 2;
    static constexpr int MONSTERSTUFF_LAYER = 3;
    static constexpr int HUD_LAYER_3 = 4;
    static constexpr int BOLD_LABEL_LAYER = 5;
    static constexpr int LAYERS = 6;
    static constexpr double WIDTH = 85;
    static constexpr double HEIGHT = 80;
    static constexpr double PADDING_BOTTOM = 20;

    static constexpr auto OPENABLE_ID = "CHAMBER_SLOT_PROVIDER_openable";
    static constexpr auto DECRYPTING_ID = "CHAMBER_SLOT_PROVIDER_decrypting";
    static constexpr auto STARTABLE_ID = "CHAMBER_SLOT_PROVIDER_startable";
    static constexpr auto GENERIC_ID = "CHAMBER~SLOT~PROVIDER~";

    /// Numbers the generic ids; shared by all providers and reset only with the other static holders, so that no two
    /// slots ever share one.
    static inline unsigned INSTANCE = 0;
    /// Whether some provider already carries the open, unlocking or startable id. The chamber screen clears all three
    /// each time it hands over its slots, and the first slot of each kind in update order then takes its id.
    static inline bool OPEN_INSTANCE = false;
    static inline bool DECRYPT_INSTANCE = false;
    static inline bool START_INSTANCE = false;
    static void resetHighlightFlags() { OPEN_INSTANCE = DECRYPT_INSTANCE = START_INSTANCE = false; }

    Object* vo() const override;
    void setVo(Object* vo) override;
    void destructor() override;
    Ref<DisplayObject> createContent(int layerIndex) override;

    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;

    kernel::ChamberSlotVO* slot() const { return slot_; }
    /// The frame and tutorial anchor of the slot, on the bottom layer.
    TutorialLayoutGroup* frame() const { return frame_; }
    /// What a test or tutorial reads of the current look.
    std::string highlightId() const;
    const std::string& backgroundTexture() const;
    const std::string& chestTexture() const;
    const std::string& stateText() const;
    bool stateShown() const;
    bool stateStripPulsing() const;
    bool barPulsing() const;
    ProgressBarComponent* bar() const { return bar_; }
    bool reflectionsShown() const;
    bool clockAnimationShown() const;
    bool lockShown() const;
    std::string infoText() const;

protected:
    void update() override;
    /// Runs on every tick of the countdown, and once when the countdown is made; `waiting` leaves the bar alone.
    virtual void updateTime(bool waiting);
    /// Builds what a subclass adds to the decorations and to the texts.
    virtual void addDecorations(LayoutGroup& /*layer*/) {}
    virtual void addTexts(LayoutGroup& /*layer*/) {}
    virtual void updateDecorations() {}
    virtual void updateTexts() {}

    kernel::ChestVO* chest() const;
    bool unlocking() const;
    kernel::CountdownClockVO* clock() const { return clock_; }

private:
    void watch(bool watching);
    void changed() { update(); }
    void relayInteraction(Object* vo);
    void pressable(DisplayObject* part);
    void pulsing(DisplayObject* part, bool pulse);
    Ref<LayoutGroup> layerGroup(Ref<LayoutGroup>& inner);

    void updateFrame();
    void updateBackground();
    void updatePicture();
    void updateBar();
    void updateHudDecorations();
    void updateLabels();
    void dropClock();
    void resetReflections();
    void startReflections();
    void clockTicked() { updateTime(false); }
    void clockEnded() { update(); }

    Ref<kernel::ChamberSlotVO> slot_;
    Ref<kernel::ChestVO> watchedChest_;
    bool enabled_ = true;
    Ref<kernel::CountdownClockVO> clock_;

    Ref<TutorialLayoutGroup> frame_;
    Ref<LayoutGroup> backgroundLayer_, pictureLayer_, barLayer_, decorationLayer_, textLayer_;
    Ref<AtlasImageLoader> background_, shadow_, picture_;
    Ref<ProgressBarComponent> bar_;
    Ref<LayoutGroup> reflections_;
    Ref<AtlasImageLoader> leftReflection_, rightReflection_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<AtlasImageLoader> lock_, levelBadge_;
    Ref<LayoutGroup> clockGroup_;
    Ref<display::MovieClip> clockMovie_;
    Ref<MultiLineLabel> infoLabel_;
    Ref<LayoutGroup> stateStrip_, levelGroup_;
    Ref<Label> stateLabel_, levelLabel_;
};

}  // namespace gui
