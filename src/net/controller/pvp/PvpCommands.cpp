/*
 * Handles fights between players, from the rules and the entry to the search for an opponent, and
 * the lists of combat and news messages. Commands that need the fight rules derive from
 * PvpConfigCommand, load the configuration first and go on in a callback that may receive null.
 * The search for an opponent takes two notifications: a check that settles the price, then a
 * proceed step that asks the server and holds a loader until it is done. Combat messages are built
 * in a chain of callbacks, with the number of finished messages serving as the position in the
 * server's list. News messages join ids from the server with entries of the configuration.
 */
#include "net/controller/pvp/PvpCommands.h"

#include "domain/Reply.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/pvp.pb.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/InboxMessages.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/pvp/PvpConfigVO.h"
#include "kernel/vo/pvp/PvpOpponentVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/controller/common/BaseConsumeBalanceCommand.h"
#include "net/model/config/PvpConfigLoaderProxy.h"
#include "net/model/config/UserConfigLoaderProxy.h"
#include "net/model/monsters/MonsterProxy.h"
#include "net/model/services/CombatServicesProxy.h"
#include "net/model/services/UserServicesProxy.h"
#include "net/model/user/UserProxy.h"
#include "net/utils/PersonUtils.h"

namespace net {
namespace {

using namespace kernel;
using Notes = KernelNotifications;

/// How the protocol names the kinds of rewards that these features hand out.
constexpr std::pair<int, const char*> REWARD_TYPES[] = {{domain::Reward::CURRENCY, "currency"},
                                                        {domain::Reward::FUNCTIONAL_ITEM, "fi"}};

/// Empty for a kind that these features do not name.
std::string rewardType(const domain::Reward& reward) {
    // The first matching entry wins: CURRENCY gives "currency", FUNCTIONAL_ITEM gives "fi", and
    // other kinds run through to the empty string.
    for (const auto& [type, name] : REWARD_TYPES) {
        if (reward.type() == type) return name;
    }
    return {};
}

/// Null for a kind that an offer or an entry cannot bring.
Ref<RewardVO> offeredReward(const domain::Reward& reward) {
    const std::string type = rewardType(reward);
    // An unnamed kind counts as no reward at all, so receivers do not see a reward with an empty
    // type from here.
    if (type.empty()) return nullptr;
    return make<RewardVO>(reward.amount(), type, reward.sub_type());
}

/// Base of the commands that need the rules of fights between players. An installed content without them logs a
/// warning and goes on as if those fights were closed.
template <class Payload>
class PvpConfigCommand : public BaseConsumeBalanceCommand<Payload> {
protected:
    // Passes onReady either a configuration with data behind it or null, so every caller has to
    // deal with null. The callback runs after loading, so whatever it needs from the payload must
    // be captured by value.
    void withConfig(const Callback<PvpConfigVO*>& onReady) {
        // The base class depends on Payload, so its member templates have to be named through
        // this->template. The commands below derive from a fixed instance and can call proxy
        // directly.
        auto& loader = this->template proxy<PvpConfigLoaderProxy>();
        loader.loadPvp(bind(this, [this, onReady] {
            PvpConfigVO* config = this->template proxy<PvpConfigLoaderProxy>().pvp();
            // A configuration object without raw data counts as missing too.
            if (config && config->raw()) return onReady(config);
            Logger::instance().log(LogLevelE::WARNING, this, "pvp configuration is missing");
            onReady(nullptr);
        }));
    }

    // Null counts as closed, so the result of withConfig can be passed in untested. Whether the
    // fights are open is decided for the player's own person, not globally.
    bool enabled(const PvpConfigVO* config) const {
        return config && config->isEnabled(this->template proxy<UserProxy>().userVO()->person());
    }

