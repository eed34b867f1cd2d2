/*
 * Slides a drawer of monster cards in and out and turns touches on it into a choice, a drag or a
 * close. Monsters given by setMonsters() pass through the filter into shown_, which feeds the
 * list, and onData follows each refill. show() and hide() flip opening_ at once and start a tween;
 * slideEnded() then settles visibility and the backdrop. A tapped card, a lifted card, a tap on
 * the list area and a tap beside the drawer end in hide(), and opening_ keeps the two touch
 * followers from closing a drawer that is already on its way out.
 */
#include "gui/components/grouping/GroupingCollectionComponent.h"

#include "gui/components/grouping/GroupingMonsterCollectionItemRenderer.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/CollectionFilter.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/utils/scrolling.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

// Places the filter column and also marks off its touches in followList(), so both stay in step
// when it changes.
constexpr double FILTER_LEFT = 5;
constexpr double LIST_TOP = 20;
constexpr double HEADER_WIDTH = 140;
constexpr double HEADER_HEIGHT = 18;

}  // namespace

// Starts in the state in which a finished hide() leaves the drawer: outside to the left, invisible
// and deaf to touches.
GroupingCollectionComponent::GroupingCollectionComponent() : LayoutGroupLocaled(AnchorLayout{}) {
    setX(-WIDE);
    setVisible(false);
    setTouchable(false);
}

void GroupingCollectionComponent::initialize() {
    LayoutGroupLocaled::initialize();
    // Fully transparent: the backdrop darkens nothing and is there to receive touches beside the
    // drawer. It is added before the drawer, so the drawer lies above it.
    backdropSkin_ = make<display::Quad>(1, 1, 0x000000);
    backdropSkin_->setAlpha(0);
    backdrop_ = add<LayoutGroup>(fill(), AnchorLayout{});
    backdrop_->setBackgroundSkin(backdropSkin_);
    backdrop_->setVisible(false);
    backdrop_->onTouch.add(bind(this, &GroupingCollectionComponent::followBackdrop));

    drawer_ = add<LayoutGroup>({.top = 0, .bottom = 0, .left = 0}, AnchorLayout{});
    drawer_->setWidth(WIDE);
    drawer_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/filter_background", SCALED));
    auto header = drawer_->add<LayoutGroup>({.top = 3, .left = 10}, AnchorLayout{});
    header->setSize(HEADER_WIDTH, HEADER_HEIGHT);
    header->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    header->add<Label>(centered(), "bold", localized("ui", "monsterCollectionTitle"));

    listArea_ = drawer_->add<LayoutGroup>({.top = LIST_TOP, .bottom = 0, .left = 0}, AnchorLayout{});
    listArea_->setWidth(WIDE);
    listArea_->onTouch.add(bind(this, &GroupingCollectionComponent::followList));
    list_ = make<ItemRendererList>();
    list_->setItemRendererType<GroupingMonsterCollectionItemRenderer>();
    // These measures are in the list's own units, before LIST_SCALE shrinks it: the gap of 10
    // shows as 7.5.
    list_->setLayout(TiledRowsLayout{.gap = 10,
                                     .padding = {10, 10, 10, 50},
                                     .horizontalAlign = HAlign::Center,
                                     .tile = {MonsterItemParts::WIDTH, MonsterItemParts::HEIGHT},
                                     .requestedColumnCount = 2});
    list_->setScrollPolicy(controls::ScrollPolicy::Off, controls::ScrollPolicy::On);
    list_->setHasElasticEdges(true);
    useGameScrolling(*list_);
    list_->setScale(LIST_SCALE);
    listArea_->place(*list_, fill());
    list_->onTrigger.add(bind(this, &GroupingCollectionComponent::cardTapped));
    list_->onMove.add(bind(this, &GroupingCollectionComponent::cardMoved));

    filter_ = drawer_->add<CollectionFilter>({.top = LIST_TOP, .bottom = 0, .left = FILTER_LEFT});
    filter_->onChange.add(bind(this, &GroupingCollectionComponent::refill));
    // Monsters may be set before the parts exist; setMonsters() then only stores them and the
    // first fill happens here.
    if (monsters_) refill();
}

void GroupingCollectionComponent::dispose() {
    // A slide still running would go on moving the component and call slideEnded() on it.
    tween::killTweensOf(*this);
    if (list_) {
        list_->onTrigger.removeAll();
        list_->onMove.removeAll();
    }
    onData.removeAll();
    onSelect.removeAll();
    onAnimate.removeAll();
    if (filter_) filter_->onChange.remove(bind(this, &GroupingCollectionComponent::refill));
    monsters_.reset();
    shown_.clear();
    LayoutGroupLocaled::dispose();
}

void GroupingCollectionComponent::setMonsters(std::vector<Ref<CollectionEntry>> monsters) {
    monsters_ = std::move(monsters);
    if (list_) refill();
}

// An unset monsters_ means that none were given yet, and nothing happens; an empty collection
// still refills the list and raises onData. Listeners of onData find shown_ already renewed.
void GroupingCollectionComponent::refill() {
    if (!monsters_ || !list_ || !filter_) return;
    shown_ = filter_->filter(*monsters_);
    list_->setDataProvider(shown_);
    onData.execute();
}

