/*
 * Names the shared records and gives their common lists and maps one spelling, so that a header
 * can mention them without including their definitions. A declared name is enough for pointers,
 * references and function signatures. Creating a record, reaching its members or deriving from it
 * needs the full header.
 */
#pragma once

// Declarations of the shared records, for headers that only name them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

// Objects, held by `Ref`.
class AchievementVO;
class ActionVO;
class BalanceVO;
class BillingProductVO;
class BonusChestVO;
class BonusRewardsVO;
class BossVO;
class ChamberSlotVO;
class ChestVO;
class CombatDataVO;
class CombatEffect;
class ICombatEffect;
class CombatLocationVO;
class CombatMessageVO;
class CombatMonsterTeamVO;
class CombatMonsterVO;
class CombatResultVO;
class ContinentMapVO;
class ContinentVO;
class DailyBonusVO;
class DungeonVO;
class FunctionalItemVO;
class IProduct;
class IRestriction;
class ITextureAtlasPresentation;
class LanguageVO;
class LeaderboardVO;
class LocationVO;
// From these names alone the compiler cannot tell that items, masteries, skills and talents derive
// from this class, so passing one as a MonsterEquipmentVO needs the derived class's header.
class MonsterEquipmentVO;
class MonsterItemVO;
class MonsterLevelingVO;
class MonsterMasteryVO;
class MonsterSkillVO;
class MonsterTalentVO;
class MonsterTeamVO;
// Equipment points back to its monster through Weak, while MonsterList and MonsterMap hold
// monsters by Ref.
class MonsterVO;
class NewFlagsVO;
class NewsMessageVO;
class PersonVO;
class PreconditionVO;
class ProductItemVO;
class ProductVO;
class PvpConfigVO;
class PvpOpponentVO;
class RestrictionByAmount;
class RestrictionByLevel;
class RestrictionByLocation;
class RestrictionList;
class RewardVO;
class SaleVO;
class SalesVO;
class SettingsVO;
class SpotVO;
class StageVO;
class StartupVO;
class StoryVO;
class TimerVO;
class TurnActionResultVO;
class TurnActionVO;
class TurnVO;
class TutorialStatesVO;
class TutorialVO;
class UserBalanceVO;
class UserVO;
class WorldVO;

// Values, which are copied.
struct AlertVO;
// The keyword matches the definition; mixing class and struct for one type is legal but draws
// warnings from some compilers.
struct AutoLogOutVO;
struct ChangeMonsterTeamsVO;
struct ForcedSwapVO;
struct HealthChangeVO;
struct LoginStateVO;
struct LogVO;
struct MiniGameResultVO;
struct MiniTutorialVO;
struct MonsterAmountsVO;
struct MonsterScreenPositionVO;
struct NeedMoreCashVO;
struct PassiveEffectsVO;
struct RequestMonstersVO;
struct RequestProductsVO;
struct SetStepVO;
struct SliderStatesVO;
struct StartMiniGameVO;
// A copy of this wish still refers to the same monster, item and preconditions, since its members
// hold them by Ref.
struct UseFunctionalItemVO;

using MonsterList = std::vector<Ref<MonsterVO>>;
using RewardList = std::vector<Ref<RewardVO>>;

// Keyed by id, or by sku for products and for monsters that belong to nobody.
using AchievementMap = OrderedMap<std::string, Ref<AchievementVO>>;
using ChamberMap = OrderedMap<int, Ref<ChamberSlotVO>>;
using FunctionalItemMap = OrderedMap<std::string, Ref<FunctionalItemVO>>;
using MonsterMap = OrderedMap<std::string, Ref<MonsterVO>>;
using ProductMap = OrderedMap<std::string, Ref<ProductVO>>;
using WorldMap = OrderedMap<std::string, Ref<WorldVO>>;
/// Training points by monster sku, unsigned as the server sends them.
using TrainingPoints = OrderedMap<std::string, std::uint32_t>;

}  // namespace kernel