    // The level table goes into each person that these commands create.
    const runtime::Xml levelTable() const { return this->template proxy<UserConfigLoaderProxy>().level(); }
};

class RequestPvpConfigCommand final : public PvpConfigCommand<void> {
public:
    void execute() override {
        withConfig(bind(this, [this](PvpConfigVO* config) {
            // Without a configuration the request stays unanswered; only the warning from
            // withConfig tells of it.
            if (config) sendKernel(Notes::RESPONSE_PVP_CONFIG, config);
        }));
    }
};

class EnterPvpCommand final : public PvpConfigCommand<std::string> {
public:
    void execute(const std::string& source) override {
        withConfig(bind(this, [this, source](PvpConfigVO* config) {
            // Closed fights end the entry without a notification, unlike the opponent check below,
            // which sends an abort.
            if (!enabled(config)) return;
            proxy<CombatServicesProxy>().enterPvp(source, bind(this, [this](const domain::PvpEnterResponse& reply) {
                                                      // The local Ref keeps the reward alive while its raw
                                                      // pointer is sent. Null stands both for a reply
                                                      // without a reward and for a reward of an unnamed
                                                      // kind.
                                                      const Ref<RewardVO> reward =
                                                          reply.has_reward() ? offeredReward(reply.reward()) : nullptr;
                                                      sendKernel(Notes::RESPONSE_PVP_ENTER, reward.get());
                                                  }));
        }));
    }
};

class PvpOpponentCheckCommand final : public PvpConfigCommand<PvpOpponentRequest> {
public:
    void execute(const PvpOpponentRequest& request) override {
        withConfig(bind(this, [this, request](PvpConfigVO* config) {
            // Each way out before the price check sends the abort, so that whoever asked for an
            // opponent is not left waiting.
            if (!enabled(config)) return sendKernel(Notes::ABORT_PVP_OPPONENT);
            const Ref<BalanceVO> price = config->nextOpponentPrice();
            if (!price) {
                Logger::instance().log(LogLevelE::WARNING, this,
                                       "pvp configuration has no price for the next opponent");
                return sendKernel(Notes::ABORT_PVP_OPPONENT);
            }
            // The request goes along as the payload of the proceed notification, so the next
            // command sees the same id and source. The abort is handed over as the other outcome.
            check(*price, NoteVO::kernel(Notes::REQUEST_PVP_OPPONENT_PROCEED, request),
                  NoteVO::kernel(Notes::ABORT_PVP_OPPONENT));
        }));
    }
};

class PvpOpponentProceedCommand final : public PvpConfigCommand<PvpOpponentRequest> {
public:
    void execute(const PvpOpponentRequest& request) override {
        // The loader is requested before anything is loaded. From here on, each path through this
        // command has to end in release(), or the loader would keep its holder.
        sendKernel(Notes::REQUEST_LOADER, LOADER_HOLDER);
        withConfig(bind(this, [this, request](PvpConfigVO* config) {
            // Kept as a member because onAnswered, which runs when the server has replied, reads
            // the watch duration from it.
            config_ = config;
            // Only a missing configuration ends the search here, and it sends no opponent
            // response. Whether the fights are open was asked by the check command.
            if (!config) return release();
            // An empty id in the request is replaced by the player's own id before the server is
            // asked.
            const std::string id = request.id.empty() ? proxy<UserProxy>().userVO()->person().id() : request.id;
            proxy<CombatServicesProxy>().pvpOpponent(id, request.source,
                                                     bind(this, &PvpOpponentProceedCommand::onAnswered));
        }));
    }

private:
    // Request and release must use the same name, since the name is what links the two.
    static constexpr auto LOADER_HOLDER = "pvp-opponent";
    /// The error that logs the player out here rather than in the examination of the reply.
    static constexpr int LOGOUT_ERROR = domain::INVENTORY_ITEM;

    void onAnswered(const domain::Reply& reply) {
        // The error is looked at before the content. Other errors fall through to the test for an
        // offer, where a reply without one counts as no opponent.
        if (const auto* error = reply.error(); error && error->type() == LOGOUT_ERROR) {
            proxy<CombatServicesProxy>().forceLogout(*error);
            return release();
        }
        const auto* offer = reply.as<domain::PvpOpponentResponse>();
        if (!offer || !offer->has_person()) {
            // The cast gives the null the same pointer type as the successful answer; a bare
            // nullptr would have a type of its own.
            sendKernel(Notes::RESPONSE_PVP_OPPONENT, static_cast<PvpOpponentVO*>(nullptr));
            return release();
        }
        const Ref<PersonVO> person = PersonUtils::createVOFromDTO(offer->person(), levelTable());
        const Ref<RewardVO> loot = offer->has_loot() ? offeredReward(offer->loot()) : nullptr;
        // The opponent starts with what the proxy returns for an empty list of monsters. Its team
        // and person are what RequestPvpMonstersCommand reads to load them, so an opponent without
        // a team gets no answer there. The countdown is created when the reply is handled, not
        // when the search began.
        const auto opponent = make<PvpOpponentVO>(*person, offer->has_team() ? team(offer->team(), *person) : nullptr,
                                                  loot, proxy<MonsterProxy>().addPvpMonsters({}),
                                                  TimerVO::countdown(config_->opponentWatchDuration()));
        sendKernel(Notes::RESPONSE_PVP_OPPONENT, opponent.get());
        release();
    }

