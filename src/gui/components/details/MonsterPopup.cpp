/*
 * Builds a popup with the monster's card on the left and a scrolling column of sections on the
 * right. `initialize()` creates the fixed parts; a change of the monster only marks the data
 * invalid, and the next `draw()` runs `redraw()`, which refills the card and builds the sections
 * anew. Each worn skill, talent or item is drawn by a `MonsterPopupEquipmentProvider`, which
 * listens to its own equipment and repaints itself without the popup. A tap on such an entry opens
 * a callout on it. `dispose()` unhooks the monster, the tween and the list listeners before the
 * base class finishes.
 */
#include "gui/components/details/MonsterPopup.h"

#include "assets/Asset.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/core/Callout.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentComponent.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/monster/AttributeProvider.h"
#include "gui/components/monster/MonsterHealthPointsBar.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "kernel/vo/equipment/MonsterEquipmentCombatActivityAdapter.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/controls/Callout.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double ICON_INSET = 1.5;
constexpr double LIST_GAP = 5;
constexpr double CARD_SHARE = 40;
constexpr double LIST_SHARE = 60;
constexpr double HEADER_HEIGHT = 16;
constexpr double LEVEL_HEIGHT = 14;
constexpr double BOB_LIFT = 6;
constexpr double CARD_WIDTH = 96;
constexpr double CARD_HEIGHT = 128;
constexpr double CARD_BORDER = 4;
constexpr double NAME_HEIGHT = 16;
constexpr double NAME_GAP = 3;
constexpr double INFO_SIZE = 12;
constexpr double CORNER_SIZE = 20;
constexpr double CORNER_OVERLAP = 6;

const std::string NONE;

Ref<LayoutGroup> iconPart(double size) {
    auto part = make<LayoutGroup>(NoLayout{});
    part->setSize(size, size);
    return part;
}

// Adds a picture to a square part of `size`, drawn in by `inset` on all four sides. A negative
// inset makes it stick out: -2 with size 30 puts a picture of 34 at (-2, -2).
void image(LayoutGroup& part, const std::string& texture, double inset, double size) {
    auto loader = make<AtlasImageLoader>(texture, SCALED);
    loader->setPosition(inset, inset);
    loader->setSize(size - 2 * inset, size - 2 * inset);
    part.addChild(*loader);
}

/// The worn entries of one kind, by unlock level and then by sku.
template <class Map>
std::vector<Ref<Object>> wornOf(const Map& equipment) {
    std::vector<Ref<kernel::MonsterEquipmentVO>> worn;
    for (const auto& [sku, entry] : equipment) {
        if (entry->equipped()) worn.push_back(entry);
    }
    // The sku settles ties, so the order does not depend on that of the map. Level 5 "b", level 5
    // "a" and level 2 "c" come out as "c", "a", "b".
    std::stable_sort(worn.begin(), worn.end(), [](const auto& a, const auto& b) {
        if (a->minLevel() != b->minLevel()) return a->minLevel() < b->minLevel();
        return a->sku < b->sku;
    });
    // Builds the result from the iterator range, which turns each equipment reference into a
    // `Ref<Object>`, the type that the layer lists take.
    return {worn.begin(), worn.end()};
}

}  // namespace

// The equipment icon.

Object* MonsterPopupEquipmentProvider::vo() const {
    return equipment_;
}

// The old equipment has to be unhooked before the field is overwritten, or it would go on
// repainting this icon. An object of another type becomes null here, and then `watch()` and
// `fill()` do nothing.
void MonsterPopupEquipmentProvider::setVo(Object* vo) {
    watch(false);
    equipment_ = dynamic_cast<kernel::MonsterEquipmentVO*>(vo);
    watch(true);
    AnimatableLayerListProvider::setVo(vo);
}

void MonsterPopupEquipmentProvider::watch(bool watching) {
    if (!equipment_) return;
    equipment_->radio.watch(bind(this, &MonsterPopupEquipmentProvider::changed), watching);
}

void MonsterPopupEquipmentProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    // With no parts left, a later `update()` has nothing to repaint.
    parts_.clear();
}

// Keeps a reference to the part it hands out, so that `update()` can refill it later in place.
Ref<DisplayObject> MonsterPopupEquipmentProvider::createContent(int layerIndex) {
    auto part = iconPart(SIZE);
    // Layers may be asked for in any order. If layer 2 comes first, the vector grows to three
    // entries with 0 and 1 still null, and `update()` skips those.
    if (layerIndex >= static_cast<int>(parts_.size())) parts_.resize(layerIndex + 1);
    parts_[layerIndex] = part;
    fill(layerIndex, *part);
    addPush(*part);
    return part;
}

void MonsterPopupEquipmentProvider::update() {
    for (int layer = 0; layer < static_cast<int>(parts_.size()); ++layer) {
        if (!parts_[layer]) continue;
        // Only the children are replaced. The part itself stays where it was put, with the push
        // effect that `createContent()` gave it once.
        parts_[layer]->removeChildren(true);
        fill(layer, *parts_[layer]);
    }
}

// Draws one layer from the bottom up: 0 is the frame with its shadow, 1 the picture, 2 the gloss
// with rarity and badges, 3 the mini game. Without equipment the layer stays empty.
void MonsterPopupEquipmentProvider::fill(int layerIndex, LayoutGroup& part) {
    if (!equipment_) return;
    const auto& equipment = *equipment_;
    // May be null for equipment that belongs to no monster; the level check below allows for that.
    const auto* monster = equipment.parent.get();
    switch (layerIndex) {
        case 0:
            image(part, "hud/bkg/monster_frame_shadow", -2, SIZE);
            image(part, "hud/bkg/monster_frame", 0, SIZE);
            break;
        case 1: image(part, equipment.atlasName() + "/" + equipment.textureName(), ICON_INSET, SIZE); break;
        case 2: {
            image(part, "hud/frg/mf_over_ref", 0, SIZE);
            auto corners = make<RarityFrameComponent>();
            // Laid out at 60 by 60 and then halved, the frame still covers the icon's 30 by 30,
            // but its corner pieces appear at half their usual size.
            corners->setSize(SIZE * 2, SIZE * 2);
            corners->setScale(0.5);
            corners->setRarity(equipment.rarity());
            // The rarity is optional; equipment without one shows no corners at all.
            corners->setVisible(equipment.rarity().has_value());
            // Greys nothing out when there is no monster to compare with. Otherwise the shown
            // level must reach the unlock level: with 10 needed, 9 disables the corners and 10
            // enables them. `std::cmp_less_equal` compares by value even where one side is signed
            // and the other is not.
            corners->setIsEnabled(!monster || std::cmp_less_equal(equipment.minLevel(), monster->shownLevel()));
            part.addChild(*corners);
            const auto element = equipmentElementTexture(equipment);
            if (!element.empty()) {
                auto badge = make<AtlasImageLoader>(element);
                badge->setSize(SIZE / 3, SIZE / 3);
                // The badge is 10 wide, so it starts at x = 30 - 10 + 2 = 22 and y = -2, and
                // overhangs the upper right corner by 2 both ways.
                badge->setPosition(SIZE - SIZE / 3 + 2, -2);
                part.addChild(*badge);
            }
            if (hasChosenMastery(equipment)) {
                auto plus = make<AtlasImageLoader>("hud/icons/icon_plus");
                plus->setSize(SIZE / 5, SIZE / 5);
                // The plus is 6 wide and starts at 30 - 6 - 1 = 23 both ways, which leaves 1 unit
                // to the lower right edges.
                plus->setPosition(SIZE - SIZE / 5 - 1, SIZE - SIZE / 5 - 1);
                part.addChild(*plus);
            }
            break;
        }
        // Layer 3, the last one. It exists for equipment without a mini game too, but then has no
        // children.
        default: {
            const auto miniGame = equipment.miniGame();
            if (!miniGame.empty()) {
                auto badge = make<AtlasImageLoader>("monsterdetails/icons/" + miniGame);
                badge->setSize(SIZE * 0.3, SIZE * 0.3);
                part.addChild(*badge);
            }
            break;
        }
    }
}

