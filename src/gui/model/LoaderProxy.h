#pragma once

#include "kernel/messages/NoteVO.h"
#include "platform/mvc/Proxy.h"

namespace gui {

/// The loader lock: the first holder brings the loading screen up, and it goes when the last has released. Notes and
/// releases that arrive before the screen is up wait until then.
class LoaderProxy final : public mvc::Proxy {
public:
    /// A name is held once, however often it is requested.
    void requestLoader(const std::string& holder, bool hideAll = false, const std::optional<kernel::NoteVO>& note = {});
    void releaseLoader(const std::string& holder);
    /// The loading screen is up.
    void loaderComplete();
    void checkLoader();
    /// Drops every holder and takes the loading screen away, for a logout.
    void killLoader();
    /// Writes the holders to the debug output.
    void loaderInfo() const;

    /// In the order of their requests.
    const std::vector<std::string>& holders() const { return holders_; }

private:
    void hold(const std::string& holder, bool hideAll);

    std::vector<std::string> holders_;
    std::vector<std::string> queuedReleases_;
    std::vector<kernel::NoteVO> queuedNotes_;
    bool showing_ = false;
    bool completed_ = false;
};

}  // namespace gui
