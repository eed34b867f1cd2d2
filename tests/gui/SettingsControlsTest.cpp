/*
 * Exercises a slider, an on/off button and a language list on the interaction layer through
 * setters and simulated touches, then compares their values, labels and change reports. The
 * fixture puts a slider on the layer, validates it and gathers the flag of its change reports in a
 * vector shared with the test, which is cleared once the setup is done. The button and the list
 * are built inside their own tests, where a validation has to follow a change before the label or
 * the children are read.
 */
#include "gui/components/settings/LanguageProvider.h"
#include "gui/components/settings/SliderComponent.h"
#include "kernel/vo/user/LanguageVO.h"
#include "platform/controls/Button.h"
#include "support/display.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class SettingsControlsTest : public support::GuiFixture {
protected:
    // The listener joins after the first validation, so reports from building the slider do not
    // end up in the recorded changes.
    Ref<SliderComponent> addSlider(double min, double steps, double max) {
        auto slider = make<SliderComponent>(min, steps, max,
                                            SliderComponent::Texts{"settingsSound_fx", "ui", "percent", "generic"});
        layers->interactionLayer().place(*slider, controls::centered());
        slider->validate();
        slider->onChange.add(unowned([this](bool dragged) { changes.push_back(dragged); }));
        return slider;
    }

    std::vector<bool> changes;
};

TEST_F(SettingsControlsTest, TheSliderClampsAndSnapsItsValue) {
    struct Case {
        double min, steps, max, given, value;
    };
    // Steps count from zero, not from the minimum: with a minimum of 5 and steps of 10, both 7 and
    // 14 become 10, where counting from 5 would give 5 and 15. The half in 42.5 goes up to 43.
    for (const auto& [min, steps, max, given, value] : {
             Case{0, 1, 100, 42.5, 43},
             Case{0, 1, 100, 150, 100},
             Case{0, 1, 100, -3, 0},
             Case{5, 10, 100, 7, 10},
             Case{5, 10, 100, 14, 10},
         }) {
        const auto slider = addSlider(min, steps, max);
        slider->setValue(given);
        EXPECT_EQ(slider->value(), value) << given;
        slider->removeFromParent(true);
    }
}

TEST_F(SettingsControlsTest, DraggingTheKnobAcrossHalfTheTrackEndsAtHalf) {
    const auto slider = addSlider(0, 1, 100);
    slider->setValue(0);
    changes.clear();
    settle();
    screenshot("slider");
    const Button& knob = *slider->knob();
    const display::Point start = support::centerOf(knob);
    // The knob's centre can travel the track's width less one knob, so half of that takes the
    // value from 0 to 50.
    const double half = (slider->width() - knob.width()) / 2;
    support::press(start);
    // Four moves give four reports of true and the lift one of false. The last move already
    // reaches the end point, so the lift itself changes no position.
    for (int step = 1; step <= 4; ++step) support::moveFinger({start.x + half * step / 4, start.y});
    support::lift({start.x + half, start.y});
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(slider->valueText(), "50%");
    EXPECT_EQ(changes, (std::vector<bool>{true, true, true, true, false}));

    support::tap({start.x + half + 30, start.y});
    EXPECT_EQ(slider->value(), 50) << "the track beside the knob does nothing";
}

TEST_F(SettingsControlsTest, AnOnOffButtonReportsOnlyTaps) {
    auto button = layers->interactionLayer().add<OnOffButton>(controls::centered(), true);
    int reports = 0;
    button->onChange.add(unowned([&] { ++reports; }));
    button->validate();
    EXPECT_EQ(button->label(), "On");
    // Setting the state from code changes the label but sends no report; the tap afterwards
    // accounts for the single one.
    button->setOn(false);
    button->validate();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(button->label(), "Off");
    tapOn(*button);
    button->validate();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(button->on());
    EXPECT_TRUE(button->hasStyleName("primary_green"));
}

}  // namespace
}  // namespace gui

namespace gui {
namespace {

TEST_F(SettingsControlsTest, ALanguageItemShowsItsFlagAndName) {
    addTexts("languages", "title_de_DE=Deutsch");
    auto list = layers->interactionLayer().add<LayerList>(controls::centered(), &LayerList::provide<LanguageProvider>,
                                                          LanguageProvider::LAYERS);
    auto german = make<kernel::LanguageVO>();
    german->setAvailable("de_DE");
    list->setData({german});
    list->validate();
    std::vector<std::string> shown;
    for (const auto& layer : list->children()) {
        const auto* container = dynamic_cast<display::Container*>(layer.get());
        if (!container || container->numChildren() == 0) continue;
        // A cast to a reference throws std::bad_cast on a mismatch, so an item of another kind
        // fails the test instead of being passed over.
        const auto& item = dynamic_cast<const display::Container&>(container->childAt(0));
        if (const auto* flag = dynamic_cast<AtlasImageLoader*>(&item.childAt(0))) shown.push_back(flag->textureName());
        if (const auto* title = dynamic_cast<Label*>(&item.childAt(0))) shown.push_back(title->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"hud/flags/de", "Deutsch"}));
}

}  // namespace
}  // namespace gui
