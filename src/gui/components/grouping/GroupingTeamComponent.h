#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "gui/components/core/viewRoles.h"
#include "platform/controls/DragDrop.h"

namespace gui {

class GroupingTeamMonsterFrame;
class LayerListDropTarget;
class MonsterCardComponent;
class NetMap;
struct TeamSlotEntry;

/// The left half of the grouping screen: the team's three places as a small formation facing the opponents, each
/// joined by a line to the middle of the screen. It holds no team of its own; its mediator hands it one entry per
/// place, and it reports taps, drags and drops as signals.
class GroupingTeamComponent final : public LayoutGroupLocaled, public IWithUser, public DragSource, public DropTarget {
public:
    static constexpr auto DRAG_FORMAT = "grouping_monster";
    static constexpr double POS_RIGHT = 10;
    static constexpr double POS_MIDDLE = 0;
    static constexpr double POS_LEFT = -60;
    static constexpr double POS_TOP = -40;
    static constexpr double POS_BOTTOM = 45;
    static constexpr double LINE_ICON_PADDING = 10;
    static constexpr double SLOT_OFFSET = 5;
    static constexpr double LIST_SCALE = 0.75;
    static constexpr double LIST_TOP = 45;
    static constexpr double LIST_BOTTOM = 40;
    static constexpr auto FROM_COLLECTION = "collection";
    static constexpr auto FROM_SLOT = "slot_";
    /// Keeps the dragged card's middle under the finger.
    static constexpr Point DRAG_OFFSET{-70 * LIST_SCALE * 0.5, -100 * LIST_SCALE * 0.5};

    /// The card that a drag of a monster carries, as its data and as the picture under the finger; `piggy` says
    /// where it came from. Whoever takes the drop disposes it.
    static Ref<MonsterCardComponent> dragCard(kernel::MonsterVO& monster, const std::string& piggy);

    /// The frame container is a group of the screen above both panels, where the pop-over frame goes.
    explicit GroupingTeamComponent(LayoutGroup& frameContainer);
    void dispose() override;

    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    const std::vector<Ref<TeamSlotEntry>>* monsters() const { return monsters_ ? &*monsters_ : nullptr; }
    void setMonsters(std::vector<Ref<TeamSlotEntry>> monsters);
    /// Lights the line of every place that holds a monster.
    void updateLines();
    /// Takes no more input: the fight starts.
    void initCombat();
    /// Hides the frame over a card, if it is open.
    void closeFrame();
    bool frozen() const { return frozen_; }
    /// Makes the place that holds this monster the start of the coming reward animation; the others stop being one.
    void initRewarding(kernel::MonsterVO& monster);

    LayerListDropTarget* slotList() const { return list_; }
    NetMap* net() const { return net_; }
    GroupingTeamMonsterFrame* frame() const { return frame_; }
    /// Whether the lines have been laid.
    bool linesLaid() const { return linesLaid_; }

    Signal<> onData;
    Signal<int> onSelected;
    Signal<int> onRemoved;
    Signal<int, kernel::MonsterVO*> onDropped;
    Signal<int, kernel::MonsterVO*, int, kernel::MonsterVO*> onSwapped;
    Signal<kernel::MonsterVO*> onEdit;
    Signal<kernel::MonsterVO*> onHeal;

protected:
    void initialize() override;
    void draw() override;

private:
    void layOutEntries();
    void layBackgroundAndLines();
    void layLines(double width, double height);
    void slotTapped(Object* vo, DisplayObject* part);
    void slotMoved(Object* vo, const Touch& touch);
    void frameAction(const std::optional<std::string>& action);
    void frameMoved(const Touch& touch);
    void startDrag(TeamSlotEntry& entry, const Touch& touch);
    void acceptDrag(DropTarget& target, const DragData& data);
    void droppedOnList(const DragData& data, Point point);
    void droppedOnPanel(const DragData& data);
    TeamSlotEntry* entryAt(Point pointInList) const;

    Ref<LayoutGroup> frameContainer_;
    Ref<kernel::UserVO> user_;
    std::optional<std::vector<Ref<TeamSlotEntry>>> monsters_;
    Ref<AtlasImageLoader> background_;
    Ref<AtlasImageLoader> vignette_;
    Ref<NetMap> net_;
    Ref<LayerListDropTarget> list_;
    Ref<GroupingTeamMonsterFrame> frame_;
    Ref<TeamSlotEntry> selected_;
    bool linesLaid_ = false;
    bool frozen_ = false;
};

}  // namespace gui