std::vector<std::string> MonsterPopupEquipmentProvider::texturesOf(int layerIndex) const {
    std::vector<std::string> textures;
    // A layer that has not been created yet counts as empty.
    if (layerIndex >= static_cast<int>(parts_.size()) || !parts_[layerIndex]) return textures;
    for (int i = 0; i < parts_[layerIndex]->numChildren(); ++i) {
        // Only direct children that are image loaders are listed; other components in the layer
        // are passed over.
        if (const auto* loader = dynamic_cast<const AtlasImageLoader*>(&parts_[layerIndex]->childAt(i)))
            textures.push_back(loader->textureName());
    }
    return textures;
}

// The popup.

MonsterPopup::MonsterPopup(kernel::MonsterVO* monster) {
    // The parts do not exist yet. This stores and watches the monster and marks the data invalid;
    // the parts are first filled at the end of `initialize()`.
    setMonster(monster);
}

std::vector<std::string> MonsterPopup::listAtlasInterest() const {
    return {"assets/{X}/monstercards", "assets/{X}/monsterdetails", "assets/{X}/monsterstuff"};
}

void MonsterPopup::initialize() {
    PopupNoFooter::initialize();
    setLayout(HorizontalLayout{.gap = LIST_GAP, .padding = Insets::all(LIST_GAP), .verticalAlign = VAlign::Top});
    auto cardColumn =
        add<LayoutGroup>(percent(CARD_SHARE, 100), VerticalLayout{.gap = 3, .horizontalAlign = HAlign::Center});
    cardColumn->addChild(*buildCard());
    auto levelRow = cardColumn->add<LayoutGroup>(AnchorLayout{});
    levelRow->setSize(CARD_WIDTH, LEVEL_HEIGHT);
    // The 14 units on the left are kept free for the arrow, which leaves 96 - 14 = 82 for the
    // level bar.
    level_ = levelRow->add<MonsterDetailsLevelComponent>({.top = 0, .right = 0, .bottom = 0, .left = 14});
    indicator_ = levelRow->add<AtlasImageLoader>({.left = 0, .centerY = 0}, "hud/frg/mf_arrow_blue");
    column_ = make<ScrollContainer>(VerticalLayout{.gap = 3, .horizontalAlign = HAlign::Justify});
    column_->setLayoutData(percent(LIST_SHARE, 100));
    column_->setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Auto);
    column_->setHasElasticEdges(false);
    addChild(*column_);
    // The monster was set in the constructor, before there was anything to fill, so the first fill
    // happens here.
    redraw();
}

