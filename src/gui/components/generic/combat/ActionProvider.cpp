/*
 * Builds an action slot as separate layers and keeps them matched to one action. createContent()
 * makes one layer per call and keeps the parts that change later; update() then writes the
 * action's state into whichever of those parts exist so far, so it can run after any single layer.
 * A new layer, a signal from the action's radio and setIsEnabled() all lead to update(). The
 * builders size their parts from the slot's measures, so a variant has to set these before its
 * first layer is built. Charges and cooldowns use -1 for "nothing to show", while 0 is a real
 * value.
 */
#include "gui/components/generic/combat/ActionProvider.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/generic/combat/ActionComponent.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/combat/ActionAndEffectSourceVO.h"
#include "kernel/vo/combat/ActionVO.h"
#include "platform/core/ResetList.h"

namespace gui {
namespace {

bool isSkip(const kernel::ActionVO& action) {
    return action.logType == kernel::CombatActionTypeE::SKIP;
}

// Gives 0 to 2 lines of text. An action with 0 charges and a cooldown of -1 has one line, since 0
// is still written out.
int valueLines(const kernel::ActionVO& action) {
    return (action.availableCount() > -1 ? 1 : 0) + (action.activityCooldown() > -1 ? 1 : 0);
}

}  // namespace

// After a reset, slots without an action are numbered from 0 again. The popup's slots count in an
// INSTANCE of their own, so neither sequence moves the other.
const core::OnReset ActionProvider::forgetIds([] { INSTANCE = 0; });
const core::OnReset PopupActionProvider::forgetIds([] { INSTANCE = 0; });

// The base draws first, then the text's width decides the scale. In a room of 46, a text 40 wide
// keeps a scale of 1, while one 92 wide gets 46 / 92 = 0.5. Each draw starts from scale_ and not
// from the current scale, so the label grows back when a shorter text follows.
void SlotValueLabel::draw() {
    Label::draw();
    const double needed = actualWidth();
    const double scale = needed * scale_ > room_ && needed > 0 ? room_ / needed : scale_;
    if (scale != scaleX()) setScale(scale);
}

// Without a source or a texture name the result is empty, so a bare "atlas/" never goes to a
// loader.
std::string ActionProvider::texture(const std::string& atlas, const kernel::ActionVO& action) {
    if (!action.source || action.source->textureName().empty()) return {};
    return atlas + "/" + action.source->textureName();
}

// Null for an empty slot and also for a vo of another type, so callers test the result before they
// use it.
kernel::ActionVO* ActionProvider::action() const {
    return dynamic_cast<kernel::ActionVO*>(vo());
}

// The sort index counts from 0 and the id from 1: index 0 gives COMBAT_ACTION_PROVIDER_1. Without
// an action each call uses up a number, so two calls on the same slot return different ids.
std::string ActionProvider::highlightId() const {
    if (const auto* shown = action()) return "COMBAT_ACTION_PROVIDER_" + std::to_string(shown->sortIndex() + 1);
    return "ACTION~PROVIDER~" + std::to_string(INSTANCE++);
}

// With these measures the icon margin is 2 * 0.5 = 1 on each side, which leaves the values a room
// of 30 - 2 = 28.
PopupActionProvider::PopupActionProvider() {
    size_ = TILE;
    frameScale = 0.5;
    miniGamePadding = 3;
    rarityScale = 0.5;
    valuesHeight = 8;
    valuesStyle = "small_bold";
    showShadow = true;
}

std::string PopupActionProvider::highlightId() const {
    if (const auto* shown = action()) return "POPUP_COMBAT_ACTION_PROVIDER_" + std::to_string(shown->sortIndex() + 1);
    return "POPUP~ACTION~PROVIDER~" + std::to_string(INSTANCE++);
}

// Moves the subscription before the base takes the new vo; without the removal, a replaced action
// would go on refreshing this slot. The weak reference yields null if the old action is already
// gone, and a vo of another type leaves the slot subscribed to nothing.
void ActionProvider::setVo(Object* vo) {
    if (auto* previous = listened_.get()) previous->radio.remove(bind(this, &ActionProvider::update));
    listened_ = dynamic_cast<kernel::ActionVO*>(vo);
    if (auto* next = listened_.get()) next->radio.add(bind(this, &ActionProvider::update));
    AnimatableLayerListProvider::setVo(vo);
}

void ActionProvider::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

// A count of -1 passes the test, and so does an action that is still on cooldown; only 0 charges,
// a skip or an empty slot keep still.
void ActionProvider::wave(bool sinus, double delay) {
    const auto* shown = action();
    if (!shown || isSkip(*shown) || shown->availableCount() == 0) return;
    AnimatableLayerListProvider::wave(sinus, delay);
}

// Layer 0 is the background with its frame, 1 the icons, 2 the overlays, and any other index the
// values. Each path ends in update(), since new parts carry none of the action's state until then.
Ref<DisplayObject> ActionProvider::createContent(int layerIndex) {
    if (layerIndex == 0) {
        // The background is what tutorials point at; its clone draws the whole slot.
        const std::string id = highlightId();
        background_ = make<TutorialLayoutGroup>(&TutorialLayoutGroup::cloneAs<ActionComponent, kernel::ActionVO>,
                                                bind(this, [this](Object* vo) { onTutorialInteraction.execute(vo); }),
                                                id, action());
        background_->setLayout(AnchorLayout{});
        background_->setSize(size_, size_);
        background_->setName(id);
        // Added before the frame, so it is drawn beneath it. On a tile of 30 it measures 40 by 35
        // and shows 5 units at either side and 7.5 below.
        if (showShadow) {
            auto shadow =
                background_->add<AtlasImageLoader>({.top = 2.5, .left = -5}, "hud/bkg/monster_frame_shadow", SCALED);
            shadow->setSize(size_ + 10, size_ + 5);
        }
        auto frame = background_->add<AtlasImageLoader>({.top = 0, .left = 0}, "hud/bkg/monster_frame", SCALED);
        // Sized up by the same factor that the scale takes away, so the frame covers exactly the
        // slot: 30 / 0.5 = 60, and 60 * 0.5 = 30.
        frame->setSize(size_ / frameScale, size_ / frameScale);
        frame->setScale(frameScale);
        addPush(*background_);
        update();
        return background_;
    }
    auto inner = pushedTile(size_, size_);
    switch (layerIndex) {
        case 1: buildIcons(*inner); break;
        case 2: buildOverlays(*inner); break;
        default: buildValues(*inner);
    }
    update();
    // The layer handed out is the tile's parent, not the tile that the builders have filled.
    return Ref<DisplayObject>(inner->parent());
}

// The coloured icon lies over the grey one in a clipping container. update() shortens only the
// container, and the icon keeps its fixed size, so it is cut off from below rather than squashed,
// and the grey icon shows there. The mini-game badge is settled here; update() does not touch it.
void ActionProvider::buildIcons(LayoutGroup& inner) {
    const auto* shown = action();
    const double margin = ICON_MARGIN * frameScale;
    iconDisabled_ = inner.add<AtlasImageLoader>(fill(margin));
    contEnabled_ = inner.add<LayoutGroup>({.top = 0, .left = 0}, AnchorLayout{});
    contEnabled_->setSize(size_, size_);
    contEnabled_->setClipContent(true);
    iconEnabled_ = contEnabled_->add<AtlasImageLoader>({.top = margin, .left = margin});
    iconEnabled_->setSize(size_ - 2 * margin, size_ - 2 * margin);
    if (shown && !shown->miniGame().empty()) {
        auto badge = inner.add<AtlasImageLoader>({.top = miniGamePadding, .left = miniGamePadding},
                                                 "monsterdetails/icons/" + shown->miniGame());
        badge->setSize(size_ * BADGE_SHARE, size_ * BADGE_SHARE);
    }
}

void ActionProvider::buildOverlays(LayoutGroup& inner) {
    const auto* shown = action();
    const double inset = ICON_MARGIN * frameScale;
    auto reflection = inner.add<AtlasImageLoader>({.top = inset, .left = inset}, "hud/frg/mf_over_ref", SCALED);
    // On a tile of 30 this is (30 - 2) / 0.5 = 56, which the scale brings back to 28, the size of
    // the icon beneath.
    reflection->setSize((size_ - 2 * inset) / frameScale, (size_ - 2 * inset) / frameScale);
    reflection->setScale(frameScale);
    rarityFrame_ = inner.add<RarityFrameComponent>(fill());
    rarityFrame_->setScale(rarityScale);
    valuesBkg_ =
        inner.add<AtlasImageLoader>({.right = 1.5, .bottom = 1.5, .left = 1.5}, "hud/frg/mf_monstername_label", SCALED);
    selected_ = inner.add<AtlasImageLoader>(fill(), "hud/frg/selected_outline", SCALED);
    selected_->setVisible(false);
    if (shown && shown->element()) {
        const double side = size_ / 3;
        auto badge = inner.add<AtlasImageLoader>(
            {.top = -3, .right = -3}, "hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*shown->element()));
        badge->setSize(side, side);
    }
}

void ActionProvider::buildValues(LayoutGroup& inner) {
    auto column = inner.add<LayoutGroup>(
        fill(), VerticalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Bottom});
    const double room = size_ - 2 * ICON_MARGIN * frameScale;
    counter_ = column->add<SlotValueLabel>(valuesStyle, room);
    cooldown_ = column->add<SlotValueLabel>(valuesStyle, room, COOLDOWN_SCALE);
}

// The background comes before the test for an action, since an empty slot needs its id and enabled
// state too.
void ActionProvider::update() {
    if (background_) {
        background_->setHighlightId(highlightId());
        background_->setIsEnabled(enabled_);
    }
    const auto* shown = action();
    if (!shown) return;
    const bool skip = isSkip(*shown);
    const int charges = shown->availableCount();
    const int cooldown = shown->activityCooldown();
    if (counter_) {
        counter_->setVisible(charges > -1);
        counter_->setIncludeInLayout(charges > -1);
        counter_->setText(skip ? localized("ui", "emptySkillSlot")
                               : localizedCount("ui", "chargesLeft", charges, {charges}));
    }
    if (cooldown_) {
        cooldown_->setVisible(cooldown > -1);
        // Hiding alone would keep the line's place in the column; taken out of the layout, it lets
        // the counter sink to the slot's lower edge.
        cooldown_->setIncludeInLayout(cooldown > -1);
        if (!skip) {
            cooldown_->setText(localizedCount("ui", "combatCooldown", cooldown, {cooldown}));
        }
    }
    if (valuesBkg_) {
        const int lines = valueLines(*shown);
        valuesBkg_->setVisible(lines > 0);
        // Two lines double the strip, to 24 units in the bar and 16 in the popup.
        valuesBkg_->setHeight(valuesHeight * std::max(1, lines));
    }
    if (iconDisabled_) {
        iconDisabled_->setTextureName(skip ? EMPTY_ICON
                                           : texture(shown->source ? shown->source->atlasNameDisabled() : "", *shown));
    }
    if (iconEnabled_ && !skip) {
        iconEnabled_->setTextureName(texture(shown->source ? shown->source->atlasName() : "", *shown));
        // When this hides the coloured icon, the grey one beneath remains. Charges of -1 count as
        // usable.
        iconEnabled_->setVisible(enabled_ && charges != 0);
    }
    if (iconEnabled_ && skip) iconEnabled_->setVisible(false);
    if (contEnabled_) {
        // With a maximum of 4 and 1 still to wait, the share is 1 - 1 / 4 = 0.75, so the upper
        // 37.5 of 50 units are coloured; at 4 of 4 it is 0 and the icon is all grey. A maximum of
        // 0 is caught before the division.
        const bool ready = shown->maxCooldown == -1 || cooldown == -1;
        const double share = ready || shown->maxCooldown == 0 ? 1 : 1 - double(cooldown) / shown->maxCooldown;
        contEnabled_->setHeight(size_ * share);
    }
    if (rarityFrame_) {
        rarityFrame_->setVisible(shown->rarity().has_value());
        rarityFrame_->setRarity(shown->rarity());
        rarityFrame_->setIsEnabled(enabled_ && charges != 0);
    }
    if (selected_ && !skip) {
        selected_->setVisible(shown->active() || shown->stacked());
        // An action that is both active and stacked gets the full outline; the faint one means
        // stacked only.
        selected_->setAlpha(shown->active() ? 1 : 0.5);
    }
}

// With the references dropped, update() finds no part to write to and passes over them all.
void ActionProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    background_ = nullptr;
    contEnabled_ = nullptr;
    iconDisabled_ = iconEnabled_ = valuesBkg_ = selected_ = nullptr;
    rarityFrame_ = nullptr;
    counter_ = cooldown_ = nullptr;
    onTutorialInteraction.dispose();
}

}  // namespace gui
