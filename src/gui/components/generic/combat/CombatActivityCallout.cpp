/*
 * Builds the callout's body from top to bottom in initialize(): header, fact columns, description,
 * an optional usage text and, where the activity has an expanded form, that form's heading and
 * description. The free functions word the single lines and return an empty optional for a missing
 * text, which lets addFacts() skip that line. initialize() drops both of its references once it is
 * through, so later passes work on the built labels alone. draw() may still move the right fact
 * column, because the label widths are compared after the base class has drawn.
 */
#include "gui/components/generic/combat/CombatActivityCallout.h"

#include "gui/components/text/MultiLineLabel.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/equipment/ICombatActivityVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/Quad.h"

namespace gui {
namespace {

constexpr double GAP = 5;
// Kept positive here and negated where the badges are anchored, which pushes them 10 beyond the
// header's edges.
constexpr double BADGE_OVERHANG = 10;
constexpr double ICON_SIZE = 20;
constexpr double COLUMNS_TOP = 15;

// Words a base value with its difference, which is passed without a sign because the chosen text
// tells the direction: 40 and 50 give additionalValue with 40 and 10, while 40 and 30 give
// reducedValue with 40 and 10. Equal values would be worded as an addition of 0, so callers
// compare them first.
std::string changedArgument(int base, int expanded) {
    if (expanded < base) return localized("ui", "reducedValue", {base, base - expanded});
    return localized("ui", "additionalValue", {base, expanded - base});
}

// A negative value means that the expanded activity leaves this one alone, while 0 is a real
// value: with a base of 3, an expanded 0 is a change and an expanded -1 is not. The getter comes
// in as a member pointer and is called only after the null check.
bool changes(const kernel::ICombatActivityVO* expanded, int base, int (kernel::ICombatActivityVO::*value)() const) {
    return expanded && (expanded->*value)() > -1 && (expanded->*value)() != base;
}

// Prefers the title worded for the monster's side and falls back to the key without a side. Only
// the sided key is tested for existence; the other goes to localized() as it is.
std::string miniGameName(const kernel::MonsterVO& monster, const std::string& game) {
    const std::string sided = "title_" + monster.side().pathAbbr() + "_" + game;
    if (kernel::ResourceManager::getInstance().hasProperty("miniGames", sided)) return localized("miniGames", sided);
    return localized("miniGames", "title_" + game);
}

std::optional<std::string> nonEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

/// A text that fills a fact, or nothing where the language has none or leaves it empty.
std::optional<std::string> valueText(const std::string& bundle, const std::string& key) {
    return nonEmpty(kernel::ResourceManager::getInstance().findString(bundle, key).value_or(""));
}

/// The fact "label: value" as `key` words it, or nothing without a value: a callout never shows a label alone.
std::optional<std::string> fact(const std::string& key, const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    return localized("callouts", key, {*value});
}

// An activity with a mini game is named after that game, and its kind is then not looked up. Both
// branches yield nothing for an empty name, which makes addFacts() move the columns up.
std::optional<std::string> typeLine(const kernel::ICombatActivityVO& activity, const kernel::MonsterVO& monster) {
    if (activity.miniGame().empty()) {
        return fact("combatType", valueText("callouts", "combatType_" + activity.activityKind()));
    }
    const std::string name = miniGameName(monster, activity.miniGame());
    return fact("combatTypeMinigame", name.empty() ? std::nullopt : std::optional(name));
}

}  // namespace

// The text of `key` receives one argument for a plain value and two for a changed one. Base 40
// with expanded 50 passes the additionalValue text for 40 and 10, then 50; an expanded value of 40
// or -1 passes just 40.
std::string changedValueText(const std::string& key, int base, int expanded, const std::string& kind) {
    if (expanded > -1 && expanded != base) {
        return kernel::localizedFor("callouts", key, kind, {changedArgument(base, expanded), expanded});
    }
    return kernel::localizedFor("callouts", key, kind, {base});
}

// The arguments fill the text, and the counts go to localizedCount() beside them, so the order in
// which both are filled matters. With 2 left of 5 and an expanded maximum of 4, the stem is
// combatCooldown_active, the counts are 2 and 5, and the arguments are "2" and the reducedValue
// text for 5 and 1.
std::string cooldownText(const kernel::ICombatActivityVO& activity) {
    std::string stem = "combatCooldown";
    std::vector<std::string> arguments;
    std::vector<double> counts;
    const int now = activity.activityCooldown();
    // Zero still counts as active here; only a negative cooldown picks the inactive text, which
    // gets no current value.
    if (now > -1) {
        stem += "_active";
        counts.push_back(now);
        arguments.push_back(std::to_string(now));
    } else {
        stem += "_inactive";
    }
    const int max = activity.activityCooldownMax();
    const auto* expanded = activity.expanded();
    if (changes(expanded, max, &kernel::ICombatActivityVO::activityCooldownMax)) {
        arguments.push_back(changedArgument(max, expanded->activityCooldownMax()));
    } else {
        arguments.push_back(std::to_string(max));
    }
    // This count is the base maximum even where the argument names a changed one.
    counts.push_back(max);
    return localizedCount("callouts", stem, counts, kernel::TextParameters(arguments));
}

CombatActivityCallout::CombatActivityCallout(kernel::ICombatActivityVO& activity, kernel::MonsterVO& monster)
    : Localised<LayoutGroup>(VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Center}),
      activity_(&activity),
      monster_(&monster) {
    setWidth(WIDTH);
}

