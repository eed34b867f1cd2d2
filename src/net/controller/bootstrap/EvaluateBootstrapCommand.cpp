/*
 * Turns the decoded bootstrap reply into the player's state on the client: user, balances,
 * monsters, teams, chamber, achievements and worlds. execute fills the proxies in one pass whose
 * later steps look up what earlier ones stored, so their order matters. The last continent is then
 * built, and its callback loads the monster overview, whose callback sets the tutorials up, lets
 * go of the reply and sends STARTUP_READY. The reply stays in the user proxy until that last
 * callback, which reads it once more.
 */
#include "net/controller/bootstrap/EvaluateBootstrapCommand.h"

#include "assets/Asset.h"
#include "assets/IAssetProvider.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/person.pb.h"
#include "domain/proto/world.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/combat/Seed.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Monitor.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/appMessages.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentMapVO.h"
#include "kernel/vo/world/WorldVO.h"
#include "net/NetModuleNotifications.h"
#include "net/model/config/MonsterConfigLoaderProxy.h"
#include "net/model/config/UniverseConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/quest/AchievementsProxy.h"
#include "net/model/quest/MiniGameProxy.h"
#include "net/model/quest/TutorialProxy.h"
#include "net/model/services/backPack.h"
#include "net/model/shop/BillingProxy.h"
#include "net/model/shop/ShopProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/model/world/WorldProxy.h"
#include "net/utils/PersonUtils.h"
#include "platform/runtime/Xml.h"

namespace net {
namespace {

using kernel::Dudiz;
using kernel::KernelNotifications;

// Has to lie on FIRST_CONTINENT, because buildLastContinent falls back to both together.
constexpr auto FIRST_LOCATION = "s_1_1_1";
constexpr auto FIRST_CONTINENT = "1_1";
/// Of the three parts of the splash's bootstrap share that the evaluation fills.
constexpr double SPLASH_PART = 0.5;
constexpr int TEAM_MONSTER_PRELOAD_PRIORITY = 2;

/// The kind's letter, the world, the continent and the location.
constexpr size_t LOCATION_PARTS = 4;

/// "1_2_3", "s1_2_3" and "s_1_2_3" all become "s_1_2_3". What names no location becomes the first one.
std::string normalisedLocation(const mvc::Actor& reader, const std::string& id) {
    const std::vector<std::string> parts = kernel::CombatLocationVO::splitId(id);
    if (parts.size() == LOCATION_PARTS) return text::join(parts, "_");
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, &reader, "bootstrap with an unusable lastStage: " + id);
    return FIRST_LOCATION;
}

/// "s_2_3_7" lies on continent "2_3".
std::string continentOf(const std::string& location) {
    // Throws if the id has fewer than three parts. The locations passed in come from the person's
    // lastLocation, which createUser has brought into the four-part form.
    const std::vector<std::string> parts = kernel::CombatLocationVO::splitId(location);
    return parts.at(1) + "_" + parts.at(2);
}

}  // namespace

void EvaluateBootstrapCommand::execute() {
    kernel::DebugUtils::addTimeLog("user data evaluate", this);
    Dudiz::hook().commit(Dudiz::AppStart{.id = 23, .step = "evaluate bootstrap", .completed = false});
    unmap(NetModuleNotifications::EVALUATE_BOOTSTRAP_RESULT);

    auto& users = proxy<UserProxy>();
    // Kept for this evaluation, which lets go of the proxy's hold on it.
    const Ref<const domain::DecodedMessage> kept = users.bootstrap;
    const domain::BootstrapResponse* reply = users.bootstrapReply();
    // The last callback clears the proxy's reply, so a second evaluation ends here instead of
    // building the state twice.
    if (!reply) throw std::logic_error("The bootstrap is evaluated only once, after it has arrived.");
    const domain::User& dto = reply->user();

    kernel::UserVO& user = createUser(*reply);
    users.initVo(user);
    if (auto* billing = findProxy<BillingProxy>()) billing->initialize(user);
    // Asked after initVo, which can make every user of a test environment an employee; the monitor
    // then stays for them.
    if (!user.isEmployeeOrAdmin()) kernel::Monitor::destroy();
    users.updateBonus(reply->daily_bonus());

    auto& inventory = proxy<InventoryProxy>();
    // The monsters come before the teams, because addTeams looks up the monster of each slot in
    // the inventory by its id.
    for (const domain::Monster& monster : reply->monsters()) inventory.addMonster(monster, false);
    addTeams(*reply, user);
    addChamber(*reply);
    // Comes after addChamber, which puts the slots and their chests into the inventory.
    inventory.checkChestsInProgress();

    storeUnreadMessages(user, dto.has_unread_messages() ? &dto.unread_messages() : nullptr);
    user.initialTutorialDone = dto.initial_tutorial_completed();
    for (const domain::Sale& sale : reply->sales()) {
        proxy<ShopProxy>().addSale(sale.start(), sale.end(), sale.percent(),
                                   {sale.targets().begin(), sale.targets().end()});
    }
    for (const domain::MonsterTrainingPoints& points : reply->training_points())
        inventory.updateTrainingPoints(points.sku(), points.points(), false);
    proxy<AchievementsProxy>().addAchievements({reply->achievements().begin(), reply->achievements().end()});

    // The worlds have to be in their proxy before the current continent is chosen, since
    // firstContinent searches them there.
    createWorlds(user);
    auto& world = proxy<WorldProxy>();
    world.setCurrentContinent(dto.has_last_stage() ? continentOf(user.person().lastLocation) : firstContinent());
    if (dto.login_count() == 1)
        Dudiz::hook().setUserProperty(Dudiz::LEVEL_PROPERTY, std::to_string(user.person().level()));
    kernel::Seed::instance().setSeed(kernel::Seed::fromServer(dto.seed()));
    proxy<MiniGameProxy>().setup({dto.mini_games().begin(), dto.mini_games().end()});
    // The first of the evaluation's three parts; onContinentBuilt and onMonsterOverviewLoaded send
    // the others. With the 0.5 sent when the reply arrived, the four add up to 2. Both ways
    // through buildLastContinent lead to the same callback, so no part is left out on the
    // fallback.
    sendKernel(KernelNotifications::HIDE_SPLASH, SPLASH_PART);
    // Comes last, because its callbacks go on to drop the proxy's reply and to announce that the
    // start-up is ready; the state filled above has to be complete by then.
    buildLastContinent(*reply, user);
}

