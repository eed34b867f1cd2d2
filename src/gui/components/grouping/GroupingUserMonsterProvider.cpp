#include "gui/components/grouping/GroupingUserMonsterProvider.h"

#include "assets/Scale.h"
#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/grouping/TeamSlotEntry.h"
#include "gui/components/grouping/monsterParts.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

constexpr double LIST_SCALE = 0.75;
constexpr double EMPTY_OVERHANG = 4;
constexpr double PLUS_BELOW_CENTRE = 20;
constexpr double HINT_ABOVE_CENTRE = 20;
constexpr double HINT_SIDE_INSET = 5;
constexpr double NUMBER_LINE_HEIGHT = 17;
constexpr int LABEL_LAYER = 3;
constexpr int HIT_LAYER = 4;

int nextRunningNumber() {
    static int number = 0;
    return ++number;
}

}  // namespace

const std::array<Point, 3>& GroupingUserMonsterProvider::layouts() {
    // Slot 1 in front, slots 2 and 3 behind it, above and below; the list draws at three quarters.
    static const std::array<Point, 3> anchors{Point{10 / LIST_SCALE, 0}, Point{-60 / LIST_SCALE, -40 / LIST_SCALE},
                                              Point{-60 / LIST_SCALE, 45 / LIST_SCALE}};
    return anchors;
}

void GroupingUserMonsterProvider::setVo(Object* vo) {
    if (entry_) entry_->update.remove(bind(this, &GroupingUserMonsterProvider::entryChanged));
    entry_ = dynamic_cast<TeamSlotEntry*>(vo);
    if (entry_) entry_->update.add(bind(this, &GroupingUserMonsterProvider::entryChanged));
    AnimatableLayerListProvider::setVo(vo);
}

TeamSlotEntry* GroupingUserMonsterProvider::entry() const {
    return entry_;
}

void GroupingUserMonsterProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    parts_ = {};
    hitArea_ = nullptr;
}

void GroupingUserMonsterProvider::setIsEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    refresh();
}

void GroupingUserMonsterProvider::entryChanged() {
    // A new monster in the place: the list rebuilds nothing by itself, so the parts are filled again here.
    refresh();
}

void GroupingUserMonsterProvider::update() {
    refresh();
}

LayoutData GroupingUserMonsterProvider::anchor() const {
    const Point centre = layouts().at(entry_ ? std::clamp(entry_->layout, 0, 2) : 0);
    return centered(centre.x, centre.y);
}

std::string GroupingUserMonsterProvider::highlightId() const {
    if (entry_ && entry_->monster) return std::string(HIGHLIGHT_PREFIX) + "_" + entry_->monster->sku();
    return "MONSTER~PROVIDER~" + std::to_string(runningNumber_);
}

Ref<DisplayObject> GroupingUserMonsterProvider::createContent(int layerIndex) {
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    if (runningNumber_ == 0) runningNumber_ = nextRunningNumber();
    Ref<LayoutGroup> part;
    if (layerIndex == HIT_LAYER) {
        hitArea_ = make<TutorialLayoutGroup>(nullptr, bind(this, [this](Object* vo) { onTutorialInteraction.execute(vo); }),
                                             highlightId(), vo(), vo());
        part = hitArea_;
    } else {
        part = make<LayoutGroup>(AnchorLayout{});
    }
    part->setLayout(AnchorLayout{});
    part->setSize(WIDTH, HEIGHT);
    part->setLayoutData(anchor());
    parts_[layerIndex] = part;
    refresh();
    return part;
}

void GroupingUserMonsterProvider::refresh() {
    kernel::MonsterVO* monster = entry_ ? entry_->monster.get() : nullptr;
    for (int layer = 0; layer < LAYERS; ++layer) {
        const auto& part = parts_[layer];
        if (!part) continue;
        part->removeChildren(true);
        part->setLayoutData(anchor());
        if (layer < monsterParts::LAYERS) monsterParts::build(*part, layer, monster);
        if (monster) continue;
        if (layer == 0) {
            part->add<AtlasImageLoader>(fill(-EMPTY_OVERHANG), "monstercards/bkg/empty_slot", SCALED);
        } else if (layer == HIT_LAYER && enabled_) {
            part->add<AtlasImageLoader>(centered(0, PLUS_BELOW_CENTRE), "hud/icons/icon_plus");
        } else if (layer == LABEL_LAYER && enabled_) {
            auto hint = part->add<MultiLineLabel>({.right = HINT_SIDE_INSET, .left = HINT_SIDE_INSET,
                                                   .centerY = -HINT_ABOVE_CENTRE},
                                                  "small_bold");
            hint->setText(localized("ui", "addMonsterToTeamSlot"));
        }
    }
    if (const auto& labels = parts_[LABEL_LAYER]; labels && entry_) {
        // The number sits against the card's right edge, on the place's line.
        const double lineHeight = -assets::Scale::ceilDimension(NUMBER_LINE_HEIGHT) +
                                  LAYOUT_OFFSETS.at(std::clamp(entry_->layout, 0, 2)) / LIST_SCALE;
        auto badge = labels->add<LayoutGroup>({.right = 0, .centerY = lineHeight}, AnchorLayout{});
        badge->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/range_label_left", SCALED));
        auto number = badge->add<Label>(fill(), "small_bold", "#" + std::to_string(entry_->slot));
        number->setPadding({0, 4, 0, 2});
    }
    if (hitArea_) {
        hitArea_->setHighlightId(highlightId());
        hitArea_->vo = vo();
        hitArea_->interactionVO = vo();
        hitArea_->setTouchableAsWhole();
    }
}

bool GroupingUserMonsterProvider::emptyShown() const {
    return entry_ && !entry_->monster && parts_[0] && parts_[0]->numChildren() > 0;
}

bool GroupingUserMonsterProvider::plusShown() const {
    return emptyShown() && enabled_ && parts_[HIT_LAYER] && parts_[HIT_LAYER]->numChildren() > 0;
}

}  // namespace gui
