/*
 * Holds the player's open tutorials, filled from the tutorials overview, and reads a tutorial's
 * slides into it on first use. The map is rebuilt by setup, either at once or when the overview
 * has loaded, and SETUP_TUTORIALS_DONE closes that phase. From then on steps are passed to
 * QuestServicesProxy, and a finished tutorial leaves the map. The active flag and the state check
 * share one block on the clean-up of outdated triggers, whose results come back as a notification.
 */
#include "net/model/quest/TutorialProxy.h"

#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/TutorialVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/quest/OutOfDateTriggers.h"
#include "net/model/services/QuestServicesProxy.h"
#include "platform/runtime/Xml.h"

namespace net {

using namespace kernel;

namespace {

std::string describe(const std::optional<std::vector<std::string>>& list) {
    return list ? ": [" + text::join(*list, ",") + "]" : " is null";
}

// A flag counts as set only when its attribute is exactly "1", so "true" leaves payout and
// markAsDone off.
Ref<TutorialSlideVO> slideOf(const std::string& tutorialId, const runtime::Xml& element) {
    auto slide = make<TutorialSlideVO>(tutorialId, element.intAttribute("id"));
    slide->payout = element.attribute("payout") == "1";
    slide->markAsDone = element.attribute("markDone") == "1";
    const auto elements = element.child("elements");
    slide->highlight = elements.attribute("highlight");
    slide->forceTouch = elements.attribute("forceClick");
    slide->showOnlyConfig = element.child("showOnlyIf").text();
    const auto actions = element.child("actions");
    slide->onNext = actions.attribute("next");
    slide->onNextParam = actions.attribute("nextParam");
    slide->onAhead = actions.attribute("ahead");
    slide->onAheadParam = actions.attribute("aheadParam");
    return slide;
}

}  // namespace

TutorialProxy::TutorialProxy() : outOfDate_(make<OutOfDateTriggers>(bind(this, &TutorialProxy::onTriggerOutOfDate))) {}

void TutorialProxy::onRemove() {
    outOfDate_->dispose();
    tutorials_.clear();
    statesCheck_ = nullptr;
}

void TutorialProxy::setup(const std::optional<std::vector<std::string>>& list, std::uint32_t loginCount) {
    tutorials_.clear();
    auto& config = proxy<QuestConfigLoaderProxy>();
    // An empty list is treated like an absent one, and the login count then decides. With count 1
    // every tutorial of the overview is opened; with count 5 the player is taken to have finished
    // them all.
    if (list && !list->empty()) {
        // The list is copied into the callback, because the parameter is only a reference and may
        // be gone by the time the overview has loaded.
        config.loadTutorialsOverview(bind(this, [this, open = *list] { fileTutorials(open, false); }));
    } else if (loginCount <= 1) {
        Logger::instance().log(
            LogLevelE::ERROR, this,
            "Missing tutorials with login count " + std::to_string(loginCount) + "; tutorial list" + describe(list));
        config.loadTutorialsOverview(bind(this, [this] { fileTutorials({}, true); }));
    } else {
        // Nothing has to be loaded here, so the set-up ends at once. This is the only branch that
        // sends TUTORIALS_ALL_DONE.
        initialized_ = true;
        send(NetModuleNotifications::SETUP_TUTORIALS_DONE);
        sendKernel(KernelNotifications::TUTORIALS_ALL_DONE);
    }
}

void TutorialProxy::fileTutorials(const std::vector<std::string>& open, bool all) {
    for (const auto& element : proxy<QuestConfigLoaderProxy>().tutorialsOverview().children()) {
        const auto id = element.attribute("id");
        // An id in the list that the overview does not have opens nothing. With `all` set the list
        // is not looked at.
        if (!all && !lists::contains(open, id)) continue;
        auto tutorial = make<TutorialVO>(id);
        tutorial->trigger = element.attribute("trigger");
        tutorial->dependsOn = element.attribute("dependsOn");
        tutorial->value = element.attribute("value");
        tutorial->showOnlyConfig = element.child("showOnlyIf").text();
        tutorial->isLastInitial = element.attribute("lastInitial") == "1";
        tutorials_.set(id, tutorial);
        // The tutorial is in the map before it is announced, so a receiver can already look it up,
        // although initialized() may still be false.
        send(NetModuleNotifications::SETUP_TUTORIAL, tutorial);
    }
    // Set before the notification goes out, so that a receiver asking initialized() gets true.
    initialized_ = true;
    send(NetModuleNotifications::SETUP_TUTORIALS_DONE);
}

std::vector<Ref<TutorialVO>> TutorialProxy::getTutorialsByTrigger(const std::string& trigger,
                                                                  const std::string& except) const {
    std::vector<Ref<TutorialVO>> found;
    for (const auto& tutorial : tutorials_.values()) {
        if (tutorial->trigger == trigger && tutorial->id != except) found.push_back(tutorial);
    }
    return found;
}

void TutorialProxy::initTutorial(const std::string& id, const Callback<>& onComplete) {
    auto* tutorial = tutorials_.get(id).get();
    // An unknown id counts as ready too. In both cases the callback runs before this method
    // returns, and no loader is requested.
    if (!tutorial || tutorial->initialized()) {
        onComplete();
        return;
    }
    sendKernel(KernelNotifications::REQUEST_LOADER, loaderHolder(id));
    proxy<QuestConfigLoaderProxy>().loadTutorial(
        id, bind(this, [this, id, onComplete] {
            // Looked up afresh, because the tutorial may have been finished or the map rebuilt
            // during the load. If a parallel load of the same id has already set the slides, they
            // are kept.
            const Ref<TutorialVO> tutorial = tutorials_.get(id);
            if (tutorial && !tutorial->initialized()) {
                TutorialVO::Slides slides;
                for (const auto& element : proxy<QuestConfigLoaderProxy>().getTutorial(id).children()) {
                    slides.push_back(slideOf(id, element));
                }
                tutorial->setup(slides);
            }
            // Runs even if the tutorial has gone meanwhile, so the caller is not left waiting. The
            // loader is released afterwards, under the same holder that requested it.
            onComplete();
            sendKernel(KernelNotifications::RELEASE_LOADER, loaderHolder(id));
        }));
}

void TutorialProxy::setStep(const std::string& id, int step) {
    // This reference keeps the tutorial alive past the erase below, and with it an `id` that is
    // the tutorial's own field, as killTutorials passes it. An id no longer in the map is not
    // reported again.
    const Ref<TutorialVO> tutorial = tutorials_.get(id);
    if (!tutorial) return;
    proxy<QuestServicesProxy>().setTutorialStep(id, step, tutorial->lastStep());
    if (step < 0) tutorials_.erase(id);
}

void TutorialProxy::markAll() {
    // The map is emptied before the reports go out, so these call the service directly: setStep
    // would no longer find the tutorials.
    const auto open = tutorials_.values();
    tutorials_.clear();
    for (const auto& tutorial : open) {
        proxy<QuestServicesProxy>().setTutorialStep(tutorial->id, QuestServicesProxy::FINISHED, tutorial->lastStep());
    }
}

void TutorialProxy::killTutorials(const std::string& trigger, const std::string& value) {
    for (const auto& tutorial : tutorials_.values()) {
        // Both trigger and value must match. Going through setStep means that each match is also
        // reported to the server.
        if (tutorial->trigger == trigger && tutorial->value == value)
            setStep(tutorial->id, QuestServicesProxy::FINISHED);
    }
}

void TutorialProxy::isOutOfDate(const std::string& trigger) {
    outOfDate_->add(trigger);
}

void TutorialProxy::setHasActive(bool active) {
    hasActive_ = active;
    updateBlocked();
}

void TutorialProxy::setStatesCheck(TutorialVO* tutorial) {
    statesCheck_ = tutorial;
    updateBlocked();
}

void TutorialProxy::updateBlocked() {
    // Either condition alone is enough to block. If the active tutorial ends while a state check
    // still runs, the block stays until setStatesCheck gets null.
    outOfDate_->setBlocked(hasActive_ || statesCheck_);
}

void TutorialProxy::onTriggerOutOfDate(const std::string& trigger) {
    send(NetModuleNotifications::REMOVE_TUTORIAL_TRIGGER, trigger);
}

}  // namespace net
