/*
 * Stores the text pairs of a location's placement in typed fields. Each `setValue` lists its field
 * names with pointers to the members, and `setField` converts the text to suit the pointer's type.
 * A derived record passes the key to its base first and then tries its own list, so a name that no
 * list contains changes nothing.
 */
#include "kernel/vo/world/LocationPropertiesVO.h"

#include <variant>

namespace kernel {
namespace {

struct Field {
    std::string_view name;
    // The pointer's type selects the overload of `Store`, so a new field needs only a line in its
    // list if it has one of these four types.
    std::variant<bool*, int*, double*, std::string*> place;
};

struct Store {
    // Only "1" means true; any other text, even "true", stores false.
    void operator()(bool* field) const { *field = value == "1"; }
    void operator()(int* field) const { *field = numbers::intFromText(value); }
    void operator()(double* field) const { *field = numbers::fromText(value); }
    void operator()(std::string* field) const { *field = value; }

    std::string value;
};

void setField(std::initializer_list<Field> fields, std::string_view name, const std::string& value) {
    for (const Field& field : fields) {
        // The word "null" is treated as empty text: it clears a string field and sets a bool to
        // false.
        if (field.name == name) std::visit(Store{value == "null" ? std::string() : value}, field.place);
    }
}

}  // namespace

void TweenPropertiesVO::setValue(std::string_view field, const std::string& value) {
    setField({{"isFrom", &isFrom},
              {"active", &active},
              {"move", &move},
              {"x", &x},
              {"y", &y},
              {"isScale", &isScale},
              {"scaleX", &scaleX},
              {"scaleY", &scaleY},
              {"isRotation", &isRotation},
              {"rotation", &rotation},
              {"isAlpha", &isAlpha},
              {"alpha", &alpha},
              {"duration", &duration},
              {"delay", &delay},
              {"repeat", &repeat},
              {"isYoyo", &isYoyo},
              {"ease", &ease}},
             field, value);
}

void LocationPropertiesVO::setValue(const std::string& key, const std::string& value) {
    // Tween keys also reach the list below, but match nothing there, since none of its names
    // starts with "tween_".
    if (key.starts_with("tween_")) setTweenValue(key, value);
    setField({{"positionX", &positionX},
              {"positionY", &positionY},
              {"layer", &layer},
              {"isAnimation", &isAnimation},
              {"visibilityLocked", &visibilityLocked},
              {"visibilityUnlocked", &visibilityUnlocked}},
             key, value);
}

void LocationPropertiesVO::setTweenValue(const std::string& key, const std::string& value) {
    const auto pieces = text::split(key, "_");
    if (pieces.size() < 2) return;
    // "tween_a_scaleX" sets `scaleX` in the tween "a". The pieces after the tween's name are
    // joined again, so a field name containing "_" would arrive whole.
    tweens[pieces[1]].setValue(text::join({pieces.begin() + 2, pieces.end()}, "_"), value);
}

void LocationIconPropertiesVO::setValue(const std::string& key, const std::string& value) {
    LocationPropertiesVO::setValue(key, value);
    setField({{"iconX", &iconX}, {"iconY", &iconY}}, key, value);
}

void LocationTargetPropertiesVO::setValue(const std::string& key, const std::string& value) {
    LocationPropertiesVO::setValue(key, value);
    // `DecorationVO::target` searches the continent with these two values.
    setField({{"targetKind", &targetKind}, {"targetId", &targetId}}, key, value);
}

}  // namespace kernel
