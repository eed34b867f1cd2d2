#include "journeys/LayoutSweep.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "gui/components/chest/ChestOpeningScreen.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/download/DownloadScreen.h"
#include "gui/components/download/FileDownloadComponent.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/popups/NeedMoreCashPopup.h"
#include "gui/components/screens/combat/CombatOverScreen.h"
#include "gui/components/story/StoryScreen.h"
#include "gui/components/tutorial/ITutorialComponent.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "kernel/time/ClockUtils.h"
#include "kernel/utils/Languages.h"
#include "platform/controls/Callout.h"
#include "platform/controls/PopUpManager.h"
#include "platform/native/desktop/desktop.h"
#include "platform/runtime/Device.h"
#include "shell/Shell.h"
#include "support/display.h"

namespace sweep {

namespace {

constexpr int SCREENSHOT_SCALE = 6;

/// Faults that a sweep shows and that are not mended yet, each with its reason. They are written to the test's output
/// and fail no case. Keep it short: every entry hides a fault that a player sees.
struct KnownFault {
    std::string_view stop;
    support::LayoutFaultKind kind;
    std::string_view control;
    std::string_view reason;
};
// An entry names its stop (empty for any), the fault's kind, the control and why it is left (std::to_array).
constexpr auto KNOWN_FAULTS = std::to_array<KnownFault>({
    {"decoration 1_1_1", support::LayoutFaultKind::Overlap, "Button 'home-continent'",
     "the map rests where the player dragged it to reach the observatory, a view that the map never takes by itself; "
     "the buttons over the map's rim cover the rim of every view"},
    {"decoration 1_2_1", support::LayoutFaultKind::Overlap, "PushDecorator 'home-avatar'",
     "the map rests where the player dragged it to reach the lighthouse, a view that the map never takes by itself; "
     "the buttons over the map's rim cover the rim of every view"},
});

const KnownFault* knownFault(const std::string& stop, const support::LayoutFault& fault) {
    for (const KnownFault& known : KNOWN_FAULTS) {
        if ((known.stop.empty() || known.stop == stop) && known.kind == fault.kind &&
            fault.control.find(known.control) != std::string::npos && fault.detail.find("map's") != std::string::npos)
            return &known;
    }
    return nullptr;
}

/// The bubble's body, its frame, without the arrow that reaches out of it towards what it points at.
std::optional<display::Rect> bodyOf(const gui::TellBubbleComponent& bubble) {
    const auto* skin = dynamic_cast<const display::Container*>(bubble.backgroundSkin());
    if (!skin || skin->children().empty()) return std::nullopt;
    return skin->children().front()->boundsIn(nullptr);
}

/// A tip that points at a control stands beside it: over it, the player's tap on the control would only turn the tip,
/// as the first training's tip once did over the Train button. The arrow's point may reach the control, and their
/// shadows and glows may touch.
std::optional<support::LayoutFault> tipOverItsControl(const gui::TutorialScreen* tutorial) {
    constexpr double TOUCH = 1.5;
    if (!tutorial || !tutorial->visible() || !tutorial->bubble().visible()) return std::nullopt;
    const controls::Control* pointed = tutorial->clone();
    if (!pointed || !pointed->stage()) return std::nullopt;
    const std::optional<display::Rect> body = bodyOf(tutorial->bubble());
    if (!body) return std::nullopt;
    const display::Rect& tip = *body;
    const display::Rect control = pointed->boundsIn(nullptr);
    const double across = std::min(tip.right(), control.right()) - std::max(tip.x, control.x);
    const double down = std::min(tip.bottom(), control.bottom()) - std::max(tip.y, control.y);
    if (across <= TOUCH || down <= TOUCH) return std::nullopt;
    // Named after the control pointed at, so that each tip over its control is told apart.
    const std::string over = tutorial->highlight() ? tutorial->highlight()->control().name() : std::string();
    return support::LayoutFault{
        support::LayoutFaultKind::Overlap,
        "TutorialScreen > TellBubbleComponent" + (over.empty() ? std::string() : " over '" + over + "'"),
        fmt::format(
            "the tip ({:.0f}, {:.0f}, {:.0f} x {:.0f}) lies over the control that it points at ({:.0f}, {:.0f}, "
            "{:.0f} x {:.0f})",
            tip.x, tip.y, tip.width, tip.height, control.x, control.y, control.width, control.height)};
}

/// The result's strips slide in one after another from its column's edge, which cuts a strip in its slide as it
/// should: a look while the reveal runs, at a banner that comes during it, leaves those cuts aside.
bool cutInItsSlide(const support::LayoutFault& fault, const gui::CombatOverScreen* result) {
    return result && !result->done() && fault.kind == support::LayoutFaultKind::TextCutOff &&
           fault.control.find("CombatOverRewardLine") != std::string::npos;
}

std::string dashed(std::string name) {
    std::ranges::replace(name, ' ', '-');
    return name;
}

/// The folder that QUORBITS_READ_TEXTS names, if any.
std::optional<std::string> readingFolder() {
    const char* folder = std::getenv("QUORBITS_READ_TEXTS");
    if (!folder || !*folder) return std::nullopt;
    return folder;
}

/// "FirstStartSweep.TheIntro...", without the instantiation's prefix and the place's suffix.
std::string caseOfThisTest() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string suite = test->test_suite_name();
    std::string name = test->name();
    suite = suite.substr(suite.find('/') + 1);
    name = name.substr(0, name.find('/'));
    return suite + "." + name;
}

runtime::Json listed(const std::vector<support::ReadText>& texts) {
    runtime::Json list = runtime::Json::array();
    for (const support::ReadText& text : texts) list.push(support::toJson(text));
    return list;
}

/// Waits of a few lengths, from seconds to weeks, for the table of durations.
constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;
constexpr int WEEK = 7 * DAY;
constexpr int DURATIONS[] = {45,
                             3 * MINUTE + 5,
                             2 * HOUR + 41 * MINUTE + 3,
                             23 * HOUR + 41 * MINUTE,
                             5 * DAY,
                             3 * DAY + 5 * HOUR + 20 * MINUTE,
                             2 * WEEK,
                             2 * WEEK + 3 * DAY,
                             2 * WEEK + 3 * DAY + 4 * HOUR + 10 * MINUTE};

}  // namespace

