/*
 * Keeps a monster's record, in which most setters only store a value, mark what depends on it as
 * outdated and invalidate. The next validation hands the level to the attributes, sums the power,
 * restarts the regeneration and passes the invalidation on to the equipment. Current health is the
 * stored value plus what the regeneration has added since, so both have to start from the same
 * point.
 */
#include "kernel/vo/monster/MonsterVO.h"

#include <cmath>

#include "kernel/vo/common/HomeNotificator.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"

namespace kernel {
namespace {

constexpr double HEALTH_PER_ATTRIBUTE_POINT = 3;
constexpr double BASE_HEALTH = 50;

std::string alphaTexturePath(const std::string& textureName) {
    return "assets/monsters/textures/" + textureName + "_alpha.png";
}

}  // namespace

namespace monsterRecord {

OwnedAttribute::OwnedAttribute(const OwnedAttribute& other) {
    *this = other;
}

OwnedAttribute& OwnedAttribute::operator=(const OwnedAttribute& other) {
    // The attribute itself is copied, not the reference, so two records never share one; assigning
    // from an empty source empties this one.
    if (this != &other) attribute_ = other ? other->copy() : nullptr;
    return *this;
}

}  // namespace monsterRecord

std::string MonsterVO::createTextureName(const std::string& sku, UserSideE side) {
    return sku + "_" + side.pathAbbr();
}

std::string MonsterVO::create3dPath(const std::string& sku) {
    return "mk/monsters_new/" + sku + ".mk";
}

MonsterVO::MonsterVO(std::string id, std::string sku, OwnershipE owner)
    : ownership(owner), id_(std::move(id)), sku_(std::move(sku)) {
    // `HP()` and `validate()` use the regeneration without a null check, so it has to exist from
    // construction on.
    renewRegeneration();
}

void MonsterVO::setId(std::string id) {
    id_ = std::move(id);
    invalidate();
}

void MonsterVO::setSku(std::string sku) {
    sku_ = std::move(sku);
    invalidate();
}

void MonsterVO::setRarity(RarityE rarity) {
    rarity_ = rarity;
    invalidate();
}

void MonsterVO::setType(MonsterTypeE type) {
    type_ = type;
    invalidate();
}

void MonsterVO::setEL(ElementE element) {
    element_ = element;
    invalidate();
}

void MonsterVO::setComplexity(ComplexityE complexity) {
    complexity_ = complexity;
    invalidate();
}

double MonsterVO::HP() const {
    // Never reads below 0: a stored -5 with 2 regenerated gives 0.
    return numbers::max(0, storedHealth_ + regeneration_->regenerated());
}

void MonsterVO::setHP(double health) {
    storedHealth_ = health;
    // Until the next validation restarts the regeneration, `HP()` still adds the amount gained
    // from the old start: after 40 + 10, setting 50 reads 60.
    regenerationOutdated_ = true;
    invalidate();
}

// The server's maximum wins. Otherwise a health attribute with base 20 gives 3 * 20 + 50 = 110,
// and a missing attribute or a NaN base counts as 1, which gives 53.
double MonsterVO::MAXHP() const {
    if (!std::isnan(defaultMAXHP)) return defaultMAXHP;
    const double base = health_ && !std::isnan(health_->base()) ? health_->base() : 1;
    return std::floor(HEALTH_PER_ATTRIBUTE_POINT * base + BASE_HEALTH);
}

// The first validation applies a pending level or attribute, so that the maximum is current; the
// second restarts the regeneration from the new health, with nothing regenerated yet.
void MonsterVO::fillHealth() {
    validateNowIfNeeded();
    setHP(MAXHP());
    validateNowIfNeeded();
}

void MonsterVO::setHealthAttribute(MonsterAttributeVO* attribute) {
    health_ = attribute;
    // The maximum may be derived from this attribute, so the regeneration must take it over again;
    // the other three attributes have no part in it.
    regenerationOutdated_ = true;
    invalidate();
}

void MonsterVO::setRegenerationRateAttribute(MonsterAttributeVO* attribute) {
    regenerationRate_ = attribute;
    invalidate();
}

void MonsterVO::setDamageAttribute(MonsterAttributeVO* attribute) {
    damage_ = attribute;
    invalidate();
}

void MonsterVO::setLuckAttribute(MonsterAttributeVO* attribute) {
    luck_ = attribute;
    invalidate();
}

void MonsterVO::setLevel(std::uint32_t level) {
    level_ = level;
    equipmentOutdated_ = true;
    regenerationOutdated_ = true;
    invalidate();
}

void MonsterVO::setTrainingProgress(double progress) {
    // Only crossing 1 changes the count of the player's upgradable monsters: 0.8 to 1.2 adds one,
    // 1.2 to 1.5 nothing, 1.5 to 0.1 takes one away. An unset NaN compares as not upgradable.
    if (ownership == OwnershipE::USER) {
        const bool wasUpgradable = trainingProgress_ >= 1;
        if (!wasUpgradable && progress >= 1) HomeNotificator::instance().addMonsters(1);
        if (wasUpgradable && progress < 1) HomeNotificator::instance().addMonsters(-1);
    }
    trainingProgress_ = progress;
    invalidate();
}

void MonsterVO::setTutorialLowHp(bool low) {
    tutorialLowHp_ = low;
    invalidate();
}

void MonsterVO::clearEquipment() {
    skills_.clear();
    talents_.clear();
    items_.clear();
    invalidate();
}

void MonsterVO::setEquipInProgress(bool inProgress) {
    equipInProgress_ = inProgress;
    equipmentOutdated_ = true;
    invalidate();
}

void MonsterVO::setEquipmentHint(bool hint) {
    // Without this return, setting the same hint twice would count the monster twice in the
    // notificator.
    if (hint == equipmentHint_) return;
    equipmentHint_ = hint;
    equipmentOutdated_ = true;
    HomeNotificator::instance().addMonsters(hint ? 1 : -1);
    invalidate();
}

void MonsterVO::addToTeam(const std::string& team) {
    // Each team type is held at most once, so removing the first match removes the membership.
    if (isInTeam(team)) return;
    teams_.push_back(team);
    invalidate();
}

void MonsterVO::removeFromTeam(const std::string& team) {
    if (lists::removeFirst(teams_, team)) invalidate();
}

// Builds the paths from the sku held at this moment, so the sku has to be set first. After
// `reduce()` the side is unset while the paths remain, and even the same side builds them again.
void MonsterVO::setSide(UserSideE side) {
    if (side_ == side) return;
    side_ = side;
    const std::string own = createTextureName(sku_, side);
    const std::string opposite = createTextureName(sku_, UserSideE::getOtherSide(side));
    paths_ = {
        .preBoneSound = fmt::format("animations-bone-{}-{}-", sku_, side.pathAbbr()),
        .textureName = own,
        .model = create3dPath(sku_),
        .texture = TextureVO::pathOf(own),
        .oppositeTexture = TextureVO::pathOf(opposite),
        .alphaTexture = alphaTexturePath(own),
        .oppositeAlphaTexture = alphaTexturePath(opposite),
        .properties = "assets/properties/monsters/" + sku_ + ".properties",
    };
    invalidate();
}

std::vector<TextureVO> MonsterVO::texturePathList() const {
    // The skin is enabled unconditionally. Items that are not owned or not equipped still get a
    // layer, but a disabled one.
    std::vector<TextureVO> layers{
        {TextureVO::SKIN, id_, pathTexture(), pathAlphaTexture(), oppositeTexture(), oppositeAlphaTexture(), true}};
    for (const auto& [sku, item] : items_) {
        layers.push_back({text::toLower(item->slot), sku, item->texture(), item->alphaTexture(),
                          item->oppositeTexture(), item->oppositeAlphaTexture(), item->owned() && item->equipped()});
    }
    return layers;
}

std::string MonsterVO::logTitle() const {
    return title();
}

std::string MonsterVO::logDebugTitle() const {
    return logTitle() + " (" + id_ + ")";
}

std::string MonsterVO::uncatchableReason() const {
    // Ownership is checked first, so another player's boss reads "otherMonster".
    if (ownership == OwnershipE::OTHER) return "otherMonster";
    if (sku_.starts_with('b') || sku_.starts_with('B')) return "bossMonster";
    return {};
}

void MonsterVO::reduce() {
    // Assigning a fresh group through its base resets that group's members and leaves the look
    // alone. No setter runs, so nothing is invalidated.
    static_cast<monsterRecord::Kind&>(*this) = {};
    static_cast<monsterRecord::Progress&>(*this) = {};
    // The old countdown belonged to the health just dropped and would go on adding to the new 0.
    renewRegeneration();
}

Ref<MonsterVO> MonsterVO::copyAtLevel(int level) const {
    auto copy = make<MonsterVO>(id_, sku_, ownership);
    static_cast<monsterRecord::Kind&>(*copy) = static_cast<const monsterRecord::Kind&>(*this);
    static_cast<monsterRecord::Look&>(*copy) = static_cast<const monsterRecord::Look&>(*this);
    // The level has to be set before `fillHealth()`, whose first validation hands it to the copied
    // attributes before the maximum is read. This record's attributes keep their own level.
    copy->setLevel(level);
    copy->regenerationOutdated_ = true;
    copy->fillHealth();
    return copy;
}

void MonsterVO::validate() {
    // Has to come first, since it also gives the attributes their level, on which the maximum read
    // below may rest.
    updatePower();
    if (std::exchange(regenerationOutdated_, false)) {
        // Setting the start also zeroes the regenerated amount, which the stored health now
        // replaces.
        regeneration_->updateStart(storedHealth_);
        regeneration_->updateMax(MAXHP());
    }
    TitleDescriptionVO::validate();
    if (std::exchange(equipmentOutdated_, false)) invalidateEquipment();
}

void MonsterVO::renewRegeneration() {
    // Stops the old countdown before its regeneration is replaced; on the call from the
    // constructor there is none yet.
    if (regeneration_) regeneration_->pause();
    regeneration_ = make<RegenerationVO>();
    // A regeneration step changes `HP()` without any setter, so it has to invalidate the record
    // itself.
    regeneration_->onChange.add(bind(this, &MonsterVO::invalidate));
    regeneration_->onComplete.add(bind(this, &MonsterVO::onRegenerated));
}

void MonsterVO::onRegenerated() {
    onComplete.execute();
}

void MonsterVO::updatePower() {
    double power = 0;
    for (MonsterAttributeVO* attribute : {health_.get(), regenerationRate_.get(), damage_.get(), luck_.get()}) {
        if (!attribute) continue;
        // The only place where a level reaches the attributes; it must precede `ui()` for the sum
        // to fit the level.
        attribute->monsterLevel = level_;
        power += attribute->ui();
    }
    if ((power == 0 || std::isnan(power)) && level_ != 0 && powerFallback.size() == 2) {
        // Stands in when the attributes sum to 0 or NaN: with "120" and "15", level 10 shows 120 +
        // 15 * 10 = 270. Level 0, or a list without exactly two entries, leaves the sum as it is.
        power = numbers::fromText(powerFallback[0]) + numbers::fromText(powerFallback[1]) * level_;
    }
    power_ = numbers::round(power);
}

void MonsterVO::invalidateEquipment() {
    for (const auto& [sku, skill] : skills_) {
        skill->invalidate();
        // Masteries are held by their skill, so they are reached here one by one.
        for (const auto& mastery : skill->masteries.values()) mastery->invalidate();
    }
    for (const auto& [sku, talent] : talents_) talent->invalidate();
    for (const auto& [sku, item] : items_) item->invalidate();
}

}  // namespace kernel