Ref<LayoutGroup> MonsterPopup::buildCard() {
    auto card = make<LayoutGroup>(AnchorLayout{});
    card->setSize(CARD_WIDTH, CARD_HEIGHT);
    // Top and bottom are moved by the same 2.5, so the shadow keeps the card's height and just
    // sits lower, while it is 4 wider on each side.
    card->add<AtlasImageLoader>({.top = 2.5, .right = -4, .bottom = -2.5, .left = -4}, "hud/bkg/monster_frame_shadow",
                                SCALED);
    card->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    // The picture area ends above the name plate: 16 + 4 = 20 from the bottom and 4 from the other
    // edges, so 88 by 104 on a card of 96 by 128.
    const LayoutData inner{
        .top = CARD_BORDER, .right = CARD_BORDER, .bottom = NAME_HEIGHT + CARD_BORDER, .left = CARD_BORDER};
    rarityBack_ = card->add<AtlasImageLoader>(inner, "hud/bkg/mf_gre_back", SCALED);
    portrait_ = card->add<AtlasImageLoader>(
        {.bottom = NAME_HEIGHT + CARD_BORDER + 2, .centerX = 0, .percentWidth = 80, .percentHeight = 62});
    // Children added later lie on top, so the gloss has to come after the portrait and before the
    // health bar and power.
    card->add<AtlasImageLoader>(inner, "hud/frg/mf_over_ref", SCALED);
    health_ = card->add<MonsterHealthPointsBar>(
        {.top = CARD_BORDER + 3, .right = CARD_BORDER + 12, .left = CARD_BORDER + 12});
    power_ = card->add<MonsterPowerComponent>({.top = CARD_BORDER + 15, .centerX = 0});

    auto plate = card->add<LayoutGroup>({.right = 3, .bottom = 3, .left = 3}, AnchorLayout{});
    plate->setHeight(NAME_HEIGHT);
    plate->add<AtlasImageLoader>(fill(), "hud/frg/mf_monstername_label", SCALED);
    // The name and its question mark are centred as one row, which alone would put the name (12 +
    // 3) / 2 = 7.5 left of the middle. The offset of 12 / 2 = 6 makes up for most of that.
    auto row = plate->add<LayoutGroup>(centered(INFO_SIZE / 2, 0),
                                       HorizontalLayout{.gap = NAME_GAP, .verticalAlign = VAlign::Middle});
    name_ = row->add<Label>("bold");
    info_ = make<LayoutGroupCallout>(AnchorLayout{});
    info_->calloutDirections = CalloutPositions::Vertical;
    info_->add<AtlasImageLoader>(fill(), "hud/icons/questionmark_glow");
    info_->setSize(INFO_SIZE, INFO_SIZE);
    // The decorator wraps the icon and takes its place in the row; `info_` still points to the
    // icon itself, which `drawCard()` needs for the text.
    row->addChild(*make<PushDecorator>(*info_));

    rarityFrame_ = card->add<RarityFrameComponent>(fill(2));
    // The frame lies over the whole card, so it must not take touches, or it would block the
    // question mark below it.
    rarityFrame_->setTouchable(false);
    rarityGroup_ = cornerIcon(rarityIcon_);
    auto rarityDecorator = make<PushDecorator>(*rarityGroup_);
    // The position goes on the decorator, because that is the card's direct child. Of the icon's
    // 20 units, 6 stick out beyond the corner.
    rarityDecorator->setLayoutData({.top = -CORNER_OVERLAP, .left = -CORNER_OVERLAP});
    card->addChild(*rarityDecorator);
    elementGroup_ = cornerIcon(elementIcon_);
    auto elementDecorator = make<PushDecorator>(*elementGroup_);
    elementDecorator->setLayoutData({.top = -CORNER_OVERLAP, .right = -CORNER_OVERLAP});
    card->addChild(*elementDecorator);
    return card;
}

// Gives back two things: the group, which carries the explanation, as the result, and the image
// inside it through `icon`. `drawCard()` sets both whenever the monster changes.
Ref<LayoutGroupCallout> MonsterPopup::cornerIcon(Ref<AtlasImageLoader>& icon) {
    auto group = make<LayoutGroupCallout>(AnchorLayout{});
    group->calloutDirections = CalloutPositions::Vertical;
    group->setSize(CORNER_SIZE, CORNER_SIZE);
    icon = group->add<AtlasImageLoader>(fill());
    return group;
}

