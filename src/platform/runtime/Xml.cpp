/*
 * Wraps a pugixml tree in small handles that share ownership of the document and point at one node
 * in it. Parsing yields the root, and each look-up hands the shared document on to the handles it
 * returns. pugixml accepts operations on a null node and answers them with empty results, so the
 * methods pass `node_` on without testing it first.
 */
#include "platform/runtime/Xml.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <sstream>

#include "platform/core/numbers.h"

namespace runtime {
namespace {

// Compares as string views because `name` need not end in a null character. If an attribute is
// repeated, the first one wins; if there is none, the null attribute returned reads as an empty
// value.
pugi::xml_attribute findAttribute(pugi::xml_node node, std::string_view name) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (attribute.name() == name) return attribute;
    }
    return {};
}

// Text and CDATA are nodes too, and so is the document itself, so look-ups that promise elements
// have to filter by type.
bool isElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

bool isElement(pugi::xml_node node, std::string_view name) {
    return isElement(node) && node.name() == name;
}

}  // namespace

Xml::Xml(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node)
    : document_(std::move(document)), node_(node) {}

Xml Xml::parse(std::string_view bytes, std::string* error) {
    auto document = std::make_shared<pugi::xml_document>();
    // `load_buffer` copies the bytes, so the caller may drop them afterwards. White space around
    // text is trimmed here, once, and not in `text()`.
    const auto result =
        document->load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_trim_pcdata);
    if (result) return {document, document->document_element().internal_object()};
    // Written on failure only; after a success the caller's string keeps its old content.
    if (error) *error = fmt::format("{} at offset {}", result.description(), result.offset);
    return {};
}

std::string Xml::name() const {
    return pugi::xml_node(node_).name();
}

std::string Xml::text() const {
    std::string text;
    // Child elements have an empty value, so only direct text and CDATA add up:
    // `<a>x<b>y</b>z</a>` gives "xz". Each piece was trimmed by itself, so spaces next to a child
    // element are gone.
    for (const pugi::xml_node piece : pugi::xml_node(node_)) text += piece.value();
    return text;
}

bool Xml::hasAttribute(std::string_view name) const {
    return !findAttribute(pugi::xml_node(node_), name).empty();
}

std::string Xml::attribute(std::string_view name) const {
    return findAttribute(pugi::xml_node(node_), name).value();
}

int Xml::intAttribute(std::string_view name) const {
    return numbers::intFromText(attribute(name));
}

double Xml::numberAttribute(std::string_view name) const {
    return numbers::fromText(attribute(name));
}

std::vector<std::pair<std::string, std::string>> Xml::attributes() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const pugi::xml_attribute each : pugi::xml_node(node_).attributes()) {
        all.emplace_back(each.name(), each.value());
    }
    return all;
}

// Const because the handle stays the same while the shared tree changes. On an absent element both
// the append and the set do nothing.
void Xml::setAttribute(const std::string& name, const std::string& value) const {
    pugi::xml_node node(node_);
    pugi::xml_attribute attribute = findAttribute(node, name);
    if (!attribute) attribute = node.append_attribute(name.c_str());
    attribute.set_value(value.c_str());
}

Xml Xml::parent() const {
    const pugi::xml_node parent = pugi::xml_node(node_).parent();
    // The root element's parent is the document node, which is no element, so climbing ends there
    // with an absent handle.
    return isElement(parent) ? Xml(document_, parent.internal_object()) : Xml();
}

Xml Xml::child(std::string_view name) const {
    const auto isWanted = [name](pugi::xml_node node) { return isElement(node, name); };
    return {document_, pugi::xml_node(node_).find_child(isWanted).internal_object()};
}

Xml Xml::childWith(std::string_view attributeName, std::string_view value) const {
    const auto isWanted = [&](pugi::xml_node node) {
        const pugi::xml_attribute attribute = findAttribute(node, attributeName);
        // The first test matters when `value` is empty: a missing attribute also reads as empty
        // and would match.
        return attribute && attribute.value() == value;
    };
    return {document_, pugi::xml_node(node_).find_child(isWanted).internal_object()};
}

std::vector<Xml> Xml::children() const {
    std::vector<Xml> found;
    for (const pugi::xml_node node : pugi::xml_node(node_)) {
        if (isElement(node)) found.push_back({document_, node.internal_object()});
    }
    return found;
}

std::vector<Xml> Xml::children(std::string_view name) const {
    std::vector<Xml> found = children();
    std::erase_if(found, [name](const Xml& each) { return !isElement(pugi::xml_node(each.node_), name); });
    return found;
}

std::vector<Xml> Xml::descendants(std::string_view name) const {
    std::vector<Xml> found;
    // A search that never succeeds walks the whole tree, and does so without recursion.
    pugi::xml_node(node_).find_node([&](pugi::xml_node node) {
        if (isElement(node, name)) found.push_back({document_, node.internal_object()});
        return false;
    });
    return found;
}

std::string Xml::toString() const {
    std::ostringstream out;
    // Raw format adds no indentation or line breaks. An absent element prints nothing.
    pugi::xml_node(node_).print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace runtime
