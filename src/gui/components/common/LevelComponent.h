#pragma once

#include <cstdint>

#include "gui/components/rewards/IRewardAnimationParticipant.h"
#include "gui/toolkit.h"
#include "kernel/enums/MonsterEnums.h"

namespace gui {

/// A player's level on a tag in the colour of the player's side, with the side's experience icon at its end.
class LevelComponent : public LayoutGroup, public IRewardAnimationParticipant {
public:
    LevelComponent();

    std::uint32_t level() const { return level_; }
    /// A level of 0 leaves the number that was shown.
    void setLevel(std::uint32_t level) { setAndInvalidate(level_, level, Invalid::Data); }
    /// The side's letter in texture names, "p" or "e".
    const std::string& side() const { return side_; }
    void setSide(const std::string& side) { setAndInvalidate(side_, side, Invalid::Data); }
    /// Where flying experience ends.
    AtlasImageLoader* icon() const { return icon_; }

    void initRewardAnimation(kernel::AnimatedRewardE) override {}
    void startRewardAnimation(int) override {}
    void completeRewardAnimation(bool) override {}

protected:
    void initialize() override;
    void draw() override;

private:
    std::uint32_t level_ = 0;
    std::string side_;
    Ref<AtlasImageLoader> background_;
    Ref<Label> label_;
    Ref<AtlasImageLoader> icon_;
};

/// A player's round picture in the ring of the player's side. It can spin a highlight while experience flows in, and
/// celebrate a level-up.
class ProfileImageComponent : public LayoutGroup {
public:
    ProfileImageComponent();
    void dispose() override;

    kernel::PersonVO* person() const { return person_; }
    void setPerson(kernel::PersonVO* person);
    void startRotation();
    void stopRotation();
    bool isRotating() const { return rotator_ != nullptr; }
    void levelUp();

protected:
    void initialize() override;

private:
    void showImages();

    Weak<kernel::PersonVO> person_;
    Ref<AtlasImageLoader> sideImage_;
    Ref<AtlasImageLoader> profileImage_;
    Ref<display::Container> rotator_;
};

/// The four corners around a card in the colour of a rarity; grey while disabled.
class RarityFrameComponent : public LayoutGroup {
public:
    RarityFrameComponent();

    std::optional<kernel::RarityE> rarity() const { return rarity_; }
    void setRarity(std::optional<kernel::RarityE> rarity);
    void setIsEnabled(bool enabled) override;

protected:
    void initialize() override;
    void draw() override;

private:
    std::optional<kernel::RarityE> rarity_;
    std::vector<Ref<AtlasImageLoader>> pieces_;
};

}  // namespace gui