    static Ref<MonsterTeamVO> team(const domain::Team& offered, const PersonVO& person) {
        // A type that is neither offense nor defense gives a team called "pvp" instead of being
        // forced into one of the two.
        const int type = offered.type();
        const char* name = type == domain::Team::OFFENSE   ? MonsterTeamVO::OFFENSE
                           : type == domain::Team::DEFENSE ? MonsterTeamVO::DEFENSE
                                                           : "pvp";
        auto team = make<MonsterTeamVO>(name);
        // Whatever its type, the offered team is the one that the opponent attacks with.
        team->name = person.name() + " - offense";
        for (const auto& id : offered.slots()) team->addSlot(id);
        return team;
    }

    void release() { sendKernel(Notes::RELEASE_LOADER, std::string(LOADER_HOLDER)); }

    Ref<PvpConfigVO> config_;
};

/// Builds the messages one by one, so that the monster files of each are loaded before the next: the list keeps the
/// server's order.
class RequestCombatMessagesCommand final : public PvpConfigCommand<MessageTypeE> {
public:
    void execute(const MessageTypeE& type) override {
        type_ = type;
        withConfig(bind(this, [this](PvpConfigVO* config) {
            config_ = config;
            if (!config) return sendKernel(Notes::RESPONSE_COMBAT_MESSAGES, std::vector<Ref<CombatMessageVO>>{});
            proxy<UserServicesProxy>().requestCombatMessages(
                type_, bind(this, [this](const std::vector<domain::CombatMessage>& entries) {
                    entries_ = entries;
                    buildNext();
                }));
        }));
    }

private:
    // The size of built_ is the index of the entry in work. With three entries and one message
    // built, entry 1 is next; after finish the size is 2, and at 3 the whole list is sent. An
    // empty reply meets the condition at once and sends an empty list.
    void buildNext() {
        if (built_.size() == entries_.size()) return sendKernel(Notes::RESPONSE_COMBAT_MESSAGES, built_);
        const domain::CombatMessage& entry = entries_[built_.size()];
        const Ref<PersonVO> opponent = entry.has_opponent()
                                           ? PersonUtils::createVOFromDTO(entry.opponent(), levelTable())
                                           : make<PersonVO>("-1", "???", levelTable());
        // The protocol may leave the opponent's team out: the message then shows nobody on that side.
        const domain::Team opponentTeam = entry.has_opponent_team() ? entry.opponent_team() : domain::Team{};
        proxy<MonsterProxy>().createCombatMessageMonsters(
            opponentTeam, *opponent, OwnershipE::OTHER, bind(this, [this, opponent, opponentTeam](MonsterList theirs) {
                // Fetched again instead of captured by reference. The index still fits, because
                // built_ grows only in finish, which runs after both sides are loaded.
                const domain::CombatMessage& entry = entries_[built_.size()];
                const Ref<PvpOpponentVO> rival =
                    make<PvpOpponentVO>(*opponent, messageTeam(opponentTeam), loot(entry), std::move(theirs));
                const Ref<PersonVO> own = ownPerson(entry);
                // The player's side is loaded only after the opponent's. Person and rival are
                // captured as Refs, which keep them alive until finish.
                proxy<MonsterProxy>().createCombatMessageMonsters(
                    entry.own_team(), *own, OwnershipE::USER,
                    bind(this, [this, rival, own](MonsterList ours) { finish(*rival, *own, std::move(ours)); }));
            }));
    }

    void finish(PvpOpponentVO& rival, PersonVO& own, MonsterList ours) {
        const domain::CombatMessage& entry = entries_[built_.size()];
        // Two fields fold several values into two cases: a result other than WIN counts as not
        // won, and an own team of a type other than OFFENSE counts as defense. Both league ids
        // come from the same configuration that was stored in execute.
        CombatMessageVO::Fight fight{
            .messageType = type_,
            .won = entry.result() == domain::CombatMessage::WIN,
            .opponent = &rival,
            .opponentDeltaRating = entry.opponent_delta_rating(),
            .opponentLeagueId = config_->getLeagueId(rival.person()),
            .own = &own,
            .ownDeltaRating = entry.own_delta_rating(),
            .ownLeagueId = config_->getLeagueId(own),
            .ownTeamType =
                entry.own_team().type() == domain::Team::OFFENSE ? MonsterTeamVO::OFFENSE : MonsterTeamVO::DEFENSE,
            .ownMonster = std::move(ours),
            .pvpConfig = config_,
        };
        auto message = make<CombatMessageVO>(std::move(fight));
        // Zero seconds leaves the message without a set age.
        if (entry.seconds_since_combat() != 0) message->setAge(static_cast<int>(entry.seconds_since_combat()));
        // The push has to come before buildNext, since it moves the index on. In the reverse order
        // the same entry would be built again and again.
        built_.push_back(message);
        buildNext();
    }

