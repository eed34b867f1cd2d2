/*
 * Keeps one set of card layers and feeds it the entry that the list assigns. Data enters through
 * setData, which moves the change listener to the new monster; a change of that monster or of the
 * enabled state invalidates the data, and commitData then refreshes the parts. A reward interrupts
 * this path: between the start and end signals of the particles, redraws are skipped and a new
 * enabled state is held back. The collection variant adds a price tag to the label layer and
 * derives atlas, lock and style from ownership and product.
 */
#include "gui/components/monster/MonsterItemRenderer.h"

#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/MonsterParticles.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "platform/runtime/EventLoop.h"

namespace gui {
namespace {

// The tag is 30 wide and the coin reaches 7 past its right end, so the tag spans WIDTH - 45 to
// WIDTH - 15 and the coin ends at WIDTH - 8.
constexpr double PRICE_RIGHT = 8;
constexpr double PRICE_BOTTOM = 16;
constexpr double PRICE_ICON_SIZE = 14;

// The texture getters return a reference, so the empty answer needs an object that outlives the
// call.
const std::string NONE;

}  // namespace

MonsterItemRenderer::MonsterItemRenderer() {
    setLayout(NoLayout{});
    setSize(MonsterItemParts::WIDTH, MonsterItemParts::HEIGHT);
}

void MonsterItemRenderer::initialize() {
    AnimatableItemListRenderer::initialize();
    for (int index = 0; index < MonsterItemParts::LAYERS; ++index) {
        auto layer =
            parts_->buildLayer(index, data(), bind(this, &MonsterItemRenderer::interactedInTutorial), enabled_);
        addChild(*layer);
        if (index != MonsterItemParts::PARTICLE_LAYER) addPush(*parts_->inner(index));
    }
    // Both listeners are attached after the loop because the background and the particles come out
    // of buildLayer; dispose removes the same two.
    parts_->background()->onToggleTutorial.add(bind(this, &MonsterItemRenderer::toggledInTutorial));
    parts_->particles()->onRewarding.add(bind(this, &MonsterItemRenderer::onRewarding));
}

void MonsterItemRenderer::validate() {
    AnimatableItemListRenderer::validate();
    auto* background = parts_->background();
    if (!background || isDisposed()) return;
    // The flag keeps the background from being registered twice: the first validation adds it,
    // later ones only announce it.
    if (!registeredWithTutorials_) {
        registeredWithTutorials_ = true;
        TutorialComponents::instance().addComponent(*background);
    } else {
        background->announceAppearance();
    }
}

void MonsterItemRenderer::dispose() {
    AnimatableItemListRenderer::dispose();
    setData(nullptr);
    if (auto* background = parts_->background()) {
        background->onToggleTutorial.remove(bind(this, &MonsterItemRenderer::toggledInTutorial));
        TutorialComponents::instance().removeComponent(*background);
    }
    parts_->stopTweens();
    if (auto* particles = parts_->particles()) {
        if (auto* animator = RewardAnimator::instance()) animator->unregisterSource(*particles);
        particles->onRewarding.remove(bind(this, &MonsterItemRenderer::onRewarding));
    }
    onTutorialInteraction.removeAll();
    parts_->dispose();
}

CollectionEntry* MonsterItemRenderer::entry() const {
    return dataAs<CollectionEntry>();
}

kernel::MonsterVO* MonsterItemRenderer::itemMonster() const {
    const auto* entry = this->entry();
    return entry ? entry->monster.get() : nullptr;
}

// The order matters: the old monster is released first, and the new one can be looked up only
// after the base class holds the new data, because watch(true) reads itemMonster().
void MonsterItemRenderer::setData(Object* data) {
    watch(false);
    parts_->resetCaches();
    AnimatableItemListRenderer::setData(data);
    watch(true);
}

// watched_ remembers the monster that was subscribed to, so the listener is removed from that same
// object even if the entry has come to hold another one. With no monster it stays null and nothing
// is attached.
void MonsterItemRenderer::watch(bool watching) {
    if (!watching) {
        if (watched_) watched_->radio.remove(bind(this, &MonsterItemRenderer::monsterChanged));
        watched_ = nullptr;
        return;
    }
    watched_ = itemMonster();
    if (watched_) watched_->radio.add(bind(this, &MonsterItemRenderer::monsterChanged));
}

void MonsterItemRenderer::setEnabled(bool enabled) {
    // A state set during a reward is stored and applied at its end. Example: the reward starts
    // with enabled_ true, setEnabled(false) arrives, and enabled_ turns false only when
    // onRewarding(false) runs.
    if (rewardingInProgress_) {
        enabledAfterReward_ = enabled;
        return;
    }
    enabled_ = enabled;
    invalidate(Invalid::Data);
}

void MonsterItemRenderer::commitData() {
    // Changes that arrive during a reward are not lost: onRewarding(false) invalidates the data
    // again, and the refresh then reads the current monster.
    if (!data() || rewardingInProgress_ || !parts_->background()) return;
    parts_->refresh(enabled_, data());
}

void MonsterItemRenderer::rewarding(kernel::MonsterVO* monster) {
    auto* particles = parts_->particles();
    auto* animator = RewardAnimator::instance();
    if (!particles) return;
    const auto* shown = itemMonster();
    // Monsters are compared by id, so a different object for the same monster matches; a null on
    // either side does not.
    const bool chosen = shown && monster && shown->id() == monster->id();
    if (animator) {
        if (chosen)
            animator->registerSource(*particles);
        else
            animator->unregisterSource(*particles);
    }
    parts_->background()->setRewarding(chosen);
    parts_->background()->setIsEnabled(!chosen);
}

void MonsterItemRenderer::onRewarding(bool rewarding) {
    auto& background = *parts_->background();
    if (rewarding) {
        rewardingInProgress_ = true;
        enabledAfterReward_ = enabled_;
        background.setRewarding(true);
        background.setIsEnabled(false);
        return;
    }
    // Cleared before the redraw is requested, since commitData returns early while the flag is
    // set.
    rewardingInProgress_ = false;
    enabled_ = enabledAfterReward_;
    background.setRewarding(false);
    background.setIsEnabled(enabled_);
    invalidate(Invalid::Data);
    runtime::setTimeout(bind(this, &MonsterItemRenderer::unregisterSource), UNREGISTER_DELAY_MS);
}

void MonsterItemRenderer::unregisterSource() {
    auto* particles = parts_->particles();
    auto* animator = RewardAnimator::instance();
    if (particles && animator) animator->unregisterSource(*particles);
}

void MonsterCollectionItemRenderer::initialize() {
    MonsterItemRenderer::initialize();
    auto& labels = *parts().inner(MonsterItemParts::LABEL_LAYER);
    price_ = make<LayoutGroup>(AnchorLayout{});
    // The layout check knows the tag by this name: it keeps within the card's frame.
    price_->setName("priceTag");
    priceBackground_ = price_->add<AtlasImageLoader>(fill(), "hud/frg/pricelabel_gold", SCALED);
    priceIcon_ = price_->add<AtlasImageLoader>({.right = -PRICE_ICON_SIZE / 2, .centerY = 0}, "hud/icons/icon_gold");
    priceLabel_ = price_->add<Label>(centered(-3, 1), "small_bold");
    price_->setSize(PRICE_WIDTH, PRICE_HEIGHT);
    // The coin is centred on the tag's right end: the price with its coin keeps its distance from the card's side, or
    // the coin lay on the frame's rim.
    price_->setPosition(MonsterItemParts::WIDTH - PRICE_RIGHT - PRICE_ICON_SIZE / 2 - PRICE_WIDTH,
                        MonsterItemParts::HEIGHT - PRICE_BOTTOM - PRICE_HEIGHT);
    price_->setVisible(false);
    labels.addChild(*price_);
}

void MonsterCollectionItemRenderer::dispose() {
    MonsterItemRenderer::dispose();
    price_ = nullptr;
    priceBackground_ = priceIcon_ = nullptr;
    priceLabel_ = nullptr;
}

bool MonsterCollectionItemRenderer::isOwn() const {
    const auto* monster = itemMonster();
    return monster && monster->ownership == kernel::OwnershipE::USER;
}

std::string MonsterCollectionItemRenderer::atlasName() const {
    // Not visible takes precedence over not owned: a monster that is both gets the unavailable
    // atlas, not the locked one. An owned, visible monster and an item without a monster use the
    // base atlas.
    const auto* monster = itemMonster();
    if (!monster) return MonsterItemRenderer::atlasName();
    if (!monsterIsVisible()) return monster->unavailableAtlasName();
    if (!isOwn()) return monster->lockedAtlasName();
    return MonsterItemRenderer::atlasName();
}

std::string MonsterCollectionItemRenderer::modularRarityAtlas() const {
    return isOwn() ? MonsterItemRenderer::modularRarityAtlas() : "hud/bkg_grey";
}

bool MonsterCollectionItemRenderer::monsterIsLocked() const {
    const auto* entry = this->entry();
    // Needs a product with a restricted level; an unowned monster without a product does not count
    // as locked, though atlasName still gives it the locked atlas while it is visible.
    return entry && !isOwn() && entry->product && entry->product->levelRestriction().isRestricted();
}

bool MonsterCollectionItemRenderer::showHealth() const {
    return isOwn();
}

std::string MonsterCollectionItemRenderer::trainingProgressStyle() const {
    return monsterIsLocked() ? "tp_locked" : "tp";
}

bool MonsterCollectionItemRenderer::newFlagVisible() const {
    const auto* entry = this->entry();
    return entry && entry->showNew;
}

void MonsterCollectionItemRenderer::commitData() {
    MonsterItemRenderer::commitData();
    const auto* entry = this->entry();
    if (!entry || rewardingInProgress() || !price_) return;
    const auto* monster = itemMonster();
    const auto price = entry->product ? entry->product->sales().chargedPrice() : nullptr;
    // A price alone is not enough, the ownership must be FREE as well. A visible, unlocked monster
    // for 50 premium shows "50" on hud/frg/pricelabel_gold with hud/icons/icon_gold; a locked one
    // takes the same names from hud/frg_grey and hud/icons_grey.
    if (price && monster && monster->ownership == kernel::OwnershipE::FREE) {
        const bool grey = monsterIsLocked() || !monsterIsVisible();
        const bool premium = price->currency() == kernel::CurrencyE::PREMIUM;
        priceBackground_->setTextureName(std::string(grey ? "hud/frg_grey/" : "hud/frg/") +
                                         (premium ? "pricelabel_gold" : "pricelabel_quorbite"));
        priceIcon_->setTextureName(std::string(grey ? "hud/icons_grey/" : "hud/icons/") +
                                   (premium ? "icon_gold" : "icon_quorbite"));
        priceLabel_->setText(std::to_string(price->amount()));
        price_->setVisible(true);
        // The tag and the pulse exclude each other, so a pulse left from the previous entry ends
        // here.
        setPulse(false);
        return;
    }
    price_->setVisible(false);
    setPulse(monster && monster->equipmentHint() && !entry->tutorial);
}

void MonsterCollectionItemRenderer::setPulse(bool pulse) {
    // Effects are added and removed only on a change, so repeated commits do not add them twice.
    if (pulse == pulsing_) return;
    pulsing_ = pulse;
    for (int index = 0; index < MonsterItemParts::LAYERS; ++index) {
        DisplayObject* layer = index == MonsterItemParts::PARTICLE_LAYER
                                   ? static_cast<DisplayObject*>(parts().particles())
                                   : parts().inner(index);
        if (!layer) continue;
        if (pulse)
            addPrimary(*layer, false);
        else
            removePrimary(*layer, false);
    }
}

bool MonsterCollectionItemRenderer::priceShown() const {
    return price_ && price_->visible();
}

const std::string& MonsterCollectionItemRenderer::priceTexture() const {
    return priceBackground_ ? priceBackground_->textureName() : NONE;
}

const std::string& MonsterCollectionItemRenderer::priceIconTexture() const {
    return priceIcon_ ? priceIcon_->textureName() : NONE;
}

std::string MonsterCollectionItemRenderer::priceText() const {
    return priceLabel_ ? priceLabel_->text() : std::string();
}

}  // namespace gui
