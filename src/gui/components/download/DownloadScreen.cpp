/*
 * Keeps one row per listed file, passes load and install progress on to the row with that name,
 * and removes the row when its load completes. Whether the list is seen depends on two flags:
 * show_, which the player or a slow load switches, and reduce_, which overrides it for a while.
 * Starts and completions are counted, and the completion that brings the count to zero raises
 * onComplete. Rows and flags may be set before initialization, which then applies them.
 */
#include "gui/components/download/DownloadScreen.h"

#include "gui/components/download/FileDownloadComponent.h"
#include "gui/utils/scrolling.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double STRIP_HEIGHT = 16;
constexpr double STRIP_MARGIN = 5;
/// Room for the longest row that a language writes, a failed load's with its percentage, on the narrowest stage.
constexpr double LIST_WIDTH = 240;
constexpr double LIST_HEIGHT = 100;
constexpr double LIST_BOTTOM = 25;
constexpr double ROW_GAP = 5;
constexpr double ROW_HEIGHT = 16;

}  // namespace

DownloadScreen::DownloadScreen(kernel::IDownloadManager& manager)
    : LayoutGroupLocaled(AnchorLayout{}), manager_(manager) {
    setLayoutData(fill());
}

void DownloadScreen::dispose() {
    if (strip_) strip_->on(TRIGGERED).remove(bind(this, &DownloadScreen::stripTapped));
    if (list_) tween::killTweensOf(*list_);
    files_.clear();
    onComplete.dispose();
    LayoutGroupLocaled::dispose();
}

void DownloadScreen::initialize() {
    LayoutGroupLocaled::initialize();
    strip_ = add<Button>({.right = STRIP_MARGIN, .bottom = STRIP_MARGIN, .left = STRIP_MARGIN});
    strip_->setHeight(STRIP_HEIGHT);
    strip_->setAlpha(0);
    // setReduce only stores its flag while there is no list, so the stored state is applied to
    // strip and list here.
    strip_->setVisible(!reduce_);
    strip_->on(TRIGGERED).add(bind(this, &DownloadScreen::stripTapped));
    refreshStrip();

    list_ = make<controls::ScrollContainer>(
        VerticalLayout{.gap = ROW_GAP, .horizontalAlign = HAlign::Justify, .verticalAlign = VAlign::Bottom});
    useGameScrolling(*list_);
    list_->setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Auto);
    list_->setSize(LIST_WIDTH, LIST_HEIGHT);
    list_->setAlpha(show_ && !reduce_ ? 1 : 0);
    list_->setTouchable(show_ && !reduce_);
    list_->setVisible(!reduce_);
    place(*list_, {.bottom = LIST_BOTTOM, .centerX = 0});
    // Rows that list() made before the container existed have waited in files_.
    for (const auto& [name, row] : files_) addRow(*row);
}

void DownloadScreen::addedToStage() {
    LayoutGroupLocaled::addedToStage();
    // Each return to the stage hides the list again, until the player has tapped the strip once.
    // From then on the player's choice stands.
    if (!autoShow_) return;
    show_ = false;
    if (list_) {
        tween::killTweensOf(*list_);
        list_->setAlpha(0);
        list_->setTouchable(false);
    }
}

double DownloadScreen::listAlpha() const {
    return list_ && list_->visible() ? list_->alpha() : 0;
}

void DownloadScreen::addRow(FileDownloadComponent& row) {
    row.setHeight(ROW_HEIGHT);
    list_->addChild(row);
}

void DownloadScreen::list(const std::vector<std::string>& fileNames) {
    for (const auto& [name, row] : files_) row->removeFromParent(true);
    files_.clear();
    // Rows keep the order of the names. A name given twice gets two rows, of which row() finds the
    // first.
    for (const auto& name : fileNames) {
        auto row = make<FileDownloadComponent>(name);
        files_.emplace_back(name, row);
        if (list_) addRow(*row);
    }
    refreshStrip();
}

void DownloadScreen::refreshStrip() {
    // The strip lies unseen above every layer but the dialogs: with no rows to open it would take the taps meant for
    // the buttons at the bottom of the screen, a tutorial's among them.
    if (strip_) strip_->setTouchable(!files_.empty());
}

FileDownloadComponent* DownloadScreen::row(const std::string& file) const {
    for (const auto& [name, row] : files_) {
        if (name == file) return row;
    }
    return nullptr;
}

void DownloadScreen::onLoadStart(const std::string&) {
    ++downloading_;
}

void DownloadScreen::onLoadProgress(const std::string& file, double progress) {
    if (auto* found = row(file)) found->updateLoad(progress);
}

void DownloadScreen::onInstallProgress(const std::string& file, double progress) {
    if (auto* found = row(file)) found->updateInstall(progress);
}

void DownloadScreen::onLoadComplete(const std::string& file) {
    const auto found = std::ranges::find(files_, file, &std::pair<std::string, Ref<FileDownloadComponent>>::first);
    if (found == files_.end()) return;
    // Holds the row past the erase, which drops the reference kept in files_.
    const Ref<FileDownloadComponent> done = found->second;
    files_.erase(found);
    done->removeFromParent(true);
    refreshStrip();
    // After two starts the first completion leaves 1 and the second reaches 0, which raises the
    // signal.
    if (--downloading_ == 0) onComplete.execute();
}

// The row stays and the running count is not lowered, so a failed file still counts as loading.
void DownloadScreen::onLoadFail(const std::string& file) {
    if (auto* found = row(file)) found->updateFail();
}

void DownloadScreen::onLoadRetard() {
    // Only ever opens the list: toggling one that is already shown would hide it. Once the player
    // has used the strip, a slow load changes nothing.
    if (!show_ && autoShow_) toggle(false);
}

void DownloadScreen::toggle(bool byPlayer) {
    show_ = !show_;
    fadeList(FADE_SECONDS);
    if (byPlayer) autoShow_ = false;
}

void DownloadScreen::fadeList(double seconds) {
    if (!list_) return;
    // Stops the fade in progress, so that two tweens do not pull the alpha in different
    // directions.
    tween::killTweensOf(*list_);
    const bool seen = show_ && !reduce_;
    // A hidden list must not swallow the touches meant for what lies beneath.
    list_->setTouchable(seen);
    tween::to(*list_, seconds, {tween::alpha(seen ? 1 : 0)});
}

void DownloadScreen::setReduce(bool reduce) {
    // The new flag is stored even when the method returns here.
    if (std::exchange(reduce_, reduce) == reduce || !list_) return;
    strip_->setVisible(!reduce);
    // This also cancels a pending onComplete of the reducing fade, which would otherwise hide the
    // list after it had been brought back.
    tween::killTweensOf(*list_);
    if (reduce) {
        list_->setTouchable(false);
        tween::to(*list_, REDUCE_SECONDS, {tween::alpha(0)},
                  {.onComplete = bind(this, [this] { list_->setVisible(false); })});
    } else {
        // Must come before the fade, as the reducing one ended by making the list invisible. show_
        // was not touched, so a list that was closed before stays closed.
        list_->setVisible(true);
        fadeList(REDUCE_SECONDS);
    }
}

}  // namespace gui