LayoutSweep::LayoutSweep() {
    const auto& [shape, language] = GetParam();
    // Pictures to look at are taken in windows of a phone's size.
    const int scale = std::getenv("QUORBITS_SCREENSHOTS") || readingFolder() ? SCREENSHOT_SCALE : 1;
    game.window = std::pair{shape.width * scale, shape.height * scale};
    runtime::device().preferredLanguages = {language};
    if (const auto folder = readingFolder()) {
        reading_ = std::make_unique<Reading>();
        reading_->file = fmt::format("{}/{}.json", *folder, caseOfThisTest());
    }
}

void LayoutSweep::TearDown() {
    if (reading_) writeReading(true);
    if (!found_.empty())
        ADD_FAILURE() << found_.size() << " layout faults:\n  " << fmt::format("{}", fmt::join(found_, "\n  "));
    Journey::TearDown();
}

void LayoutSweep::settle(double ms) {
    // A game started anew has a battle log that nobody listens to.
    if (reading_) reading_->log.listen();
    skip(ms);
    frames(2);
}

void LayoutSweep::look(const std::string& stop, double settleMs) {
    settle(settleMs);
    auto faults = support::findLayoutFaults(*game.stage(), keys_);
    for (auto& fault : watch_.take()) faults.push_back(std::move(fault));
    if (auto tip = tipOverItsControl(game.findAnywhere<gui::TutorialScreen>())) faults.push_back(std::move(*tip));
    const auto* result = game.find<gui::CombatOverScreen>();
    for (const auto& fault : faults) {
        if (std::ranges::find(seen_, fault) != seen_.end() || cutInItsSlide(fault, result)) continue;
        seen_.push_back(fault);
        std::string line = fmt::format("{}, {}, {}: {}: {} ({})", stop, std::get<0>(GetParam()).name,
                                       std::get<1>(GetParam()), nameOf(fault.kind), fault.control, fault.detail);
        if (const KnownFault* known = knownFault(stop, fault)) {
            std::cout << "Known layout fault, not counted: " << line << "\n  " << known->reason << "\n";
            continue;
        }
        found_.push_back(std::move(line));
    }
    if (reading_) {
        read(stop);
    } else if (std::getenv("QUORBITS_SCREENSHOTS")) {
        game.screenshot(
            fmt::format("sweep-{}-{}-{}", std::get<0>(GetParam()).name, std::get<1>(GetParam()), dashed(stop)));
    }
}

