#pragma once

#include <vector>

#include "platform/mvc/Command.h"

namespace mvc {

/// Commands that are mapped and unmapped together, such as those of a fight. Its rows are made by `kernelRow` and
/// `localRow`.
class CommandTable {
public:
    struct Row {
        std::string_view scope;
        MessageName message;
        CommandClass command;
    };

    CommandTable(std::initializer_list<Row> rows) : rows_(rows) {}

    void map(const Actor& actor) const {
        for (const auto& row : rows_) actor.mapScope(row.scope, row.message, row.command);
    }

    void unmap(const Actor& actor) const {
        for (const auto& row : rows_) actor.unmapScope(row.scope, row.message);
    }

private:
    std::vector<Row> rows_;
};

template <class C, class Payload>
requires CommandFor<C, Payload> CommandTable::Row kernelRow(Message<Payload> message) {
    return {KERNEL_SCOPE, message, CommandClass::of<C>()};
}

template <class C, class Payload>
requires CommandFor<C, Payload> CommandTable::Row localRow(Message<Payload> message) {
    return {LOCAL, message, CommandClass::of<C>()};
}

}  // namespace mvc
