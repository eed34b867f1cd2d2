/*
 * Checks how list providers turn a monster, an opponent entry or an empty item into the parts of a
 * card: textures, texts, bars, corner icon and highlight id. The cards are built by a LayerList,
 * which creates its providers when it is validated, so the tests validate the list before they ask
 * for a provider and read its parts. Ownership, training progress, installed content and the
 * entry's flags decide what a card shows. A running reward animation holds changes back until it
 * completes.
 */
#include "assets/Asset.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/monster/MonsterParticles.h"
#include "gui/components/monster/MonsterProvider.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::OwnershipE;

/// The team slots of a screen, as the simplest concrete provider.
class SlotProvider final : public MonsterProvider {
public:
    // The prefix is joined to the monster's name with an underscore, so a Cindercub here gets the
    // id "SLOT_Cindercub".
    std::string highlightPrefix() const override { return "SLOT"; }
};

class MonsterProviderTest : public support::GuiFixture {
protected:
    // Gives Cindercub a content file, so that it counts as installed. Zapkit gets none, and the
    // tests below use it as the monster without content.
    MonsterProviderTest() { writePackageFile("data/xml/monsters/Cindercub.xml", "<monster/>"); }

    // Builds a list with one item and returns its provider. The list must be validated before
    // providerAt(0), and the cast throws if the provider is of another type. A second call
    // replaces the list member, so references from the first list should not be used after it.
    template <class Provider>
    Provider& show(Ref<Object> item) {
        list = make<LayerList>(&LayerList::provide<Provider>, MonsterProvider::LAYERS, HorizontalLayout{.gap = 10});
        list->setData({item});
        stage->addChild(*list);
        list->validate();
        return dynamic_cast<Provider&>(list->providerAt(0));
    }

    Ref<LayerList> list;
};

TEST_F(MonsterProviderTest, OnlyAnOwnMonsterReadyForTrainingShowsTheUpgradeHint) {
    struct Case {
        OwnershipE owner;
        double progress;
        const char* corner;
        bool shimmer;
    };
    // The hint needs both conditions: 0.99 is just short of ready, and a full bar on another
    // player's monster does not count.
    for (const Case& hint : {Case{OwnershipE::USER, 1, "hud/frg/mf_arrow_blue_ani", true},
                             Case{OwnershipE::USER, 0.99, "hud/frg/mf_arrow_blue", false},
                             Case{OwnershipE::OTHER, 1, "hud/frg/mf_arrow_blue", false}}) {
        const auto monster = support::sampleMonster("Cindercub", hint.owner);
        monster->setTrainingProgress(hint.progress);
        auto& parts = show<SlotProvider>(monster).parts();
        SCOPED_TRACE(hint.progress);
        EXPECT_EQ(parts.cornerTexture(), hint.corner);
        EXPECT_EQ(parts.shimmerShown(), hint.shimmer);
        EXPECT_EQ(parts.background()->highlightId(), "SLOT_Cindercub");
        EXPECT_EQ(parts.levelText(), "Level 4");
        EXPECT_EQ(parts.powerText(), "40");
        EXPECT_TRUE(parts.healthBar()->visible());
        // Takes this card off the stage before the next case adds its own list.
        list->removeFromParent(true);
    }
}

TEST_F(MonsterProviderTest, ATeamOfCardsInALayerList) {
    support::installBuiltAtlases(*this, {"monstercards"});
    assets::Asset::atlasInterest({}, {"assets/{X}/monstercards"});
    advance(0);
    const auto ready = support::sampleMonster();
    ready->setTrainingProgress(1);
    auto opponent = make<OpponentEntry>();
    opponent->monster = support::sampleMonster("Puddlefin", OwnershipE::OTHER, kernel::ElementE::WATER);
    opponent->locked = true;
    list = make<LayerList>(&LayerList::provide<SlotProvider>, MonsterProvider::LAYERS, HorizontalLayout{.gap = 12});
    // The bare Object stands for an empty slot. It still gets a provider, which makes the count
    // below three.
    list->setData(
        {ready, support::sampleMonster("Sproutle", OwnershipE::USER, kernel::ElementE::EARTH), make<Object>()});
    list->setPosition(20, 30);
    stage->addChild(*list);
    list->validate();
    auto opponents = make<LayerList>(&LayerList::provide<OpponentMonsterProvider>, MonsterProvider::LAYERS);
    opponents->setData({opponent});
    opponents->setPosition(300, 30);
    stage->addChild(*opponents);
    opponents->validate();
    advance(300);
    screenshot("monster-providers");
    EXPECT_EQ(list->numProviders(), 3);
}

