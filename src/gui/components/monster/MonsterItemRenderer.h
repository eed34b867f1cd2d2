#pragma once

#include "gui/components/lists/AnimatableItemListRenderer.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/monster/MonsterItemParts.h"

namespace gui {

class CollectionEntry;

/// A monster as an item of a scrolling list: the card of `MonsterItemParts`, built once and redrawn for every entry
/// that the list hands it and on every change of its monster. A tutorial can point at it, and it plays its element's
/// sparkle as the source of a reward for its monster.
class MonsterItemRenderer : public AnimatableItemListRenderer, public ITutorialItemRenderer, public IMonsterItemRules {
public:
    static constexpr double UNREGISTER_DELAY_MS = 50;

    MonsterItemRenderer();
    void dispose() override;
    void validate() override;

    void setData(Object* data) override;
    CollectionEntry* entry() const;
    kernel::MonsterVO* itemMonster() const override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

    /// Makes this item the source of the coming reward when it shows that monster; every other item stops being one.
    void rewarding(kernel::MonsterVO* monster);

    MonsterItemParts& parts() const { return *parts_; }
    bool rewardingInProgress() const { return rewardingInProgress_; }

protected:
    void initialize() override;
    void commitData() override;

private:
    void interactedInTutorial(Object*) { onTutorialInteraction.execute(data()); }
    void toggledInTutorial(bool cloned) { parts_->showClonedParts(!cloned); }
    void monsterChanged() { invalidate(Invalid::Data); }
    void onRewarding(bool rewarding);
    void unregisterSource();
    void watch(bool watching);

    Ref<MonsterItemParts> parts_ = make<MonsterItemParts>(*this);
    Ref<kernel::MonsterVO> watched_;
    bool enabled_ = true;
    bool rewardingInProgress_ = false;
    bool enabledAfterReward_ = true;
    bool registeredWithTutorials_ = false;
};

/// A monster of the collection: grey while the player does not own it, locked while its product waits for a level,
/// with the price of a monster that can be bought and a pulse while new equipment waits to be put on.
class MonsterCollectionItemRenderer : public MonsterItemRenderer {
public:
    static constexpr double PRICE_WIDTH = 30;
    static constexpr double PRICE_HEIGHT = 14;

    void dispose() override;

    std::string highlightPrefix() const override { return "MONSTER_COLLECTION_PROVIDER"; }
    std::string atlasName() const override;
    std::string modularRarityAtlas() const override;
    bool monsterIsLocked() const override;
    bool showHealth() const override;
    std::string trainingProgressStyle() const override;
    bool newFlagVisible() const override;

    bool priceShown() const;
    const std::string& priceTexture() const;
    const std::string& priceIconTexture() const;
    std::string priceText() const;
    bool pulsing() const { return pulsing_; }

protected:
    void initialize() override;
    void commitData() override;

private:
    bool isOwn() const;
    void setPulse(bool pulse);

    Ref<LayoutGroup> price_;
    Ref<AtlasImageLoader> priceBackground_;
    Ref<AtlasImageLoader> priceIcon_;
    Ref<Label> priceLabel_;
    bool pulsing_ = false;
};

}  // namespace gui
