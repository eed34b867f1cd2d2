#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace runtime {

/// A handle to an element of an XML document. Handles are cheap to copy and keep their document alive.
/// An absent element is false and reads as empty, so that look-ups chain: `root.child("a").child("b").text()`.
class Xml {
public:
    Xml() = default;

    /// The root element. A byte-order mark selects the encoding. Malformed input gives an absent element and,
    /// if asked for, the reason.
    static Xml parse(std::string_view bytes, std::string* error = nullptr);

    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const Xml& other) const { return node_ == other.node_; }

    std::string name() const;
    /// The element's own text, without the white space around it.
    std::string text() const;

    bool hasAttribute(std::string_view name) const;
    /// Empty when absent.
    std::string attribute(std::string_view name) const;
    /// As a number; 0 when absent. What is no number gives 0 as a whole number and NaN as a real.
    int intAttribute(std::string_view name) const;
    double numberAttribute(std::string_view name) const;
    /// Names and values in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;
    /// Changes the document, so every handle sees it.
    void setAttribute(const std::string& name, const std::string& value) const;

    Xml parent() const;
    /// The first child element of that name.
    Xml child(std::string_view name) const;
    /// The first child element whose attribute has that value.
    Xml childWith(std::string_view attributeName, std::string_view value) const;
    /// Child elements in document order.
    std::vector<Xml> children() const;
    std::vector<Xml> children(std::string_view name) const;
    /// Elements of that name at any depth below this one, in document order.
    std::vector<Xml> descendants(std::string_view name) const;

    /// The element as markup.
    std::string toString() const;

private:
    Xml(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node);

    std::shared_ptr<pugi::xml_document> document_;
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace runtime
