#pragma once

#include "platform/mvc/Message.h"

namespace mvc {

class Module;

/// One mapped command or added handler. The open routes of a message form one list across all modules, in the order
/// in which they were opened. Only the framework itself uses this class.
class Route final : public virtual Object {
public:
    Route(Module& module, std::string_view scope, MessageName message, const Callback<Parcel>& receiver);

    /// Calls every route of the message that is open now and still is when its turn comes.
    static void deliver(const Module& sender, std::string_view scope, MessageName message, const Parcel& parcel);

    bool carries(std::string_view scope, MessageName message) const { return message_ == message && scope_ == scope; }
    void close();

private:
    void constructed() override;
    bool listensTo(const Module& sender, std::string_view scope) const;

    Weak<Module> module_;
    std::string scope_;
    MessageName message_;
    Callback<Parcel> receiver_;
};

}  // namespace mvc