kernel::UserVO& EvaluateBootstrapCommand::createUser(const domain::BootstrapResponse& reply) {
    const domain::User& dto = reply.user();
    const Ref<kernel::PersonVO> person =
        PersonUtils::createVOFromDTO(reply.person(), proxy<UserConfigLoaderProxy>().level(), true);
    const auto user = make<kernel::UserVO>(*person);
    // A reply without a role leaves both flags at their defaults.
    if (dto.has_role()) {
        user->isAdmin = dto.role() == domain::User::ROLE_ADMIN;
        user->isEmployee = dto.role() == domain::User::ROLE_EMPLOYEE;
    }
    // Before the user proxy can make every user of a test environment an employee.
    Dudiz::hook().setUserProperty(Dudiz::TESTUSER_PROPERTY, user->isEmployeeOrAdmin() ? "true" : "false");

    user->language = dto.locale();
    if (dto.has_country_code()) user->country = text::toLower(dto.country_code());
    user->changedSideCount = dto.side_switched();
    // The balance type is carried over as a plain number, so CurrencyE has to number the
    // currencies as the protocol does.
    for (const domain::Balance& balance : dto.balances())
        user->getBalance(kernel::CurrencyE(static_cast<int>(balance.type())))
            .setAmount(numbers::toInt32(balance.value()));
    // From here on lastLocation has four parts, which continentOf relies on: a missing last stage
    // gives the first location, and a present one is normalised.
    user->person().lastLocation = dto.has_last_stage() ? normalisedLocation(*this, dto.last_stage()) : FIRST_LOCATION;
    return *user;
}

void EvaluateBootstrapCommand::addTeams(const domain::BootstrapResponse& reply, kernel::UserVO& user) {
    const auto& monsters = proxy<InventoryProxy>().monsters();
    assets::IAssetProvider& assets = assets::Asset::provider();
    for (const domain::Team& dto : reply.user().team()) {
        // Any type other than OFFENSE makes a defense team. If the reply holds two teams of one
        // kind, the later one takes the place of the earlier.
        const bool isOffense = dto.type() == domain::Team::OFFENSE;
        const auto team =
            make<kernel::MonsterTeamVO>(isOffense ? kernel::MonsterTeamVO::OFFENSE : kernel::MonsterTeamVO::DEFENSE);
        for (int index = 0; index < kernel::MonsterTeamSlotVO::MAX; ++index) {
            kernel::MonsterTeamSlotVO& slot = team->addSlot({}, index + 1);
            // Goes on instead of ending the loop, so that a team gets all its MAX slots even when
            // the reply lists fewer. With two ids in the reply, positions 1 and 2 can be filled
            // and the rest stay empty.
            if (index >= dto.slots_size()) continue;
            const Ref<kernel::MonsterVO>* monster = monsters.find(dto.slots(index));
            // A monster that is unknown, or whose configuration is not installed, leaves its place free.
            if (!monster || !assets.hasKey("xml/monsters/" + (*monster)->sku() + ".xml")) continue;
            // The link is kept on both sides, the monster's id in the slot and the team type on
            // the monster, so a change to one has to change the other.
            slot.monsterID = (*monster)->id();
            (*monster)->addToTeam(team->teamType);
            sendKernel(KernelNotifications::PRELOAD_3D_MONSTER,
                       {kernel::MonsterVO::create3dPath((*monster)->sku()), TEAM_MONSTER_PRELOAD_PRIORITY});
        }
        team->name = user.person().name() + " - " + team->teamType;
        (isOffense ? user.offenseTeam : user.defenseTeam) = team;
    }
}

