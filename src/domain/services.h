#pragma once

#include "domain/Reply.h"

// The calls that the game server offers. Each answers its handler once, later: with its reply (a ResultResponse
// unless another is named), with an ErrorResponse, or with the transport's failure.

namespace domain {

/// The account, its chests, bonus and messages, and the start-up state.
class IUserService : public virtual Object {
public:
    /// Replies with a BootstrapResponse.
    virtual void bootstrap(const BootstrapRequest& request, const ResponseHandler& handler) = 0;
    virtual void selectSide(const SelectSideRequest& request, const ResponseHandler& handler) = 0;
    virtual void selectGender(const SelectGenderRequest& request, const ResponseHandler& handler) = 0;
    virtual void setAvatar(const IdRequest& request, const ResponseHandler& handler) = 0;
    virtual void addUserAttribute(const UserAttributeRequest& request, const ResponseHandler& handler) = 0;
    virtual void resetUserAttributes(const NoOpRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a CombatMessageResponse.
    virtual void getCombatMessages(const CombatMessageRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a NewsMessageResponse.
    virtual void getNewsMessages(const NoOpRequest& request, const ResponseHandler& handler) = 0;
    virtual void setLanguage(const SetLanguageRequest& request, const ResponseHandler& handler) = 0;
    virtual void log(const LogRequest& request, const ResponseHandler& handler) = 0;
    virtual void setNotificationsEnabled(const BooleanRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a HighScoreResponse.
    virtual void getHighScore(const HighScoreRequest& request, const ResponseHandler& handler) = 0;
    virtual void revalidateAchievement(const IdRequest& request, const ResponseHandler& handler) = 0;
    virtual void openChest(const IdRequest& request, const ResponseHandler& handler) = 0;
    virtual void validatePurchase(const PurchaseRequest& request, const ResponseHandler& handler) = 0;
    virtual void claimDailyBonus(const NoOpRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a LeaderboardResponse.
    virtual void leaderboard(const NoOpRequest& request, const ResponseHandler& handler) = 0;
    virtual void setName(const IdRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a TokenResponse.
    virtual void getAuthToken(const NoOpRequest& request, const ResponseHandler& handler) = 0;
};

/// Fights: their log and the search for an opponent.
class ICombatService : public virtual Object {
public:
    /// Replies with a CombatLogResponse.
    virtual void transferCombatLog(const CombatLogRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a PvpEnterResponse.
    virtual void pvpEnter(const NoOpRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a PvpOpponentResponse.
    virtual void pvpOpponent(const IdRequest& request, const ResponseHandler& handler) = 0;
};

/// What the player owns beyond the start-up state.
class IInventoryService : public virtual Object {
public:
    /// Replies with a MonsterEquipmentInventoryResponse.
    virtual void getMonsterEquipment(const MonsterEquipmentInventoryRequest& request,
                                     const ResponseHandler& handler) = 0;
    /// Replies with a FunctionalItemsInventoryResponse.
    virtual void getFunctionalItems(const FunctionalItemsInventoryRequest& request, const ResponseHandler& handler) = 0;
};

/// Changes to the player's monsters and teams.
class IMonsterService : public virtual Object {
public:
    virtual void changeEquipment(const MonsterEquipmentChangeRequest& request, const ResponseHandler& handler) = 0;
    virtual void train(const IdRequest& request, const ResponseHandler& handler) = 0;
    virtual void changeTeam(const ChangeTeamRequest& request, const ResponseHandler& handler) = 0;
    virtual void instantHeal(const InstantHealRequest& request, const ResponseHandler& handler) = 0;
};

/// Progress in achievements, stories and tutorials.
class IQuestService : public virtual Object {
public:
    /// Replies with a CollectAchievementRewardResponse.
    virtual void collectAchievementReward(const CollectRewardRequest& request, const ResponseHandler& handler) = 0;
    virtual void setStoryStep(const StoryStepRequest& request, const ResponseHandler& handler) = 0;
    virtual void setTutorialStep(const TutorialStepRequest& request, const ResponseHandler& handler) = 0;
    virtual void markTutorial(const MarkTutorialRequest& request, const ResponseHandler& handler) = 0;
    virtual void markMiniGame(const MarkTutorialRequest& request, const ResponseHandler& handler) = 0;
    virtual void payoutTutorial(const IdRequest& request, const ResponseHandler& handler) = 0;
};

/// Purchases with in-game currency.
class IShopService : public virtual Object {
public:
    virtual void buy(const IdRequest& request, const ResponseHandler& handler) = 0;
    /// Replies with a ProductAmountsResponse.
    virtual void getBoughtAmounts(const ProductAmountsRequest& request, const ResponseHandler& handler) = 0;
};

/// The world map.
class IUniverseService : public virtual Object {
public:
    /// Replies with a ContinentResponse.
    virtual void continent(const ContinentRequest& request, const ResponseHandler& handler) = 0;
    virtual void payToSkip(const PayToSkipRequest& request, const ResponseHandler& handler) = 0;
    virtual void harvestSpot(const IdRequest& request, const ResponseHandler& handler) = 0;
};

}  // namespace domain