TEST_F(MonsterProviderTest, AMonsterWithoutContentAndAnEmptyItemShowTheLockAndNoHealth) {
    auto& missing = show<SlotProvider>(support::sampleMonster("Zapkit")).parts();
    EXPECT_EQ(missing.cornerTexture(), "hud/icons/lock_icon");
    EXPECT_DOUBLE_EQ(missing.trainingBar()->current(), 1);
    EXPECT_FALSE(missing.healthBar()->visible());
    EXPECT_TRUE(missing.background()->highlightId().starts_with(MonsterItemParts::PLACEHOLDER_PREFIX));
    EXPECT_EQ(missing.elementTexture(), "hud/icons_grey/icon_element_fire");
    EXPECT_FALSE(missing.particles()->element);

    // The same list gets new data, so the provider is fetched again after validate() instead of
    // reusing the parts from above.
    list->setData({make<Object>()});
    list->validate();
    auto& empty = dynamic_cast<SlotProvider&>(list->providerAt(0)).parts();
    EXPECT_EQ(empty.levelText(), "Empty");
    EXPECT_EQ(empty.avatarTexture(), "");
    EXPECT_FALSE(empty.powerShown());
    EXPECT_TRUE(empty.background()->highlightId().starts_with(MonsterItemParts::PLACEHOLDER_PREFIX));
}

TEST_F(MonsterProviderTest, WhileARewardPlaysChangesWaitAndShowTogetherAtItsEnd) {
    const auto monster = support::sampleMonster();
    auto& provider = show<SlotProvider>(monster);
    auto& parts = provider.parts();
    auto& particles = *parts.particles();
    // The reward is started on the particles, and the provider reports it as its own progress.
    particles.initRewardAnimation();
    EXPECT_TRUE(provider.rewardingInProgress());
    monster->setLevel(9);
    list->setIsEnabled(false);
    // Time passes here so that a change merely put off to the next frame would show up. The old
    // level and the enabled state must still stand.
    advance(200);
    EXPECT_EQ(parts.levelText(), "Level 4");
    EXPECT_TRUE(provider.isEnabled());
    // No validate() or advance() follows, so completing the reward has to apply both waiting
    // changes at once.
    particles.completeRewardAnimation();
    EXPECT_EQ(parts.levelText(), "Level 9");
    EXPECT_FALSE(provider.isEnabled());
}

TEST_F(MonsterProviderTest, AHiddenOpponentIsDarkAndAKnownKindIsChecked) {
    auto entry = make<OpponentEntry>();
    // The monster has no installed content either, which matters for the second half, where being
    // revealed must outweigh that.
    entry->monster = support::sampleMonster("Zapkit", OwnershipE::OTHER);
    entry->hidden = true;
    auto& provider = show<OpponentMonsterProvider>(entry);
    auto& parts = provider.parts();
    EXPECT_EQ(parts.rarityTexture(), "hud/bkg_grey/mf_yel_back");
    EXPECT_EQ(parts.avatarTexture(), "monstercards/black/" + entry->monster->textureName());
    EXPECT_EQ(parts.trainingBar()->style(), "tp_locked");
    EXPECT_DOUBLE_EQ(parts.trainingBar()->current(), 1);
    EXPECT_EQ(parts.cornerTexture(), "hud/icons/lock_icon");
    EXPECT_FALSE(parts.healthBar()->visible());
    EXPECT_TRUE(provider.checkmarkShown());
    // The card hands on the entry itself, not the monster in it, so whoever handles the
    // interaction can also read the entry's flags.
    EXPECT_EQ(parts.background()->interactionVO.get(), entry.get());

    // Revealed, the opponent is drawn in full even though its content is not installed.
    entry->hidden = false;
    entry->catchable = true;
    auto& revealed = show<OpponentMonsterProvider>(entry);
    EXPECT_EQ(revealed.parts().avatarTexture(), "monstercards/default/" + entry->monster->textureName());
    EXPECT_EQ(revealed.parts().cornerTexture(), "hud/frg/mf_arrow_blue");
    EXPECT_FALSE(revealed.checkmarkShown());
}

}  // namespace
}  // namespace gui
