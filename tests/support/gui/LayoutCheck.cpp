#include "support/gui/LayoutCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/DisplayLayers.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/MapLocators.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/popout/SelectionFrame.h"
#include "gui/components/popout/SwipeOutComponent.h"
#include "gui/components/screens/combat/CombatScreen.h"
#include "kernel/log/Logger.h"
#include "kernel/resources/ResourceBundle.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/LocationVO.h"
#include "platform/controls/Button.h"
#include "platform/controls/Callout.h"
#include "platform/controls/ImageLoader.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/StackNavigator.h"
#include "platform/controls/scroll/List.h"
#include "platform/controls/scroll/Scroller.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEditor.h"
#include "platform/display/TextField.h"
#include "support/folders.h"

namespace support {
namespace {

using display::DisplayObject;
using display::Rect;

/// Points that two boxes may share, or by which a box may pass an edge, before it shows: a line of text is 1.2 times
/// its size high, so stacked labels share a sliver of their boxes without their letters touching.
constexpr double TOLERANCE = 1.5;
/// How far the rim of a card's or a list's frame reaches into its picture: what is drawn there lies on the rim.
constexpr double FRAME_RIM = 2;
/// What two edges that meet may differ by in the arithmetic of their layouts.
constexpr double EDGE_ROUNDING = 0.01;

/// Controls that are meant to lie over their siblings, each with the reason. Keep it short: every entry hides the
/// faults of its kind.
struct MeantToOverlap {
    bool (*applies)(const DisplayObject&);
    std::string_view reason;
};
template <class T>
bool is(const DisplayObject& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}
constexpr MeantToOverlap MEANT_TO_OVERLAP[] = {
    {is<gui::MapScreen>, "The map scrolls beneath the screen's buttons and counters."},
    {is<gui::DropDownLayerList>, "An opened drop-down list lies over what stands below it, as a menu does."},
    {is<gui::SelectionFrame>, "The frame of a chosen monster opens over the grid or the team that it was chosen in."},
    {is<gui::MonsterEquipmentDetailsComponent>, "The card of an equipment opens over the details, as a popup would."},
    {is<gui::GroupingCollectionComponent>,
     "The drawer of the player's monsters slides in over the team on its dark back, as a popup would."},
    {is<gui::AvatarLocator>, "The player's marker stands on the place of the map where the player is."},
};

/// Texts that are meant to stand out of the list tile that holds them, each with the reason; as short as the above.
bool isNewTag(const DisplayObject& text) {
    return text.name() == "newTag" || (text.parent() && text.parent()->name() == "newTag");
}
constexpr MeantToOverlap MEANT_OUT_OF_TILE[] = {
    {isNewTag, "The \"New!\" tag of a monster sits on its tile's upper edge, half out, to catch the eye."},
};

bool shown(const DisplayObject& object) {
    return object.visible() && object.alpha() > 0;
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

/// Whether `outer` holds `inner`, give or take the tolerance.
bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
           inner.x + inner.width <= outer.x + outer.width + TOLERANCE &&
           inner.y + inner.height <= outer.y + outer.height + TOLERANCE;
}

bool isEmpty(const Rect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

/// Where the letters of a text stand, in its own coordinates. The lines are 1.2 ems high, and the letters leave some
/// of that free: above the capitals, unless they bear accents, and below the descenders.
Rect glyphBox(const display::TextField& field) {
    constexpr double FREE_ABOVE = 0.15;
    constexpr double FREE_BELOW = 0.05;
    const Rect box = field.localBounds();
    const display::Point needed = field.measure(box.width);
    const double room = std::max(0.0, box.width - needed.x);
    double x = 0;
    if (field.format().align == display::TextAlign::Center) x = room / 2;
    if (field.format().align == display::TextAlign::Right) x = room;
    const double size = field.format().size;
    return {x, FREE_ABOVE * size, needed.x, needed.y - (FREE_ABOVE + FREE_BELOW) * size};
}

std::optional<Rect> united(const std::optional<Rect>& all, const std::optional<Rect>& more) {
    if (!all || !more) return all ? all : more;
    return all->united(*more);
}

/// The part of an image that its texture draws, in the image's coordinates: a texture trimmed to its pixels leaves
/// the rest of its box empty.
Rect inkedPart(const display::Image& image) {
    const Rect box = image.localBounds();
    const display::Texture* texture = image.texture();
    if (!texture || image.scale9Grid() || image.tiled() || texture->width() <= 0 || texture->height() <= 0) return box;
    const Rect& content = texture->content();
    const double x = box.width / texture->width();
    const double y = box.height / texture->height();
    return {box.x + content.x * x, box.y + content.y * y, content.width * x, content.height * y};
}

/// Where the object puts ink, in stage coordinates: the letters of its texts and the boxes of its pictures, within its
/// clip. A group's box may be larger than what it shows, and says nothing of what a player sees.
std::optional<Rect> shownBox(const DisplayObject& object) {
    if (!shown(object)) return std::nullopt;
    std::optional<Rect> ink;
    if (const auto* field = dynamic_cast<const display::TextField*>(&object)) {
        if (!field->text().empty()) ink = field->matrixTo(nullptr).map(glyphBox(*field));
    } else if (const auto* container = dynamic_cast<const display::Container*>(&object)) {
        // A control's skin is stretched to its box, and a button shows one skin or another.
        const auto* control = dynamic_cast<const controls::Control*>(container);
        if (control && (control->backgroundSkin() || dynamic_cast<const controls::Button*>(control))) {
            if (const Rect box = control->boundsIn(nullptr); !isEmpty(box)) ink = box;
        }
        for (const auto& child : container->children()) ink = united(ink, shownBox(*child));
    } else if (const auto* image = dynamic_cast<const display::Image*>(&object)) {
        if (const Rect box = image->matrixTo(nullptr).map(inkedPart(*image)); !isEmpty(box)) ink = box;
    } else if (const Rect box = object.boundsIn(nullptr); !isEmpty(box)) {
        ink = box;
    }
    if (ink && object.clipRect()) ink = intersection(*ink, object.matrixTo(nullptr).map(*object.clipRect()));
    if (ink && object.mask()) ink = intersection(*ink, object.mask()->boundsIn(nullptr));
    return ink;
}

template <std::size_t N>
bool meant(const MeantToOverlap (&table)[N], const DisplayObject& object) {
    return std::ranges::any_of(table, [&object](const MeantToOverlap& entry) { return entry.applies(object); });
}

bool meantToOverlap(const DisplayObject& object) {
    return meant(MEANT_TO_OVERLAP, object);
}

/// The text that a control shows, if it is a text or shows one of its own.
std::string textOf(const DisplayObject& object) {
    if (const auto* field = dynamic_cast<const display::TextField*>(&object)) return field->text();
    if (const auto* label = dynamic_cast<const controls::Label*>(&object)) return label->text();
    if (const auto* button = dynamic_cast<const controls::Button*>(&object)) return button->label();
    return {};
}

/// Classes that say nothing of where an object is.
bool isPlain(const std::string& className) {
    return className == "Container" || className == "LayoutGroup" || className == "Control";
}

/// The control and its text.
std::string pathOf(const DisplayObject& object) {
    std::string path = controlPath(object);
    const std::string text = textOf(object);
    if (!text.empty()) path += " \"" + text + "\"";
    return path;
}

std::string format(const Rect& rect) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", rect.x, rect.y, rect.width, rect.height);
}

/// The directions in which a player can move what lies below a control into view: a list that scrolls down shows
/// the rows that its edge cuts, but nothing brings back a text that it cuts at the side.
struct Scrolls {
    bool across = false;
    bool down = false;

