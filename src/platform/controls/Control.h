#pragma once

#include <typeinfo>

#include "platform/controls/Skin.h"
#include "platform/controls/layout/arrange.h"
#include "platform/display/Container.h"

namespace controls {

/// What a control has to bring up to date in its next `draw`. Flags combine with `|`.
enum class Invalid : std::uint32_t {
    None = 0,
    Data = 1 << 0,
    Size = 1 << 1,
    Styles = 1 << 2,
    State = 1 << 3,
    Layout = 1 << 4,
    Scroll = 1 << 5,
    All = ~0U,
};

constexpr Invalid operator|(Invalid a, Invalid b) {
    return static_cast<Invalid>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

/// A flag of a view's own, numbered from 0 to 15: `static constexpr auto INVALID_TIME = ownFlag(0);`
constexpr Invalid ownFlag(int number) {
    return static_cast<Invalid>(1U << (16 + number));
}

/// A button was tapped: `button->on(TRIGGERED).add(bind(this, &View::onTapped));`. The event bubbles, so a group
/// around a button hears it without passing it on.
inline constexpr display::BubblingEvent<Control&> TRIGGERED{};

/// A property that the theme sets, unless the control's owner has set it.
template <class T>
struct Styled {
    T value{};
    bool setByOwner = false;
};

/// Base of the user-interface controls: a container with a size of its own, which redraws only what has changed.
///
/// A control is initialised once, when it first enters the stage or is first validated. Its setters only mark it
/// invalid; before the next frame is drawn, or on `validate()`, it is styled and runs `draw()`.
///
/// Sizes are read and written as the parent sees them, that is with the control's scale: changing the scale of a
/// control 100 wide to 0.5 makes it 50 wide, and a width set at that scale is stored doubled. So set the size first and
/// the scale afterwards. A size of AUTO is measured from the content, within the minimum and the maximum.
class Control : public display::Container {
public:
    void dispose() override;

    /// Makes a child, adds it on top and returns it: `title_ = add<Label>({.top = 5, .centerX = 0}, "bold");`. On the
    /// stage the child is initialised at once; to configure it before that, `make` it and `place` it afterwards.
    template <class T, class... Arguments>
    Ref<T> add(const LayoutData& layoutData, Arguments&&... arguments) {
        auto child = make<T>(std::forward<Arguments>(arguments)...);
        place(*child, layoutData);
        return child;
    }
    template <class T>
    Ref<T> add() {
        return adopt(make<T>());
    }
    template <class T, class First, class... Others>
    requires(!std::is_same_v<std::remove_cvref_t<First>, LayoutData>) Ref<T> add(First&& first, Others&&... others) {
        return adopt(make<T>(std::forward<First>(first), std::forward<Others>(others)...));
    }
    /// Gives an existing control its layout data and adds it on top.
    void place(Control& child, const LayoutData& layoutData);

    double width() const override;
    double height() const override;
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// 0 and UNLIMITED unless set. They limit a measured size or a percentage, not an explicit size.
    virtual double minWidth() const;
    virtual double minHeight() const;
    virtual double maxWidth() const;
    virtual double maxHeight() const;
    virtual void setMinWidth(double width);
    virtual void setMinHeight(double height);
    virtual void setMaxWidth(double width);
    virtual void setMaxHeight(double height);
    /// Unscaled; AUTO while the side is measured.
    double explicitWidth() const { return dimensions_[X].fixed.value; }
    double explicitHeight() const { return dimensions_[Y].fixed.value; }
    /// The size in the control's own coordinates, in which its children are placed.
    double actualWidth() const { return dimensions_[X].actual; }
    double actualHeight() const { return dimensions_[Y].actual; }

    virtual bool isEnabled() const { return enabled_; }
    /// Does not reach the children.
    virtual void setIsEnabled(bool enabled);
    virtual bool includeInLayout() const { return includeInLayout_; }
    virtual void setIncludeInLayout(bool include);
    virtual LayoutData layoutData() const { return layoutData_.value; }
    void setLayoutData(const LayoutData& layoutData);

    /// Stretched beneath the children, and not one of them. It makes a group take touches all over. The control
    /// disposes the skin that it has in the end, not one that is replaced.
    display::DisplayObject* backgroundSkin() const { return background_.value.object(); }
    void setBackgroundSkin(display::DisplayObject* skin);

    /// The theme applies every name that it knows, in order, and its default look only if it knows none.
    virtual const std::vector<std::string>& styleNames() const { return styleNames_; }
    virtual void setStyleNames(std::vector<std::string> names);
    /// Makes this the only name; an empty one leaves none.
    void setStyleName(const std::string& name);
    void addStyleName(const std::string& name);
    void removeStyleName(const std::string& name);
    bool hasStyleName(const std::string& name) const { return lists::contains(styleNames(), name); }

    virtual void invalidate(Invalid flags = Invalid::All);
    /// Whether any of the flags is set. The first `draw` sees all of them.
    bool isInvalid(Invalid flags = Invalid::All) const;
    /// Initialises, styles and draws now, as far as needed, so that the size can be read. Works off the stage too.
    virtual void validate();
    /// Runs `initialize` unless it has run.
    virtual void initializeNow();
    bool isInitialized() const { return lifeCycle_ >= LifeCycle::Initialized; }
    /// Whether the first `draw` is over.
    bool isCreated() const { return lifeCycle_ == LifeCycle::Created; }
    bool isDisposed() const { return disposed_; }

    /// Raises TRIGGERED, as a tap on a button does.
    void trigger() { bubble(TRIGGERED, *this); }

    display::Rect localBounds() const override { return {0, 0, actualWidth(), actualHeight()}; }
    display::DisplayObject* hitTest(display::Point point) override;
    /// Makes the whole box take touches in the children's place, or an area of at least this size around it.
    void setTouchableAsWhole(Size minimum = {});

    Event<> onCreationComplete;
    /// The unscaled size has changed.
    Event<> onResize;

protected:
    /// Builds the children. Overrides call the base first.
    virtual void initialize() {}
    /// Brings the control up to date. A control that is no group ends it with `setMeasuredSize`.
    virtual void draw();
    /// The class whose styles apply; subclasses inherit it.
    virtual const std::type_info& styleKind() const { return typeid(Control); }
    /// The container that `add` and `place` fill.
    virtual display::Container& childHost() { return *this; }
    /// A child's size, scale, layout data or `includeInLayout` has changed.
    virtual void childLayoutChanged(Control&) {}

    void addedToStage() override;
    void scaleChanged() override;

    /// Applies style names that are still pending; `validate` does so before each `draw`.
    void applyStyles();
    bool isValidating() const { return validating_; }
    /// Within `draw`: what was marked with these flags so far is being dealt with, and needs no further pass.
    void markHandled(Invalid flags);

    /// The explicit size and the limits, unscaled. The minimum is at least the size of the skin.
    Room room();
    /// Takes the size that follows from `room` and this measure, and stretches the skin to it.
    void setMeasuredSize(Size measured);
    /// Shows another skin than the background, as a button does for each state.
    void showSkin(const Skin& skin);
    bool isInTouchArea(display::Point point) const;

    /// Public in the controls that have a padding.
    const Insets& padding() const { return padding_.value; }
    void setPadding(const Insets& padding) { setStyled(padding_, padding); }

    /// Returns whether the property has changed.
    template <class T>
    bool setStyled(Styled<T>& property, const std::type_identity_t<T>& value, Invalid flags = Invalid::Styles) {
        return mayWrite(property.setByOwner) && setAndInvalidate(property.value, value, flags);
    }
    /// The usual body of a setter. Returns whether the field has changed.
    template <class T>
    bool setAndInvalidate(T& field, const std::type_identity_t<T>& value, Invalid flags) {
        if constexpr (std::is_floating_point_v<T>) {
            if (numbers::same(field, value)) return false;
        } else {
            if (field == value) return false;
        }
        field = value;
        invalidate(flags);
        return true;
    }

private:
    friend class ValidationQueue;

    enum class LifeCycle { New, Initializing, Initialized, Created };

    struct Dimension {
        Styled<double> fixed{AUTO};
        Styled<double> min{0};
        Styled<double> max{UNLIMITED};
        double actual = 0;
    };

    template <class T>
    Ref<T> adopt(Ref<T> child) {
        childHost().addChild(*child);
        return child;
    }

    bool mayWrite(bool& setByOwner) const;
    double scaled(Axis axis, double size) const;
    double unscaled(Axis axis, double size) const;
    void setExplicit(Axis axis, double size);
    void setLimit(Styled<double>& limit, double size);
    void setActualSize(Size size);
    void tellParent();

    std::array<Dimension, 2> dimensions_;
    Styled<LayoutData> layoutData_;
    Styled<Insets> padding_;
    Styled<Skin> background_;
    Skin shownSkin_;
    std::optional<Size> minTouchSize_;
    std::vector<std::string> styleNames_;
    std::uint32_t invalid_ = ~0U;
    std::uint32_t invalidAfterDraw_ = 0;
    LifeCycle lifeCycle_ = LifeCycle::New;
    bool enabled_ = true;
    bool includeInLayout_ = true;
    bool stylesPending_ = true;
    bool styling_ = false;
    bool validating_ = false;
    bool queued_ = false;
    bool disposed_ = false;
};

/// The size of an object in its parent; a control is validated first.
Size validatedSize(display::DisplayObject& object);

}  // namespace controls
