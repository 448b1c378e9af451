/*
 * Wraps pugixml so that parse failures and XPath errors end in a warning and an empty result.
 * XmlDocument owns the tree, and XmlNode holds a raw pointer into it that its methods wrap in a
 * pugi::xml_node for the call. Document queries run through a temporary XmlNode on the document
 * node, so both classes share one path through Query.
 */
#include "engine/net/xml.h"

#include "engine/core/log.h"

#include <pugixml.hpp>

namespace engine {
namespace {

// pugixml reports a malformed query by throwing; the log gets the reason instead.
std::optional<pugi::xpath_node_set> Query(const pugi::xml_node& from, std::string_view xpath) {
    // A valid expression that yields no node set, such as count(//a), also throws and ends in the
    // warning.
    try {
        pugi::xpath_query query(std::string(xpath).c_str());
        return query.evaluate_node_set(from);
    } catch (const pugi::xpath_exception& error) {
        Log::Warning("XPath refused (", xpath, "): ", error.what());
        return std::nullopt;
    }
}

} // namespace

std::string XmlNode::Name() const {
    // A null handle gives an empty string in pugixml, so an empty node needs no check here.
    return pugi::xml_node(node_).name();
}

std::string XmlNode::Text() const {
    return pugi::xml_node(node_).text().as_string();
}

std::string XmlNode::Attribute(std::string_view name) const {
    return pugi::xml_node(node_).attribute(std::string(name).c_str()).as_string();
}

std::vector<XmlNode> XmlNode::Select(std::string_view xpath) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    // Attribute and text hits are dropped, because an XmlNode handed to a caller has to be an
    // element.
    if (auto nodes = Query(pugi::xml_node(node_), xpath))
        for (const pugi::xpath_node& hit : *nodes)
            if (hit.node().type() == pugi::node_element) out.push_back(XmlNode(hit.node().internal_object()));
    return out;
}

XmlNode XmlNode::SelectOne(std::string_view xpath) const {
    std::vector<XmlNode> nodes = Select(xpath);
    return nodes.empty() ? XmlNode() : nodes.front();
}

std::vector<std::string> XmlNode::SelectTexts(std::string_view xpath) const {
    std::vector<std::string> out;
    if (!node_) return out;
    if (auto nodes = Query(pugi::xml_node(node_), xpath)) {
        for (const pugi::xpath_node& hit : *nodes) {
            // Tested first: for an attribute hit node() is null, and the last branch would add an
            // empty string.
            if (hit.attribute())
                out.emplace_back(hit.attribute().value());
            else if (hit.node().type() == pugi::node_pcdata || hit.node().type() == pugi::node_cdata)
                out.emplace_back(hit.node().value());
            else
                out.emplace_back(hit.node().text().as_string());
        }
    }
    return out;
}

// The special members are defined here because the header only declares pugi::xml_document, and
// unique_ptr needs the full type to delete it. Moving hands over the pointer, so nodes taken
// earlier stay valid as long as the tree does.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string_view what) {
    XmlDocument document;
    pugi::xml_parse_result result = document.doc_->load_buffer(text.data(), text.size());
    if (!result) {
        Log::Warning("XML refused (", what, "): ", result.description(), " at byte ", result.offset);
        return std::nullopt;
    }
    if (!document.doc_->document_element()) {
        Log::Warning("XML refused (", what, "): no root element");
        return std::nullopt;
    }
    return document;
}

XmlNode XmlDocument::Root() const {
    return XmlNode(doc_->document_element().internal_object());
}

std::vector<XmlNode> XmlDocument::Select(std::string_view xpath) const {
    return XmlNode(doc_->internal_object()).Select(xpath);
}

std::vector<std::string> XmlDocument::SelectTexts(std::string_view xpath) const {
    return XmlNode(doc_->internal_object()).SelectTexts(xpath);
}

} // namespace engine