    bool any() const { return across || down; }
};

bool canScroll(controls::ScrollPolicy policy, double maxPosition) {
    return policy == controls::ScrollPolicy::On || (policy == controls::ScrollPolicy::Auto && maxPosition > 0);
}

/// A scroller whose content fits, or that takes no drag, shows all that it ever will: a popup's panel, say.
Scrolls scrollsOf(const DisplayObject& object, Scrolls outer) {
    // A drawer slides its content past the screen's edge and leaves a strip of it in view while it is closed.
    if (is<gui::SwipeOutComponent>(object)) return {true, true};
    const auto* scroller = dynamic_cast<const controls::Scroller*>(&object);
    if (!scroller) return outer;
    return {outer.across || canScroll(scroller->horizontalScrollPolicy(), scroller->maxHorizontalScrollPosition()),
            outer.down || canScroll(scroller->verticalScrollPolicy(), scroller->maxVerticalScrollPosition())};
}

/// The walk down the visible display list.
class Walk {
public:
    Walk(display::Stage& stage, const BundleKeys& keys)
        : stageBox_{0, 0, stage.stageWidth(), stage.stageHeight()}, keys_(keys) {}

    void visit(const DisplayObject& object, std::optional<Rect> clip, Scrolls scrolled) {
        if (!shown(object)) return;
        if (object.clipRect()) clip = narrowed(clip, object.matrixTo(nullptr).map(*object.clipRect()));
        if (object.mask()) clip = narrowed(clip, object.mask()->boundsIn(nullptr));
        scrolled = scrollsOf(object, scrolled);

        if (const auto* screens = dynamic_cast<const gui::ScreenLayer*>(&object)) {
            const DisplayObject* active = screens->activeScreen();
            inAFight = active && is<gui::CombatScreen>(*active);
        }
        if (is<gui::CombatInfoAnimation>(object)) fightTexts.push_back(&object);
        if (const auto* field = dynamic_cast<const display::TextField*>(&object)) checkText(*field, clip, scrolled);
        if (const auto* image = dynamic_cast<const assets::AtlasImage*>(&object)) checkTexture(*image);
        const auto* container = dynamic_cast<const display::Container*>(&object);
        if (!container || container->children().empty()) checkOnStage(object, clip, scrolled);
        if (!container) return;
        if (const auto* panel = dynamic_cast<const controls::Panel*>(container)) checkFooter(*panel);
        if (const auto* list = dynamic_cast<const gui::LayerList*>(container)) checkTiles(*list);
        if (const auto* dropDown = dynamic_cast<const gui::DropDownLayerList*>(container)) checkRows(*dropDown);
        if (isPriceTag(object)) checkPriceTag(object);
        checkSiblings(*container, clip);
        for (const auto& child : container->children()) visit(*child, clip, scrolled);
    }

    /// A fight's floating text stands over the fight's screen, and over nothing that comes after it.
    void checkFightTexts() {
        if (inAFight) return;
        for (const DisplayObject* text : fightTexts)
            add(LayoutFaultKind::LeftOver, *text, "a floating text of the fight over another screen");
    }

    std::vector<LayoutFault> faults;

private:
    bool inAFight = false;
    std::vector<const DisplayObject*> fightTexts;

    static Rect narrowed(const std::optional<Rect>& clip, const Rect& by) {
        if (!clip) return by;
        return intersection(*clip, by).value_or(Rect{by.x, by.y, 0, 0});
    }

    /// A stretched picture, or a button's face, as the tab of a filter that a layer above labels.
    static bool isFrame(const DisplayObject& object) {
        if (is<controls::Button>(object)) return shown(object);
        const auto* loader = dynamic_cast<const controls::ImageLoader*>(&object);
        return loader && loader->scale9Grid() && shown(*loader);
    }

