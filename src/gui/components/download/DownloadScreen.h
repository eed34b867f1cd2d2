#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/interfaces/IDownloadManager.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace gui {

class FileDownloadComponent;

/// Lies over the splash while content packs load: a list of the files in progress, hidden until the player taps the
/// splash's bar, or until a load takes long. It tells its mediator when the last running load has completed.
class DownloadScreen final : public LayoutGroupLocaled {
public:
    static constexpr double FADE_SECONDS = 0.25;
    static constexpr double REDUCE_SECONDS = 0.5;

    explicit DownloadScreen(kernel::IDownloadManager& manager);
    void dispose() override;

    kernel::IDownloadManager& manager() const { return *manager_; }
    int isDownloading() const { return downloading_; }
    bool reduce() const { return reduce_; }
    /// Hides list and strip, while a story or a fight is on screen.
    void setReduce(bool reduce);
    /// Whether the list is meant to be seen.
    bool listShown() const { return show_; }
    /// The list's alpha now.
    double listAlpha() const;

    /// A row for each entry; the old rows go.
    void list(const std::vector<std::string>& fileNames);
    FileDownloadComponent* row(const std::string& file) const;

    void onLoadStart(const std::string& file);
    void onLoadProgress(const std::string& file, double progress);
    void onInstallProgress(const std::string& file, double progress);
    void onLoadComplete(const std::string& file);
    void onLoadFail(const std::string& file);
    void onLoadRetard();

    /// The running loads have all completed.
    Signal<> onComplete;
    /// The strip over the splash's bar that shows and hides the list.
    Button* strip() const { return strip_; }

protected:
    void initialize() override;
    void addedToStage() override;

private:
    void stripTapped() { toggle(true); }
    void toggle(bool byPlayer);
    void fadeList(double seconds);
    void refreshStrip();
    void addRow(FileDownloadComponent& row);

    Ref<kernel::IDownloadManager> manager_;
    int downloading_ = 0;
    bool reduce_ = false;
    bool show_ = false;
    bool autoShow_ = true;
    std::vector<std::pair<std::string, Ref<FileDownloadComponent>>> files_;
    Ref<Button> strip_;
    Ref<controls::ScrollContainer> list_;
};

}  // namespace gui