void EvaluateBootstrapCommand::addChamber(const domain::BootstrapResponse& reply) {
    auto& inventory = proxy<InventoryProxy>();
    // The configuration decides which slots exist; the reply only brings the chests. The slots are
    // therefore created first, and the chests are restored afterwards.
    for (const runtime::Xml& config : proxy<UserConfigLoaderProxy>().chamber().children()) {
        const int id = config.intAttribute("id");
        const auto slot = make<kernel::ChamberSlotVO>(id, true);
        slot->free = config.attribute("type") == "free";
        inventory.chamber().set(id, slot);
    }
    for (const domain::ChamberSlot& slot : reply.chamber()) inventory.restoreChest(slot);
}

void EvaluateBootstrapCommand::createWorlds(kernel::UserVO& user) {
    kernel::WorldMap worlds;
    for (const runtime::Xml& worldConfig : proxy<UniverseConfigLoaderProxy>().universe().children("world")) {
        const auto world = make<kernel::WorldVO>(worldConfig.attribute("id"));
        for (const runtime::Xml& config : worldConfig.children("continent")) {
            const runtime::Xml position = config.child("position");
            // Gets the user rather than the level of this moment.
            const auto levelRestriction = make<kernel::RestrictionByLevel>(&user, config.intAttribute("unlockLevel"));
            // Any value but exactly "1" raises the flag, "0" and "true" alike.
            const auto contentRestriction = make<kernel::RestrictionByFlag>(config.attribute("hasContent") != "1");
            const std::string id = config.attribute("id");
            world->map.set(id, make<kernel::ContinentMapVO>(
                                   id, *levelRestriction, config.attribute("unlockLocation"), *contentRestriction,
                                   display::Point{static_cast<double>(position.intAttribute("x")),
                                                  static_cast<double>(position.intAttribute("y"))}));
        }
        worlds.set(world->id(), world);
    }
    // The worlds hold only their map entries so far; buildLastContinent brings in the first
    // continent with its content.
    proxy<WorldProxy>().initVo(worlds);
}

// Takes the lowest world number and its continent 1. The ids are compared as numbers: of the
// worlds "2" and "10" it returns "2_1", where the order of the text would put "10" first. Negative
// numbers are passed over, and without a usable world the result is "1_1".
std::string EvaluateBootstrapCommand::firstContinent() const {
    std::optional<int> lowest;
    for (const auto& [id, world] : proxy<WorldProxy>().worlds()) {
        const int number = numbers::intFromText(id);
        if (number >= 0 && (!lowest || number < *lowest)) lowest = number;
    }
    return std::to_string(lowest.value_or(1)) + "_1";
}

void EvaluateBootstrapCommand::buildLastContinent(const domain::BootstrapResponse& reply, kernel::UserVO& user) {
    auto& world = proxy<WorldProxy>();
    // A reference, so the fallback below moves the person itself. With "s_2_3_7" and no file for
    // continent "2_3", the siding receives "2_3", its data and the old location before "s_1_1_1"
    // overwrites that location; in the other order the real place would be lost.
    std::string& lastLocation = user.person().lastLocation;
    const std::string id = continentOf(lastLocation);
    if (!assets::Asset::provider().hasKey("xml/continent_" + id + ".xml")) {
        // Its content has not been downloaded yet: the player starts on the first continent until it has.
        world.siding = ContinentSiding{id, reply.continent(), lastLocation};
        // Replaces the choice made in execute, which still names the continent without content.
        world.setCurrentContinent(FIRST_CONTINENT);
        lastLocation = FIRST_LOCATION;
        // The reply carries the data of the last continent only, so the first one has to be
        // requested separately.
        world.requestContinent(FIRST_CONTINENT, bind(this, &EvaluateBootstrapCommand::onContinentBuilt));
        return;
    }
    // The content is installed, so the continent from the reply can be used without another
    // request.
    world.addContinent(id, reply.continent(), bind(this, &EvaluateBootstrapCommand::onContinentBuilt));
}

void EvaluateBootstrapCommand::onContinentBuilt() {
    sendKernel(KernelNotifications::HIDE_SPLASH, SPLASH_PART);
    proxy<MonsterConfigLoaderProxy>().loadMonsterOverview(
        bind(this, &EvaluateBootstrapCommand::onMonsterOverviewLoaded));
}

void EvaluateBootstrapCommand::onMonsterOverviewLoaded() {
    sendKernel(KernelNotifications::HIDE_SPLASH, SPLASH_PART);
    sendKernel(KernelNotifications::REQUEST_CURRENT_CONTINENT);
    auto& users = proxy<UserProxy>();
    // Read from the proxy again, because the reference that execute kept lasts only until execute
    // returns.
    const domain::User& dto = users.bootstrapReply()->user();
    proxy<TutorialProxy>().setup(std::vector<std::string>(dto.tutorials().begin(), dto.tutorials().end()),
                                 dto.login_count());
    // Only after the tutorials have been copied out, since dto points into this reply. Clearing it
    // also makes any later evaluation throw.
    users.bootstrap = nullptr;
    send(NetModuleNotifications::STARTUP_READY);
}

}  // namespace net