    /// A list of layers draws each item in parts, one in each layer: a text in one part lies on the pill or the button
    /// face that the item's part in a layer below stretches to its size, and must stay on it. The frames are the
    /// stretched pictures among those parts and their children, each as the stage shows it.
    static std::vector<const DisplayObject*> itemFramesOf(const display::TextField& field) {
        const DisplayObject* part = &field;
        while (part->parent() && part->parent()->parent() && !is<gui::LayerList>(*part->parent()->parent()))
            part = part->parent();
        const display::Container* layer = part->parent();
        if (!layer || !layer->parent() || !is<gui::LayerList>(*layer->parent())) return {};
        const auto& layers = layer->parent()->children();
        const auto& parts = layer->children();
        const auto index = static_cast<std::size_t>(
            std::ranges::find_if(parts, [part](const auto& each) { return each.get() == part; }) - parts.begin());
        std::vector<const DisplayObject*> frames;
        for (const auto& other : layers) {
            if (other.get() == layer) break;
            const auto* below = dynamic_cast<const display::Container*>(other.get());
            // Without a part for every item in each layer, the parts of one item cannot be told by their places.
            if (!below || below->children().size() != parts.size() || index >= parts.size()) return {};
            const DisplayObject& itsPart = *below->children()[index];
            if (!shown(itsPart)) continue;
            if (isFrame(itsPart)) frames.push_back(&itsPart);
            if (const auto* group = dynamic_cast<const display::Container*>(&itsPart)) {
                for (const auto& child : group->children()) {
                    if (isFrame(*child)) frames.push_back(child.get());
                }
            }
        }
        return frames;
    }

    /// Where a frame draws, in stage coordinates: a nine-slice picture keeps the transparent border of its texture at
    /// its own size, whatever the size that it is stretched to.
    static Rect frameBox(const DisplayObject& frame) {
        if (!is<controls::ImageLoader>(frame)) return frame.boundsIn(nullptr);
        const auto& loader = dynamic_cast<const controls::ImageLoader&>(frame);
        const Rect box = loader.localBounds();
        const display::Texture* texture = loader.source();
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return loader.matrixTo(nullptr).map(box);
        const Rect& inked = texture->content();
        const Rect drawn{box.x + inked.x, box.y + inked.y, box.width - (texture->width() - inked.width),
                         box.height - (texture->height() - inked.height)};
        return loader.matrixTo(nullptr).map(isEmpty(drawn) ? box : drawn);
    }

    /// Whether a frame holds the letters on its face. A pill or a button, much wider than high, ends in round caps
    /// with a rim: letters that reach its very ends lie on the rim, and read as spilling out.
    static bool holdsOnItsFace(const Rect& frame, const Rect& letters) {
        constexpr double LONG = 3;
        if (frame.width < LONG * frame.height) return holds(frame, letters);
        const Rect face{frame.x + 2 * TOLERANCE, frame.y, frame.width - 4 * TOLERANCE, frame.height};
        return holds(face, letters);
    }

    /// The frame that a text's letters lie on: of the item's frames beneath most of the letters, the smallest, since a
    /// button's face lies on the card.
    static const DisplayObject* frameOf(const display::TextField& field, const Rect& letters) {
        constexpr double MOSTLY = 0.5;
        const DisplayObject* found = nullptr;
        double foundArea = 0;
        for (const DisplayObject* frame : itemFramesOf(field)) {
            const Rect box = frameBox(*frame);
            const auto shared = intersection(box, letters);
            if (!shared || shared->width * shared->height < MOSTLY * letters.width * letters.height) continue;
            if (!found || box.width * box.height < foundArea) found = frame, foundArea = box.width * box.height;
        }
        return found;
    }

    /// A popup's frame is drawn along its sides, and its padding keeps the content off it: what its footer shows, as a
    /// check box beside the action, keeps within the same padding.
    void checkFooter(const controls::Panel& panel) {
        const controls::LayoutGroup* footer = panel.footer();
        if (!footer || !shown(*footer)) return;
        const controls::Insets& padding = panel.padding();
        const Rect face = panel.matrixTo(nullptr).map(
            Rect{padding.left, 0, panel.actualWidth() - padding.left - padding.right, panel.actualHeight()});
        for (const auto& child : footer->children()) {
            const std::optional<Rect> box = shownBox(*child);
            if (!box || (box->x >= face.x - TOLERANCE && box->right() <= face.right() + TOLERANCE)) continue;
            add(LayoutFaultKind::OnBorder, *child,
                fmt::format("drawn at {}, out of the popup's padding {}", format(*box), format(face)));
        }
    }

    /// A list of layers draws each item as a tile, one part of the item's size in each layer, and sets the tiles side
    /// by side: a stretched picture that a part lays across the tile, as a ribbon over a corner, stays within the
    /// tile's sides, or lies on the next tile. Badges, and frames and glows around the tile, may stand out; the map's
    /// places are no tiles.
    void checkTiles(const gui::LayerList& list) {
        for (const DisplayObject* step = list.parent(); step; step = step->parent()) {
            if (is<gui::MapScreen>(*step)) return;
        }
        for (const auto& layer : list.children()) {
            const auto* parts = dynamic_cast<const display::Container*>(layer.get());
            if (!parts || !shown(*parts)) continue;
            for (const auto& each : parts->children()) {
                const auto* part = dynamic_cast<const controls::Control*>(each.get());
                if (!part || !shown(*part)) continue;
                const Rect tile = part->matrixTo(nullptr).map(Rect{0, 0, part->actualWidth(), part->actualHeight()});
                if (isEmpty(tile)) continue;
                for (const auto& child : part->children()) {
                    if (!is<controls::ImageLoader>(*child) || !isFrame(*child)) continue;
                    const Rect box = frameBox(*child);
                    if (box.x >= tile.x - TOLERANCE && box.right() <= tile.right() + TOLERANCE) continue;
                    // A frame or a glow around the tile, as high as most of it, is meant to reach past it; a ribbon is
                    // far lower.
                    constexpr double MOST_OF_ITS_HEIGHT = 0.75;
                    if (box.x <= tile.x && box.right() >= tile.right() &&
                        box.height >= MOST_OF_ITS_HEIGHT * tile.height)
                        continue;
                    add(LayoutFaultKind::OutOfTile, *child,
                        fmt::format("drawn at {}, out of its tile {}", format(box), format(tile)));
                }
            }
        }
    }

