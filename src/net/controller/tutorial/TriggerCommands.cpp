/*
 * Turns named triggers into a tutorial or story on screen, at most one at a time. The setup
 * commands map a trigger per open tutorial or story, and the two "done" commands then drop the
 * setup mappings and announce the system start. A fired trigger selects a candidate from its
 * proxy; a tutorial with a state condition first takes a round trip through the state request and
 * its answer. The active flags and the pending check in the proxies are the shared state that
 * keeps further triggers out.
 */
#include "net/controller/tutorial/TriggerCommands.h"

#include "kernel/analysis/Dudiz.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/utils/Push.h"
#include "kernel/vo/quest/StoryVO.h"
#include "kernel/vo/quest/TutorialStateVO.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "net/NetModuleNotifications.h"
#include "net/controller/tutorial/QuestCommands.h"
#include "net/controller/tutorial/RequestTutorialStatesCommand.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/quest/StoryProxy.h"
#include "net/model/quest/TutorialPreventionProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "platform/runtime/EventLoop.h"

namespace net {

using namespace kernel;

namespace {

constexpr auto SYSTEM_START = "SYSTEM_START";
constexpr auto STORY_DONE_VALUE = "STORY_DONE_VALUE";
constexpr auto TUTORIAL_LOADER = "tutorial";
constexpr auto STORY_LOADER = "story";
constexpr int COMBAT_SPLASH_AMOUNT = 7;

/// How a trigger's value must relate to the value that a tutorial waits for.
enum class Rule { ALWAYS, EQUAL, AT_LEAST, LOW_HEALTH };

// Triggers missing from the table get ALWAYS, so the value that their tutorial carries is not
// compared at all. SYSTEM_START is one of these.
Rule ruleOf(std::string_view trigger) {
    static const OrderedMap<std::string, Rule> rules{
        {"STORY_DONE_VALUE", Rule::EQUAL},
        {"MONSTER_DETAILS_SCREEN", Rule::EQUAL},
        {"MAP_SCREEN_SPOT_AVAILABLE", Rule::EQUAL},
        {"CHEST_OPENING_SHOW_REWARD", Rule::EQUAL},
        {"COMBAT_OWN_MONSTER_LOW_HP_AMOUNT", Rule::LOW_HEALTH},
        {"COMBAT_OTHER_MONSTER_LOW_HP_AMOUNT", Rule::LOW_HEALTH},
        {"CURRENCY_FREE_AMOUNT", Rule::AT_LEAST},
        {"CURRENCY_PREMIUM_AMOUNT", Rule::AT_LEAST},
        {"CURRENCY_PVP_AMOUNT", Rule::AT_LEAST},
        {"USER_LEVEL_AMOUNT", Rule::AT_LEAST},
        {"STAGE_STAR_AMOUNT", Rule::AT_LEAST},
    };
    return rules.get(std::string(trigger), Rule::ALWAYS);
}

// With "20" wanted, LOW_HEALTH accepts 1 to 20 but neither 21 nor 0, so a defeated monster does
// not count as a weak one. AT_LEAST with "100" accepts 100 and 250 but not 99. EQUAL compares the
// texts exactly.
bool meets(Rule rule, const TriggerValue& value, const std::string& wanted) {
    switch (rule) {
        case Rule::EQUAL: return value.text == wanted;
        case Rule::AT_LEAST: return value.number() >= numbers::fromText(wanted);
        case Rule::LOW_HEALTH: return value.number() > 0 && value.number() <= numbers::fromText(wanted);
        case Rule::ALWAYS: break;
    }
    return true;
}

/// The story triggers of the map, whose value names the location.
bool namesLocation(std::string_view trigger) {
    // "MAP_SPOT_UNLOCKED" would qualify, while "MAP_SCREEN_SPOT_AVAILABLE" has the prefix but
    // neither ending.
    return trigger.starts_with("MAP_") && (trigger.ends_with("_UNLOCKED") || trigger.ends_with("_ACCOMPLISHED"));
}

/// What follows the first "=" of the message's name.
std::string triggerOf(std::string_view messageName) {
    // "A=B" gives "B" and "A=B=C" gives "B=C". A name without a separator gives an empty trigger.
    const auto separator = messageName.find('=');
    return separator == std::string_view::npos ? std::string() : std::string(messageName.substr(separator + 1));
}

/// Nothing starts while a tutorial or story shows, while a state check runs, or while a prevention popup is open.
bool triggersBlocked(const mvc::Actor& actor) {
    const auto& tutorials = actor.proxy<TutorialProxy>();
    return tutorials.hasActive() || tutorials.statesCheck() || actor.proxy<StoryProxy>().hasActive() ||
           actor.proxy<TutorialPreventionProxy>().isPopupOpen();
}

}  // namespace

void TriggerTutorialCommand::execute(const TriggerValue& value) {
    // A blocked trigger is dropped, not queued: it has to fire again to have an effect.
    if (triggersBlocked(*this)) return;
    const auto trigger = triggerOf(messageName());
    auto& tutorials = proxy<TutorialProxy>();
    const auto candidates = tutorials.getTutorialsByTrigger(trigger);
    if (candidates.empty()) {
        tutorials.isOutOfDate(trigger);
        return;
    }
    const Rule rule = ruleOf(trigger);
    Ref<TutorialVO> chosen;
    for (const auto& tutorial : candidates) {
        // A tutorial waits as long as the one it depends on is still in the proxy's table; a
        // dependency that is not in the table counts as met. The first candidate that neither
        // waits nor fails its rule wins, so the order of the candidates matters.
        const bool waits = !tutorial->dependsOn.empty() && tutorials.tutorials().find(tutorial->dependsOn);
        if (!waits && meets(rule, value, tutorial->value)) {
            chosen = tutorial;
            break;
        }
    }
    if (!chosen) return;
    // The border takes its threshold from the chosen tutorial, so it can be set only after the
    // choice. The flag is true for the player's own monster and false for the other one.
    if (rule == Rule::LOW_HEALTH) {
        proxy<MonsterProxy>().setTutorialLowHpBorder(trigger == "COMBAT_OWN_MONSTER_LOW_HP_AMOUNT",
                                                     numbers::intFromText(chosen->value));
    }
    sendKernel(KernelNotifications::LOADING_TUTORIAL, chosen->id);
    if (chosen->showOnlyConfig.empty()) {
        run<ResponseTriggeredTutorialCommand>(chosen);
        return;
    }
    // The pending check and the mapping must both be in place before the request goes out, because
    // kinds that need no loading are answered at once. The pending check also blocks other
    // triggers until the answer arrives.
    tutorials.setStatesCheck(chosen);
    if (!isKernelMapped(KernelNotifications::RESPONSE_TUTORIAL_STATES)) {
        mapKernel<CheckTutorialTutorialStatesCommand>(KernelNotifications::RESPONSE_TUTORIAL_STATES);
    }
    sendKernel(KernelNotifications::REQUEST_TUTORIAL_STATES, TutorialStateTypeE::configToEnums(chosen->showOnlyConfig));
}

// The answer carries no tutorial, so the one to show is the pending check in the proxy. It is held
// by reference before the check is cleared. When its condition fails nothing is shown, and with
// the check cleared new triggers can pass again.
void CheckTutorialTutorialStatesCommand::execute(TutorialStatesVO* states) {
    auto& tutorials = proxy<TutorialProxy>();
    if (!states || tutorials.hasActive()) return;
    if (const Ref<TutorialVO> checked = tutorials.statesCheck()) {
        tutorials.setStatesCheck(nullptr);
        if (states->has(checked->showOnlyConfig)) run<ResponseTriggeredTutorialCommand>(checked);
    }
    unmapLater();
}

// The mapping outlives the answer by UNMAP_DELAY_MS. A tutorial chosen in that time finds the
// mapping still there and reuses it, so the timer has to look again before it removes anything.
void CheckTutorialTutorialStatesCommand::unmapLater() {
    runtime::setTimeout(bind(this,
                             [this] {
                                 // A check that began meanwhile still waits for its answer.
                                 if (proxy<TutorialProxy>().statesCheck()) return;
                                 unmapKernel(KernelNotifications::RESPONSE_TUTORIAL_STATES);
                             }),
                        UNMAP_DELAY_MS);
}

void ResponseTriggeredTutorialCommand::execute(TutorialVO* tutorial) {
    // Slides may load after this call has returned, so the reference keeps the tutorial alive
    // until the callback has used it.
    const Ref<TutorialVO> kept = tutorial;
    auto& tutorials = proxy<TutorialProxy>();
    // Set before any loading, so that no other trigger can start something while the slides are
    // still on their way.
    tutorials.setHasActive(true);
    auto& stories = proxy<StoryProxy>();
    // The last story is handed over, not copied: it is cleared in the proxy so that a later
    // tutorial does not inherit a story that did not precede it.
    kept->lastStory = stories.lastStory;
    stories.lastStory.clear();
    sendKernel(KernelNotifications::REQUEST_LOADER, TUTORIAL_LOADER);
    if (kept->initialized()) {
        sendKernel(KernelNotifications::SHOW_TUTORIAL, kept);
        return;
    }
    tutorials.initTutorial(kept->id,
                           bind(this, [this, kept] { sendKernel(KernelNotifications::SHOW_TUTORIAL, kept); }));
}

void TriggerStoryCommand::execute(const TriggerValue& value) {
    if (triggersBlocked(*this)) return;
    const auto trigger = triggerOf(messageName());
    auto& stories = proxy<StoryProxy>();
    const auto candidates = stories.getStoriesByTrigger(trigger);
    if (candidates.empty()) {
        stories.isOutOfDate(trigger);
        return;
    }
    Ref<StoryVO> chosen;
    // Only the location triggers compare the value. For the others the first candidate is taken
    // whatever the value is, whereas a location without a matching story starts nothing.
    if (!namesLocation(trigger)) {
        chosen = candidates.front();
    } else {
        const auto match = std::find_if(candidates.begin(), candidates.end(),
                                        [&value](const auto& story) { return story->value == value.text; });
        if (match != candidates.end()) chosen = *match;
    }
    if (!chosen) return;
    // Both are set before the story is shown or loaded: the flag blocks further triggers
    // meanwhile, and the id is what the next tutorial picks up as its last story.
    stories.setHasActive(true);
    stories.lastStory = chosen->id;
    sendKernel(KernelNotifications::REQUEST_LOADER, STORY_LOADER);
    if (chosen->initialized()) {
        sendKernel(KernelNotifications::SHOW_STORY, chosen);
        return;
    }
    stories.initStory(chosen->id, bind(this, [this, chosen] { sendKernel(KernelNotifications::SHOW_STORY, chosen); }));
}

void SetupTutorialCommand::execute(TutorialVO* tutorial) {
    const auto trigger = KernelNotifications::tutorialTrigger(tutorial->trigger);
    if (!isKernelMapped(trigger)) mapKernel<TriggerTutorialCommand>(trigger);
}

// One mapping serves all stories that share a trigger, since the trigger command looks up its
// candidates by the trigger's name when it fires.
void SetupStoryCommand::execute(StoryVO* story) {
    const auto trigger = KernelNotifications::storyTrigger(story->trigger);
    if (!isKernelMapped(trigger)) mapKernel<TriggerStoryCommand>(trigger);
}

void SetupStoriesDoneCommand::execute() {
    unmap(NetModuleNotifications::SETUP_STORY);
    unmap(NetModuleNotifications::SETUP_STORIES_DONE);
    // These mappings come before the system start below, so that a story started by it can already
    // report that it is done or reduce the splash.
    if (!isKernelMapped(KernelNotifications::STORIES_ALL_DONE)) {
        mapKernel<CheckTutorialsAndStoriesDoneCommand>(KernelNotifications::STORIES_ALL_DONE);
    }
    if (!isKernelMapped(KernelNotifications::REDUCE_SPLASH)) {
        mapKernel<ReduceSplashCommand>(KernelNotifications::REDUCE_SPLASH);
    }
    sendKernel(KernelNotifications::START_DOWN_LOAD);
    // The block is sent ahead of the start trigger, and only if some story waits for SYSTEM_START.
    if (!proxy<StoryProxy>().getStoriesByTrigger(SYSTEM_START).empty()) {
        sendKernel(KernelNotifications::BLOCK_NEXT_DOWN_LOAD, true);
    }
    sendKernel(KernelNotifications::STORY_SYSTEM_START, {});
    sendKernel(KernelNotifications::HIDE_SPLASH, 1);
    Dudiz::hook().commit(Dudiz::AppStart{.id = 20, .step = "stories", .completed = false});
}

void SetupTutorialsDoneCommand::execute() {
    unmap(NetModuleNotifications::SETUP_TUTORIAL);
    unmap(NetModuleNotifications::SETUP_TUTORIALS_DONE);
    if (!isKernelMapped(KernelNotifications::TUTORIALS_ALL_DONE)) {
        mapKernel<CheckTutorialsAndStoriesDoneCommand>(KernelNotifications::TUTORIALS_ALL_DONE);
    }
    // Must be mapped before the tutorials start, because a tutorial with a state condition sends
    // this request as soon as it is chosen.
    if (!isKernelMapped(KernelNotifications::REQUEST_TUTORIAL_STATES)) {
        mapKernel<RequestTutorialStatesCommand>(KernelNotifications::REQUEST_TUTORIAL_STATES);
    }
    // While the splash is reduced the start is left to ReduceSplashCommand, which performs it once
    // the reduction ends.
    if (!proxy<StoryProxy>().splashReduced) run<TutorialSystemStartCommand>();
    sendKernel(KernelNotifications::START_DOWN_LOAD);
    sendKernel(KernelNotifications::HIDE_SPLASH, 1);
    Dudiz::hook().commit(Dudiz::AppStart{.id = 26, .step = "tutorials", .completed = false});
}

// The flag is recorded even when the tutorials are not set up yet. In that case
// SetupTutorialsDoneCommand reads it later and starts them itself, so either order of events leads
// to the start.
void ReduceSplashCommand::execute(bool reduced) {
    proxy<StoryProxy>().splashReduced = reduced;
    if (!reduced && proxy<TutorialProxy>().initialized()) run<TutorialSystemStartCommand>();
}

void TutorialSystemStartCommand::execute() {
    // Removes the other way in, so that a later change of the splash cannot start the tutorials
    // again.
    unmapKernel(KernelNotifications::REDUCE_SPLASH);
    const auto& stories = proxy<StoryProxy>().stories();
    bool startTutorial = false;
    bool firstRunGoesOn = false;
    for (const auto& tutorial : proxy<TutorialProxy>().tutorials().values()) {
        // A tutorial that waits for a story finished in an earlier run starts with the system instead.
        if (tutorial->trigger == STORY_DONE_VALUE && !stories.find(tutorial->value)) {
            // The setup mapped only the tutorial's original trigger, so the system start may have
            // no command yet.
            if (!isKernelMapped(KernelNotifications::TUTORIAL_SYSTEM_START)) {
                mapKernel<TriggerTutorialCommand>(KernelNotifications::TUTORIAL_SYSTEM_START);
            }
            // The tutorial's value still names the story, but SYSTEM_START has the rule ALWAYS, so
            // the value no longer keeps it from starting.
            tutorial->trigger = SYSTEM_START;
        }
        startTutorial = startTutorial || tutorial->trigger == SYSTEM_START;
        firstRunGoesOn = firstRunGoesOn || tutorial->isLastInitial;
    }
    if (!startTutorial) {
        sendKernel(KernelNotifications::HIDE_SPLASH, COMBAT_SPLASH_AMOUNT);
        sendKernel(KernelNotifications::BLOCK_NEXT_DOWN_LOAD, false);
    } else {
        sendKernel(KernelNotifications::BLOCK_NEXT_DOWN_LOAD, true);
    }
    sendKernel(KernelNotifications::TUTORIAL_SYSTEM_START, {});
    // The permission prompt is held back while any remaining tutorial is marked as
    // `isLastInitial`. Push notifications may be absent, hence the null check.
    if (!firstRunGoesOn) {
        if (auto* notifications = Push::notifications()) notifications->requestPermissionIfNeeded();
    }
}

void RemoveTutorialTriggerCommand::execute(const std::string& trigger) {
    unmapKernel(KernelNotifications::tutorialTrigger(trigger));
    // With no tutorial left there is no trigger left to remove, so this command gives up its own
    // mapping too.
    if (proxy<TutorialProxy>().tutorials().empty()) unmap(NetModuleNotifications::REMOVE_TUTORIAL_TRIGGER);
}

void RemoveStoryTriggerCommand::execute(const std::string& trigger) {
    unmapKernel(KernelNotifications::storyTrigger(trigger));
    if (proxy<StoryProxy>().stories().empty()) unmap(NetModuleNotifications::REMOVE_STORY_TRIGGER);
}

}  // namespace net
