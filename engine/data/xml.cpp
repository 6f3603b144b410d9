/*
 * Parses text into a pugixml tree and finds elements in it. Document::Parse accepts a tree only if
 * it has a single root element, and the searches then wrap the nodes they find in Elements. A
 * pugixml node is just a handle into its document's memory, so Document and each Element share
 * ownership of the tree. Tag searches and inner text run on one walk, ForEachDescendant.
 */
#include "engine/data/xml.h"

#include "engine/log/log.h"

namespace engine::xml {
namespace {

// Depth-first, document order, without recursion so deep documents are safe.
template <typename Visit>
void ForEachDescendant(pugi::xml_node root, Visit visit) {
    // The walk starts below root, so root itself is not visited, and a childless root ends it at
    // once. The visitor returns false to stop early.
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (!visit(node)) return;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        // The climb above stops at the nearest ancestor with a next sibling, or at root. The
        // checks against root keep the walk from running on into root's own siblings.
        if (node != root) node = node.next_sibling();
    }
}

// Collects elements whose tag equals the name exactly, case included. With firstOnly the walk ends
// at the first match, so the result holds at most one node.
std::vector<pugi::xml_node> Matching(pugi::xml_node root, std::string_view name, bool firstOnly) {
    std::vector<pugi::xml_node> found;
    ForEachDescendant(root, [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element && name == node.name()) {
            found.push_back(node);
            if (firstOnly) return false;
        }
        return true;
    });
    return found;
}

}  // namespace

std::string Element::Name() const { return node_.name(); }

std::optional<std::string> Element::Attribute(std::string_view name) const {
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        // If a name occurs twice, the first attribute wins.
        if (name == a.name()) return std::string(a.value());
    }
    return std::nullopt;
}

// Joins text and CDATA at any depth and skips comments: "a<b>b</b>c" inside the element gives
// "abc".
std::string Element::InnerText() const {
    std::string text;
    ForEachDescendant(node_, [&](pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        return true;
    });
    return text;
}

std::vector<Element> Element::Children(std::string_view name) const {
    std::vector<Element> children;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && (name.empty() || name == child.name())) {
            children.push_back(Element(document_, child));
        }
    }
    return children;
}

std::vector<Element> Element::ElementsByTagName(std::string_view name) const {
    std::vector<Element> elements;
    for (pugi::xml_node node : Matching(node_, name, false)) elements.push_back(Element(document_, node));
    return elements;
}

std::optional<Element> Element::FirstElement(std::string_view name) const {
    const auto found = Matching(node_, name, true);
    if (found.empty()) return std::nullopt;
    return Element(document_, found.front());
}

std::optional<Document> Document::Parse(std::string_view text, std::string* error) {
    // Shared from the start because Elements may outlive the Document. load_buffer copies the
    // text, so the caller's buffer can go once Parse returns.
    auto document = std::make_shared<pugi::xml_document>();
    // parse_default decodes entities and folds CRLF; parse_doctype is off, so
    // a DOCTYPE is skipped without reading its declarations. Whitespace-only
    // text is kept so that inner text keeps its spaces.
    const pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = Concat(result.description(), " at offset ", result.offset);
        return std::nullopt;
    }
    int roots = 0;
    for (pugi::xml_node node = document->first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) ++roots;
        // Text beside the root is not well-formed XML.
        if (node.type() == pugi::node_pcdata && std::string_view(node.value()).find_first_not_of(" \t\r\n") !=
                                                    std::string_view::npos) {
            // The count only grows or returns to 2 from here, so it can no longer end at 1 and the
            // check below fails.
            roots = 2;
        }
    }
    if (roots != 1) {
        if (error) *error = roots == 0 ? "no root element" : "content outside the root element";
        return std::nullopt;
    }
    return Document(std::move(document));
}

// Parse let through exactly one top-level element, so this is the document's only root.
Element Document::Root() const { return Element(document_, document_->document_element()); }

std::vector<Element> Document::ElementsByTagName(std::string_view name) const {
    std::vector<Element> elements;
    // The walk starts at the document node, above the root element, which is why the root can
    // match here but not in Element's search.
    for (pugi::xml_node node : Matching(*document_, name, false)) elements.push_back(Element(document_, node));
    return elements;
}

std::optional<Element> Document::FirstElement(std::string_view name) const {
    const auto found = Matching(*document_, name, true);
    if (found.empty()) return std::nullopt;
    return Element(document_, found.front());
}

}  // namespace engine::xml
