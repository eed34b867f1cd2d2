/*
 * Declares the client side of the game server's services: one stub class for each interface, all
 * resting on ServiceStub. A caller uses a stub through its interface; the stub names the call and
 * its reply type, and ServiceStub passes both with the request and the handler to sendFunction.
 * That function is the only link to the transport and belongs to the single stub, so it must be
 * set on each of them before use. Requests travel by reference, so a transport that sends later
 * has to encode or copy them first.
 */
#pragma once

#include <functional>

#include "domain/services.h"

namespace domain {

/// Carries one call: its qualified name, the request, the caller's handler and an empty reply of the expected type.
using SendFunction = std::function<void(const std::string& qualifiedName, const ProtoMessage& request,
                                        const ResponseHandler& responseHandler, const ProtoMessage& responseType)>;

/// Base of the client stubs, which hand every call to a transport and look at neither request nor reply.
class ServiceStub : public virtual Object {
public:
    /// Set by the stub's owner before the first call.
    SendFunction sendFunction;

protected:
    // Keeps the pointer and not a copy, so the name must outlive the stub, as the string literals
    // passed by the classes below do.
    explicit ServiceStub(const char* serviceName) : serviceName_(serviceName) {}

    // Only declared here, with its definition in stubs.cpp. A subclass whose methods are defined
    // in another source file would find no template body there to instantiate.
    template <class Response>
    void call(const char* method, const ProtoMessage& request, const ResponseHandler& responseHandler) const;

private:
    // Set once by the constructor and used as the middle part of every qualified name, as in
    // com.kavro.tindercrag.ShopService.buy.
    const char* serviceName_;
};

// Both bases derive virtually from Object, so the stub holds a single Object and converts to it
// without ambiguity. The other stubs are built the same way.
class UserService final : public IUserService, public ServiceStub {
public:
    // This text goes out with every call of the stub, so it has to stay as it is even if the class
    // is renamed.
    UserService() : ServiceStub("UserService") {}

    void bootstrap(const BootstrapRequest& request, const ResponseHandler& handler) override;
    void selectSide(const SelectSideRequest& request, const ResponseHandler& handler) override;
    void selectGender(const SelectGenderRequest& request, const ResponseHandler& handler) override;
    void setAvatar(const IdRequest& request, const ResponseHandler& handler) override;
    void addUserAttribute(const UserAttributeRequest& request, const ResponseHandler& handler) override;
    void resetUserAttributes(const NoOpRequest& request, const ResponseHandler& handler) override;
    void getCombatMessages(const CombatMessageRequest& request, const ResponseHandler& handler) override;
    void getNewsMessages(const NoOpRequest& request, const ResponseHandler& handler) override;
    void setLanguage(const SetLanguageRequest& request, const ResponseHandler& handler) override;
    void log(const LogRequest& request, const ResponseHandler& handler) override;
    void setNotificationsEnabled(const BooleanRequest& request, const ResponseHandler& handler) override;
    void getHighScore(const HighScoreRequest& request, const ResponseHandler& handler) override;
    void revalidateAchievement(const IdRequest& request, const ResponseHandler& handler) override;
    void openChest(const IdRequest& request, const ResponseHandler& handler) override;
    void validatePurchase(const PurchaseRequest& request, const ResponseHandler& handler) override;
    void claimDailyBonus(const NoOpRequest& request, const ResponseHandler& handler) override;
    void leaderboard(const NoOpRequest& request, const ResponseHandler& handler) override;
    void setName(const IdRequest& request, const ResponseHandler& handler) override;
    void getAuthToken(const NoOpRequest& request, const ResponseHandler& handler) override;
};

// Has a sendFunction of its own: setting the one of a UserService does not make this stub ready.
class CombatService final : public ICombatService, public ServiceStub {
public:
    CombatService() : ServiceStub("CombatService") {}

    void transferCombatLog(const CombatLogRequest& request, const ResponseHandler& handler) override;
    void pvpEnter(const NoOpRequest& request, const ResponseHandler& handler) override;
    void pvpOpponent(const IdRequest& request, const ResponseHandler& handler) override;
};

class InventoryService final : public IInventoryService, public ServiceStub {
public:
    InventoryService() : ServiceStub("InventoryService") {}

    void getMonsterEquipment(const MonsterEquipmentInventoryRequest& request, const ResponseHandler& handler) override;
    void getFunctionalItems(const FunctionalItemsInventoryRequest& request, const ResponseHandler& handler) override;
};

class MonsterService final : public IMonsterService, public ServiceStub {
public:
    MonsterService() : ServiceStub("MonsterService") {}

    void changeEquipment(const MonsterEquipmentChangeRequest& request, const ResponseHandler& handler) override;
    void train(const IdRequest& request, const ResponseHandler& handler) override;
    void changeTeam(const ChangeTeamRequest& request, const ResponseHandler& handler) override;
    void instantHeal(const InstantHealRequest& request, const ResponseHandler& handler) override;
};

class QuestService final : public IQuestService, public ServiceStub {
public:
    QuestService() : ServiceStub("QuestService") {}

    void collectAchievementReward(const CollectRewardRequest& request, const ResponseHandler& handler) override;
    void setStoryStep(const StoryStepRequest& request, const ResponseHandler& handler) override;
    void setTutorialStep(const TutorialStepRequest& request, const ResponseHandler& handler) override;
    void markTutorial(const MarkTutorialRequest& request, const ResponseHandler& handler) override;
    void markMiniGame(const MarkTutorialRequest& request, const ResponseHandler& handler) override;
    void payoutTutorial(const IdRequest& request, const ResponseHandler& handler) override;
};

// Code that holds this as an IShopService can make calls but does not see sendFunction, so whoever
// sets it needs the stub as a ShopService or a ServiceStub.
class ShopService final : public IShopService, public ServiceStub {
public:
    ShopService() : ServiceStub("ShopService") {}

    void buy(const IdRequest& request, const ResponseHandler& handler) override;
    void getBoughtAmounts(const ProductAmountsRequest& request, const ResponseHandler& handler) override;
};

// A new call needs a pure virtual method in the interface, an override here and a definition in
// stubs.cpp. If the override is forgotten, the class stays abstract and cannot be created; if its
// signature differs, the word override makes the compiler refuse it.
class UniverseService final : public IUniverseService, public ServiceStub {
public:
    UniverseService() : ServiceStub("UniverseService") {}

    void continent(const ContinentRequest& request, const ResponseHandler& handler) override;
    void payToSkip(const PayToSkipRequest& request, const ResponseHandler& handler) override;
    void harvestSpot(const IdRequest& request, const ResponseHandler& handler) override;
};

}  // namespace domain
