#pragma once

#include <map>
#include <vector>

#include "assets/IAssetProvider.h"

namespace assets {

/// The part of an asset provider that no device changes: placeholders, picture formats and single loads.
/// By itself it knows of no file.
class BaseAssetProvider : public IAssetProvider {
public:
    /// `deviceName` is the device's folder without its slash.
    explicit BaseAssetProvider(const std::string& deviceName) : device_(deviceName + "/") {}

    void requestBitmap(const std::string& path, Callback<display::Picture&> callback = {},
                       Callback<> onFailure = {}) override;
    void requestDisplayObject(const std::string& path, Callback<display::DisplayObject&> callback = {}) override;
    void release(const std::string& path) override;
    void release(const std::string& path, const core::CallbackTarget& callback) override;

    bool hasKey(const std::string&) override { return false; }
    std::string getAssetPath(const std::string& path) override;
    const std::string& device() const override { return device_; }
    void flushCache() override {}

private:
    struct Caller {
        Callback<display::Picture&> wantsPicture;
        Callback<display::DisplayObject&> wantsObject;
        Callback<> onFailure;
    };
    /// Neither member is set while the file loads.
    struct Item {
        Ref<display::Picture> picture;
        /// For a ".clip" file.
        Ref<display::DisplayObject> clip;
        bool failed = false;
    };

    void request(const std::string& path, const Caller& caller);
    void load(const std::string& path, const std::string& location);
    void answerCallers(const std::string& path);
    std::string withExistingPictureFormat(const std::string& path);

    std::string device_;
    std::map<std::string, Item> items_;
    std::map<std::string, std::vector<Caller>> callers_;
};

}  // namespace assets
