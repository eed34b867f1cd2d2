/*
 * Draws one item slot in two ways: as four separate layers for a layer list, and as a single group
 * that a tutorial can clone from it. The layered form keeps pointers to the parts it has built so
 * far, and one update method writes the current state into those that exist. Both forms subscribe
 * to the change signal of the item inside their view object, so a change of the item refreshes
 * them. Each has to unsubscribe while it still holds that view object, which fixes the order of
 * its teardown.
 */
#include "gui/components/combat/items/CombatFunctionalItemProvider.h"

#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/combat/CombatFunctionalItemVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/IFunctionalItemCombatFeedback.h"
#include "platform/core/ResetList.h"

namespace gui {
namespace {

constexpr double FLAG_SCALE = 0.85;
constexpr double FLAG_HEIGHT = 17;
constexpr double BAND_HEIGHT = 10;
constexpr double BAND_INSET = 1.5;

// Folds two cases into one null result: no view object, and a view object without an item. After a
// single test callers may use both item_ and the item.
kernel::FunctionalItemVO* itemOf(const kernel::CombatFunctionalItemVO* vo) {
    return vo ? vo->item() : nullptr;
}

}  // namespace

// On a reset the numbering of empty slots starts over, so the fallback ids from highlightId begin
// at 0 again.
const core::OnReset CombatFunctionalItemProvider::forgetIds([] { INSTANCE = 0; });

// Works on the item that item_ holds at this moment, so it has to run once before item_ changes
// and once after. Without an item it does nothing.
void CombatFunctionalItemProvider::listen(bool listen) {
    kernel::FunctionalItemVO* item = itemOf(item_);
    if (!item) return;
    item->radio.watch(bind(this, &CombatFunctionalItemProvider::itemChanged), listen);
}

void CombatFunctionalItemProvider::setVo(Object* vo) {
    listen(false);
    // An object of another type casts to null, and the slot then counts as empty.
    item_ = dynamic_cast<kernel::CombatFunctionalItemVO*>(vo);
    listen(true);
    AnimatableLayerListProvider::setVo(vo);
}

void CombatFunctionalItemProvider::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

// Ids of filled slots depend only on the item. An empty slot uses up a number with each call, so
// the first two calls after a reset end in 0 and 1.
std::string CombatFunctionalItemProvider::highlightId() const {
    if (const auto* item = itemOf(item_)) return "COMBAT_FI_PROVIDER_" + item->id;
    return "COMBAT~FUNCTIONAL~ITEM~PROVIDER~" + std::to_string(INSTANCE++);
}

std::string CombatFunctionalItemProvider::imageTexture() const {
    const auto* item = itemOf(item_);
    if (!item) return {};
    // Colour needs both conditions: an enabled slot with amount 0 and a disabled slot with amount
    // 5 both take the disabled atlas.
    const bool coloured = enabled_ && item->amount() > 0;
    return (coloured ? item_->atlasName() : item_->atlasNameDisabled()) + "/" + item_->textureName();
}

bool CombatFunctionalItemProvider::counterShown() const {
    const auto* item = itemOf(item_);
    return item && item->amount() > 0;
}

// An item that has run out still yields "0" here; counterShown is what keeps it from being seen.
std::string CombatFunctionalItemProvider::counterText() const {
    const auto* item = itemOf(item_);
    return item ? std::to_string(item->amount()) : std::string();
}

std::string CombatFunctionalItemProvider::feedbackText() const {
    const auto* item = itemOf(item_);
    if (!item || !item_->feedback()) return {};
    return item_->feedback()->getText(item->id);
}

// Builds one layer and stores its parts in the fields that update fills. Since update skips parts
// that are still null, the layers may be created in any order, but each case has to set its fields
// before it calls update.
Ref<DisplayObject> CombatFunctionalItemProvider::createContent(int layerIndex) {
    const auto slot = [] {
        auto group = make<LayoutGroup>(AnchorLayout{});
        group->setWidth(SIZE);
        group->setHeight(SIZE);
        return group;
    };
    switch (layerIndex) {
        case 0: {
            // Interactions go out through onTutorialInteraction, so listeners depend on the
            // provider and not on this group, which exists only once layer 0 is built.
            bkg_ = make<TutorialLayoutGroup>(
                &TutorialLayoutGroup::cloneAs<CombatFunctionalItemComponent, kernel::CombatFunctionalItemVO>,
                bind(this, [this](Object* vo) { onTutorialInteraction.execute(vo); }), highlightId(), item_.get());
            bkg_->setLayout(AnchorLayout{});
            bkg_->setWidth(SIZE);
            bkg_->setHeight(SIZE);
            bkg_->setIsEnabled(enabled_);
            bkg_->add<AtlasImageLoader>(fill(), "hud/bkg/fi_frame", SCALED);
            addPush(*bkg_);
            update();
            return bkg_;
        }
        case 1: {
            auto group = slot();
            image_ = group->add<AtlasImageLoader>(fill(2));
            addPush(*group);
            update();
            return group;
        }
        case 2: {
            auto group = slot();
            group
                ->add<AtlasImageLoader>({.right = BAND_INSET, .bottom = BAND_INSET, .left = BAND_INSET},
                                        "hud/frg/mf_monstername_label", SCALED)
                ->setHeight(BAND_HEIGHT);
            // Flag and counter text live in different layers but share top, right, scale and
            // height, so they cover the same spot. A height of 17 at scale 0.85 comes to 14.45.
            counterBkg_ = group->add<AtlasImageLoader>({.top = -1, .right = 3}, "hud/bkg/flag_red", SCALED);
            counterBkg_->setScale(FLAG_SCALE);
            counterBkg_->setHeight(FLAG_HEIGHT);
            addPush(*group);
            update();
            return group;
        }
        default: {
            auto group = slot();
            label_ = group->add<Label>({.bottom = 0, .centerX = 0}, "small_bold");
            counterCont_ = group->add<LayoutGroup>({.top = -1, .right = 3}, AnchorLayout{});
            counterCont_->setScale(FLAG_SCALE);
            counterCont_->setMinWidth(FLAG_MIN_WIDTH);
            counterCont_->setHeight(FLAG_HEIGHT);
            counterLbl_ = counterCont_->add<Label>({.centerX = -1, .centerY = -2}, "small_bold");
            addPush(*group);
            update();
            return group;
        }
    }
}

void CombatFunctionalItemProvider::update() {
    if (bkg_) {
        bkg_->vo = item_.get();
        bkg_->setIsEnabled(enabled_);
    }
    if (image_) image_->setTextureName(imageTexture());
    const bool shown = counterShown();
    if (counterBkg_) counterBkg_->setVisible(shown);
    if (counterCont_) counterCont_->setVisible(shown);
    if (label_) label_->setText(feedbackText());
    // The flag width follows from the label, so there is nothing to measure without it.
    // counterCont_ is created in the same layer just before the label and needs no check of its
    // own below.
    if (!counterLbl_) return;
    counterLbl_->setText(counterText());
    // Lays out the new text at once, so that width() does not answer for the previous one.
    counterLbl_->validate();
    // The flag grows with the number but keeps a minimum of 11: a text 8 wide gives 11, one 16
    // wide gives 16. Container and flag image get the same width and so stay aligned.
    const double width = std::max(FLAG_MIN_WIDTH, counterLbl_->width());
    counterCont_->setWidth(width);
    if (counterBkg_) counterBkg_->setWidth(width);
}

CombatFunctionalItemComponent::CombatFunctionalItemComponent(kernel::CombatFunctionalItemVO* item) : item_(item) {
    // A signal may arrive before initialize has run; refresh then returns, because image_ is still
    // null.
    if (auto* held = itemOf(item_)) held->radio.add(bind(this, &CombatFunctionalItemComponent::refresh));
}

void CombatFunctionalItemComponent::initialize() {
    LayoutGroup::initialize();
    setLayout(AnchorLayout{});
    // A size set before initialization is kept; 30 by 30 is only the fallback.
    if (!isSet(explicitWidth())) setWidth(CombatFunctionalItemProvider::SIZE);
    if (!isSet(explicitHeight())) setHeight(CombatFunctionalItemProvider::SIZE);
    add<AtlasImageLoader>(fill(), "hud/bkg/fi_frame", SCALED);
    image_ = add<AtlasImageLoader>(fill(2));
    add<AtlasImageLoader>({.right = BAND_INSET, .bottom = BAND_INSET, .left = BAND_INSET},
                          "hud/frg/mf_monstername_label", SCALED)
        ->setHeight(BAND_HEIGHT);
    flag_ = add<AtlasImageLoader>({.top = -1, .right = 3}, "hud/bkg/flag_red", SCALED);
    flag_->setScale(FLAG_SCALE);
    feedback_ = add<Label>({.bottom = 2, .centerX = 0}, "small_bold");
    auto counter = add<LayoutGroup>({.top = -1, .right = 5}, AnchorLayout{});
    counter->setWidth(CombatFunctionalItemProvider::FLAG_MIN_WIDTH);
    counter->setHeight(FLAG_HEIGHT);
    counter->setScale(FLAG_SCALE);
    counter_ = counter->add<Label>(controls::centered(), "small_bold");
    refresh();
}

// Chooses the atlas by the amount alone. The test of image_ covers the other parts too, since
// initialize creates them all before it calls this and dispose clears them together.
void CombatFunctionalItemComponent::refresh() {
    const kernel::FunctionalItemVO* item = itemOf(item_);
    if (!item || !image_) return;
    const bool owned = item->amount() > 0;
    image_->setTextureName((owned ? item_->atlasName() : item_->atlasNameDisabled()) + "/" + item_->textureName());
    flag_->setVisible(owned);
    counter_->setVisible(owned);
    counter_->setText(std::to_string(item->amount()));
    feedback_->setText(item_->feedback() ? item_->feedback()->getText(item->id) : std::string());
}

void CombatFunctionalItemComponent::dispose() {
    if (auto* held = itemOf(item_)) held->radio.remove(bind(this, &CombatFunctionalItemComponent::refresh));
    image_ = flag_ = nullptr;
    feedback_ = counter_ = nullptr;
    LayoutGroup::dispose();
}

// listen(false) finds the signal through item_, so it has to come before item_ is cleared.
void CombatFunctionalItemProvider::destructor() {
    listen(false);
    AnimatableLayerListProvider::destructor();
    item_ = nullptr;
    bkg_ = nullptr;
    image_ = nullptr;
    counterBkg_ = nullptr;
    counterCont_ = nullptr;
    counterLbl_ = nullptr;
    label_ = nullptr;
    onTutorialInteraction.removeAll();
}

}  // namespace gui