    /// The part of a frame's picture within its rim, in stage coordinates: the rim is drawn at the picture's scale.
    static Rect withinTheRim(const DisplayObject& picture, const Rect& frame) {
        const double rim = FRAME_RIM * picture.matrixTo(nullptr).map(Rect{0, 0, 1, 1}).width;
        return {frame.x + rim, frame.y + rim, frame.width - 2 * rim, frame.height - 2 * rim};
    }

    /// The text that a part of a list's row shows, if any: the row is known by it.
    static const DisplayObject* textIn(const DisplayObject& part) {
        if (const auto* field = dynamic_cast<const display::TextField*>(&part)) return &textControl(*field);
        if (const auto* group = dynamic_cast<const display::Container*>(&part)) {
            for (const auto& child : group->children()) {
                if (const DisplayObject* text = textIn(*child)) return text;
            }
        }
        return nullptr;
    }

    /// A price: the tags of a button's costs, or the tag that a card of a list shows by that name.
    static bool isPriceTag(const DisplayObject& object) {
        return is<gui::ResourceComponent>(object) || object.name() == "priceTag";
    }

    static Rect boxOf(const controls::Control& control) {
        return control.matrixTo(nullptr).map(Rect{0, 0, control.actualWidth(), control.actualHeight()});
    }

    /// The frame in a monster's colours that a card draws within its edge, if it shows one.
    static const gui::RarityFrameComponent* rarityFrameIn(const DisplayObject& object) {
        if (!shown(object)) return nullptr;
        if (const auto* frame = dynamic_cast<const gui::RarityFrameComponent*>(&object)) return frame;
        const auto* group = dynamic_cast<const display::Container*>(&object);
        if (!group) return nullptr;
        for (const auto& child : group->children()) {
            if (const auto* frame = rarityFrameIn(*child)) return frame;
        }
        return nullptr;
    }

    /// Within the rim of the frame of the card that a tag stands on, as the stage shows it: a list's tile, whose frame
    /// is drawn to the tile's box, or to the box of the frame in the monster's colours that it draws within; or the
    /// nearest control around the tag whose skin is a stretched picture.
    static std::optional<Rect> cardFrameOf(const DisplayObject& tag) {
        for (const DisplayObject* step = tag.parent(); step; step = step->parent()) {
            if (const auto* tile = dynamic_cast<const controls::ItemRenderer*>(step)) {
                if (const auto* frame = rarityFrameIn(*tile)) return withinTheRim(*frame, boxOf(*frame));
                return withinTheRim(*tile, boxOf(*tile));
            }
            const auto* control = dynamic_cast<const controls::Control*>(step);
            const DisplayObject* skin = control ? control->backgroundSkin() : nullptr;
            if (skin && isFrame(*skin)) return withinTheRim(*skin, frameBox(*skin));
        }
        return std::nullopt;
    }

    /// A price tag, its coin too, keeps within the sides of its card's frame, inside the rim: on the rim, or past it,
    /// the coin reads as belonging to the card beside it or to nothing. Above its button's corner a tag may rise over
    /// the upper edge of a bar that holds the button.
    void checkPriceTag(const DisplayObject& tag) {
        const std::optional<Rect> inner = cardFrameOf(tag);
        const std::optional<Rect> box = shownBox(tag);
        if (!inner || !box || isEmpty(*inner)) return;
        if (box->x >= inner->x - EDGE_ROUNDING && box->right() <= inner->right() + EDGE_ROUNDING) return;
        add(LayoutFaultKind::OnBorder, tag,
            fmt::format("drawn at {}, out of its card's frame within the rim {}", format(*box), format(*inner)));
    }

    /// An opened drop-down draws its rows on its background: each row keeps within the rim of the background that it
    /// lies on (a list beside a narrow opener has a second one).
    void checkRows(const gui::DropDownLayerList& dropDown) {
        if (!dropDown.opened() || dropDown.animating()) return;
        std::vector<Rect> backgrounds;
        for (const DisplayObject* background : {dropDown.background(), dropDown.additionalBackground()}) {
            if (background && shown(*background) && !isEmpty(frameBox(*background)))
                backgrounds.push_back(withinTheRim(*background, frameBox(*background)));
        }
        if (backgrounds.empty()) return;
        for (const auto& layer : dropDown.list().children()) {
            const auto* parts = dynamic_cast<const display::Container*>(layer.get());
            if (!parts || !shown(*parts)) continue;
            for (const auto& part : parts->children()) {
                const std::optional<Rect> row = shownBox(*part);
                if (!row) continue;
                const auto sharedWith = [&row](const Rect& background) {
                    const auto shared = intersection(background, *row);
                    return shared ? shared->width * shared->height : 0.0;
                };
                const Rect& inner = *std::ranges::max_element(
                    backgrounds, [&](const Rect& a, const Rect& b) { return sharedWith(a) < sharedWith(b); });
                if (holds(inner, *row)) continue;
                const DisplayObject* text = textIn(*part);
                add(LayoutFaultKind::OnBorder, text ? *text : *part,
                    fmt::format("a row drawn at {}, out of its list's background within the rim {}", format(*row),
                                format(inner)));
            }
        }
    }

