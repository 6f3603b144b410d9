#pragma once
// Read-only XML documents over pugixml. UTF-8 input, CRLF line ends folded,
// the standard entities and character references decoded. A DOCTYPE is
// skipped: no DTD is read and no other entity is expanded.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine::xml {

// An element of a parsed document; it keeps the document alive.
class Element {
public:
    std::string Name() const;
    // Absent attribute gives none; a present but empty one gives "".
    std::optional<std::string> Attribute(std::string_view name) const;
    // All text below this element in document order, markup stripped.
    std::string InnerText() const;
    // Direct child elements, optionally only those with the given tag.
    std::vector<Element> Children(std::string_view name = {}) const;
    // Descendant elements with the tag, in document order (not this element).
    std::vector<Element> ElementsByTagName(std::string_view name) const;
    std::optional<Element> FirstElement(std::string_view name) const;

private:
    friend class Document;
    Element(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node node_;
};

class Document {
public:
    // None (and a message in `error`) when the text is not well-formed.
    static std::optional<Document> Parse(std::string_view text, std::string* error = nullptr);

    Element Root() const;
    // Every element with the tag in document order, the root included.
    std::vector<Element> ElementsByTagName(std::string_view name) const;
    std::optional<Element> FirstElement(std::string_view name) const;

private:
    explicit Document(std::shared_ptr<pugi::xml_document> document) : document_(std::move(document)) {}

    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace engine::xml
