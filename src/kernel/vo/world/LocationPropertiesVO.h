#pragma once

// Where and how the map draws a location. Reals are NaN until the position file sets them.

#include <string>

#include "platform/core/core.h"

namespace kernel {

/// One animation of a map element.
struct TweenPropertiesVO {
    /// Sets the field of that name, if there is one, from its text in the position file.
    void setValue(std::string_view field, const std::string& value);

    /// It runs from the given values to the element's own, and not the other way round.
    bool isFrom = false;
    /// "target locked" or "target unlocked" limit it to that state of the location.
    std::string active;
    /// "absolute": `x` and `y` are map coordinates; "relative": they are offsets; anything else: no movement.
    std::string move;
    double x = numbers::NOT_SET;
    double y = numbers::NOT_SET;
    bool isScale = false;
    double scaleX = numbers::NOT_SET;
    double scaleY = numbers::NOT_SET;
    bool isRotation = false;
    double rotation = numbers::NOT_SET;
    bool isAlpha = false;
    double alpha = numbers::NOT_SET;
    /// In frames, like the delay before the start and between repeats.
    int duration = 0;
    int delay = 0;
    int repeat = 0;
    bool isYoyo = false;
    /// As in "Back.easeIn".
    std::string ease;
};

/// The placement of any location.
class LocationPropertiesVO : public virtual Object {
public:
    /// Sets the field or tween value of that name, if there is one, from its text in the position file.
    virtual void setValue(const std::string& key, const std::string& value);
    /// The key is "tween_", the tween's name, "_" and its field.
    void setTweenValue(const std::string& key, const std::string& value);

    double positionX = numbers::NOT_SET;
    double positionY = numbers::NOT_SET;
    /// "ground", "sky", or anything else for the layer between them.
    std::string layer;
    bool isAnimation = false;
    /// "visible", "hidden", or the name of a picture to show instead.
    std::string visibilityLocked;
    std::string visibilityUnlocked;
    OrderedMap<std::string, TweenPropertiesVO> tweens;
};

/// The placement of a stage, dungeon or boss.
class LocationIconPropertiesVO final : public LocationPropertiesVO {
public:
    void setValue(const std::string& key, const std::string& value) override;

    /// The icon's offset from the position.
    double iconX = numbers::NOT_SET;
    double iconY = numbers::NOT_SET;
};

/// The placement of a decoration, with the location that it mirrors.
class LocationTargetPropertiesVO final : public LocationPropertiesVO {
public:
    void setValue(const std::string& key, const std::string& value) override;

    std::string targetKind;
    std::string targetId;
};

}  // namespace kernel