    void add(LayoutFaultKind kind, const DisplayObject& control, std::string detail) {
        LayoutFault fault{kind, pathOf(control), std::move(detail)};
        if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(std::move(fault));
    }

    /// The controls that a text must stay within: its label, which its layout may have sized, the button that
    /// shows it, and the tile of a list that holds it, since a list sets its tiles side by side and a text out of one
    /// lies on the next. Texts of other groups may stand out of them on purpose, as a tag beside a card.
    static std::vector<const controls::Control*> ownersOf(const display::TextField& field) {
        std::vector<const controls::Control*> owners;
        if (const auto* label = dynamic_cast<const controls::Label*>(field.parent())) owners.push_back(label);
        for (const DisplayObject* step = field.parent(); step; step = step->parent()) {
            if (const auto* button = dynamic_cast<const controls::Button*>(step)) {
                owners.push_back(button);
                break;
            }
        }
        if (meant(MEANT_OUT_OF_TILE, textControl(field))) return owners;
        for (const DisplayObject* step = field.parent(); step; step = step->parent()) {
            if (const auto* tile = dynamic_cast<const controls::ItemRenderer*>(step)) {
                owners.push_back(tile);
                break;
            }
        }
        return owners;
    }

    /// The callout that holds a text, and the part of its frame within the rim.
    struct Bubble {
        const controls::Callout* callout;
        Rect inner;
    };

    /// A callout stretches its frame around its content and sizes itself to the content's box: a text that its content
    /// lets grow past that box crosses the frame, though it stays within its label, and even on the stage.
    static std::optional<Bubble> bubbleOf(const display::TextField& field) {
        for (const DisplayObject* step = field.parent(); step; step = step->parent()) {
            const auto* callout = dynamic_cast<const controls::Callout*>(step);
            if (!callout) continue;
            const DisplayObject* skin = callout->backgroundSkin();
            if (!skin || !shown(*skin)) return std::nullopt;
            // The skin is stretched to the callout's box; its rim is drawn at the callout's scale.
            const Rect inner = withinTheRim(*callout, frameBox(*skin));
            if (isEmpty(inner)) return std::nullopt;
            return Bubble{callout, inner};
        }
        return std::nullopt;
    }

    /// The object that a player knows a text by: its label, or the text itself.
    static const DisplayObject& textControl(const display::TextField& field) {
        if (field.parent() && dynamic_cast<const controls::Label*>(field.parent())) return *field.parent();
        return field;
    }

    void checkText(const display::TextField& field, const std::optional<Rect>& clip, Scrolls scrolled) {
        if (field.text().empty()) return;
        const Rect letters = field.matrixTo(nullptr).map(glyphBox(field));
        // A text that its clip hides whole is not shown, as in a list folded shut.
        if (clip && !intersection(*clip, letters)) return;
        const DisplayObject& control = textControl(field);
        if (keys_.isRawKey(field.text())) add(LayoutFaultKind::RawKey, control, "a bundle key in place of its text");
        // A field that the player types into scrolls a text longer than its box to the caret.
        if (dynamic_cast<const display::TextEditor*>(&field)) return;

        const Rect box = field.localBounds();
        const display::Point needed = field.measure(box.width);
        if (needed.x > box.width + TOLERANCE || needed.y > box.height + TOLERANCE) {
            add(LayoutFaultKind::TextOverflow, control,
                fmt::format("needs {:.0f} x {:.0f} in a box of {:.0f} x {:.0f}", needed.x, needed.y, box.width,
                            box.height));
            return;
        }
        for (const controls::Control* owner : ownersOf(field)) {
            const Rect ownerBox = owner->boundsIn(nullptr);
            // A text that runs out of a control as large as the stage is a text off the stage.
            if (!isEmpty(ownerBox) && !holds(ownerBox, stageBox_) && !holds(ownerBox, letters)) {
                add(LayoutFaultKind::TextOverflow, control,
                    fmt::format("its letters {} run out of {} {}", format(letters), owner->className(),
                                format(ownerBox)));
                return;
            }
        }
        if (const auto bubble = bubbleOf(field); bubble && !holds(bubble->inner, letters)) {
            add(LayoutFaultKind::TextOverflow, control,
                fmt::format("its letters {} cross the frame of the callout that holds them, {} within the rim {}",
                            format(letters), pathOf(*bubble->callout), format(bubble->inner)));
            return;
        }
        if (const DisplayObject* frame = frameOf(field, letters); frame && !holdsOnItsFace(frameBox(*frame), letters)) {
            add(LayoutFaultKind::TextOverflow, control,
                fmt::format("its letters {} run out of the frame that they lie on, {} {}", format(letters),
                            pathOf(*frame), format(frameBox(*frame))));
            return;
        }
        if (clip && isCut(letters, *clip, scrolled)) {
            add(LayoutFaultKind::TextCutOff, control,
                fmt::format("its letters {} are cut at {}", format(letters), format(*clip)));
        }
    }

    /// Whether the clip cuts the letters at an edge that no scrolling moves.
    static bool isCut(const Rect& letters, const Rect& clip, Scrolls scrolled) {
        const bool atTheSides = letters.x < clip.x - TOLERANCE || letters.right() > clip.right() + TOLERANCE;
        const bool atTopOrBottom = letters.y < clip.y - TOLERANCE || letters.bottom() > clip.bottom() + TOLERANCE;
        return (atTheSides && !scrolled.across) || (atTopOrBottom && !scrolled.down);
    }

    void checkTexture(const assets::AtlasImage& image) {
        if (!image.textureName().empty() && !image.texture())
            add(LayoutFaultKind::MissingTexture, image, "no texture " + image.textureName());
    }