void LayoutSweep::read(const std::string& stop) {
    // Numbered, for a trip may pass the same stop twice.
    const std::string picture = fmt::format("{}-{:02}-{}", caseOfThisTest(), reading_->stops.size() + 1, dashed(stop));
    game.screenshot(picture);
    reading_->stops.push(runtime::Json::object({{"stop", stop},
                                                {"screenshot", "journey-" + picture + ".png"},
                                                {"texts", listed(reading_->recorder.read(*game.stage()))},
                                                {"battleLog", listed(reading_->log.take())},
                                                {"notifications", newNotifications()}}));
    // Written at each stop, so that a case that stops short still shows where it went.
    writeReading(false);
}

runtime::Json LayoutSweep::newNotifications() {
    std::vector<support::ReadText> texts;
    std::map<int, std::pair<std::string, std::string>> now;
    for (const auto& [id, notification] : native::desktop().localNotifications->scheduled) {
        now[id] = {notification.title, notification.body};
        const auto before = reading_->notifications.find(id);
        if (before != reading_->notifications.end() && before->second == now[id]) continue;
        for (const auto& [part, line] : {std::pair{"title", &notification.title}, {"body", &notification.body}}) {
            const std::string& shown = *line;
            support::ReadText text = reading_->recorder.traced(shown);
            // The game hands each notification a label that its texts may not use; the list shows only what they do.
            std::erase_if(text.fillers, [&shown](const support::Filler& filler) {
                return shown.find(filler.value) == std::string::npos;
            });
            text.path = fmt::format("notification {}{} > {}", id,
                                    notification.payload.empty() ? "" : " (" + notification.payload + ")", part);
            text.holder = "the device's notification list";
            texts.push_back(std::move(text));
        }
    }
    reading_->notifications = std::move(now);
    return listed(texts);
}

void LayoutSweep::writeReading(bool whole) {
    runtime::Json made = runtime::Json::array();
    for (const kernel::MadeText& text : reading_->recorder.made())
        made.push(runtime::Json::object({{"bundle", text.bundle}, {"key", text.key}}));
    runtime::Json document = runtime::Json::object({{"case", caseOfThisTest()},
                                                    {"shape", std::get<0>(GetParam()).name},
                                                    {"language", std::get<1>(GetParam())},
                                                    {"whole", whole},
                                                    {"stops", reading_->stops},
                                                    {"made", std::move(made)}});
    if (whole) {
        document.set("battleLogAfterTheLastStop", listed(reading_->log.take()));
        std::string locale = std::get<1>(GetParam());
        std::ranges::replace(locale, '-', '_');
        document.set("counted", support::countedTexts(locale, reading_->recorder.made()));
        document.set("durations", durations());
    }
    std::filesystem::create_directories(std::filesystem::path(reading_->file).parent_path());
    const std::string written = reading_->file + ".part";
    std::ofstream(written, std::ios::binary) << document.dump();
    std::filesystem::rename(written, reading_->file);
}

runtime::Json LayoutSweep::durations() {
    runtime::Json rows = runtime::Json::array();
    // Only once the game has its texts: a start that ended early has none.
    if (!kernel::ResourceManager::getInstance().hasProperty("ui", "time_W")) return rows;
    std::vector<std::string> seen;
    for (int units = 1; units <= 3; ++units) {
        for (const int seconds : DURATIONS) {
            const std::string text = kernel::ClockUtils::createTimeString(units, seconds);
            if (std::ranges::find(seen, text) != seen.end()) continue;
            seen.push_back(text);
            const support::ReadText read = reading_->recorder.traced(text);
            rows.push(runtime::Json::object(
                {{"seconds", seconds}, {"units", units}, {"bundle", read.bundle}, {"key", read.key}, {"text", text}}));
        }
    }
    return rows;
}

bool LayoutSweep::visit(const std::vector<Stop>& trip) {
    for (const Stop& stop : trip) {
        if (!stop.reach()) {
            ADD_FAILURE() << "Could not reach " << stop.name << ", with this shown:\n" << monkey_.whatIsShown();
            if (std::getenv("QUORBITS_SCREENSHOTS")) game.screenshot("sweep-failed-" + dashed(stop.name));
            return false;
        }
        look(stop.name, stop.settleMs);
    }
    return true;
}

void LayoutSweep::walk(const std::vector<std::vector<Stop>>& trips) {
    for (const auto& trip : trips) {
        if (!home()) {
            ADD_FAILURE() << "Could not go back to the home screen before " << trip.front().name;
            continue;
        }
        visit(trip);
    }
}

