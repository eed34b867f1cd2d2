#pragma once

#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The configuration of the player's account: levels, chests, the daily bonus, news and languages.
class UserConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    /// The start-up's step: loads the files that have no "load" of their own, then has the bootstrap evaluated.
    void loadConfigs();
    runtime::Xml avatars() const { return loader_->getConfig("avatars"); }
    /// The levels of players, not those of monsters.
    runtime::Xml level() const { return loader_->getConfig("userlevel"); }
    runtime::Xml chests() const { return loader_->getConfig("chests"); }
    runtime::Xml trainingBooks() const { return loader_->getConfig("trainingBooks"); }
    runtime::Xml chamber() const { return loader_->getConfig("chamber"); }
    runtime::Xml dailyBonus() const { return loader_->getConfig("dailyBonus"); }
    runtime::Xml sounds() const { return loader_->getConfig("sounds"); }
    runtime::Xml preloader() const { return loader_->getConfig("preloader"); }

    void loadCommon(const Callback<>& onComplete) { loader_->add({"common"}, onComplete); }
    runtime::Xml common() const { return loader_->getConfig("common"); }
    void loadNews(const Callback<>& onComplete) { loader_->add({"news"}, onComplete); }
    runtime::Xml news() const { return loader_->getConfig("news"); }
    void loadLanguages(const Callback<>& onComplete) { loader_->add({"languages"}, onComplete); }
    runtime::Xml languages() const { return loader_->getConfig("languages"); }

private:
    void onConfigsLoaded();

    Ref<ConfigLoader> loader_ = createLoader();
};

}  // namespace net
