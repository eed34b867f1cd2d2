#pragma once

#include <map>

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class LayerList;
class LayoutGroupCallout;
class NetMap;
class PushDecorator;
class GroupingOpponentEntry;
class LocationMonsterUnlockAnimation;

/// The right half of the grouping screen: up to four opponent cards, the lines from them towards the team, their
/// chances, the cards still hidden behind stars, and, when the fight starts with several possible teams, a roulette
/// that lights one line after the other until the team that the fight has drawn is known.
class GroupingOpponentsComponent final : public LayoutGroupLocaled {
public:
    static constexpr int MAX_ENTRIES = 4;
    static constexpr double LIST_SCALE = 0.75;
    static constexpr double ROULETTE_STEP = 0.3;
    /// Card centres from the middle of the card area, in panel units, by layout key ("index~count").
    static const std::map<std::string, Point>& positions();
    /// How far an entry's line start and label move down, by layout key.
    static const std::map<std::string, double>& offsets();
    /// The height from the middle at which a line reaches the left edge when there is no junction, by layout key.
    static const std::map<std::string, double>& targets();

    explicit GroupingOpponentsComponent(kernel::CombatLocationVO& location);
    void dispose() override;

    kernel::CombatLocationVO& location() const { return *location_; }
    const std::vector<Ref<GroupingOpponentEntry>>* monsters() const { return monsters_ ? &*monsters_ : nullptr; }
    void setMonsters(std::vector<Ref<GroupingOpponentEntry>> monsters);
    void update();
    bool showMark() const { return showMark_; }
    void setShowMark(bool show);
    int availableTeams() const { return availableTeams_; }
    void setAvailableTeams(int teams);
    const std::optional<std::vector<std::string>>& combatTeamIDs() const { return combatTeamIDs_; }
    void setCombatTeamIDs(std::vector<std::string> ids) { combatTeamIDs_ = std::move(ids); }
    void checkUnlockAnimation();
    void initCombat();

    bool rouletteRunning() const { return rouletteRunning_; }
    const std::vector<int>& rouletteLines() const { return rouletteLines_; }
    bool questionMarkShown() const;
    DisplayObject* questionMark() const;
    /// Where, in the panel, the screen's location icon ends: the question mark, which stands at the lines'
    /// junction, moves right of it where a narrow screen brings the two together.
    void setMarkClearance(double left);
    NetMap* net() const { return net_; }
    LayerList* cards() const { return list_; }
    /// The unlock of a newly reached opponent, from the redraw that found it until it has played; else null.
    LocationMonsterUnlockAnimation* unlockAnimation() const { return unlockAnimation_; }

    Signal<> onData;
    Signal<kernel::MonsterVO*> onMonster;
    Signal<> onUnlockStart;
    Signal<> onUnlockComplete;

protected:
    void initialize() override;
    void draw() override;

private:
    void applyMarkRules();
    void redrawLines();
    void placeQuestionMark(double offsetX);
    double markOffset() const;
    void toggleLine(int k, bool on);
    void rouletteStep(int index);
    void cardTapped(Object* vo, DisplayObject* part);
    std::string starCalloutKey(const GroupingOpponentEntry& entry) const;
    void prepareUnlockAnimation();
    void unlockPeak();
    void unlockEnded();

    Ref<kernel::CombatLocationVO> location_;
    std::optional<std::vector<Ref<GroupingOpponentEntry>>> monsters_;
    bool showMark_ = false;
    int availableTeams_ = 0;
    std::optional<std::vector<std::string>> combatTeamIDs_;
    bool rouletteRunning_ = false;
    bool linesDirty_ = false;
    double junctionOffset_ = 0;
    double markClearance_ = numbers::NOT_SET;
    /// The entry whose unlock waits for its animation, and where it stands in the panel.
    Ref<GroupingOpponentEntry> unlockEntry_;
    std::string unlockLayout_;
    Ref<LocationMonsterUnlockAnimation> unlockAnimation_;
    bool unlockStarted_ = false;
    std::vector<int> rouletteLines_;
    Ref<AtlasImageLoader> background_;
    Ref<AtlasImageLoader> vignette_;
    Ref<NetMap> net_;
    Ref<LayerList> list_;
    Ref<LayoutGroupCallout> questionMark_;
    Ref<PushDecorator> questionDecorator_;
};

}  // namespace gui