    void checkOnStage(const DisplayObject& object, const std::optional<Rect>& clip, Scrolls scrolled) {
        if (scrolled.any()) return;
        const std::optional<Rect> box = shownBox(object);
        if (!box) return;
        // What a clip keeps is what is drawn; a backdrop larger than the stage covers it, wherever it reaches, and
        // what lies wholly beyond the edge, as a panel slid out, is not seen.
        const Rect drawn = clip ? intersection(*clip, *box).value_or(Rect{}) : *box;
        if (isEmpty(drawn) || holds(drawn, stageBox_) || holds(stageBox_, drawn)) return;
        if (!intersection(drawn, stageBox_)) return;
        const auto* field = dynamic_cast<const display::TextField*>(&object);
        add(LayoutFaultKind::OffStage, field ? textControl(*field) : object, fmt::format("drawn at {}", format(drawn)));
    }

    /// What a player reads or taps in a part of the screen.
    struct Ink {
        const DisplayObject* control;
        Rect box;
        bool isText;
        bool isButton = false;
        /// The map of a place on it that the player looks for: a location's plate, stars and picture, the player's
        /// marker, a pin over a spot.
        const gui::MapScreen* map = nullptr;
        /// A mark of the map that the player reads first where the map comes to rest: the player's marker, or a place
        /// next to it, mostly in view.
        bool besideThePlayer = false;
    };

    /// Whether the player can scroll the map so far that the marker comes out from under the control, at one side of
    /// it or another: a marker at the map's edge may lie under a control at any scroll.
    static bool scrollsClear(const gui::MapScreen& map, const Rect& marker, const Rect& control) {
        const double scale = map.localToGlobal({1, 0}).x - map.localToGlobal({0, 0}).x;
        const double left = map.horizontalScrollPosition() * scale;
        const double right = (map.maxHorizontalScrollPosition() - map.horizontalScrollPosition()) * scale;
        const double up = (map.maxVerticalScrollPosition() - map.verticalScrollPosition()) * scale;
        const double down = map.verticalScrollPosition() * scale;
        // Scrolling moves the map's content the other way: a larger position brings what lies right or below in. A
        // way counts where the marker, moved past the control's side, still lies in the map's view.
        const Rect view = map.boundsIn(nullptr);
        const double toLeft = marker.right() - control.x;
        const double toRight = control.right() - marker.x;
        const double toTop = marker.bottom() - control.y;
        const double toBottom = control.bottom() - marker.y;
        return (toLeft <= right && marker.x - toLeft >= view.x) ||
               (toRight <= left && marker.right() + toRight <= view.right()) ||
               (toTop <= up && marker.y - toTop >= view.y) ||
               (toBottom <= down && marker.bottom() + toBottom <= view.bottom());
    }

    static double gapBetween(const Rect& a, const Rect& b) {
        const double across = std::max({0.0, a.x - b.right(), b.x - a.right()});
        const double down = std::max({0.0, a.y - b.bottom(), b.y - a.bottom()});
        return std::hypot(across, down);
    }

    /// The map scrolls beneath the controls laid over it, which may lie on its picture but not on what it marks. Where
    /// the map has come to rest, as it does after each scroll of its own to the player's place, the controls lie over
    /// neither the player's marker nor a place next to it (a stage, a spot: not the scenery) that the view shows; a
    /// view that shows a spot which a tip asked for is held only to the first rule.
    static void collectMarkers(const gui::MapScreen& map, const std::optional<Rect>& clip, std::vector<Ink>& ink) {
        const Rect view = map.boundsIn(nullptr);
        // A view chosen to show a spot that a tip points at may leave the player's place where it falls.
        const bool resting = !map.isScrolling() && !map.showsFocusedSpot();
        const std::optional<Rect> player = resting ? shownBox(map.locator()) : std::nullopt;
        const auto besidePlayer = [&](const std::optional<Rect>& place) {
            if (!player || !place || isEmpty(*place)) return false;
            const auto shared = intersection(*place, view);
            const bool mostlyInView = shared && shared->width * shared->height > place->width * place->height / 2;
            return mostlyInView && gapBetween(*place, *player) <= gui::MapScreen::NEAR;
        };
        const auto keep = [&](const DisplayObject& marker, bool beside) {
            auto box = shownBox(marker);
            if (box && clip) box = intersection(*clip, *box);
            if (box && !isEmpty(*box)) ink.push_back({&marker, *box, false, false, &map, beside});
        };
        using Layer = gui::LocationIconProvider::Layer;
        constexpr Layer MARKS[] = {Layer::Background, Layer::Picture, Layer::Signs};
        for (const gui::LayerList* list : {&map.ground(), &map.environment(), &map.sky()}) {
            if (!shown(*list)) continue;
            for (int index = 0; index < list->numProviders(); ++index) {
                const auto* provider = dynamic_cast<const gui::LocationIconProvider*>(&list->providerAt(index));
                if (!provider) continue;
                std::optional<Rect> place;
                for (const Layer layer : MARKS) {
                    if (const DisplayObject* part = provider->layer(layer)) place = united(place, shownBox(*part));
                }
                const auto* location = provider->location();
                const bool scenery = !location || location->kind() == kernel::DecorationVO::KIND;
                const bool beside = !scenery && besidePlayer(place);
                for (const Layer layer : MARKS) {
                    if (const DisplayObject* part = provider->layer(layer)) keep(*part, beside);
                }
            }
        }
        keep(map.locator(), player.has_value());
        for (const auto& [id, spot] : map.spotLocators()) keep(*spot, besidePlayer(shownBox(*spot)));
    }

