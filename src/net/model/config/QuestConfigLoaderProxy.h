#pragma once

#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The configuration of achievements, tutorials and stories.
class QuestConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    /// The start-up's step: loads the achievements, then asks for the user configuration.
    void loadAchievements();
    /// Their elements by id, each with its position in the file as the attribute "sorting".
    const OrderedMap<std::string, runtime::Xml>& achievements() const { return achievements_; }

    /// The overviews list what the player may meet; a player who starts cannot do without them.
    void loadTutorialsOverview(const Callback<>& onComplete) {
        loadIndispensable(*tutorials_, "tutorials", onComplete);
    }
    runtime::Xml tutorialsOverview() const { return getTutorial("tutorials"); }
    void loadTutorial(const std::string& id, const Callback<>& onComplete) { tutorials_->add({id}, onComplete); }
    runtime::Xml getTutorial(const std::string& id) const { return tutorials_->getConfig(id); }

    void loadStoriesOverview(const Callback<>& onComplete) { loadIndispensable(*stories_, "stories", onComplete); }
    runtime::Xml storiesOverview() const { return getStory("stories"); }
    void loadStory(const std::string& id, const Callback<>& onComplete) { stories_->add({id}, onComplete); }
    runtime::Xml getStory(const std::string& id) const { return stories_->getConfig(id); }

private:
    void onAchievementsLoaded();

    Ref<ConfigLoader> base_ = createLoader();
    Ref<ConfigLoader> tutorials_ = createLoader("tutorials");
    Ref<ConfigLoader> stories_ = createLoader("stories");
    OrderedMap<std::string, runtime::Xml> achievements_;
};

}  // namespace net
