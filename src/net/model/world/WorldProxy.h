#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/fwd.h"
#include "domain/proto/world.pb.h"
#include "kernel/vo/fwd.h"
#include "net/model/base/BaseVoProxy.h"

namespace runtime {
class Xml;
}

namespace net {

/// A continent that the start-up could not build yet, because its content had not been downloaded.
struct ContinentSiding {
    std::string id;
    domain::Continent data;
    /// The player's last location on it.
    std::string location;
};

/// The world map for the whole run: the worlds and, once requested, each continent with its locations, built from the
/// server's state, the continent's configuration and its map positions. Locations are linked into unlock chains, also
/// across continents, which may pull further continents in.
class WorldProxy final : public BaseVoProxy<kernel::WorldMap, false> {
public:
    using ContinentCallback = Callback<kernel::ContinentVO*>;

    kernel::WorldMap& worlds() const { return *vo(); }

    const std::string& currentContinent() const { return currentContinent_; }
    void setCurrentContinent(const std::string& id) { currentContinent_ = id; }

    /// Delivers the built continent to `onComplete`, or without one as `RESPONSE_CONTINENT`, and then sends
    /// `RESPONSE_UNIVERSE`. A continent that is still loading is delivered once it is built, after the request that
    /// started the load; one of an unknown world is never delivered.
    void requestContinent(const std::string& id, const ContinentCallback& onComplete = nullptr);
    /// Builds, or builds again, a continent from the server's state.
    void addContinent(const std::string& id, const domain::Continent& data, const Callback<>& onComplete = nullptr);
    void requestWorld(const std::string& id);
    /// Requests every continent that has been requested before, one after another, then calls back with the worlds.
    void requestAll(const Callback<kernel::WorldMap>& onComplete);

    bool hasContinent(const std::string& id) const;
    kernel::StageVO* getStage(const std::string& id) const;
    kernel::DungeonVO* getDungeon(const std::string& id) const;
    kernel::BossVO* getBoss(const std::string& id) const;
    kernel::SpotVO* getSpot(const std::string& id) const;

    void updateStage(const domain::Stage& message);
    void updateDungeon(const domain::Dungeon& message);
    void updateBoss(const domain::Boss& message);
    /// Their waits count minutes.
    void updateSpots(const std::vector<domain::Spot>& messages);

    std::optional<ContinentSiding> siding;

private:
    struct Build;

    void onRemove() override;

    kernel::ContinentVO* findContinent(const std::string& locationId) const;
    void deliver(const std::string& id, const ContinentCallback& onComplete);
    void onContinentLoaded(const std::string& id, const domain::ContinentResponse& response,
                           const ContinentCallback& onComplete);

    void loadConfiguration(const Ref<Build>& build);
    void buildContinent(const Ref<Build>& build);
    void buildFeatures(Build& build, const runtime::Xml& config);
    void buildStages(Build& build, const runtime::Xml& config);
    void buildDungeons(Build& build, const runtime::Xml& config);
    void buildBosses(Build& build, const runtime::Xml& config);
    void buildSpots(Build& build, const runtime::Xml& config);
    void addUnlock(Build& build, const kernel::CombatLocationVO& location, const std::string& precursor);
    void unlockContinents(const Ref<Build>& build);
    void linkLocations(Build& build);
    void setDownloadLevel(Build& build);

    void watch(kernel::CombatLocationVO& location);
    void onLocationChanged(kernel::CombatLocationVO& location);
    void preload(const kernel::CombatLocationVO& location);

    std::string currentContinent_;
    /// The requests that arrived while their continent was loading, in order of arrival.
    std::map<std::string, std::vector<ContinentCallback>> waiting_;
};

}  // namespace net
