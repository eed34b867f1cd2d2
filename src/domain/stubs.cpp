/*
 * Implements the service interfaces on the client by forwarding every call to sendFunction. A
 * method adds just two things to the request and handler that it is given: the call's name as a
 * text and, as the template argument, the type of the reply. ServiceStub::call turns these into a
 * qualified name and an empty reply. The methods themselves return nothing; the outcome is meant
 * for the handler. The generated headers are needed because both default_instance and passing a
 * request as a ProtoMessage take the complete classes.
 */
#include "domain/stubs.h"

#include "domain/proto/account.pb.h"
#include "domain/proto/backpack.pb.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/combat.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "domain/proto/pvp.pb.h"
#include "domain/proto/quest.pb.h"
#include "domain/proto/shop.pb.h"
#include "domain/proto/world.pb.h"

namespace domain {

// Defined in this source file, so the methods that use it must stay here too, where it can be
// instantiated. Response only picks the empty reply: a wrong message type still compiles, because
// the handler's type does not depend on it.
template <class Response>
void ServiceStub::call(const char* method, const ProtoMessage& request, const ResponseHandler& responseHandler) const {
    // For the service "UserService" and the method "bootstrap" this gives
    // com.kavro.tindercrag.UserService.bootstrap. Unlike the namespace of the messages, the name
    // has no "domain" part.
    const std::string qualifiedName = fmt::format("com.kavro.tindercrag.{}.{}", serviceName_, method);
    // An unset std::function throws std::bad_function_call here, so sendFunction must have been
    // set by now. The default instance is one constant object shared by all users of the message
    // type and outlives the call; a reply has to be read into a message of its own.
    sendFunction(qualifiedName, request, responseHandler, Response::default_instance());
}

// The pattern of all methods below. The text is what the transport gets as the method's name, so
// renaming the C++ method must leave it as it is.
void UserService::bootstrap(const BootstrapRequest& request, const ResponseHandler& handler) {
    call<BootstrapResponse>("bootstrap", request, handler);
}

void UserService::selectSide(const SelectSideRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("selectSide", request, handler);
}

void UserService::selectGender(const SelectGenderRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("selectGender", request, handler);
}

// IdRequest serves many calls, among them openChest, train and buy, so the compiler cannot notice
// a text that was copied from another call; only the name tells such calls apart.
void UserService::setAvatar(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("setAvatar", request, handler);
}

void UserService::addUserAttribute(const UserAttributeRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("addUserAttribute", request, handler);
}

void UserService::resetUserAttributes(const NoOpRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("resetUserAttributes", request, handler);
}

// Not answered with a ResultResponse, so the template argument and the reply noted at this method
// in IUserService have to change together. The same goes for the other calls with a reply of their
// own.
void UserService::getCombatMessages(const CombatMessageRequest& request, const ResponseHandler& handler) {
    call<CombatMessageResponse>("getCombatMessages", request, handler);
}

void UserService::getNewsMessages(const NoOpRequest& request, const ResponseHandler& handler) {
    call<NewsMessageResponse>("getNewsMessages", request, handler);
}

void UserService::setLanguage(const SetLanguageRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("setLanguage", request, handler);
}

void UserService::log(const LogRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("log", request, handler);
}

void UserService::setNotificationsEnabled(const BooleanRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("setNotificationsEnabled", request, handler);
}

void UserService::getHighScore(const HighScoreRequest& request, const ResponseHandler& handler) {
    call<HighScoreResponse>("getHighScore", request, handler);
}

void UserService::revalidateAchievement(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("revalidateAchievement", request, handler);
}

void UserService::openChest(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("openChest", request, handler);
}

void UserService::validatePurchase(const PurchaseRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("validatePurchase", request, handler);
}

void UserService::claimDailyBonus(const NoOpRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("claimDailyBonus", request, handler);
}

void UserService::leaderboard(const NoOpRequest& request, const ResponseHandler& handler) {
    call<LeaderboardResponse>("leaderboard", request, handler);
}

void UserService::setName(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("setName", request, handler);
}

void UserService::getAuthToken(const NoOpRequest& request, const ResponseHandler& handler) {
    call<TokenResponse>("getAuthToken", request, handler);
}

void CombatService::transferCombatLog(const CombatLogRequest& request, const ResponseHandler& handler) {
    call<CombatLogResponse>("transferCombatLog", request, handler);
}

void CombatService::pvpEnter(const NoOpRequest& request, const ResponseHandler& handler) {
    call<PvpEnterResponse>("pvpEnter", request, handler);
}

void CombatService::pvpOpponent(const IdRequest& request, const ResponseHandler& handler) {
    call<PvpOpponentResponse>("pvpOpponent", request, handler);
}

// Neither of the two inventory calls gets a ResultResponse; each has a reply type paired with its
// request.
void InventoryService::getMonsterEquipment(const MonsterEquipmentInventoryRequest& request,
                                           const ResponseHandler& handler) {
    call<MonsterEquipmentInventoryResponse>("getMonsterEquipment", request, handler);
}

void InventoryService::getFunctionalItems(const FunctionalItemsInventoryRequest& request,
                                          const ResponseHandler& handler) {
    call<FunctionalItemsInventoryResponse>("getFunctionalItems", request, handler);
}

// The four calls of this service share the reply type ResultResponse and differ in their request
// and name.
void MonsterService::changeEquipment(const MonsterEquipmentChangeRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("changeEquipment", request, handler);
}

void MonsterService::train(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("train", request, handler);
}

void MonsterService::changeTeam(const ChangeTeamRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("changeTeam", request, handler);
}

void MonsterService::instantHeal(const InstantHealRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("instantHeal", request, handler);
}

// The one call of this service with a reply type of its own; the five below get a ResultResponse.
void QuestService::collectAchievementReward(const CollectRewardRequest& request, const ResponseHandler& handler) {
    call<CollectAchievementRewardResponse>("collectAchievementReward", request, handler);
}

void QuestService::setStoryStep(const StoryStepRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("setStoryStep", request, handler);
}

void QuestService::setTutorialStep(const TutorialStepRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("setTutorialStep", request, handler);
}

void QuestService::markTutorial(const MarkTutorialRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("markTutorial", request, handler);
}

// Request and reply types are the same as for markTutorial, so the name alone makes this a call
// about a mini-game.
void QuestService::markMiniGame(const MarkTutorialRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("markMiniGame", request, handler);
}

void QuestService::payoutTutorial(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("payoutTutorial", request, handler);
}

void ShopService::buy(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("buy", request, handler);
}

void ShopService::getBoughtAmounts(const ProductAmountsRequest& request, const ResponseHandler& handler) {
    call<ProductAmountsResponse>("getBoughtAmounts", request, handler);
}

// The reply is a ContinentResponse, while the two calls below, which act on the world, get a
// ResultResponse.
void UniverseService::continent(const ContinentRequest& request, const ResponseHandler& handler) {
    call<ContinentResponse>("continent", request, handler);
}

void UniverseService::payToSkip(const PayToSkipRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("payToSkip", request, handler);
}

void UniverseService::harvestSpot(const IdRequest& request, const ResponseHandler& handler) {
    call<ResultResponse>("harvestSpot", request, handler);
}

}  // namespace domain