    static void collectInk(const DisplayObject& object, std::optional<Rect> clip, std::vector<Ink>& ink) {
        if (!shown(object)) return;
        if (object.clipRect()) clip = narrowed(clip, object.matrixTo(nullptr).map(*object.clipRect()));
        if (object.mask()) clip = narrowed(clip, object.mask()->boundsIn(nullptr));
        if (const auto* map = dynamic_cast<const gui::MapScreen*>(&object)) return collectMarkers(*map, clip, ink);
        if (meantToOverlap(object)) return;
        const auto keep = [&](const DisplayObject& control, Rect box, bool isText, bool isButton = false) {
            if (clip) box = intersection(*clip, box).value_or(Rect{});
            if (!isEmpty(box)) ink.push_back({&control, box, isText, isButton});
        };
        if (const auto* field = dynamic_cast<const display::TextField*>(&object)) {
            if (!field->text().empty()) keep(textControl(*field), field->matrixTo(nullptr).map(glyphBox(*field)), true);
            return;
        }
        const auto* container = dynamic_cast<const display::Container*>(&object);
        if (!container) return;
        // What takes taps: a button, or another control that a decorator makes trigger, as a counter that opens a
        // screen.
        const auto* decorator = dynamic_cast<const gui::PushDecorator*>(&object);
        if (dynamic_cast<const controls::Button*>(&object) || (decorator && decorator->triggers()))
            keep(object, object.boundsIn(nullptr), false, true);
        const bool isList = dynamic_cast<const gui::LayerList*>(&object);
        for (const auto& child : container->children()) {
            if (isList && shown(*child)) {
                if (const auto box = shownBox(*child)) keep(*child, *box, false);
            }
            collectInk(*child, clip, ink);
        }
    }

    /// Children of these lie in planes of their own: screens under popups, popups over one another.
    static bool holdsPlanes(const display::Container& container) {
        return dynamic_cast<const display::Stage*>(&container) || dynamic_cast<const gui::DisplayLayers*>(&container) ||
               dynamic_cast<const gui::Layer*>(&container) || dynamic_cast<const controls::StackNavigator*>(&container);
    }

    /// A text may lie on a picture, but not on another text; what takes taps may not lie on a text, nor a text on it
    /// unless as its badge, nor a button on another.
    void checkSiblings(const display::Container& container, const std::optional<Rect>& clip) {
        if (holdsPlanes(container)) return;
        std::vector<std::vector<Ink>> inks;
        for (const auto& child : container.children()) {
            inks.emplace_back();
            collectInk(*child, clip, inks.back());
        }
        for (std::size_t first = 0; first < inks.size(); ++first) {
            for (std::size_t second = first + 1; second < inks.size(); ++second) {
                for (const Ink& below : inks[first]) {
                    for (const Ink& above : inks[second]) checkPair(below, above);
                }
            }
        }
        checkCards(container, clip);
    }

    static std::optional<Rect> clipped(const std::optional<Rect>& box, const std::optional<Rect>& clip) {
        return box && clip ? intersection(*clip, *box) : box;
    }

    /// A card of its own class: a component drawn of pictures and texts, not a plain group, a text or a button.
    static bool isCard(const DisplayObject& object) {
        if (!shown(object) || meantToOverlap(object) || isPlain(object.className())) return false;
        if (!dynamic_cast<const controls::Control*>(&object) || !dynamic_cast<const display::Container*>(&object))
            return false;
        // Lists lie in layers over one another, and a bar over another shows two amounts on one track.
        return !is<controls::Label>(object) && !is<controls::Button>(object) && !is<controls::ImageLoader>(object) &&
               !is<gui::LayerList>(object) && !is<controls::Scroller>(object) && !is<gui::ProgressBarComponent>(object);
    }

    /// Two cards of one kind side by side, as a row of monsters, hide each other's edges where they overlap: a level
    /// or a corner icon drawn there is lost under the next card.
    void checkCards(const display::Container& container, const std::optional<Rect>& clip) {
        const auto& children = container.children();
        for (std::size_t first = 0; first < children.size(); ++first) {
            if (!isCard(*children[first])) continue;
            for (std::size_t second = first + 1; second < children.size(); ++second) {
                const DisplayObject& below = *children[first];
                const DisplayObject& above = *children[second];
                if (!isCard(above) || below.className() != above.className()) continue;
                const auto whole = shownBox(below);
                const auto wholeOther = shownBox(above);
                const auto one = clipped(whole, clip);
                const auto other = clipped(wholeOther, clip);
                if (!one || !other) continue;
                // Their shadows and rims may touch; a card over a fifth of the other hides what is drawn there. The
                // fifth is of the whole card: a card that its list has scrolled nearly out of sight keeps only a
                // sliver, which the rim of the next touches all along.
                constexpr double HIDES = 0.2;
                const auto shared = intersection(*one, *other);
                const double smaller = std::min(whole->width * whole->height, wholeOther->width * wholeOther->height);
                if (!shared || shared->width * shared->height < HIDES * smaller) continue;
                add(LayoutFaultKind::Overlap, above, fmt::format("lies over {} at {}", pathOf(below), format(*shared)));
            }
        }
    }

