/*
 * Shows the player's team as a list of places over a tiled backdrop with connecting lines, and
 * turns taps and drags into signals. User and monsters may arrive before or after initialize; they
 * are kept and applied once the children exist. A tap on a filled place opens a frame with
 * actions, while a drag from the list or the frame lifts the card and empties its place. Changes
 * to the team are only announced here, so the listeners must feed the new entries back through
 * setMonsters. Once initCombat has frozen the panel, taps and new drops have no effect.
 */
#include "gui/components/grouping/GroupingTeamComponent.h"

#include "gui/components/core/LayerListDropTarget.h"
#include "gui/components/grouping/GroupingTeamMonsterFrame.h"
#include "gui/components/grouping/GroupingUserMonsterProvider.h"
#include "gui/components/grouping/PanelBackdrop.h"
#include "gui/components/grouping/TeamSlotEntry.h"
#include "gui/components/lines/NetMap.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Texture.h"

namespace gui {
namespace {

constexpr double EDGE_GAP = 2;
constexpr double FRAME_SCALE = 0.68;
constexpr double SLOT2_LINE_Y = -45;
constexpr double SLOT3_LINE_Y = 50;

double rounded(double value) {
    return numbers::round(value);
}

}  // namespace

// Builds the card that follows the finger, at the list's own scale. It ignores touches so that the
// drop target beneath it can be found. The piggy text travels with it and tells droppedOnList
// where the card came from.
Ref<MonsterCardComponent> GroupingTeamComponent::dragCard(kernel::MonsterVO& monster, const std::string& piggy) {
    auto card = make<MonsterCardComponent>(&monster);
    card->setSize(70, 100);
    card->setScale(LIST_SCALE);
    card->setTouchable(false);
    card->piggy = piggy;
    return card;
}

GroupingTeamComponent::GroupingTeamComponent(LayoutGroup& frameContainer)
    : LayoutGroupLocaled(AnchorLayout{}), frameContainer_(&frameContainer) {
    // Cuts off the backdrop where it reaches past the panel, such as the vignette that
    // layBackgroundAndLines makes twice as wide.
    setClipContent(true);
}

void GroupingTeamComponent::initialize() {
    LayoutGroupLocaled::initialize();
    auto backdrop = addPanelBackdrop(*this, {.top = 0, .right = 0, .bottom = 0}, "");
    background_ = backdrop.background;
    vignette_ = backdrop.vignette;
    net_ = backdrop.net;
    list_ = make<LayerListDropTarget>(&LayerList::provide<GroupingUserMonsterProvider>,
                                      GroupingUserMonsterProvider::LAYERS, AnchorLayout{});
    list_->setScale(LIST_SCALE);
    place(*list_, {.top = LIST_TOP, .right = 0, .bottom = LIST_BOTTOM, .left = 0});
    list_->onTriggerComponent.add(bind(this, &GroupingTeamComponent::slotTapped));
    list_->onMove.add(bind(this, &GroupingTeamComponent::slotMoved));
    list_->onDragEnter.add(bind(this, [this](const DragData& data) { acceptDrag(*list_, data); }));
    list_->onDragDrop.add(bind(this, &GroupingTeamComponent::droppedOnList));
    // The whole panel takes drops as well as the list, so a card let go beside the list still ends
    // in a handler that disposes it.
    onDragEnter.add(bind(this, [this](const DragData& data) { acceptDrag(*this, data); }));
    onDragDrop.add(bind(this, [this](const DragData& data, Point) { droppedOnPanel(data); }));

    frame_ = make<GroupingTeamMonsterFrame>();
    frame_->targetScale = FRAME_SCALE;
    // The frame hangs in the container handed to the constructor, not in this panel, so the
    // panel's clipping doesn't cut it and dispose has to remove it explicitly.
    frameContainer_->place(*frame_, {});
    frame_->onAction.add(bind(this, &GroupingTeamComponent::frameAction));
    frame_->onMove.add(bind(this, &GroupingTeamComponent::frameMoved));
    // Replays what was set before the children existed: until now setUser and setMonsters could
    // only store their values.
    if (user_) setUser(user_);
    if (monsters_) layOutEntries();
}

void GroupingTeamComponent::dispose() {
    // The null checks let dispose run even if initialize never did. Listeners go before the frame
    // is removed, so nothing it raises on the way out reaches this panel.
    if (list_) {
        list_->onTriggerComponent.removeAll();
        list_->onMove.removeAll();
        list_->onDragEnter.removeAll();
        list_->onDragDrop.removeAll();
    }
    if (frame_) {
        frame_->onAction.removeAll();
        frame_->onMove.removeAll();
        frame_->removeFromParent(true);
    }
    onDragEnter.removeAll();
    onDragDrop.removeAll();
    onData.removeAll();
    onSelected.removeAll();
    onRemoved.removeAll();
    onDropped.removeAll();
    onSwapped.removeAll();
    onEdit.removeAll();
    onHeal.removeAll();
    user_ = nullptr;
    monsters_.reset();
    selected_ = nullptr;
    frame_ = nullptr;
    frameContainer_ = nullptr;
    LayoutGroupLocaled::dispose();
}

// A null user is stored but leaves the current backdrop as it is. The closing invalidate asks for
// another layout, since the tile width needed by layBackgroundAndLines depends on the texture
// chosen here.
void GroupingTeamComponent::setUser(kernel::UserVO* user) {
    user_ = user;
    if (!user || !background_) return;
    const auto side = user->person().side();
    background_->setTextureName("hud/bkg/background_" + side.pathAbbr());
    net_->setSide(side);
    invalidate(Invalid::Size);
}

void GroupingTeamComponent::setMonsters(std::vector<Ref<TeamSlotEntry>> monsters) {
    monsters_ = std::move(monsters);
    if (list_) layOutEntries();
}

// Needs both monsters_ and list_, which its callers check. Each entry's layout index is its
// position in the vector, whereas its slot number is a separate value that the signals and lines
// use.
void GroupingTeamComponent::layOutEntries() {
    std::vector<Ref<Object>> data;
    for (std::size_t index = 0; index < monsters_->size(); ++index) {
        (*monsters_)[index]->layout = static_cast<int>(index);
        data.push_back((*monsters_)[index]);
    }
    list_->setData(std::move(data));
    onData.execute();
    updateLines();
}

// Lights the line of each place that holds a monster. It runs both when the data change and after
// layLines, because either may come first.
void GroupingTeamComponent::updateLines() {
    if (!net_ || !monsters_) return;
    for (const auto& entry : *monsters_)
        net_->setHighlight("slot" + std::to_string(entry->slot), entry->monster != nullptr);
}

void GroupingTeamComponent::draw() {
    LayoutGroupLocaled::draw();
    layBackgroundAndLines();
}

void GroupingTeamComponent::layBackgroundAndLines() {
    const double width = actualWidth();
    const double height = actualHeight();
    const auto* texture = background_ ? background_->source() : nullptr;
    // Waits until the panel has a size and the texture is there, then passes only once: linesLaid_
    // keeps later draws from adding the same points again.
    if (linesLaid_ || width <= 0 || height <= 0 || !texture) return;
    const double tile = texture->width();
    // A tile at least as wide as the panel needs no change. Otherwise the width is rounded up: a
    // 500 wide panel with 200 wide tiles gets three, or 600.
    if (tile > 0 && tile < width) {
        // Whole tiles from the right edge, so that they meet the opponents' tiles in the middle of the screen.
        background_->setWidth(std::ceil(width / tile) * tile);
    }
    // The negative right margin stretches the vignette one panel width beyond the right edge, so a
    // 300 wide panel shows the left half of a 600 wide vignette.
    vignette_->setLayoutData({.top = 0, .right = -width, .bottom = 0, .left = 0});
    layLines(width, height);
}

void GroupingTeamComponent::layLines(double width, double height) {
    linesLaid_ = true;
    const double cx = rounded(width * 0.5);
    const double cy = rounded(height * 0.5);
    const double front = cx + POS_RIGHT;
    // Halfway between the front place and the panel's right side, then shifted by SLOT_OFFSET.
    // With a width of 400 and front at 240, that is 240 + 80 plus the offset.
    const double column = front + rounded((width - front) * 0.5) + SLOT_OFFSET;
    const double back = cx + POS_LEFT;
    const double edge = width - EDGE_GAP;
    net_->addPoints("slot1", {{front, cy}, {edge, cy}});
    // The outer two lines start at their places, turn at the shared column and leave on either
    // side of the middle line. For a height of 400, cy is 200 and they start at 155 and 250.
    net_->addPoints("slot2", {{back, cy + SLOT2_LINE_Y},
                              {column, cy + SLOT2_LINE_Y},
                              {column, cy - LINE_ICON_PADDING},
                              {edge, cy - LINE_ICON_PADDING}});
    net_->addPoints("slot3", {{back, cy + SLOT3_LINE_Y},
                              {column, cy + SLOT3_LINE_Y},
                              {column, cy + LINE_ICON_PADDING},
                              {edge, cy + LINE_ICON_PADDING}});
    updateLines();
}

void GroupingTeamComponent::slotTapped(Object* vo, DisplayObject*) {
    auto* entry = dynamic_cast<TeamSlotEntry*>(vo);
    if (frozen_ || !entry) return;
    // An empty place has no actions to offer, so the tap directly asks for a monster to fill it.
    if (!entry->monster) {
        onSelected.execute(entry->slot);
        return;
    }
    selected_ = entry;
    frame_->setVo(entry);
    const auto bounds = list_->getBoundsOf(*entry);
    if (!bounds) return;
    // The list, and on narrow screens the panel too, draw at a scale of their own: the card is measured where the
    // frame lies.
    const Point topLeft = frameContainer_->globalToLocal(list_->localToGlobal({bounds->x, bounds->y}));
    // Both corners are converted and then subtracted, which carries the scale into the size: at a
    // scale of 0.5, a card 70 wide would measure 35.
    const Point bottomRight =
        frameContainer_->globalToLocal(list_->localToGlobal({bounds->x + bounds->width, bounds->y + bounds->height}));
    frame_->minY = 0;
    frame_->maxY = frameContainer_->actualHeight();
    frame_->open(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

void GroupingTeamComponent::frameAction(const std::optional<std::string>& action) {
    // Holds its own reference, so the entry outlives the hiding and whatever the listeners do to
    // selected_. Any action other than SELECT or HEAL counts as an edit.
    const Ref<TeamSlotEntry> entry = selected_;
    frame_->hide();
    if (!entry) return;
    if (action == GroupingTeamMonsterFrame::SELECT) {
        onSelected.execute(entry->slot);
    } else if (action && *action == GroupingTeamMonsterFrame::HEAL) {
        onHeal.execute(entry->monster);
    } else {
        onEdit.execute(entry->monster);
    }
}

void GroupingTeamComponent::frameMoved(const Touch& touch) {
    if (!selected_ || !selected_->monster || DragDropManager::isDragging()) return;
    const Ref<TeamSlotEntry> entry = selected_;
    // The frame must be gone before the drag begins, or it would stay open over a place that
    // startDrag is about to empty.
    frame_->hide();
    startDrag(*entry, touch);
}

void GroupingTeamComponent::slotMoved(Object* vo, const Touch& touch) {
    auto* entry = dynamic_cast<TeamSlotEntry*>(vo);
    if (frozen_ || !entry || !entry->monster || DragDropManager::isDragging()) return;
    startDrag(*entry, touch);
}

void GroupingTeamComponent::startDrag(TeamSlotEntry& entry, const Touch& touch) {
    // The card takes the monster before onRemoved is raised, because listeners may clear the
    // entry. The slot number goes into the text so that a drop can name the origin.
    const auto card = dragCard(*entry.monster, FROM_SLOT + std::to_string(entry.slot));
    DragDropManager::startDrag(*this, touch, {DRAG_FORMAT, card}, card.get(), DRAG_OFFSET);
    // The place is empty from the moment its card is lifted.
    onRemoved.execute(entry.slot);
}

void GroupingTeamComponent::acceptDrag(DropTarget& target, const DragData& data) {
    if (frozen_ || data.format != DRAG_FORMAT) return;
    // A refusal means that the finger has already moved on; nothing to do then.
    DragDropManager::acceptDrag(target);
}

// Compares in the list's own coordinates and excludes the borders, so a point exactly on an edge
// hits no place. Entries without bounds are skipped.
TeamSlotEntry* GroupingTeamComponent::entryAt(Point point) const {
    if (!monsters_) return nullptr;
    for (const auto& entry : *monsters_) {
        const auto box = list_->getBoundsOf(*entry);
        if (!box) continue;
        if (point.x > box->x && point.x < box->x + box->width && point.y > box->y && point.y < box->y + box->height) {
            return entry;
        }
    }
    return nullptr;
}

void GroupingTeamComponent::droppedOnList(const DragData& data, Point point) {
    auto* card = data.as<MonsterCardComponent>(DRAG_FORMAT);
    if (!card) return;
    // Keeps the card alive while listeners rebuild the team, until it is disposed below. That
    // happens on every drop, including one between places or after the freeze.
    const Ref<MonsterCardComponent> held = card;
    if (auto* target = entryAt(point); target && !frozen_) {
        const std::string& piggy = card->piggy;
        if (piggy == FROM_COLLECTION) {
            onDropped.execute(target->slot, card->monster());
        } else {
            // Reads the digits after the last underscore, so a text ending in "_2" gives origin 2.
            // The target's monster may be null, which makes the swap a plain move.
            const int origin = numbers::intFromText(piggy.substr(piggy.rfind('_') + 1));
            onSwapped.execute(target->slot, target->monster, origin, card->monster());
        }
    }
    held->dispose();
}

// Only disposes the card. One lifted from a place was already reported through onRemoved, so
// dropping it here leaves that place empty.
void GroupingTeamComponent::droppedOnPanel(const DragData& data) {
    if (auto* card = data.as<MonsterCardComponent>(DRAG_FORMAT)) card->dispose();
}

void GroupingTeamComponent::initRewarding(kernel::MonsterVO& monster) {
    if (!list_) return;
    for (int index = 0; index < list_->numProviders(); ++index) {
        // Providers of other kinds are passed over by the cast.
        if (auto* provider = dynamic_cast<MonsterProvider*>(&list_->providerAt(index))) provider->rewarding(&monster);
    }
}

void GroupingTeamComponent::closeFrame() {
    if (frame_) frame_->hide();
}

void GroupingTeamComponent::initCombat() {
    // Set first, so that whatever hiding the frame triggers already finds the panel frozen. The
    // drop listeners stay, so a card still in the air can be disposed when it lands.
    frozen_ = true;
    if (frame_) {
        frame_->hide();
        frame_->onAction.removeAll();
        frame_->onMove.removeAll();
    }
    if (!list_) return;
    list_->setIsEnabled(false);
    list_->onTriggerComponent.removeAll();
    list_->onMove.removeAll();
}

}  // namespace gui
