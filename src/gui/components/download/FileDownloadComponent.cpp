/*
 * Derives a title key from a file's name and shows that title with the load's state on a
 * percentage bar. Each update stores the state and rewrites the text, so a change of language can
 * write it again from what is stored.
 */
#include "gui/components/download/FileDownloadComponent.h"

#include "gui/components/common/ProgressBarComponent.h"

namespace gui {

namespace {

constexpr double PERCENT = 100;

std::string lowerCase(std::string text) {
    // Taking each letter as unsigned char matters, since std::tolower is undefined for negative
    // values other than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

}  // namespace

FileDownloadComponent::FileDownloadComponent(std::string file)
    : LayoutGroupLocaled(AnchorLayout{}), file_(std::move(file)) {
    const std::string name = lowerCase(file_);
    isUpdate_ = name.ends_with(".csv");
    // For "2024/01/core_20240115120000.zip" this cuts the ending, the next line cuts the folders,
    // and the first piece of the rest, "core", becomes the key in "startup".
    std::string base = name.substr(0, name.find('.'));
    base = base.substr(base.rfind('/') + 1);
    const auto pieces = text::split(base, "_");
    const auto continent = std::ranges::find(pieces, "continent");
    // Two pieces must follow "continent", as the key joins all three: "continent_3_ice_7.zip"
    // gives "continent_3_ice" in "universe".
    if (continent != pieces.end() && pieces.end() - continent >= 3) {
        bundle_ = "universe";
        key_ = *continent + "_" + *(continent + 1) + "_" + *(continent + 2);
    } else {
        bundle_ = "startup";
        key_ = pieces.front();
    }
}

void FileDownloadComponent::initialize() {
    LayoutGroupLocaled::initialize();
    bar_ = make<ProgressBarComponent>(false, false);
    bar_->setStyle("splash");
    bar_->setMax(PERCENT);
    bar_->setCurrent(0);
    bar_->setPercent(true);
    place(*bar_, fill());
    showText();
}

std::string FileDownloadComponent::text() const {
    return bar_ ? bar_->labelText() : std::string();
}

void FileDownloadComponent::updateLoad(double progress) {
    last_ = progress;
    kind_ = Kind::Loading;
    // Progress is a fraction and is rounded up, so 0.005 already shows as 1.
    if (bar_) bar_->setCurrent(std::ceil(progress * PERCENT));
    showText();
}

void FileDownloadComponent::updateInstall(double progress) {
    last_ = progress;
    kind_ = Kind::Installing;
    if (bar_) bar_->setCurrent(std::ceil(progress * PERCENT));
    showText();
}

// The bar keeps its last percentage; only the text in front of it changes.
void FileDownloadComponent::updateFail() {
    last_ = -1;
    kind_ = Kind::Failed;
    showText();
}

void FileDownloadComponent::showText() {
    if (!bar_) return;
    const auto title = resourceManager().findString(bundle_, "title_" + key_);
    // Without a title for the key the bar keeps the text it had.
    if (!title) return;
    const std::string name = text::replaceAll(*title, "\r", "");
    const char* pattern = kind_ == Kind::Failed       ? "downLoadFailed"
                          : kind_ == Kind::Installing ? "installProgress"
                          : isUpdate_                 ? "updateProgress"
                                                      : "downloadProgress";
    bar_->setPreText(resourceManager().getString("generic", pattern, {name}));
}

}  // namespace gui