void CombatActivityCallout::initialize() {
    LayoutGroupLocaled::initialize();
    const auto& activity = *activity_;
    addHeader(activity);
    addFacts(activity, *monster_);
    addSeparator();
    auto description = add<MultiLineLabel>(percent(100), "callout", HAlign::Center);
    description->setText(activity.description());
    const std::string usage = "combatActivity_" + activity.activityKind() + "_" + activity.activitySubKind();
    // The text is looked up before the label is added, so a kind without a usage text leaves no
    // blank label behind.
    if (activity.displayActivityKind() && valueText("callouts", usage)) {
        add<MultiLineLabel>(percent(100), "callout")
            ->setText(localized("callouts", usage, {activity.title(), monster_->title(), activity.minLevel()}));
    }
    if (const auto* expanded = activity.expanded()) {
        addSeparator();
        const std::string heading = "combatTitle_" + expanded->activityKind();
        // Where the kind has no heading text, the bare title stands in, so the section still gets
        // its title label.
        add<Label>("callout_bold", valueText("callouts", heading) ? localized("callouts", heading, {expanded->title()})
                                                                  : expanded->title());
        auto text = add<MultiLineLabel>(percent(100), "callout");
        text->setText(expanded->description());
    }
    // Nothing that runs later, draw() included, may read the activity or the monster: both are
    // null from here on.
    activity_ = nullptr;
    monster_ = nullptr;
}

void CombatActivityCallout::addHeader(const kernel::ICombatActivityVO& activity) {
    // The row is centred on its own and the badges hang on the header around it, so a badge does
    // not push the title off the middle.
    auto header = add<LayoutGroup>(percent(100), AnchorLayout{});
    auto row = header->add<LayoutGroup>({.top = 0, .centerX = 0},
                                        HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Middle});
    if (!activity.miniGame().empty()) {
        row->add<AtlasImageLoader>("monsterdetails/icons/" + activity.miniGame())->setSize(ICON_SIZE, ICON_SIZE);
    }
    row->add<Label>("callout_bold", activity.title());
    if (const auto element = activity.element()) {
        header
            ->add<AtlasImageLoader>({.top = -BADGE_OVERHANG, .right = -BADGE_OVERHANG},
                                    "hud/icons/icon_element_" + kernel::ElementE::enumToConfig(*element))
            ->setSize(ICON_SIZE, ICON_SIZE);
    }
    if (const auto rarity = activity.rarity()) {
        header
            ->add<AtlasImageLoader>({.top = -BADGE_OVERHANG, .left = -BADGE_OVERHANG},
                                    "monsterstuff/icons/rarity_" + rarity->letter())
            ->setSize(ICON_SIZE, ICON_SIZE);
    }
}