bool LayoutSweep::home() {
    // A chest's opening takes no back key: the player taps through its cards.
    for (int taps = 0; taps < 12 && game.find<gui::ChestOpeningScreen>(); ++taps) {
        support::tap(support::centerOf(*game.find<gui::ChestOpeningScreen>()));
        settle();
    }
    // Nor does the popup that tells of a shortfall: the player answers it, and its "yes" leads to the store.
    if (game.find<gui::NeedMoreCashPopup>()) {
        game.tap("need-more-cash-yes", WAIT_MS);
        settle();
    }
    // The back key closes the popups and leaves the screens (on the home screen itself it would ask to quit). Time runs
    // between presses with a frame only at the end, where the monkey's wait for the map draws every frame; the monkey
    // finds the way from whatever is left.
    const auto away = [this] {
        return !controls::PopUpManager::instance().popUps().empty() ||
               (game.shell() && game.shell()->screenLayer().activeScreenID() != "home");
    };
    for (int presses = 0; presses < 8 && away(); ++presses) {
        game.pressBack();
        skip(SETTLE_MS);
    }
    if (!controls::PopUpManager::instance().popUps().empty() || !(monkey_.onMap() || monkey_.reachMap())) return false;
    // The screen that was left fades out before the home screen's buttons take taps.
    settle();
    return true;
}

bool LayoutSweep::until(const std::function<bool()>& condition, const std::string& what) {
    return game.waitUntil(condition, what, WAIT_MS);
}

bool LayoutSweep::tapTheFirst(const std::string& prefix) {
    const auto found = game.findAll([&prefix](display::DisplayObject& object) {
        const auto* part = dynamic_cast<gui::ITutorialComponent*>(&object);
        return part && part->highlightId().starts_with(prefix);
    });
    if (found.empty()) return false;
    support::tap(support::centerOf(*found.front()));
    return true;
}

gui::MonsterDetailsScreen* LayoutSweep::detailsOf(const std::string& sku) {
    auto* collection = open<gui::MonsterCollectionScreen>("HOME_MONSTER_COLLECTION_BUTTON");
    if (!collection || !until([collection] { return !collection->grid().dataProvider().empty(); }, "the collection"))
        return nullptr;
    settle();
    game.tap("MONSTER_COLLECTION_PROVIDER_" + sku, WAIT_MS);
    if (!until([collection] { return collection->frame().visible(); }, "the frame")) return nullptr;
    return open<gui::MonsterDetailsScreen>("MONSTER_SELECTION_FRAME_DETAILS_BUTTON");
}

bool LayoutSweep::downloadsListed() {
    auto* downloads = game.waitFor<gui::DownloadScreen>(WAIT_MS);
    // The strip over the splash's bar opens the list once there are rows and the strip has its place.
    const auto ready = [&] {
        return game.findAnywhere<gui::FileDownloadComponent>() && downloads->strip()->boundsIn(nullptr).width > 0;
    };
    if (!downloads || !until(ready, "a row")) return false;
    if (!downloads->listShown()) support::tap(support::centerOf(*downloads->strip()));
    return until([&] { return downloads->listAlpha() >= 1; }, "the list");
}

bool LayoutSweep::calloutOn(display::DisplayObject& origin) {
    for (int taps = 0; taps < 2; ++taps) {
        support::tap(support::centerOf(origin));
        settle();
        const auto* shown = game.find<controls::Callout>();
        if (shown && shown->origin() == &origin) return true;
    }
    return false;
}

bool LayoutSweep::storyWaits() {
    return until(
        [this] {
            auto* story = game.find<gui::StoryScreen>();
            return story && story->block() == 0 && story->bubble().visible();
        },
        "the story to take a tap");
}

const std::vector<const char*>& languageTags() {
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> found;
        for (const kernel::Language& language : kernel::languages()) {
            found.emplace_back(language.locale);
            std::ranges::replace(found.back(), '_', '-');
        }
        return found;
    }();
    static const std::vector<const char*> names = [] {
        std::vector<const char*> found;
        for (const std::string& tag : tags) found.push_back(tag.c_str());
        return found;
    }();
    return names;
}

std::string caseName(const testing::TestParamInfo<Place>& info) {
    std::string language = std::get<1>(info.param);
    return std::string("shape") + std::get<0>(info.param).name + "_" + language.substr(0, 2);
}

}  // namespace sweep
