#pragma once
// XML from outside (the more-games list) through pugixml, with XPath queries. Text that is not
// well-formed is refused with a warning; so is a query that is not valid XPath.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

namespace engine {

/// A non-owning view of one element; valid while its document lives. A default node is empty.
class XmlNode {
public:
    XmlNode() = default;
    /// True when the node refers to an element.
    explicit operator bool() const { return node_ != nullptr; }
    /// The element's name.
    std::string Name() const;
    /// The element's text content (its first text child).
    std::string Text() const;
    /// The value of an attribute, or empty.
    std::string Attribute(std::string_view name) const;
    /// The elements an XPath query selects, relative to this node.
    std::vector<XmlNode> Select(std::string_view xpath) const;
    /// The first element the query selects, or an empty node.
    XmlNode SelectOne(std::string_view xpath) const;
    /// The texts the query selects: attribute values, or the text of selected elements.
    std::vector<std::string> SelectTexts(std::string_view xpath) const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

/// A parsed document.
class XmlDocument {
public:
    /// Parses `text`; nullopt (and a warning naming `what`) when it is not well-formed XML.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string_view what);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    /// The document element (the outermost element).
    XmlNode Root() const;
    /// The elements an XPath query selects from the document.
    std::vector<XmlNode> Select(std::string_view xpath) const;
    /// The texts an XPath query selects from the document.
    std::vector<std::string> SelectTexts(std::string_view xpath) const;

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> doc_;
};

} // namespace engine
