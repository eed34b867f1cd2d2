/*
 * Places an opponent's card on the grouping screen and dresses it with an info label or a star
 * badge. setVo() keeps the entry, createContent() adds the extra parts to two of the card's
 * layers, and refreshExtras() positions and switches them after each layer is built and on each
 * update(). The entry's layout key picks the card's place and the label's offset from the tables
 * of GroupingOpponentsComponent, converted to the scaled list's units.
 */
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
constexpr double STAR_SIZE = 16;
/// The star badge sits in the card's lower right corner just above the level strip, which it leaves readable, with
/// the star reaching past the card's edge.
constexpr double STAR_OVERHANG = 5;
constexpr double BADGE_ABOVE_STRIP = 1;
constexpr Point STAR_AT{MonsterItemParts::WIDTH + STAR_OVERHANG - STAR_SIZE,
                        MonsterItemParts::HEIGHT - MonsterItemParts::PADDING_BOTTOM - BADGE_ABOVE_STRIP - STAR_SIZE};
// The tag ends under the star's middle, so it starts 18 left of the star (8 - 26), and sits 1
// lower to be centred on it. The star leaves those 18 free for the count.
constexpr Point TAG_AT{STAR_AT.x + STAR_SIZE / 2 - TAG_WIDTH, STAR_AT.y + (STAR_SIZE - TAG_HEIGHT) / 2};
/// The count stands on the part of the tag that the star leaves free.
constexpr Point COUNT_CENTRE{(TAG_AT.x + STAR_AT.x) / 2, TAG_AT.y + TAG_HEIGHT / 2};

}  // namespace

// Dividing by LIST_SCALE cancels the list's shrinking: a place at 75 is stored as 100, which shows
// at 75 again. The table is built on the first call and kept, so later changes to the source
// positions don't reach it.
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
    // Set before the base class gets the object, since the overrides here read entry_. An item of
    // another type leaves it null.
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

// Without an entry, or with a key that the table lacks, the card goes to the centre.
LayoutData GroupingOpponentMonsterProvider::anchor() const {
    const auto found = entry_ ? LAYOUTS().find(entry_->layout) : LAYOUTS().end();
    const Point centre = found == LAYOUTS().end() ? Point{} : found->second;
    return centered(centre.x, centre.y);
}

// Runs once per layer, so refreshExtras() is also called while parts of other layers don't exist
// yet; that is why it checks each part. Content that is not a LayoutGroup is returned without
// extras.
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
        tag_->setPosition(TAG_AT.x, TAG_AT.y);
        outer->addChild(*tag_);
        star_ = make<AtlasImageLoader>("hud/frg/icon_stage_star");
        star_->setSize(STAR_SIZE, STAR_SIZE);
        star_->setPosition(STAR_AT.x, STAR_AT.y);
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
    // The anchors above are renewed even without an entry; texts and visibility need one.
    if (!entry_) return;
    const double offset = [this] {
        const auto& offsets = GroupingOpponentsComponent::offsets();
        const auto found = offsets.find(entry_->layout);
        return found == offsets.end() ? 0.0 : found->second / LIST_SCALE;
    }();
    // The height at which label and background meet the card's line, in card units; a table offset
    // of 15 adds 20.
    const double lineY = MonsterItemParts::HEIGHT * 0.5 - assets::Scale::ceilDimension(LABEL_LINE) + offset;
    const bool withLabel = entry_->info.has_value() && !entry_->hidden;
    if (label_) {
        label_->setText(entry_->info.value_or(""));
        label_->setVisible(withLabel);
        // Measures the new text now; the position and the background's size below depend on the
        // label's width and height.
        label_->validate();
        // Its right edge meets the card's left edge, where the card's line leaves it.
        label_->setPosition(-label_->width(), lineY - 1 - label_->height() * 0.5);
    }
    // The two parts live in different layers, so either may be built first. The label stands 1
    // higher than its background.
    if (labelBack_ && label_) {
        labelBack_->setVisible(withLabel);
        labelBack_->setSize(label_->width(), label_->height());
        labelBack_->setPosition(-label_->width(), lineY - label_->height() * 0.5);
    }
    // The badge needs a hidden entry and the label one that isn't hidden, so they never show
    // together. A hidden entry that is being unlocked shows neither.
    const bool badge = entry_->hidden && !entry_->unlock;
    for (DisplayObject* part : {static_cast<DisplayObject*>(tag_.get()), static_cast<DisplayObject*>(star_.get()),
                                static_cast<DisplayObject*>(stars_.get())}) {
        if (part) part->setVisible(badge);
    }
    if (stars_) {
        stars_->setText(std::to_string(entry_->stars));
        // Measured before centring, so that counts of one or two digits both sit in the middle of
        // the free part.
        stars_->validate();
        stars_->setPosition(COUNT_CENTRE.x - stars_->width() * 0.5, COUNT_CENTRE.y - stars_->height() * 0.5);
    }
}

bool GroupingOpponentMonsterProvider::labelShown() const {
    return label_ && label_->visible();
}

std::string GroupingOpponentMonsterProvider::labelText() const {
    return label_ ? label_->text() : std::string();
}

bool GroupingOpponentMonsterProvider::starBadgeShown() const {
    // Tag, star and count are switched together, so the tag answers for the whole badge.
    return tag_ && tag_->visible();
}

}  // namespace gui
