#include "gui/components/grouping/GroupingTeamMonsterFrame.h"

#include "gui/components/common/ResourceButton.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/grouping/TeamSlotEntry.h"
#include "gui/components/grouping/monsterParts.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/Quad.h"

namespace gui {
namespace {

constexpr double BUTTON_GAP = 3;
constexpr double PADDING = 2;
constexpr double DETAILS_HEIGHT = 20;
constexpr double CARD_SCALE = 0.8;
constexpr double CARD_WIDTH = 70;
constexpr double CARD_HEIGHT = 100;

}  // namespace

GroupingTeamMonsterFrame::GroupingTeamMonsterFrame() : LayoutGroupLocaled(AnchorLayout{}) {
    setLayoutData(fill());
    setVisible(false);
}

void GroupingTeamMonsterFrame::initialize() {
    LayoutGroupLocaled::initialize();
    // Takes every touch around the frame, so that one outside it closes it.
    auto catcher = make<display::Quad>(1, 1, 0x000000);
    catcher->setAlpha(0.01);
    catcher->setBlendMode(display::BlendMode::Add);
    setBackgroundSkin(catcher);
    onTouch.add(bind(this, &GroupingTeamMonsterFrame::followCatcher));

    box_ = add<LayoutGroup>({}, VerticalLayout{.gap = BUTTON_GAP, .padding = Insets::all(PADDING),
                                               .horizontalAlign = HAlign::Center});
    box_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/monster_frame", SCALED));
    box_->setWidth(MAIN_WIDTH);

    details_ = make<Button>("small_primary_green", localized("ui", "buttonLabelDetails"));
    details_->setSize(MAIN_WIDTH - 2 * PADDING, DETAILS_HEIGHT);
    details_->on(TRIGGERED).add(bind(this, [this] { onAction.execute(DETAILS); }));
    box_->place(*make<SecondaryDecorator>(*details_), {});

    card_ = box_->add<LayoutGroup>(AnchorLayout{});
    card_->setSize(CARD_WIDTH * CARD_SCALE, CARD_HEIGHT * CARD_SCALE);
    card_->setTouchableAsWhole();
    card_->onTouch.add(bind(this, &GroupingTeamMonsterFrame::followCard));

    swap_ = make<ResourceButton>();
    swap_->setStyleNames({"small_primary_green"});
    swap_->setLabel(localized("ui", "buttonLabelSwap"));
    swap_->setSize(MAIN_WIDTH - 2 * PADDING, BUTTON_HEIGHT);
    swap_->button().on(TRIGGERED).add(bind(this, [this] { onAction.execute(SELECT); }));
    box_->place(*make<SecondaryDecorator>(*swap_), {});

    heal_ = make<ResourceButton>();
    heal_->setStyleNames({"small_primary_green"});
    heal_->setLabel(localized("ui", "buttonLabelHeal"));
    heal_->setSize(MAIN_WIDTH - 2 * PADDING, BUTTON_HEIGHT);
    heal_->button().on(TRIGGERED).add(bind(this, [this] { onAction.execute(HEAL); }));
    box_->place(*make<SecondaryDecorator>(*heal_), {});
    rebuildCard();
}

void GroupingTeamMonsterFrame::dispose() {
    if (shownMonster_) shownMonster_->radio.remove(bind(this, &GroupingTeamMonsterFrame::monsterUpdate));
    shownMonster_ = nullptr;
    vo_ = nullptr;
    onAction.removeAll();
    onMove.removeAll();
    LayoutGroupLocaled::dispose();
}

void GroupingTeamMonsterFrame::setVo(TeamSlotEntry* vo) {
    vo_ = vo;
    kernel::MonsterVO* monster = vo ? vo->monster.get() : nullptr;
    if (shownMonster_ != monster) {
        if (shownMonster_) shownMonster_->radio.remove(bind(this, &GroupingTeamMonsterFrame::monsterUpdate));
        shownMonster_ = monster;
        if (shownMonster_) shownMonster_->radio.add(bind(this, &GroupingTeamMonsterFrame::monsterUpdate));
    }
    rebuildCard();
}

void GroupingTeamMonsterFrame::rebuildCard() {
    if (!card_) return;
    card_->removeChildren(true);
    for (int layer = 0; layer < monsterParts::LAYERS; ++layer) {
        auto part = card_->add<LayoutGroup>({}, AnchorLayout{});
        part->setSize(CARD_WIDTH, CARD_HEIGHT);
        part->setScale(CARD_SCALE);
        part->setTouchable(false);
        monsterParts::build(*part, layer, shownMonster_.get());
    }
    monsterUpdate();
}

void GroupingTeamMonsterFrame::monsterUpdate() {
    if (!heal_) return;
    const bool hurt = shownMonster_ && shownMonster_->HP() < shownMonster_->MAXHP();
    const int seconds = shownMonster_ ? shownMonster_->healthRegeneration().secondsLeft() : 0;
    heal_->resource("free", shownMonster_ ? kernel::BalanceUtils::calculateSkipTimeFreeAmount(seconds) : 0);
    heal_->setIsEnabled(hurt);
}

void GroupingTeamMonsterFrame::show(const Rect& box, double maxY) {
    setVisible(true);
    validate();
    box_->validate();
    const double height = box_->height();
    const double y = std::clamp(box.y + box.height * 0.5 - height * 0.5, 0.0, std::max(0.0, maxY - height));
    box_->setPosition(box.x + box.width * 0.5 - box_->width() * 0.5, y);
}

void GroupingTeamMonsterFrame::hide() {
    cardTouch_ = -1;
    setVisible(false);
}

void GroupingTeamMonsterFrame::followCatcher(TouchEvent& event) {
    const auto* touch = event.touch(*this, TouchPhase::Began);
    if (!touch || !visible()) return;
    const Point inBox = box_->globalToLocal(touch->position);
    if (inBox.x >= 0 && inBox.y >= 0 && inBox.x <= box_->width() && inBox.y <= box_->height()) return;
    hide();
}

void GroupingTeamMonsterFrame::followCard(TouchEvent& event) {
    if (const auto* began = event.touch(*card_, TouchPhase::Began)) {
        cardTouch_ = began->id;
        cardTouchStart_ = began->position;
        return;
    }
    const auto* touch = cardTouch_ < 0 ? nullptr : event.touchById(cardTouch_);
    if (!touch) return;
    if (touch->phase == TouchPhase::Ended) {
        cardTouch_ = -1;
        const Point at = card_->globalToLocal(touch->position);
        if (at.x >= 0 && at.y >= 0 && at.x <= card_->width() && at.y <= card_->height()) onAction.execute(SELECT);
        return;
    }
    if (touch->phase != TouchPhase::Moved) return;
    if (std::hypot(touch->position.x - cardTouchStart_.x, touch->position.y - cardTouchStart_.y) <= MOVE_SLOP) return;
    cardTouch_ = -1;
    const Touch copy = *touch;
    onMove.execute(copy);
}

}  // namespace gui