void MonsterPopup::drawCard(const kernel::MonsterVO& monster) {
    const auto title = monster.title();
    rarityBack_->setTextureName("hud/bkg/mf_" + monster.rarity().color() + "_back");
    portrait_->setTextureName(monster.atlasName() + "/" + monster.textureName());
    // Health is known from the monster's own configuration on; the catalogue alone has none.
    if (monster.complexity() > kernel::ComplexityE::LOW) health_->setHp(monster.HP(), monster.MAXHP());
    power_->setPower(monster.power());
    name_->setText(title);
    info_->setCallout(monster.description());
    rarityFrame_->setRarity(monster.rarity());
    elementIcon_->setTextureName("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(monster.EL()));
    // The text is looked up by the element's number and the texture above by its config name: an
    // element with value 3 uses the key "element_3". The title is filled into the text.
    elementGroup_->setCallout(localized("callouts", "element_" + std::to_string(monster.EL().value()), {title}));
    rarityIcon_->setTextureName("monsterstuff/icons/rarity_" + monster.rarity().letter());
    rarityGroup_->setCallout(localized("callouts", "rarity_" + std::to_string(monster.rarity().value()), {title}));
}

std::string MonsterPopup::nameText() const {
    return name_ ? name_->text() : std::string();
}

void MonsterPopup::dispose() {
    // Goes first: it unhooks the listener and leaves `monster_` null, so any `redraw()` after this
    // returns at once.
    setMonster(nullptr);
    // The bobbing repeats without end, so it has to be stopped by hand. The arrow is null if the
    // popup was never initialized.
    if (indicator_) tween::killTweensOf(*indicator_);
    for (const auto& list : lists_) list->onTriggerComponent.remove(bind(this, &MonsterPopup::onEquipmentTapped));
    lists_.clear();
    PopupNoFooter::dispose();
}

// Null is accepted: nothing is watched then, and `redraw()` leaves the parts as they are. The old
// monster must be unhooked while the field still holds it.
void MonsterPopup::setMonster(kernel::MonsterVO* monster) {
    watch(false);
    monster_ = monster;
    watch(true);
    changed();
}

void MonsterPopup::watch(bool watching) {
    if (!monster_) return;
    monster_->radio.watch(bind(this, &MonsterPopup::changed), watching);
}

void MonsterPopup::draw() {
    // The refill comes before the base class draws, so that it works with the new content. Several
    // changes between two draws lead to one rebuild.
    if (isInvalid(Invalid::Data)) redraw();
    PopupNoFooter::draw();
}

void MonsterPopup::redraw() {
    // Either may be missing: the column before `initialize()`, the monster after `dispose()`.
    if (!monster_ || !column_) return;
    auto& monster = *monster_;
    setTitle(monster.title());
    setElement(monster.EL());
    setRarity(monster.rarity());
    drawCard(monster);
    level_->setMonster(monster_);

    // This method runs again with every change, so the previous endless tween has to go before
    // another one may start.
    tween::killTweensOf(*indicator_);
    // Progress is a fraction: at 0.99 the arrow rests at scale 1, from 1 on it is enlarged to 1.15
    // and bobs.
    const bool canTrain = monster.trainingProgress() >= 1;
    indicator_->setTextureName(canTrain ? "hud/frg/mf_arrow_blue_ani" : "hud/frg/mf_arrow_blue");
    indicator_->setScale(canTrain ? BOB_SCALE : 1);
    // Half a second up by 6 units and half a second back, until the tween is killed.
    if (canTrain)
        tween::to(*indicator_, BOB_SECONDS, {tween::y(indicator_->y() - BOB_LIFT)},
                  {.ease = tween::LINEAR, .repeat = tween::ENDLESS, .yoyo = true});

    // The listeners come off while `lists_` still holds the lists; once it is cleared there is no
    // way left to reach them from here.
    for (const auto& list : lists_) list->onTriggerComponent.remove(bind(this, &MonsterPopup::onEquipmentTapped));
    lists_.clear();
    column_->content().removeChildren(true);
    sections_.clear();
    entries_.clear();
    // The attributes' heading stands from the start; the catalogue record alone has no attributes to fill it.
    const bool detailed = monster.complexity() > kernel::ComplexityE::LOW;
    std::vector<Ref<Object>> attributes;
    for (auto* attribute : {monster.healthAttribute(), monster.regenerationRateAttribute(), monster.damageAttribute(),
                            monster.luckAttribute()}) {
        // Attributes the monster lacks are left out, and the rest keep the order given above.
        if (attribute && detailed) attributes.push_back(Ref<Object>(attribute));
    }
    addSection("attributes", std::move(attributes), "attributes");
    // A bare catalogue record ends with the attributes heading. Once the detail has arrived and
    // the monster signals, the next redraw goes on to the worn equipment.
    if (!detailed) return;
    // The last argument is the name under which `sections()` and `entriesOf()` report the section,
    // so it must stay the same as what callers ask for.
    addSection("titleMonster_skill", wornOf(monster.skills()), "skill");
    addSection("titleMonster_talent", wornOf(monster.talents()), "talent");
    addSection("titleMonster_item", wornOf(monster.items()), "item");
}

void MonsterPopup::addSection(const std::string& titleKey, std::vector<Ref<Object>> entries, const std::string& kind) {
    // A monster with no worn talent gets no talent heading, and its sections read "attributes",
    // "skill", "item".
    if (entries.empty() && kind != "attributes") return;
    auto header =
        make<LayoutGroup>(HorizontalLayout{.horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    header->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    header->setHeight(HEADER_HEIGHT);
    header->add<Label>("small_bold", localized("ui", titleKey));
    column_->addChild(*header);
    const bool attributes = kind == "attributes";
    auto list = attributes ? make<LayerList>(&LayerList::provide<AttributeProvider>, AttributeProvider::LAYERS,
                                             HorizontalLayout{.gap = LIST_GAP, .horizontalAlign = HAlign::Center})
                           : make<LayerList>(&LayerList::provide<MonsterPopupEquipmentProvider>,
                                             MonsterPopupEquipmentProvider::LAYERS,
                                             HorizontalLayout{.gap = LIST_GAP, .horizontalAlign = HAlign::Center});
    // 30 + 4 = 34, exactly the height of the icon's shadow. The attributes list gets the same
    // height.
    list->setHeight(MonsterPopupEquipmentProvider::SIZE + 4);
    // Creates the kind's entry even if no sku follows, as entries that are not equipment add none.
    auto& skus = entries_[kind];
    for (const auto& entry : entries) {
        if (const auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(entry.get()))
            skus.push_back(equipment->sku);
    }
    // Has to stay below the loop: after the move, `entries` can no longer be relied on to hold
    // anything.
    list->setData(std::move(entries));
    // Attributes have no callout, so taps on them are not listened to.
    if (!attributes) list->onTriggerComponent.add(bind(this, &MonsterPopup::onEquipmentTapped));
    column_->addChild(*list);
    lists_.push_back(list);
    sections_.push_back(kind);
}

void MonsterPopup::onEquipmentTapped(Object* vo, DisplayObject* part) {
    auto* equipment = dynamic_cast<kernel::MonsterEquipmentVO*>(vo);
    if (!equipment || !part || !monster_) return;
    // A second tap on the same part keeps the callout that is already open. The reference is weak,
    // so a callout that no longer exists reads as null and a new one is shown.
    if (auto* open = lastCallout_.get(); open && open->origin() == part && open->stage()) return;
    const auto activity = make<kernel::MonsterEquipmentCombatActivityAdapter>(*equipment);
    lastCallout_ = Callout::show(*make<CombatActivityCallout>(*activity, *monster_), *part);
}

std::vector<std::string> MonsterPopup::entriesOf(const std::string& kind) const {
    // Looks the kind up without adding it, so asking for a section that is not shown gives an
    // empty list and changes nothing.
    const auto found = entries_.find(kind);
    return found == entries_.end() ? std::vector<std::string>{} : found->second;
}

bool MonsterPopup::indicatorBobs() const {
    // Also false before `initialize()`, when there is no arrow yet.
    return indicator_ && tween::isTweening(indicator_.get());
}

}  // namespace gui
