/*
 * Adds a team place's own parts to the layered card that the base class draws: the empty frame,
 * the plus, the hint and the number. The entry arrives through `setVo`, and its `update` signal
 * later passes a changed monster on to the base. `createContent` hangs the extras on the outer
 * group of the layer being made, and `refreshExtras` shows, hides and places whatever exists so
 * far. It runs after every created card layer and every update, so it has to cope with parts that
 * are not made yet.
 */
#include "gui/components/grouping/GroupingUserMonsterProvider.h"

#include "assets/Scale.h"
#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/grouping/TeamSlotEntry.h"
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
constexpr double PLUS_SIZE = 16;
/// The space that the hint keeps from the place's number and the plus.
constexpr double HINT_CLEARANCE = 1;
/// How high the hint may reach: into the empty place's frame, which stands out beyond the card.
constexpr double HINT_TOP = -EMPTY_OVERHANG * 0.5;

}  // namespace

// Dividing by the scale turns panel distances into list units: -60 / 0.75 = -80, which the scaled
// list draws as -60 again.
const std::array<Point, 3>& GroupingUserMonsterProvider::layouts() {
    // Place 1 in front, places 2 and 3 behind it, above and below; the list draws at three quarters.
    static const std::array<Point, 3> anchors{Point{10 / LIST_SCALE, 0}, Point{-60 / LIST_SCALE, -40 / LIST_SCALE},
                                              Point{-60 / LIST_SCALE, 45 / LIST_SCALE}};
    return anchors;
}

// Gives the entry and not the monster that the base was handed, so an empty place still has an
// object.
Object* GroupingUserMonsterProvider::vo() const {
    return entry_;
}

Object* GroupingUserMonsterProvider::tutorialVO() const {
    return entry_;
}

// Leaves the old entry's signal before joining the new one's, or a change to the old place would
// still redraw this card. Null, or an object of another type, leaves no entry, and the base then
// gets a null monster.
void GroupingUserMonsterProvider::setVo(Object* vo) {
    if (entry_) entry_->update.remove(bind(this, &GroupingUserMonsterProvider::entryChanged));
    entry_ = dynamic_cast<TeamSlotEntry*>(vo);
    if (entry_) entry_->update.add(bind(this, &GroupingUserMonsterProvider::entryChanged));
    MonsterProvider::setVo(entry_ ? entry_->monster.get() : nullptr);
}

void GroupingUserMonsterProvider::entryChanged() {
    // The same place with another monster: the card is drawn again for it.
    MonsterProvider::setVo(entry_ ? entry_->monster.get() : nullptr);
}

void GroupingUserMonsterProvider::destructor() {
    // Leaves the signal first, so that an update of the entry cannot reach a card that is being
    // taken down.
    if (entry_) entry_->update.remove(bind(this, &GroupingUserMonsterProvider::entryChanged));
    MonsterProvider::destructor();
    outers_ = {};
    empty_ = plus_ = nullptr;
    hint_ = nullptr;
    number_ = nullptr;
    numberLabel_ = nullptr;
}

void GroupingUserMonsterProvider::setIsEnabled(bool enabled) {
    // Stored before the base call, so that a redraw during it already reads the new value.
    enabled_ = enabled;
    MonsterProvider::setIsEnabled(enabled);
}

LayoutData GroupingUserMonsterProvider::anchor() const {
    // Without an entry the first place is used; the clamp keeps a bad `layout` from making `at`
    // throw.
    const Point centre = layouts().at(entry_ ? std::clamp(entry_->layout, 0, 2) : 0);
    return centered(centre.x, centre.y);
}

Ref<DisplayObject> GroupingUserMonsterProvider::createContent(int layerIndex) {
    const auto content = MonsterProvider::createContent(layerIndex);
    auto* outer = dynamic_cast<LayoutGroup*>(content.get());
    if (!outer) return content;
    // The anchor goes on the outer group, so the extras added to it below move together with the
    // card's own parts.
    outer->setLayoutData(anchor());
    outers_.at(layerIndex) = outer;
    const double width = MonsterItemParts::WIDTH;
    const double height = MonsterItemParts::HEIGHT;
    if (layerIndex == HUD_BKG_LAYER) {
        empty_ = make<AtlasImageLoader>("monstercards/bkg/empty_slot", SCALED);
        empty_->setPosition(-EMPTY_OVERHANG, -EMPTY_OVERHANG);
        empty_->setSize(width + 2 * EMPTY_OVERHANG, height + 2 * EMPTY_OVERHANG);
        empty_->setTouchable(false);
        outer->addChild(*empty_);
    } else if (layerIndex == HUD_FRG_LAYER) {
        plus_ = make<AtlasImageLoader>("hud/icons/icon_plus");
        plus_->setSize(PLUS_SIZE, PLUS_SIZE);
        // The plus has its middle 20 below the card's, so at size 16 it covers 12 to 28 below it.
        plus_->setPosition(width * 0.5 - PLUS_SIZE * 0.5, height * 0.5 + PLUS_BELOW_CENTRE - PLUS_SIZE * 0.5);
        plus_->setTouchable(false);
        outer->addChild(*plus_);
    } else if (layerIndex == LABEL_LAYER) {
        auto hint = make<MultiLineLabel>("small_bold");
        hint->setWidth(width - 2 * HINT_SIDE_INSET);
        hint->setText(localized("ui", "addMonsterToTeamSlot"));
        // The text must be laid out first, because `hintY` needs its real height.
        hint->validate();
        // Only a first position: until the number is made `hintY` gives the centred one, and
        // `refreshExtras` sets it again below.
        hint->setPosition(HINT_SIDE_INSET, hintY(hint->height()));
        hint->setTouchable(false);
        outer->addChild(*hint);
        hint_ = hint;
        number_ = make<LayoutGroup>(AnchorLayout{});
        number_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/range_label_left", SCALED));
        numberLabel_ = number_->add<Label>(fill(), "small_bold");
        numberLabel_->setPadding({0, 4, 0, 2});
        number_->setTouchable(false);
        outer->addChild(*number_);
    }
    refreshExtras();
    return content;
}