    void checkPair(const Ink& below, const Ink& above) {
        const auto shared = intersection(below.box, above.box);
        if (!shared || shared->width <= TOLERANCE || shared->height <= TOLERANCE) return;
        if (below.map || above.map) {
            const Ink& marker = below.map ? below : above;
            const Ink& other = below.map ? above : below;
            if (!other.isButton || other.map) return;
            if (marker.besideThePlayer) {
                add(LayoutFaultKind::Overlap, *other.control,
                    fmt::format("lies over the map's {} at {}, beside the player's marker where the map rests",
                                pathOf(*marker.control), format(*shared)));
                return;
            }
            if (scrollsClear(*marker.map, marker.box, other.box)) return;
            add(LayoutFaultKind::Overlap, *other.control,
                fmt::format("lies over the map's {} at {}, where no scroll uncovers it", pathOf(*marker.control),
                            format(*shared)));
            return;
        }
        if (!below.isText && !above.isText) {
            // Of two buttons that share a place, a tap there reaches one of them and never the other.
            if (!below.isButton || !above.isButton) return;
            add(LayoutFaultKind::Overlap, *above.control,
                fmt::format("lies over {} at {}", pathOf(*below.control), format(*shared)));
            return;
        }
        if (!below.isText && isBadge(above.box, *shared)) return;
        if (below.isText && above.isText && areLayersOfOneText(below, above)) return;
        // Named by the text on top, or by the text that something covers.
        const DisplayObject& text = above.isText ? *above.control : *below.control;
        const DisplayObject& other = above.isText ? *below.control : *above.control;
        add(LayoutFaultKind::Overlap, text,
            fmt::format("{} {} at {}", &text == above.control ? "lies over" : "lies under", pathOf(other),
                        format(*shared)));
    }

    /// The same text drawn again a little aside, as its shadow or its glow, reads as one text.
    static bool areLayersOfOneText(const Ink& below, const Ink& above) {
        constexpr double MOST_SHIFT = 0.25;  // of the letters' height
        if (textOf(*below.control) != textOf(*above.control)) return false;
        const double most = MOST_SHIFT * std::min(below.box.height, above.box.height);
        return std::abs(below.box.x - above.box.x) <= most && std::abs(below.box.y - above.box.y) <= most &&
               std::abs(below.box.width - above.box.width) <= most &&
               std::abs(below.box.height - above.box.height) <= most;
    }

    /// A text drawn above a control that it mostly lies on, as a ribbon on a button or a count on an icon, is meant
    /// to lie there.
    static bool isBadge(const Rect& badge, const Rect& shared) {
        constexpr double MOSTLY = 0.5;
        return shared.width * shared.height >= MOSTLY * badge.width * badge.height;
    }

    Rect stageBox_;
    const BundleKeys& keys_;
};

}  // namespace

std::string controlPath(const display::DisplayObject& object) {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* step = &object; step && !dynamic_cast<const display::Stage*>(step); step = step->parent())
        chain.push_back(step);
    std::ranges::reverse(chain);
    // Below the stage come the layers and then the screen or popup.
    std::vector<std::string> steps;
    for (std::size_t index = 0; index < chain.size(); ++index) {
        const DisplayObject& step = *chain[index];
        const std::string name = step.className();
        if (index + 1 < chain.size() && isPlain(name) && step.name().empty()) continue;
        if (name.ends_with("Layer") || name == "DisplayLayers" || name == "ScreenLayer") continue;
        steps.push_back(step.name().empty() ? name : name + " '" + step.name() + "'");
    }
    constexpr std::size_t MOST_STEPS = 6;
    std::string path;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        if (index > 0 && index < steps.size() - std::min(steps.size(), MOST_STEPS - 1)) {
            if (index == 1) path += " > ...";
            continue;
        }
        path += (path.empty() ? "" : " > ") + steps[index];
    }
    return path;
}

std::string_view nameOf(LayoutFaultKind kind) {
    switch (kind) {
        case LayoutFaultKind::TextOverflow: return "text runs out";
        case LayoutFaultKind::TextCutOff: return "text cut off";
        case LayoutFaultKind::Overlap: return "overlap";
        case LayoutFaultKind::RawKey: return "raw key";
        case LayoutFaultKind::MissingText: return "missing text";
        case LayoutFaultKind::MissingTexture: return "missing texture";
        case LayoutFaultKind::OffStage: return "off the stage";
        case LayoutFaultKind::OnBorder: return "on the frame's border";
        case LayoutFaultKind::LeftOver: return "left over";
        case LayoutFaultKind::OutOfTile: return "out of its tile";
    }
    return "?";
}

BundleKeys::BundleKeys() {
    namespace fs = std::filesystem;
    const kernel::PropertiesResourceParser parser;
    for (const auto& entry : fs::recursive_directory_iterator(buildFolder() + "/content/all/data/locale")) {
        if (entry.path().extension() != ".properties") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const auto& [key, text] : parser.parse(bytes)) {
            keys_.insert(key);
            texts_.insert(text);
        }
    }
}

std::optional<display::Rect> inkOf(const display::DisplayObject& object) {
    return shownBox(object);
}

std::vector<LayoutFault> findLayoutFaults(display::Stage& stage, const BundleKeys& keys) {
    Walk walk(stage, keys);
    walk.visit(stage, std::nullopt, {});
    walk.checkFightTexts();
    return walk.faults;
}

ContentWatch::ContentWatch() {
    onTextureMissing_ = unowned([this](const std::string& name) {
        missing_.push_back({LayoutFaultKind::MissingTexture, "texture " + name, "asked for and not found"});
    });
    assets::Asset::onTextureMissing().add(onTextureMissing_);
    onRecord_ = unowned([this](const kernel::LogVO& record) {
        if (record.message.find("not found in bundle") != std::string::npos)
            missing_.push_back({LayoutFaultKind::MissingText, record.message, "asked for and not found"});
    });
    kernel::Logger::onRecord.add(onRecord_);
}

ContentWatch::~ContentWatch() {
    assets::Asset::onTextureMissing().remove(onTextureMissing_);
    kernel::Logger::onRecord.remove(onRecord_);
}

std::vector<LayoutFault> ContentWatch::take() {
    return std::exchange(missing_, {});
}

std::string describe(const std::vector<LayoutFault>& faults) {
    std::string lines;
    for (const LayoutFault& fault : faults)
        lines += fmt::format("  {}: {} ({})\n", nameOf(fault.kind), fault.control, fault.detail);
    return lines;
}

}  // namespace support