// Matches by address, not by content: pass the very entry that the list holds, since a copy
// redraws nothing.
void GroupingCollectionComponent::refreshEntry(const CollectionEntry& entry) {
    if (!list_) return;
    list_->informRenderer<GroupingMonsterCollectionItemRenderer>([&entry](auto& renderer) {
        if (renderer.data() == &entry) renderer.invalidate(Invalid::Data);
    });
}

// Touches stay off until the slide has ended, though opening() is true from here on. Stopping the
// earlier tween matters when a hide is under way: its end would make the reopened drawer
// invisible.
void GroupingCollectionComponent::show() {
    setVisible(true);
    opening_ = true;
    tween::killTweensOf(*this);
    tween::to(*this, DURATION, {tween::x(0)},
              {.ease = tween::easeOut(tween::Curve::Back), .onComplete = bind(this, [this] { slideEnded(true); })});
    onAnimate.execute(true);
}

void GroupingCollectionComponent::hide() {
    tween::killTweensOf(*this);
    opening_ = false;
    // Touches go off before the slide, so a card can't be chosen from a drawer that is leaving.
    setTouchable(false);
    if (backdrop_) backdrop_->setVisible(false);
    tween::to(*this, DURATION, {tween::x(-WIDE)},
              {.ease = tween::easeIn(tween::Curve::Back), .onComplete = bind(this, [this] { slideEnded(false); })});
    onAnimate.execute(false);
}

// The backdrop is checked because show() may run before initialize() has built it.
void GroupingCollectionComponent::slideEnded(bool opened) {
    if (opened) {
        setTouchable(true);
        if (backdrop_) backdrop_->setVisible(true);
    } else {
        setVisible(false);
    }
}

void GroupingCollectionComponent::cardTapped(Object* item) {
    const auto* entry = dynamic_cast<CollectionEntry*>(item);
    if (!entry || !entry->monster) return;
    // Listeners hear of the choice before the drawer starts to close, so opening() is still true
    // for them.
    onSelect.execute(entry->monster);
    hide();
}

// Runs for each move over a card and decides between lifting and scrolling by the last step alone.
// A step of 6 right and 4 down lifts the card; 5 and 5, or a step to the left, leaves the touch to
// the list.
void GroupingCollectionComponent::cardMoved(Object* item, const Touch& touch) {
    const auto* entry = dynamic_cast<CollectionEntry*>(item);
    if (!entry || !entry->monster || DragDropManager::isDragging()) return;
    const Point now = list_->globalToLocal(touch.position);
    const Point before = list_->globalToLocal(touch.previousPosition);
    const double dx = now.x - before.x;
    const double dy = now.y - before.y;
    // Only a move to the right, more across than up or down, lifts the card; anything else scrolls.
    if (!(dx > 0 && std::abs(dy) < dx)) return;
    // The same touch may already be scrolling the list, which would otherwise run on under the
    // drag.
    list_->stopScrolling();
    const auto card = GroupingTeamComponent::dragCard(*entry->monster, GroupingTeamComponent::FROM_COLLECTION);
    DragDropManager::startDrag(*this, touch, {GroupingTeamComponent::DRAG_FORMAT, card}, card.get(),
                               GroupingTeamComponent::DRAG_OFFSET);
    hide();
}

// Remembers the touch that began on the backdrop and judges it where it ends; -1 means that no
// touch is followed.
void GroupingCollectionComponent::followBackdrop(TouchEvent& event) {
    if (const auto* began = event.touch(*backdrop_, TouchPhase::Began)) {
        backdropTouch_ = began->id;
        return;
    }
    const auto* touch = backdropTouch_ < 0 ? nullptr : event.touchById(backdropTouch_);
    if (!touch || touch->phase != TouchPhase::Ended) return;
    backdropTouch_ = -1;
    const Point at = backdrop_->globalToLocal(touch->position);
    // The backdrop also reaches under the drawer, so the release must lie to the right of it. With
    // the drawer at 0, a release at 170 closes it and one at 150 does not.
    const bool onBackdrop =
        at.x >= drawer_->x() + WIDE && at.x <= backdrop_->width() && at.y >= 0 && at.y <= backdrop_->height();
    if (onBackdrop && opening_) hide();
}

void GroupingCollectionComponent::followList(TouchEvent& event) {
    if (const auto* began = event.touch(*listArea_, TouchPhase::Began)) {
        const Point at = listArea_->globalToLocal(began->position);
        // The filter column lies over the list area; touches there choose filters and keep the drawer open.
        if (at.x >= FILTER_LEFT && at.x <= FILTER_LEFT + CollectionFilter::WIDTH) return;
        listTouch_ = began->id;
        return;
    }
    const auto* touch = listTouch_ < 0 ? nullptr : event.touchById(listTouch_);
    if (!touch || touch->phase != TouchPhase::Ended) return;
    listTouch_ = -1;
    // Only a plain tap closes the drawer. The check of opening_ also covers a tap that has already
    // chosen a card: a second hide() would restart the slide and raise onAnimate again.
    if (list_->isScrolling() || Scroller::isDraggedBy(*touch) || !opening_ || DragDropManager::isDragging()) return;
    hide();
}

}  // namespace gui
