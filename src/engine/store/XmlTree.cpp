/*
 * Turns XML bytes into a tree of plain elements, each with a name, its text and its children, and
 * writes such a tree back. Load checks the file's size, reads it whole and hands the bytes to
 * Parse, which lets pugixml build a document and has Convert copy it, so the result outlives that
 * document. Attributes are not read; Write puts out only those passed for the root. Reading
 * problems come back as text in the result's error.
 */
#include "engine/store/XmlTree.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace lurno {
namespace {

// False when the tree is nested deeper than allowed.
bool Convert(const pugi::xml_node& node, XmlElement& out, int depth) {
    // The root counts as depth 1, so exactly kMaxDepth levels pass. This also bounds the
    // recursion.
    if (depth > XmlTree::kMaxDepth) {
        return false;
    }
    out.name = node.name();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            if (!Convert(child, out.children.emplace_back(), depth + 1)) {
                return false;
            }
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text around child elements is joined and its position lost: "a<b/>c" gives the text
            // "ac" and one child b.
            out.text += child.value();
        }
    }
    return true;
}

// Text goes before the children, so mixed content read as "a<b/>c" is written as "ac" followed by
// b.
void Build(const XmlElement& element, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    if (!element.text.empty()) {
        node.append_child(pugi::node_pcdata).set_value(element.text.c_str());
    }
    for (const XmlElement& child : element.children) {
        Build(child, node);
    }
}

}  // namespace

// Looks at direct children only; among equal names the first wins. The pointer refers into
// children.
const XmlElement* XmlElement::Find(std::string_view childName) const {
    for (const XmlElement& child : children) {
        if (child.name == childName) {
            return &child;
        }
    }
    return nullptr;
}

// Does not look for an existing child of that name, so repeated calls build a list of equal names.
XmlElement& XmlElement::Add(std::string childName, std::string childText) {
    XmlElement& child = children.emplace_back();
    child.name = std::move(childName);
    child.text = std::move(childText);
    return child;
}

XmlResult XmlTree::Parse(std::span<const std::uint8_t> bytes) {
    XmlResult result;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        result.error =
            fmt::format("not well-formed XML at byte {}: {}", parsed.offset, parsed.description());
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        result.error = "no root element";
        return result;
    }
    if (!Convert(root, result.root, 1)) {
        // Convert stops midway and leaves a partial tree, which must not reach the caller.
        result.root = {};
        result.error = fmt::format("nested deeper than {} elements", kMaxDepth);
    }
    return result;
}

XmlResult XmlTree::Load(const std::filesystem::path& file) {
    XmlResult result;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        result.error = fmt::format("{}: cannot be read ({})", file.string(), error.message());
        return result;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        result.error = fmt::format("{}: {} bytes is too large for a layout", file.string(), size);
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank since it was measured gives a short read and fails here.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()))) {
        result.error = fmt::format("{}: cannot be read", file.string());
        return result;
    }
    result = Parse(bytes);
    if (!result.ok()) {
        result.error = fmt::format("{}: {}", file.string(), result.error);
    }
    return result;
}

std::string XmlTree::Write(const XmlElement& root,
                           std::span<const std::pair<std::string, std::string>> rootAttributes) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    Build(root, document);
    // The root exists only once Build has run.
    pugi::xml_node top = document.document_element();
    for (const auto& [name, value] : rootAttributes) {
        top.append_attribute(name.c_str()) = value.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool XmlTree::Save(const XmlElement& root, const std::filesystem::path& file,
                   std::span<const std::pair<std::string, std::string>> rootAttributes) {
    return AtomicFile::Write(file, Write(root, rootAttributes));
}

}  // namespace lurno
