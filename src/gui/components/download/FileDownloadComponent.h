#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

class ProgressBarComponent;

/// One row of the download list: a bar that reads, for example, "Loading 'Game Files': 42%".
class FileDownloadComponent final : public LayoutGroupLocaled {
public:
    /// The downloader's name of the entry, such as "2024/01/core_20240115120000.zip".
    explicit FileDownloadComponent(std::string file);

    const std::string& file() const { return file_; }
    const std::string& bundle() const { return bundle_; }
    const std::string& key() const { return key_; }
    bool isUpdate() const { return isUpdate_; }
    /// What the row reads.
    std::string text() const;

    void updateLoad(double progress);
    void updateInstall(double progress);
    void updateFail();

protected:
    void initialize() override;
    void localesChanged() override { showText(); }

private:
    enum class Kind { Loading, Installing, Failed };

    void showText();

    std::string file_;
    std::string bundle_;
    std::string key_;
    bool isUpdate_ = false;
    double last_ = 0;
    Kind kind_ = Kind::Loading;
    Ref<ProgressBarComponent> bar_;
};

}  // namespace gui
