/*
 * Shows an effect as a picture with a headline, above a table of the effect's sources.
 * initialize() builds all of it from effect_, so it has to run before dispose(), which lets go of
 * that reference. The two static functions turn one source into the texts of its duration and
 * impact cells; they need no callout instance.
 */
#include "gui/components/generic/combat/CombatEffectCallout.h"

#include <cmath>

#include "gui/components/generic/combat/CombatEffectProvider.h"
#include "gui/components/text/MultiLineLabel.h"
#include "interpreting/formula/Formula.h"
#include "kernel/combatEffects/CombatEffect.h"
#include "kernel/combatEffects/interfaces/ICombatEffect.h"
#include "kernel/combatEffects/trigger/Triggers.h"
#include "kernel/log/Logger.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/combat/CombatMonsterVO.h"

namespace gui {
namespace {

constexpr double GAP = 5;
constexpr double TABLE_GAP = 2;
constexpr double PICTURE = 40;
// The badge spans 35 to 45 and so straddles the picture's right edge at 40.
constexpr double BADGE_LEFT = 35;
constexpr double BADGE_TOP = -2;
constexpr double BADGE_SIZE = 10;
constexpr double HEADLINE_LEFT = 42;
constexpr double DURATION_WIDTH = 75;
constexpr double IMPACT_WIDTH = 50;
// The name column takes what the other two columns and the two gaps leave: 220 - 75 - 50 - 2 * 2 =
// 91. Widening any of those narrows it.
constexpr double SOURCE_WIDTH = CombatEffectCallout::WIDTH - DURATION_WIDTH - IMPACT_WIDTH - 2 * TABLE_GAP;

}  // namespace

CombatEffectCallout::CombatEffectCallout(kernel::ICombatEffect& effect)
    : Localised<LayoutGroup>(VerticalLayout{.gap = GAP}), effect_(&effect) {
    setWidth(WIDTH);
}

void CombatEffectCallout::dispose() {
    effect_ = nullptr;
    LayoutGroupLocaled::dispose();
}

std::string CombatEffectCallout::durationText(const kernel::CombatEffect& effect) {
    const int max = effect.getMaxContinuous();
    // Progress is the share already used up, and the rest is cut to a whole number: with a maximum
    // of 3, a progress of 0.5 leaves 1.5 and gives 1, while 0.9 leaves 0.3 and already gives 0.
    const int left = numbers::toInt32(std::trunc(max - max * effect.progress()));
    const std::string kind =
        effect.getContinuousType() ? kernel::ContinuousTypeE::enumToConfig(*effect.getContinuousType()) : "";
    const std::string stem = "effectContinuous_" + kind;
    // The last turn says that the effect ends, rather than how much is left of it.
    const std::string ending = stem + "_0";
    // Without an ending text of its own, 0 goes through the count wording like any other number.
    if (left == 0 && kernel::ResourceManager::getInstance().hasProperty("ui", ending)) return localized("ui", ending);
    return localizedCount("ui", stem, left, {left});
}

std::string CombatEffectCallout::impactText(const kernel::CombatEffect& effect) {
    if (effect.influencePercent().empty()) return {};
    // The formula takes its inputs as "name=value" strings, so three uses give "c=3". The trigger
    // count t is added only when the effect has a trigger and the status of its source monster is
    // there to be asked.
    interpreting::Formula::Variables variables{"c=" + std::to_string(effect.getUseCount())};
    const auto* source = effect.getEffectContext().getSourceMonsterStatus();
    if (const auto* trigger = effect.getTrigger(); trigger && source) {
        const int count = source->getUsageCount(trigger->triggerId(), kernel::CounterTypeE::TRIGGER);
        variables.emplace_back("t=" + std::to_string(count));
    }
    try {
        interpreting::Formula formula(effect.influencePercent(), variables);
        const double result = formula.result();
        formula.dispose(true);
        return kernel::StringUtils::formatPercent(result);
    } catch (const std::invalid_argument& error) {
        kernel::Logger::instance().log(
            kernel::LogLevelE::WARNING, &effect,
            fmt::format("malformed influencePercent of {}: {}", effect.getId(), error.what()));
        return {};
    }
}

void CombatEffectCallout::initialize() {
    LayoutGroupLocaled::initialize();
    addHead(*effect_);
    addTable(*effect_);
}

void CombatEffectCallout::addHead(const kernel::ICombatEffect& effect) {
    auto head = add<LayoutGroup>(percent(100), AnchorLayout{});
    auto frame = head->add<LayoutGroup>({.top = 0, .left = 0}, AnchorLayout{});
    frame->setSize(PICTURE, PICTURE);
    frame->add<AtlasImageLoader>(fill(), "combat/effects/buff_frame", SCALED);
    frame->add<AtlasImageLoader>(fill(1), effect.atlasName() + "/" + effect.textureName());
    head->add<AtlasImageLoader>({.top = BADGE_TOP, .left = BADGE_LEFT}, effectBadge(effect))
        ->setSize(BADGE_SIZE, BADGE_SIZE);
    auto headline = head->add<MultiLineLabel>({.top = 0, .right = 0, .left = HEADLINE_LEFT}, "callout_bold");
    headline->setName("COMBAT_EFFECT_HEADLINE");
    headline->setText(effect.headline());
}

void CombatEffectCallout::addTable(kernel::ICombatEffect& effect) {
    auto table = add<LayoutGroup>(percent(100), VerticalLayout{.gap = TABLE_GAP});
    // Each row is a layout group of its own, so only the fixed widths repeated in every row keep
    // the columns aligned. The header and the source rows must use the same three.
    const auto row = [&table] {
        return table->add<LayoutGroup>(percent(100),
                                       HorizontalLayout{.gap = TABLE_GAP, .verticalAlign = VAlign::Middle});
    };
    auto header = row();
    header->add<Label>("callout_bold", localized("ui", "effectSource"))->setWidth(SOURCE_WIDTH);
    header->add<Label>("callout_bold", localized("ui", "effectDuration"))->setWidth(DURATION_WIDTH);
    header->add<Label>("callout_bold", localized("ui", "effectImpact"))->setWidth(IMPACT_WIDTH);
    for (const auto& source : effect.sources()) {
        auto line = row();
        line->setName("COMBAT_EFFECT_SOURCE");
        auto name = line->add<MultiLineLabel>("callout", HAlign::Left);
        name->setWidth(SOURCE_WIDTH);
        name->setText(source->title());
        auto duration = line->add<MultiLineLabel>("callout", HAlign::Left);
        duration->setWidth(DURATION_WIDTH);
        duration->setText(durationText(*source));
        line->add<Label>("callout", impactText(*source))->setWidth(IMPACT_WIDTH);
    }
}

}  // namespace gui