void CombatActivityCallout::addFacts(const kernel::ICombatActivityVO& activity, const kernel::MonsterVO& monster) {
    auto facts = add<LayoutGroup>(percent(100), AnchorLayout{});
    const auto type = typeLine(activity, monster);
    if (type) facts->add<Label>({.top = 0, .centerX = 0}, "callout", *type);
    // Without a type line the columns take its place.
    columnsTop_ = type ? COLUMNS_TOP : 0;
    auto left = leftFacts_ = facts->add<LayoutGroup>({.top = columnsTop_, .left = 0}, VerticalLayout{.gap = GAP});
    auto right = rightFacts_ = facts->add<LayoutGroup>({.top = columnsTop_, .right = 0},
                                                       VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Right});
    const auto* expanded = activity.expanded();
    if (const auto rarity = activity.rarity()) {
        const auto line = fact(
            "combatRarity",
            nonEmpty(kernel::localizedFor("ui", "rarity_" + std::to_string(rarity->value()), activity.activityKind())));
        if (line) addFact(*left, *line);
    }
    const int damage = activity.activityDamage();
    // A base of 0 still gets its line when the expanded activity raises it, as with 0 and 10.
    // Without an expanded activity, -1 is passed, which changedValueText() takes as no change.
    if (damage > 0 || (expanded && expanded->activityDamage() > 0)) {
        addFact(*left, changedValueText("combatDamage", damage, expanded ? expanded->activityDamage() : -1));
    }
    if (const auto element = activity.element()) {
        const auto line = fact("combatElement", valueText("ui", "element_" + std::to_string(element->value())));
        if (line) addFact(*right, *line);
    }
    // A consumable counts what the player holds rather than uses per fight: its kind may word the line apart.
    const int charges = activity.activityCharges();
    if (charges > 0 || (expanded && expanded->activityCharges() > 0)) {
        addFact(*right, changedValueText("combatCharges", charges, expanded ? expanded->activityCharges() : -1,
                                         activity.activityKind()));
    }
    if (activity.activityCooldownMax() > 0 || (expanded && expanded->activityCooldownMax() > 0)) {
        addFact(*right, cooldownText(activity));
    }
}

void CombatActivityCallout::addFact(LayoutGroup& column, const std::string& text) {
    // A fact that a language words longer than the callout is wide breaks into lines rather than run past its edge.
    auto line = column.add<Label>("callout", text);
    line->setWordWrap(true);
    line->setMaxWidth(WIDTH);
}

void CombatActivityCallout::draw() {
    // The base class draws first, so that the comparison reads the widths and heights left by its
    // pass.
    LayoutGroupLocaled::draw();
    stackFactsWhereTheyMeet();
}

void CombatActivityCallout::stackFactsWhereTheyMeet() {
    // The two columns share their lines. Where a language words a pair of facts longer than a line, the two would lie
    // over one another: the right column then goes below the left one and takes its left edge, so that the facts read
    // as one list rather than as lines that swing from side to side.
    if (!leftFacts_ || !rightFacts_) return;
    const auto& lefts = leftFacts_->children();
    const auto& rights = rightFacts_->children();
    bool meet = false;
    // Only lines with the same index face each other, so the tail of the longer column is not
    // compared. One pair is enough: in a callout 175 wide, lines of 100 and 80 need 185 with the
    // gap, and the columns stack.
    for (std::size_t line = 0; line < std::min(lefts.size(), rights.size()); ++line) {
        meet = meet || lefts[line]->width() + GAP + rights[line]->width() > width();
    }
    if (meet) {
        // With the columns starting at 15 and a left column 40 high, the right one goes to 15 + 40
        // + 5 = 60.
        rightFacts_->setLayoutData({.top = columnsTop_ + leftFacts_->height() + GAP, .left = 0});
        rightFacts_->setLayout(VerticalLayout{.gap = GAP});
    } else {
        // Set again whenever the lines fit, so that a column stacked by an earlier pass returns to
        // the right edge.
        rightFacts_->setLayoutData({.top = columnsTop_, .right = 0});
        rightFacts_->setLayout(VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Right});
    }
}

void CombatActivityCallout::addSeparator() {
    auto line = add<LayoutGroup>(percent(100));
    line->setHeight(1);
    auto quad = make<display::Quad>(1, 1, 0xffffff);
    quad->setAlpha(0.5);
    line->setBackgroundSkin(quad);
}

}  // namespace gui
