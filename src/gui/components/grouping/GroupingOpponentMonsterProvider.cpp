#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"

#include "assets/Scale.h"
#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/OpponentEntry.h"
#include "gui/components/grouping/monsterParts.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

constexpr double LIST_SCALE = 0.75;
constexpr double LABEL_LINE = 17;
constexpr int FOREGROUND = 2;
constexpr int LABELS = 3;
constexpr int HIT = 4;

int nextRunningNumber() {
    static int number = 0;
    return ++number;
}

}  // namespace

const std::map<std::string, Point>& GroupingOpponentMonsterProvider::LAYOUTS() {
    static const std::map<std::string, Point> anchors = [] {
        std::map<std::string, Point> table;
        for (const auto& [key, place] : GroupingOpponentsComponent::positions()) {
            table[key] = {place.x / LIST_SCALE, place.y / LIST_SCALE};
        }
        return table;
    }();
    return anchors;
}

void GroupingOpponentMonsterProvider::setVo(Object* vo) {
    if (listened_) listened_->radio.remove(bind(this, &GroupingOpponentMonsterProvider::monsterChanged));
    entry_ = dynamic_cast<OpponentEntry*>(vo);
    listened_ = entry_ ? entry_->monster : nullptr;
    if (listened_) listened_->radio.add(bind(this, &GroupingOpponentMonsterProvider::monsterChanged));
    AnimatableLayerListProvider::setVo(vo);
}

OpponentEntry* GroupingOpponentMonsterProvider::entry() const {
    return entry_;
}

void GroupingOpponentMonsterProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    parts_ = {};
    hitArea_ = nullptr;
    label_ = nullptr;
}

void GroupingOpponentMonsterProvider::update() {
    refresh();
}

LayoutData GroupingOpponentMonsterProvider::anchor() const {
    const auto found = entry_ ? LAYOUTS().find(entry_->layout) : LAYOUTS().end();
    const Point centre = found == LAYOUTS().end() ? Point{} : found->second;
    return centered(centre.x, centre.y);
}

std::string GroupingOpponentMonsterProvider::highlightId() const {
    if (entry_ && entry_->monster && !entry_->hidden) return std::string(HIGHLIGHT_PREFIX) + "_" + entry_->monster->sku();
    return "MONSTER~PROVIDER~" + std::to_string(runningNumber_);
}

Ref<DisplayObject> GroupingOpponentMonsterProvider::createContent(int layerIndex) {
    if (layerIndex < 0 || layerIndex >= LAYERS) return nullptr;
    if (runningNumber_ == 0) runningNumber_ = nextRunningNumber();
    Ref<LayoutGroup> part;
    if (layerIndex == HIT) {
        hitArea_ = make<TutorialLayoutGroup>(nullptr, bind(this, [this](Object* vo) { onTutorialInteraction.execute(vo); }),
                                             highlightId(), vo(), vo());
        part = hitArea_;
        part->setLayout(AnchorLayout{});
    } else {
        part = make<LayoutGroup>(AnchorLayout{});
    }
    part->setSize(WIDTH, HEIGHT);
    parts_[layerIndex] = part;
    refresh();
    return part;
}

void GroupingOpponentMonsterProvider::refresh() {
    kernel::MonsterVO* monster = entry_ ? entry_->monster.get() : nullptr;
    const bool hidden = entry_ && entry_->hidden;
    const bool grey = entry_ && (entry_->locked || entry_->catchable);
    label_ = nullptr;
    for (int layer = 0; layer < LAYERS; ++layer) {
        const auto& part = parts_[layer];
        if (!part) continue;
        part->removeChildren(true);
        part->setLayoutData(anchor());
        if (layer < monsterParts::LAYERS) monsterParts::build(*part, layer, monster, grey && !hidden, hidden);
    }
    if (!entry_) return;
    const double labelOffset = [this] {
        const auto& offsets = GroupingOpponentsComponent::offsets();
        const auto found = offsets.find(entry_->layout);
        return found == offsets.end() ? 0.0 : found->second / LIST_SCALE;
    }();
    const double lineY = -assets::Scale::ceilDimension(LABEL_LINE) + labelOffset;
    const bool withLabel = entry_->info.has_value() && !hidden;
    if (withLabel && parts_[LABELS]) {
        // The label's right edge meets the card's left edge, where the card's line leaves it.
        auto badge = parts_[LABELS]->add<LayoutGroup>({.left = 0, .centerY = lineY}, AnchorLayout{});
        badge->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/range_label_right", SCALED));
        label_ = badge->add<Label>(fill(), "small_bold", *entry_->info);
        label_->setPadding({0, 2, 0, 4});
        badge->validate();
        badge->setLayoutData({.left = -badge->width(), .centerY = lineY - 1});
    }
    if (hidden && !entry_->unlock && parts_[FOREGROUND] && parts_[LABELS]) {
        auto tag = parts_[FOREGROUND]->add<AtlasImageLoader>({.right = -4, .bottom = -2}, "hud/frg/mf_label_gold", SCALED);
        tag->setSize(26, 14);
        parts_[FOREGROUND]->add<AtlasImageLoader>({.right = 14, .bottom = -3}, "hud/frg/icon_stage_star");
        parts_[LABELS]->add<Label>({.right = 0, .bottom = -2}, "small_bold", std::to_string(entry_->stars));
    }
    if (hitArea_) {
        hitArea_->setHighlightId(highlightId());
        hitArea_->vo = vo();
        hitArea_->interactionVO = vo();
        hitArea_->setTouchableAsWhole();
    }
}

bool GroupingOpponentMonsterProvider::labelShown() const {
    return label_ != nullptr;
}

std::string GroupingOpponentMonsterProvider::labelText() const {
    return label_ ? label_->text() : std::string();
}

}  // namespace gui