void GroupingUserMonsterProvider::update() {
    MonsterProvider::update();
    refreshExtras();
}

// Brings the extras in line with the entry; each part is checked because its layer may not exist
// yet. Without an entry the place does not count as empty, so the card's parts stay visible. The
// plus and the hint also need the panel enabled, while the empty frame does not.
void GroupingUserMonsterProvider::refreshExtras() {
    const bool empty = entry_ && !entry_->monster;
    for (int layer = 0; layer < PARTICLE_LAYER; ++layer) {
        // An empty place shows none of the card's parts, only its own.
        if (auto* inner = parts().inner(layer); inner && layer != HUD_BKG_LAYER) inner->setVisible(!empty);
    }
    if (auto* background = parts().background()) {
        // Walks a copy of the list, so a change to the children meanwhile cannot upset the loop.
        for (const auto& piece : std::vector(background->children())) piece->setVisible(!empty);
    }
    if (empty_) empty_->setVisible(empty);
    if (plus_) plus_->setVisible(empty && enabled_);
    if (hint_) hint_->setVisible(empty && enabled_);
    for (const auto& outer : outers_) {
        // Set anew each time, since the entry or its `layout` may have changed since the layer was
        // made.
        if (outer) outer->setLayoutData(anchor());
    }
    if (!number_ || !entry_) return;
    numberLabel_->setText("#" + std::to_string(entry_->slot));
    // The width and height read below must be those of the new text.
    number_->validate();
    // Against the card's right edge, on the place's line where it leaves the card.
    const double lineY = MonsterItemParts::HEIGHT * 0.5 - assets::Scale::ceilDimension(NUMBER_LINE_HEIGHT) +
                         LAYOUT_OFFSETS.at(std::clamp(entry_->layout, 0, 2)) / LIST_SCALE;
    // The line's offset is in panel units and is divided by the scale: for layout 1, -5 / 0.75
    // moves the number about 6.7 list units up.
    number_->setPosition(MonsterItemParts::WIDTH - number_->width(), lineY - number_->height() * 0.5);
    // Comes after the number is placed, because `hintY` steers clear of the number's current box.
    if (hint_) hint_->setY(hintY(hint_->height()));
}

// Prefers a hint centred 20 above the card's middle: one 30 high then runs from 35 to 5 above it.
// It moves only if that box would meet the number's, widened by the clearance.
double GroupingUserMonsterProvider::hintY(double hintHeight) const {
    const double centred = MonsterItemParts::HEIGHT * 0.5 - HINT_ABOVE_CENTRE - hintHeight * 0.5;
    if (!number_) return centred;
    // A hint of many lines would reach the number at the card's edge: it takes the taller of the free bands above and
    // below the number instead.
    const double numberTop = number_->y() - HINT_CLEARANCE;
    const double numberBottom = number_->y() + number_->height() + HINT_CLEARANCE;
    if (centred + hintHeight <= numberTop || centred >= numberBottom) return centred;
    // The lower band ends 11 above the card's middle plus twice 11, that is 11 below the middle:
    // 20 less half the plus and the clearance.
    const double plusTop = MonsterItemParts::HEIGHT * 0.5 + PLUS_BELOW_CENTRE - PLUS_SIZE * 0.5 - HINT_CLEARANCE;
    const double above = numberTop - HINT_TOP;
    const double below = plusTop - numberBottom;
    // The hint's foot rests on the number's clearance. One too tall for the band starts at
    // `HINT_TOP` and overlaps the number rather than rising further.
    if (above >= below) return std::max(HINT_TOP, numberTop - hintHeight);
    // Centred in the lower band: 30 high in a band of 40, it starts 5 below the number's
    // clearance. A hint taller than the band starts right at its top.
    return numberBottom + std::max(0.0, (below - hintHeight) * 0.5);
}

bool GroupingUserMonsterProvider::emptyShown() const {
    return empty_ && empty_->visible();
}

bool GroupingUserMonsterProvider::plusShown() const {
    return plus_ && plus_->visible();
}

std::string GroupingUserMonsterProvider::numberText() const {
    // Empty until the label layer has been made.
    return numberLabel_ ? numberLabel_->text() : std::string();
}

}  // namespace gui
