#include "gui/components/grouping/GroupingOpponentMonsterProvider.h"

#include "assets/Scale.h"
#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/grouping/GroupingOpponentEntry.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"

namespace gui {
namespace {

constexpr double LIST_SCALE = 0.75;
constexpr double LABEL_LINE = 17;
constexpr double TAG_WIDTH = 26;
constexpr double TAG_HEIGHT = 14;
constexpr double STAR_SIZE = 12;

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
    entry_ = dynamic_cast<GroupingOpponentEntry*>(vo);
    OpponentMonsterProvider::setVo(vo);
}

void GroupingOpponentMonsterProvider::destructor() {
    OpponentMonsterProvider::destructor();
    outers_ = {};
    labelBack_ = nullptr;
    label_ = nullptr;
    tag_ = star_ = nullptr;
    stars_ = nullptr;
}

LayoutData GroupingOpponentMonsterProvider::anchor() const {
    const auto found = entry_ ? LAYOUTS().find(entry_->layout) : LAYOUTS().end();
    const Point centre = found == LAYOUTS().end() ? Point{} : found->second;
    return centered(centre.x, centre.y);
}

Ref<DisplayObject> GroupingOpponentMonsterProvider::createContent(int layerIndex) {
    const auto content = OpponentMonsterProvider::createContent(layerIndex);
    auto* outer = dynamic_cast<LayoutGroup*>(content.get());
    if (!outer) return content;
    outers_.at(layerIndex) = outer;
    if (layerIndex == HUD_FRG_LAYER) {
        labelBack_ = make<LayoutGroup>(NoLayout{});
        labelBack_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/range_label_right", SCALED));
        labelBack_->setTouchable(false);
        outer->addChild(*labelBack_);
        tag_ = make<AtlasImageLoader>("hud/frg/mf_label_gold", SCALED);
        tag_->setSize(TAG_WIDTH, TAG_HEIGHT);
        tag_->setPosition(MonsterItemParts::WIDTH - TAG_WIDTH + 4, MonsterItemParts::HEIGHT - TAG_HEIGHT);
        outer->addChild(*tag_);
        star_ = make<AtlasImageLoader>("hud/frg/icon_stage_star");
        star_->setSize(STAR_SIZE, STAR_SIZE);
        star_->setPosition(MonsterItemParts::WIDTH - TAG_WIDTH - STAR_SIZE + 6, MonsterItemParts::HEIGHT - TAG_HEIGHT);
        outer->addChild(*star_);
    } else if (layerIndex == LABEL_LAYER) {
        label_ = make<Label>("small_bold");
        label_->setPadding({0, 2, 0, 4});
        label_->setTouchable(false);
        outer->addChild(*label_);
        stars_ = make<Label>("small_bold");
        outer->addChild(*stars_);
    }
    refreshExtras();
    return content;
}

void GroupingOpponentMonsterProvider::update() {
    OpponentMonsterProvider::update();
    refreshExtras();
}

void GroupingOpponentMonsterProvider::refreshExtras() {
    for (const auto& outer : outers_) {
        if (outer) outer->setLayoutData(anchor());
    }
    if (!entry_) return;
    const double offset = [this] {
        const auto& offsets = GroupingOpponentsComponent::offsets();
        const auto found = offsets.find(entry_->layout);
        return found == offsets.end() ? 0.0 : found->second / LIST_SCALE;
    }();
    const double lineY = MonsterItemParts::HEIGHT * 0.5 - assets::Scale::ceilDimension(LABEL_LINE) + offset;
    const bool withLabel = entry_->info.has_value() && !entry_->hidden;
    if (label_) {
        label_->setText(entry_->info.value_or(""));
        label_->setVisible(withLabel);
        label_->validate();
        // Its right edge meets the card's left edge, where the card's line leaves it.
        label_->setPosition(-label_->width(), lineY - 1 - label_->height() * 0.5);
    }
    if (labelBack_ && label_) {
        labelBack_->setVisible(withLabel);
        labelBack_->setSize(label_->width(), label_->height());
        labelBack_->setPosition(-label_->width(), lineY - label_->height() * 0.5);
    }
    const bool badge = entry_->hidden && !entry_->unlock;
    for (DisplayObject* part : {static_cast<DisplayObject*>(tag_.get()), static_cast<DisplayObject*>(star_.get()),
                                static_cast<DisplayObject*>(stars_.get())}) {
        if (part) part->setVisible(badge);
    }
    if (stars_) {
        stars_->setText(std::to_string(entry_->stars));
        stars_->validate();
        stars_->setPosition(MonsterItemParts::WIDTH - TAG_WIDTH * 0.5 + 4 - stars_->width() * 0.5,
                            MonsterItemParts::HEIGHT - TAG_HEIGHT * 0.5 - stars_->height() * 0.5);
    }
}

bool GroupingOpponentMonsterProvider::labelShown() const {
    return label_ && label_->visible();
}

std::string GroupingOpponentMonsterProvider::labelText() const {
    return label_ ? label_->text() : std::string();
}

bool GroupingOpponentMonsterProvider::starBadgeShown() const {
    return tag_ && tag_->visible();
}

}  // namespace gui
