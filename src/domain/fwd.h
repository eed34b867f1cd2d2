/*
 * Lets headers name the protocol's messages in references and signatures without pulling in the
 * generated headers. The types are incomplete here, so code that creates a message, reads its
 * fields or passes it on as a ProtoMessage must include the matching .pb.h file. Each class has to
 * stand in the namespace of its generated definition, or the two would be different types.
 */
#pragma once

// Declares every message of the game protocol and makes it known as domain::<name>.
// The definitions are generated from domain/proto/*.proto into "domain/proto/<file>.pb.h".

namespace google::protobuf {
class Message;
}

namespace com::kavro::tindercrag::domain {
// account.proto
class SelectGenderRequest;
class SelectSideRequest;
class SetLanguageRequest;
class UserAttributeRequest;
class TokenResponse;
class LeaderboardResponse;
class LeaderboardEntry;
class HighScoreRequest;
class HighScoreResponse;
class NewsMessageResponse;
// backpack.proto
class BackPack;
class ResultResponse;
class Balance;
class FunctionalItem;
class MonsterTrainingPoints;
class UnreadMessages;
class Monster;
class Achievement;
class ChamberSlot;
class DailyBonus;
class Spot;
// bootstrap.proto
class BootstrapRequest;
class BootstrapResponse;
class User;
// combat.proto
class CombatLogRequest;
class CombatAction;
class SeedInfo;
class CombatLogResponse;
class CombatResult;
class ProgressDetails;
// A message nested in CombatAction. Protobuf generates it as a flat class with an underscore in
// its name, which can be declared ahead, while a nested C++ class cannot without its outer one.
class CombatAction_HpDeltaResult;
// common.proto
class ErrorResponse;
class IdRequest;
class NoOpRequest;
class BooleanRequest;
class LogRequest;
// inventory.proto
class MonsterItem;
class EquipmentSlot;
class MonsterEquipmentInventoryRequest;
class MonsterEquipmentInventoryResponse;
class MonsterEquipmentChangeRequest;
class FunctionalItemsInventoryRequest;
class FunctionalItemsInventoryResponse;
class InstantHealRequest;
class ChangeTeamRequest;
// person.proto
class Person;
class UserAttribute;
class Team;
// pvp.proto
class Reward;
class CombatMessageRequest;
class CombatMessageResponse;
class CombatMessage;
class PvpEnterResponse;
class PvpAttack;
class PvpOpponentResponse;
// quest.proto
class CollectRewardRequest;
class CollectAchievementRewardResponse;
class MarkTutorialRequest;
class StoryStepRequest;
class TutorialStepRequest;
// shop.proto
class PurchaseRequest;
class ProductAmountsRequest;
class ProductAmountsResponse;
class ProductAmount;
class Sale;
// world.proto
class Continent;
class ContinentRequest;
class ContinentResponse;
class Stage;
class Boss;
class Dungeon;
class PayToSkipRequest;
}  // namespace com::kavro::tindercrag::domain

namespace domain {
using namespace com::kavro::tindercrag::domain;
using ProtoMessage = google::protobuf::Message;
// Declared in domain itself, unlike the messages, which the using directive brings in. A class
// declared here under a message's name would hide that message from domain::<name>.
class DecodedMessage;
}  // namespace domain
