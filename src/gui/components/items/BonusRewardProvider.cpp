/*
 * Builds one day's tile in separate layers and fills them from the day's data. Each createContent
 * call makes the pieces of one layer, keeps references to those that change, and runs update,
 * which skips the pieces that do not exist yet. The layers can therefore come in any order, and
 * new data refreshes whatever is there.
 */
#include "gui/components/items/BonusRewardProvider.h"

#include "gui/components/core/LayoutGroupCallout.h"
#include "kernel/vo/common/BonusRewardsVO.h"
#include "platform/display/Quad.h"

namespace gui {

namespace {

constexpr double DAY_SCALE = 0.75;
constexpr double OUTLINE_SCALE = 0.75;
constexpr double BAND_HEIGHT = 10;

// Gives null for no data and for data of another type, and update then leaves the tile as it is.
kernel::BonusRewardsVO* dayOf(Object* vo) {
    return dynamic_cast<kernel::BonusRewardsVO*>(vo);
}

}  // namespace

Ref<DisplayObject> BonusRewardProvider::createContent(int layerIndex) {
    auto inner = pushedTile(SIZE, SIZE);
    switch (layerIndex) {
        case 0:
            inner->add<AtlasImageLoader>({.top = 2.5, .right = -5, .bottom = -7.5, .left = -5},
                                         "hud/bkg/monster_frame_shadow", SCALED);
            inner->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
            inner->add<AtlasImageLoader>(fill(1.25), "hud/bkg/bonus_frame_background", SCALED);
            monsterShadow_ =
                inner->add<AtlasImageLoader>({.right = 10, .bottom = 3, .left = 10}, "hud/bkg/monster_shadow");
            break;
        case 1: monsterCard_ = inner->add<AtlasImageLoader>({.top = 10, .right = 5, .bottom = 5, .left = 5}); break;
        case 2: hudPicture_ = inner->add<AtlasImageLoader>({.top = 5, .right = 0, .bottom = 0, .left = 0}); break;
        case 3: itemPicture_ = inner->add<AtlasImageLoader>({.top = 10, .right = 5, .bottom = 5, .left = 5}); break;
        case 4: {
            auto band = inner->add<AtlasImageLoader>({.top = 11.25, .right = 1.25, .left = 1.25},
                                                     "hud/frg/mf_monstername_label", SCALED);
            band->setHeight(BAND_HEIGHT);
            // Turns the band upside down about its upper edge, so it is drawn upwards from there:
            // with top at 11.25 and a height of 10 it covers 1.25 to 11.25. A change of
            // BAND_HEIGHT needs the same change in top.
            band->setScaleY(-1);
            check_ = inner->add<AtlasImageLoader>({.top = 10, .right = 2}, "hud/icons/checkmark_green");
            outline_ = inner->add<AtlasImageLoader>(fill(-1), "hud/frg/selected_outline", SCALED);
            outline_->setScale(OUTLINE_SCALE);
            break;
        }
        // Takes the last layer, index 5, and would take any other index as well.
        default: {
            tapArea_ = inner->add<LayoutGroupCallout>(fill(), AnchorLayout{});
            tapArea_->setBackgroundSkin(make<display::Quad>(SIZE, SIZE, 0x000000));
            tapArea_->backgroundSkin()->setAlpha(0);
            dayLabel_ = inner->add<Label>({.top = 1, .centerX = 0}, "small_bold");
            dayLabel_->setScale(DAY_SCALE);
            // The label lies over the tap area; without this it could catch the tap meant for the
            // callout.
            dayLabel_->setTouchable(false);
        }
    }
    update();
    // The tile may sit inside a parent of its own, and then that outer object is the layer's
    // content.
    return inner->parent() ? Ref<DisplayObject>(inner->parent()) : Ref<DisplayObject>(inner);
}

void BonusRewardProvider::update() {
    const auto* day = dayOf(vo());
    if (!day) return;
    const bool card = day->atlas() == "monstercards";
    // The atlas decides which of the three pictures shows: "hud" with texture "a" puts "hud/a"
    // into hudPicture_ and clears the other two, so a reused tile keeps no picture from an earlier
    // day.
    const std::string picture = day->atlas() + "/" + day->texture();
    if (monsterShadow_) monsterShadow_->setVisible(card);
    if (monsterCard_) monsterCard_->setTextureName(card ? picture : "");
    if (hudPicture_) hudPicture_->setTextureName(day->atlas() == "hud" ? picture : "");
    if (itemPicture_) itemPicture_->setTextureName(day->atlas() == "fi" ? picture : "");
    if (outline_) outline_->setVisible(day->today);
    if (check_) check_->setVisible(day->achieved);
    if (tapArea_) tapArea_->setCallout(day->title() + "\n" + day->description());
    if (dayLabel_) dayLabel_->setText(kernel::localized("ui", "day", {day->day()}));
}

std::string BonusRewardProvider::calloutText() const {
    return tapArea_ ? tapArea_->callout() : std::string();
}

// Drops the references before the base class cleans up; an update after this finds no pieces and
// changes nothing.
void BonusRewardProvider::destructor() {
    monsterShadow_ = monsterCard_ = hudPicture_ = itemPicture_ = check_ = outline_ = nullptr;
    tapArea_ = nullptr;
    dayLabel_ = nullptr;
    AnimatableLayerListProvider::destructor();
}

}  // namespace gui
