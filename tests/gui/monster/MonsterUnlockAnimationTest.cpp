/*
 * Checks the animation that turns a locked, dark monster card into its coloured one, and the
 * overlay that plays it when a stage's stars unlock a monster. The fixture registers the card
 * atlases and the overlay's text first, then show() adds an animation to the interaction layer.
 * The tests read both cards before the start, stop the animation halfway, or let the overlay run
 * until it has removed itself.
 */
#include "assets/Asset.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/unlock/LocationMonsterUnlockAnimation.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/tween/Tween.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

class MonsterUnlockAnimationTest : public support::GuiFixture {
protected:
    MonsterUnlockAnimationTest() {
        support::installBuiltAtlases(*this, {"monstercards"});
        assets::Asset::atlasInterest({}, {"assets/{X}/monstercards"});
        advance(0);
        // {0} takes the monster's title and {1} the stage's, which the overlay test puts together
        // again to find the text.
        addTexts("ui", "stageMonsterUnlocked={0} now waits on {1}");
    }

    // Validates the animation before returning it, so that its cards and star text can be read
    // without waiting for a frame.
    LocationMonsterUnlockAnimation& show(kernel::MonsterVO& monster, unsigned stars) {
        animation =
            layers->interactionLayer().add<LocationMonsterUnlockAnimation>(controls::centered(), monster, stars);
        animation->validate();
        return *animation;
    }

    Ref<LocationMonsterUnlockAnimation> animation;
};

TEST_F(MonsterUnlockAnimationTest, TheLockedCardIsDarkAndNamesItsStarsAndTheUnlockedOneIsInColour) {
    const auto owned = support::sampleMonster();
    auto& shown = show(*owned, 0);
    EXPECT_EQ(shown.starsText(), "0");
    // The dark card is the first child of the locked group. A child of another type gives null,
    // and the assertion below stops the test before it is used.
    auto* dark = dynamic_cast<MonsterCardComponent*>(&shown.locked()->childAt(0));
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->avatarTexture(), "monstercards/black/" + owned->textureName());
    EXPECT_EQ(dark->rarityTexture(), "hud/bkg_grey/mf_yel_back");
    EXPECT_TRUE(dark->healthBar().visible());  // The player owns it.

    const auto wild = support::sampleMonster("Sproutle", kernel::OwnershipE::FREE, kernel::ElementE::EARTH);
    auto& other = show(*wild, 3);
    auto* bright = dynamic_cast<MonsterCardComponent*>(other.unlocked());
    ASSERT_NE(bright, nullptr);
    // This card gets a validation of its own before its textures are read.
    bright->validate();
    EXPECT_EQ(bright->avatarTexture(), "monstercards/default/" + wild->textureName());
    other.start();
    advance(750);
    screenshot("monster-unlock-peak");
}

TEST_F(MonsterUnlockAnimationTest, DisposingDuringTheStarsFadeStopsIt) {
    auto& shown = show(*support::sampleMonster(), 2);
    // The Ref keeps the group alive after dispose(), so its children can still be asked for
    // running tweens.
    const Ref<LayoutGroup> locked = shown.locked();
    shown.start();
    advance(500);
    const auto isFading = [&locked] {
        for (int index = 0; index < locked->numChildren(); ++index) {
            if (tween::isTweening(&locked->childAt(index))) return true;
        }
        return false;
    };
    EXPECT_TRUE(isFading());
    shown.dispose();
    EXPECT_FALSE(isFading());
}

TEST_F(MonsterUnlockAnimationTest, TheOverlayTellsWhereTheMonsterIsFoundWithTheStarsJustReached) {
    const auto continent = make<kernel::ContinentVO>(nullptr, "1_1");
    const auto stage = make<kernel::StageVO>(*continent, "1_1_2");
    stage->setStars(2);
    const auto monster = support::sampleMonster("Sproutle", kernel::OwnershipE::FREE, kernel::ElementE::EARTH);
    // The returned Ref is dropped at once. The overlay lives on in the layer it was given, where
    // find() meets it.
    make<StageMonsterUnlockOverlayAnimation>(layers->interactionLayer(), *stage, *monster);
    frames(2);
    const auto* overlay = find<StageMonsterUnlockOverlayAnimation>();
    ASSERT_NE(overlay, nullptr);
    const auto* animation = find<LocationMonsterUnlockAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->starsText(), "2");
    EXPECT_NE(findText(monster->title() + " now waits on " + stage->title()), nullptr);
    advance(1200);
    screenshot("stage-monster-unlock");
    // Some 4.2 seconds after it appeared, the overlay must have taken itself off the display.
    advance(3000);
    EXPECT_EQ(find<StageMonsterUnlockOverlayAnimation>(), nullptr);
}

}  // namespace
}  // namespace gui
