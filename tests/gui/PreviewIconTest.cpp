/*
 * Checks the map's preview icons against locations built in memory, for a player of level 5. A
 * restriction below or above that level decides whether an icon shows its lock, and star changes
 * are followed from the stage object through the icon's textures and flight animation. Atlases
 * have to be installed before an icon is made and its texture names are read.
 */
#include "assets/Asset.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/tween/Animation.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

class PreviewIconTest : public support::GuiFixture {
protected:
    // The members declared below are initialised before this body runs, so person exists when its
    // level is set. The level of 5 makes stageAt(3) open, while the boss that asks for 10 is
    // locked.
    PreviewIconTest() {
        support::installBuiltAtlases(*this, {"map", "locations_1_1"});
        assets::Asset::atlasInterest({}, {"assets/{X}/map", "assets/{X}/locations_1_1"});
        advance(0);
        person->setLevel(5);
    }

    Ref<kernel::StageVO> stageAt(int level) {
        kernel::CombatLocationConfig config{.levelRestriction = make<kernel::RestrictionByLevel>(user, level)};
        return make<kernel::StageVO>(*continent, "1_1_3", config,
                                     kernel::StageVO::Thresholds{{1, 60}, {2, 140}, {3, 240}});
    }

    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::ContinentVO> continent = make<kernel::ContinentVO>(nullptr, "1_1");
};

TEST(PreviewIconCallout, GrowsWithTheDescription) {
    // The width follows the length in the middle and stops at 350. The lower end is a jump, not a
    // plain clamp: 250 gives 250, but 240 gives 200.
    const std::pair<int, double> widths[] = {{361, 350}, {300, 300}, {250, 250}, {240, 200}, {0, 200}};
    for (const auto& [length, width] : widths) EXPECT_EQ(CombatLocationPreviewIcon::calloutWidthFor(length), width);
}

TEST_F(PreviewIconTest, NewStarsFlyInOneAtATimeButASetStageShowsThemAtOnce) {
    const auto shown = stageAt(3);
    auto icon = CombatLocationPreviewIcon::of(*shown);
    auto& preview = dynamic_cast<StagePreviewIcon&>(*icon);
    stage->addChild(*icon);
    advance(0);
    EXPECT_EQ(preview.star(1).textureName(), "map/environment/stage_icon_star_NE_locked");
    EXPECT_FALSE(icon->levelLock().visible());

    shown->setStars(2);
    advance(200);  // The change reaches the icon through the location's radio.
    // On the way from 0 to 2 stars the first is already lit while the second is in the air; its
    // place keeps the locked texture until the flight ends.
    ASSERT_NE(preview.flyingStar(), nullptr);
    EXPECT_EQ(preview.star(1).textureName(), "map/environment/stage_icon_star_NE");
    EXPECT_EQ(preview.star(2).textureName(), "map/environment/stage_icon_star_N_locked");
    advance(StagePreviewIcon::STAR_FLIGHT_SECONDS * 1000);
    EXPECT_EQ(preview.flyingStar(), nullptr);
    EXPECT_EQ(preview.star(2).textureName(), "map/environment/stage_icon_star_N");

    shown->setStars(3);
    // No time has passed since setStars(), so the icon takes the third star from this call, which
    // reads the stage's state directly.
    preview.setCombatLocation(shown);  // As when the player skips the animations: no flight.
    EXPECT_EQ(preview.flyingStar(), nullptr);
    EXPECT_EQ(preview.star(3).textureName(), "map/environment/stage_icon_star_NW");

    preview.animateUnlock();
    EXPECT_TRUE(tween::isTweening(&preview.star(3)));
    screenshot("stage-preview");

    // A fade takes the whole icon, plate and stars with the picture.
    preview.setAlpha(0.5);
    EXPECT_DOUBLE_EQ(preview.alpha(), 0.5);
    // The alpha stays on the parent, and the picture inherits it when drawn. Were it set on both,
    // the picture would appear at 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(preview.icon().alpha(), 1);
}

TEST_F(PreviewIconTest, ALockedBossShowsTheGreyDungeonPlateAndItsLevel) {
    kernel::CombatLocationConfig config{.levelRestriction = make<kernel::RestrictionByLevel>(user, 10)};
    const auto boss = make<kernel::BossVO>(*continent, "1_1_1", config);
    auto icon = CombatLocationPreviewIcon::of(*boss);
    stage->addChild(*icon);
    advance(0);
    EXPECT_TRUE(icon->levelLock().visible());
    EXPECT_EQ(icon->icon().textureName(), "locations_1_1/default/boss_1_1_1");
    EXPECT_NE(findText("Level 10"), nullptr);
}

}  // namespace
}  // namespace gui
