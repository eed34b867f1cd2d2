/*
 * Keeps the stories still open to the player and tells the rest of the module when they are set
 * up, advanced or finished. Setup creates them from the overview with their trigger and starting
 * step; their slides are loaded later, by initStory(). A negative step ends a story, which removes
 * it and announces that it is done. Trigger names that are no longer needed go through a delayed
 * queue, which waits while a story is active.
 */
#include "net/model/quest/StoryProxy.h"

#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/quest/StoryVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/config/QuestConfigLoaderProxy.h"
#include "net/model/quest/OutOfDateTriggers.h"
#include "net/model/services/QuestServicesProxy.h"
#include "platform/runtime/Xml.h"

namespace net {

using namespace kernel;

namespace {

/// "Stage_1_1_3_new_2" is the story "Stage_1_1_3_new" at step 2.
std::pair<std::string, int> splitEntry(const std::string& entry) {
    const auto last = entry.rfind('_');
    // An entry without an underscore is an id alone and starts at step 0.
    if (last == std::string::npos) return {entry, 0};
    return {entry.substr(0, last), numbers::intFromText(entry.substr(last + 1))};
}

// Keeps a missing list apart from an empty one in the log: " is null" against ": []".
std::string describe(const std::optional<std::vector<std::string>>& list) {
    return list ? ": [" + text::join(*list, ",") + "]" : " is null";
}

}  // namespace

StoryProxy::StoryProxy() : outOfDate_(make<OutOfDateTriggers>(bind(this, &StoryProxy::onTriggerOutOfDate))) {}

void StoryProxy::onRemove() {
    // Cancels the pending timer, so no trigger removal is sent after the proxy has gone.
    outOfDate_->dispose();
    stories_.clear();
}

void StoryProxy::setup(const std::optional<std::vector<std::string>>& list, std::uint32_t loginCount) {
    stories_.clear();
    if (list && !list->empty()) {
        std::vector<std::pair<std::string, int>> open;
        for (const auto& entry : *list) {
            auto [id, step] = splitEntry(entry);
            // The last entry for an id wins and moves to the end: "A_1", "B_0", "A_3" leave B at
            // step 0 and A at step 3.
            std::erase_if(open, [&id = id](const auto& earlier) { return earlier.first == id; });
            open.emplace_back(id, step);
        }
        proxy<QuestConfigLoaderProxy>().loadStoriesOverview(bind(this, [this, open] { fileStories(open, false); }));
    } else if (loginCount <= 1) {
        Logger::instance().log(
            LogLevelE::ERROR, this,
            "Missing story with login count " + std::to_string(loginCount) + "; stories list" + describe(list));
        proxy<QuestConfigLoaderProxy>().loadStoriesOverview(bind(this, [this] { fileStories({}, true); }));
    } else {
        send(NetModuleNotifications::SETUP_STORIES_DONE);
        sendKernel(KernelNotifications::STORIES_ALL_DONE);
    }
}

void StoryProxy::fileStories(const std::vector<std::pair<std::string, int>>& open, bool all) {
    // Stories are filed in the order of the overview, and a listed id that the overview lacks is
    // dropped.
    for (const auto& story : proxy<QuestConfigLoaderProxy>().storiesOverview().children("story")) {
        const auto id = story.attribute("id");
        const auto entry =
            std::find_if(open.begin(), open.end(), [&id](const auto& candidate) { return candidate.first == id; });
        if (!all && entry == open.end()) continue;
        // With `all` set, `entry` may be the end of the list, so it must not be read; the step is
        // then 0.
        auto vo = make<StoryVO>(id, story.attribute("trigger"), all ? 0 : entry->second, story.attribute("value"));
        stories_.set(id, vo);
        send(NetModuleNotifications::SETUP_STORY, vo);
    }
    // Sent after the last SETUP_STORY, so receivers have all the stories by then.
    send(NetModuleNotifications::SETUP_STORIES_DONE);
}

std::vector<Ref<StoryVO>> StoryProxy::getStoriesByTrigger(const std::string& trigger, const std::string& except) const {
    std::vector<Ref<StoryVO>> found;
    for (const auto& story : stories_.values()) {
        if (story->trigger == trigger && story->id != except) found.push_back(story);
    }
    return found;
}

void StoryProxy::initStory(const std::string& id, const Callback<>& onComplete) {
    auto* story = stories_.get(id).get();
    // An unknown story counts as complete too, so the callback runs in either case.
    if (!story || story->initialized()) {
        onComplete();
        return;
    }
    auto& config = proxy<QuestConfigLoaderProxy>();
    config.loadStory(id, bind(this, [this, id, onComplete] {
                         // Looked up again because the story may have ended, or been initialized
                         // by another request, during the load.
                         const Ref<StoryVO> story = stories_.get(id);
                         if (story && !story->initialized()) {
                             StoryVO::Slides slides;
                             for (const auto& element : proxy<QuestConfigLoaderProxy>().getStory(id).children()) {
                                 const int slideId = element.intAttribute("id");
                                 // Slides before the starting step were already shown: with
                                 // initStep 2, slides 0 and 1 are left out.
                                 if (slideId < story->initStep) continue;
                                 auto slide = make<StorySlideVO>(id, slideId);
                                 slide->action = element.attribute("action");
                                 slide->bkg = element.attribute("bkg") == "1";
                                 slide->flag = element.attribute("flag");
                                 slide->bubble = element.child("presentation").child("picUrl").text();
                                 slide->showOnlyConfig = element.child("showOnlyIf").text();
                                 slides.push_back(slide);
                             }
                             story->setup(slides);
                         }
                         onComplete();
                     }));
}

void StoryProxy::setStoryStep(const std::string& id, int step) {
    // This handle keeps the story alive beyond the erase below. killStories() passes the story's
    // own id by reference, and that id is still needed for the final message.
    const Ref<StoryVO> story = stories_.get(id);
    if (!story) return;
    // The server is told of each step, including the negative one that ends the story.
    proxy<QuestServicesProxy>().setStoryStep(id, step, story->lastStep());
    if (step >= 0) return;
    stories_.erase(id);
    // Ending a story also unblocks the trigger queue, which starts its delay afresh.
    setHasActive(false);
    sendKernel(KernelNotifications::TUTORIAL_STORY_DONE_VALUE, id);
}

void StoryProxy::killStories(const std::string& trigger, const std::string& value) {
    // Both trigger and value must match; each match ends the way a finished story does, with the
    // server told.
    for (const auto& story : stories_.values()) {
        if (story->trigger == trigger && story->value == value) setStoryStep(story->id, -1);
    }
}

// Despite its name this answers nothing: it queues the trigger for removal.
void StoryProxy::isOutOfDate(const std::string& trigger) {
    outOfDate_->add(trigger);
}

void StoryProxy::setHasActive(bool active) {
    hasActive_ = active;
    // The queue must follow the flag, or triggers could be removed while a story is showing.
    outOfDate_->setBlocked(active);
}

void StoryProxy::onTriggerOutOfDate(const std::string& trigger) {
    send(NetModuleNotifications::REMOVE_STORY_TRIGGER, trigger);
}

}  // namespace net
