// XML files as a plain tree of named elements with text, on pugixml: the decal layout files.
// Reading never trusts the bytes: malformed, truncated or deeply nested input gives an error
// naming the problem and no tree, never a crash. Writing replaces the file atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

struct XmlElement {
    std::string name;
    // The element's own character data, concatenated; attributes are not kept.
    std::string text;
    std::vector<XmlElement> children;

    // The first child of that name, or null.
    const XmlElement* Find(std::string_view childName) const;
    XmlElement& Add(std::string childName, std::string childText = {});
};

struct XmlResult {
    XmlElement root;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class XmlTree {
public:
    // Deeper nesting than this is refused (no layout comes near it).
    static constexpr int kMaxDepth = 32;
    // Larger files are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    // The document element of UTF-8 XML in memory.
    [[nodiscard]] static XmlResult Parse(std::span<const std::uint8_t> bytes);
    // Parse of a file's bytes; the error names the file.
    [[nodiscard]] static XmlResult Load(const std::filesystem::path& file);
    // The document with its declaration, indented; `rootAttributes` are name/value pairs put
    // on the root element.
    static std::string Write(
        const XmlElement& root,
        std::span<const std::pair<std::string, std::string>> rootAttributes = {});
    // Write() through AtomicFile. False (after a log line) when the file cannot be written.
    [[nodiscard]] static bool Save(
        const XmlElement& root, const std::filesystem::path& file,
        std::span<const std::pair<std::string, std::string>> rootAttributes = {});
};

}  // namespace lurno