    // Unlike the offered team of a search, a message's team is either offense or defense, and its
    // name is left alone. A team without slots gives a value object to which no monster was added.
    static Ref<MonsterTeamVO> messageTeam(const domain::Team& team) {
        auto vo =
            make<MonsterTeamVO>(team.type() == domain::Team::OFFENSE ? MonsterTeamVO::OFFENSE : MonsterTeamVO::DEFENSE);
        for (const auto& id : team.slots()) vo->addSlot(id);
        return vo;
    }

    static Ref<RewardVO> loot(const domain::CombatMessage& entry) {
        if (entry.rewards().empty()) return nullptr;
        // Only the first reward of an entry is shown. A kind that the table does not name is kept
        // here with an empty type, whereas offeredReward would drop it.
        const domain::Reward& reward = entry.rewards(0);
        return make<RewardVO>(reward.amount(), rewardType(reward), reward.sub_type());
    }

    Ref<PersonVO> ownPerson(const domain::CombatMessage& entry) const {
        // Without a record of the player in the entry, the live person of the current user is
        // used, not a copy.
        if (!entry.has_own()) return &proxy<UserProxy>().userVO()->person();
        domain::Person own = entry.own();
        // Works on a copy, as the entry is const. The id 42 with 3600 seconds becomes "42|3600",
        // so the person as recorded for that fight does not share an id with the live player.
        own.set_id(own.id() + "|" + std::to_string(entry.seconds_since_combat()));
        return PersonUtils::createVOFromDTO(own, levelTable());
    }

    MessageTypeE type_;
    Ref<PvpConfigVO> config_;
    // The server's entries in their order, set once per request and then only read.
    std::vector<domain::CombatMessage> entries_;
    // Finished messages; besides being the answer, their number tells which entry is in work.
    std::vector<Ref<CombatMessageVO>> built_;
};

class RequestNewsMessagesCommand final : public mvc::Command<> {
public:
    void execute() override {
        proxy<UserConfigLoaderProxy>().loadNews(bind(this, [this] {
            // Without the configuration no id could be turned into a message, so the empty list is
            // sent and the server is not asked.
            if (!proxy<UserConfigLoaderProxy>().news()) {
                Logger::instance().log(LogLevelE::WARNING, this, "news configuration is missing");
                return sendKernel(Notes::RESPONSE_NEWS_MESSAGES, std::vector<Ref<NewsMessageVO>>{});
            }
            proxy<UserServicesProxy>().getNewsMessages(bind(this, &RequestNewsMessagesCommand::onIds));
        }));
    }

private:
    // Walks the configuration, not the ids. With entries a, b, c and the ids c, a, x, the answer
    // is a, c: the order is the configuration's, b was not sent by the server and x is not listed.
    // An id that the server repeats does not repeat its message.
    void onIds(const std::vector<std::string>& ids) {
        std::vector<Ref<NewsMessageVO>> news;
        // The configuration's order counts, and ids that it does not list are dropped.
        for (const runtime::Xml& item : proxy<UserConfigLoaderProxy>().news().children()) {
            const std::string id = item.attribute("id");
            if (lists::contains(ids, id)) news.push_back(make<NewsMessageVO>(id, item.attribute("pic")));
        }
        sendKernel(Notes::RESPONSE_NEWS_MESSAGES, news);
    }
};

}  // namespace

void mapPvpCommands(const mvc::Actor& module) {
    module.mapKernel<RequestPvpConfigCommand>(Notes::REQUEST_PVP_CONFIG);
    module.mapKernel<EnterPvpCommand>(Notes::REQUEST_PVP_ENTER);
    module.mapKernel<PvpOpponentCheckCommand>(Notes::REQUEST_PVP_OPPONENT_CHECK);
    // The check command names this notification as its follow-up, so the search reaches the server
    // through this mapping.
    module.mapKernel<PvpOpponentProceedCommand>(Notes::REQUEST_PVP_OPPONENT_PROCEED);
    module.mapKernel<RequestCombatMessagesCommand>(Notes::REQUEST_COMBAT_MESSAGES);
    module.mapKernel<RequestNewsMessagesCommand>(Notes::REQUEST_NEWS_MESSAGES);
}

}  // namespace net
