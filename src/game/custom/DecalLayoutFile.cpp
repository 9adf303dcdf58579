/*
 * Turns a car's decals into XML and back. Load checks that the file exists and is not too large,
 * reads its bytes and hands them to Parse, which runs ReadEntry on each decal entry. There an
 * EntryReader pulls out the fields and the limits are tested, so a bad entry costs only itself.
 * Write builds the same tree the other way round with AddVector and Number, and Save passes its
 * text to AtomicFile. The element names in ReadEntry and Write must stay in step, or saved layouts
 * no longer read back.
 */
#include "game/custom/DecalLayoutFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/XmlTree.h"
#include "game/custom/PaintCatalogue.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// Cuts blanks, tabs and line ends from both sides, so an indented number still parses. The result
// is a view into the given text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads one entry; the first problem found goes to `problem`.
class EntryReader {
public:
    explicit EntryReader(const XmlElement& entry) : entry_(entry) {}

    // Empty means no fault so far. Once set it is not replaced, so ReadEntry can make all its
    // calls without testing after each one.
    std::string problem;

    // The whole trimmed text must be one finite number. After an earlier problem the field is not
    // looked at and 0 comes back.
    float Number(const XmlElement* element, std::string_view what) {
        if (!problem.empty()) {
            return 0.0f;
        }
        if (element == nullptr) {
            problem = fmt::format("\"{}\" is missing", what);
            return 0.0f;
        }
        const std::string_view text = Trimmed(element->text);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the end is compared too:
        // "1.5m" parses as 1.5 but is refused. It also accepts "inf" and "nan", which isfinite
        // turns away.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            problem = fmt::format("\"{}\" is not a number: \"{}\"", what, text.substr(0, 40));
        }
        return value;
    }

    // Reads one child element per axis, such as scaleVector3/x, into the component at the same
    // index, so the order of `axes` decides where each number lands.
    template <int N>
    glm::vec<N, float> Vector(std::string_view name, std::array<std::string_view, N> axes) {
        const XmlElement* element = entry_.Find(name);
        glm::vec<N, float> value(0.0f);
        if (element == nullptr && problem.empty()) {
            problem = fmt::format("\"{}\" is missing", name);
        }
        // Without the element there is nothing to search: the loop is skipped and the zero vector
        // goes back with the problem set.
        for (int i = 0; i < N && element != nullptr; ++i) {
            value[i] = Number(element->Find(axes[i]), fmt::format("{}/{}", name, axes[i]));
        }
        return value;
    }

    // Accepts exactly true, false, 1 or 0, in lower case. A missing element reads as empty text
    // and so counts as a problem.
    bool Bool(std::string_view name) {
        const XmlElement* element = entry_.Find(name);
        const std::string_view text = element != nullptr ? Trimmed(element->text) : "";
        if (text == "true" || text == "1") {
            return true;
        }
        if ((text != "false" && text != "0") && problem.empty()) {
            problem = fmt::format("\"{}\" is not true or false", name);
        }
        return false;
    }

    // Sets no problem itself: a missing element gives an empty string, which is left to the later
    // checks in ReadEntry.
    std::string Text(std::string_view name) {
        const XmlElement* element = entry_.Find(name);
        return element != nullptr ? std::string(Trimmed(element->text)) : std::string();
    }

    void Check(bool sound, std::string_view what) {
        if (!sound && problem.empty()) {
            problem = std::string(what);
        }
    }

private:
    // Held by reference, so the entry must outlive the reader.
    const XmlElement& entry_;
};

// Both ends count as inside. A NaN fails the comparisons and is out of range.
bool InRange(float value, float low, float high) {
    return value >= low && value <= high;
}

// The body category is refused even if the profile's list holds it: PaintCar opens paint swatches
// under that name, not a decal panel.
bool IsDecalCategory(std::string_view category) {
    const auto categories = ProfileKeys::DecalCategories();
    return category != PaintCatalogue::kBody &&
           std::find(categories.begin(), categories.end(), category) != categories.end();
}

// Reads the fields first and tests the limits afterwards; the first problem met in that order is
// the one reported. A problem drops the whole record, so the caller never gets a half-filled
// decal.
std::optional<DecalRecord> ReadEntry(const XmlElement& entry, std::string& problem) {
    constexpr std::array<std::string_view, 3> kXyz{"x", "y", "z"};
    EntryReader reader(entry);
    DecalRecord decal;
    decal.lastControlUIPosition = reader.Vector<3>("lastControlUIPosition", kXyz);
    decal.scaleVector3 = reader.Vector<3>("scaleVector3", kXyz);
    decal.positionVector3 = reader.Vector<3>("positionVector3", kXyz);
    decal.eulerAnglesVector3 = reader.Vector<3>("eulerAnglesVector3", kXyz);
    decal.color = reader.Vector<4>("color", {"r", "g", "b", "a"});
    decal.decalName = reader.Text("decalName");
    decal.decalCategory = reader.Text("decalCategory");
    const float order = reader.Number(entry.Find("sortingOrder"), "sortingOrder");
    decal.flipX = reader.Bool("flipX");
    decal.flipY = reader.Bool("flipY");
    decal.imageSizeDelta = reader.Vector<2>("imageSizeDelta", {"x", "y"});

    // DecalTemplate::PathOf joins category and name with a slash, so a name with a slash of its
    // own would give a path with extra parts.
    reader.Check(!decal.decalName.empty() && decal.decalName.size() <= 64 &&
                     decal.decalName.find('/') == std::string::npos &&
                     decal.decalName.find('.') == std::string::npos,
                 "the decal name is missing or not a template name");
    reader.Check(IsDecalCategory(decal.decalCategory),
                 fmt::format("\"{}\" is not a decal category", decal.decalCategory.substr(0, 40)));
    // The order was read as a float, which holds whole numbers up to 1000000 exactly. "3" passes,
    // "2.5" fails the floor test and "-1" the range.
    reader.Check(order == std::floor(order) &&
                     InRange(order, 0.0f, static_cast<float>(DecalLayoutFile::kMaxSortingOrder)),
                 "the sorting order is out of range");
    const float reach = 1e5f;
    for (int i = 0; i < 3; ++i) {
        reader.Check(InRange(decal.lastControlUIPosition[i], -reach, reach),
                     "the controller point is out of range");
        reader.Check(InRange(decal.eulerAnglesVector3[i], -reach, reach),
                     "the rotation is out of range");
    }
    // Just x and y are held to the canvas, scale and icon limits; the z of position and scale has
    // wider bounds of its own below.
    for (int i = 0; i < 2; ++i) {
        reader.Check(InRange(decal.positionVector3[i], -DecalLayoutFile::kMaxCanvasOffset,
                             DecalLayoutFile::kMaxCanvasOffset),
                     "the position is off the canvas");
        // The small margin lets a scale through that rounding left a hair outside the limits:
        // 0.09995 passes, 0.0998 does not.
        reader.Check(InRange(decal.scaleVector3[i], DecalLayoutFile::kMinScale - 1e-4f,
                             DecalLayoutFile::kMaxScale + 1e-4f),
                     "the scale is out of range");
        reader.Check(InRange(decal.imageSizeDelta[i], 0.0f, DecalLayoutFile::kMaxIconSide),
                     "the icon size is out of range");
    }
    reader.Check(InRange(decal.positionVector3.z, -10.0f, 10.0f), "the depth is out of range");
    reader.Check(InRange(decal.scaleVector3.z, -reach, reach), "the scale is out of range");
    for (int i = 0; i < 4; ++i) {
        reader.Check(InRange(decal.color[i], 0.0f, 1.0f), "a colour channel is outside 0 to 1");
    }
    if (!reader.problem.empty()) {
        problem = reader.problem;
        return std::nullopt;
    }
    // Converted only after the range check, because casting a float that does not fit in an
    // int32_t is undefined.
    decal.sortingOrder = static_cast<int32_t>(order);
    return decal;
}

std::string Number(float value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// Counterpart of EntryReader::Vector: one child per axis, under the same names.
template <int N>
void AddVector(XmlElement& entry, std::string name, const glm::vec<N, float>& value,
               std::array<std::string_view, N> axes) {
    XmlElement& element = entry.Add(std::move(name));
    for (int i = 0; i < N; ++i) {
        element.Add(std::string(axes[i]), Number(value[i]));
    }
}

}  // namespace

std::filesystem::path DecalLayoutFile::FileOf(std::string_view car) {
    return DataFolder::Root() / (std::string(car) + ".xml");
}

std::string DecalLayoutFile::ReadableKey(std::string_view car) {
    return std::string(car) + std::string(kReadableSuffix);
}

// Keeps the sound entries in file order. An unreadable document gives an empty list, just as a
// layout without decals does; only the log tells them apart.
std::vector<DecalRecord> DecalLayoutFile::Parse(std::span<const std::uint8_t> bytes,
                                                std::string_view source) {
    std::vector<DecalRecord> decals;
    const XmlResult parsed = XmlTree::Parse(bytes);
    if (!parsed.ok()) {
        Log::Warning("XMLSaveLoadDecalProps: the layout {} is not read: {}", source, parsed.error);
        return decals;
    }
    const XmlElement* list = parsed.root.name == kRoot ? parsed.root.Find(kList) : nullptr;
    if (list == nullptr) {
        Log::Warning("XMLSaveLoadDecalProps: the layout {} has no \"{}\" in a \"{}\"", source,
                     kList, kRoot);
        return decals;
    }
    // Counts decal entries from 0, refused ones included, so the number in the log matches the
    // place in the file: with the second of three entries bad, two are returned and decal 1 is
    // named.
    int index = 0;
    for (const XmlElement& entry : list->children) {
        if (entry.name != kEntry) {
            continue;
        }
        std::string problem;
        if (std::optional<DecalRecord> decal = ReadEntry(entry, problem)) {
            decals.push_back(std::move(*decal));
        } else {
            Log::Warning("XMLSaveLoadDecalProps: the layout {} loses decal {}: {}", source, index,
                         problem);
        }
        ++index;
    }
    return decals;
}

std::vector<DecalRecord> DecalLayoutFile::Load(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code given, exists returns false instead of throwing, so a path that cannot be
    // examined is logged as missing.
    if (!std::filesystem::exists(file, error)) {
        Log::Warning("XMLSaveLoadDecalProps: the layout {} is missing", file.string());
        return {};
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        Log::Warning("XMLSaveLoadDecalProps: the layout {} cannot be read: {}", file.string(),
                     error.message());
        return {};
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > XmlTree::kMaxFileBytes) {
        Log::Warning("XMLSaveLoadDecalProps: the layout {} is too large ({} bytes)", file.string(),
                     size);
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // If the file became shorter after its size was taken, the read fails and the cut-off bytes
    // are not parsed.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning("XMLSaveLoadDecalProps: the layout {} cannot be read", file.string());
        return {};
    }
    return Parse(bytes, file.string());
}

// Writes the records as they are, without testing the limits; those are applied on reading.
std::string DecalLayoutFile::Write(std::span<const DecalRecord> decals) {
    constexpr std::array<std::string_view, 3> kXyz{"x", "y", "z"};
    XmlElement root;
    root.name = std::string(kRoot);
    XmlElement& list = root.Add(std::string(kList));
    for (const DecalRecord& decal : decals) {
        XmlElement& entry = list.Add(std::string(kEntry));
        AddVector<3>(entry, "lastControlUIPosition", decal.lastControlUIPosition, kXyz);
        AddVector<3>(entry, "scaleVector3", decal.scaleVector3, kXyz);
        AddVector<3>(entry, "positionVector3", decal.positionVector3, kXyz);
        AddVector<3>(entry, "eulerAnglesVector3", decal.eulerAnglesVector3, kXyz);
        AddVector<4>(entry, "color", decal.color, {"r", "g", "b", "a"});
        if (!decal.decalName.empty()) {
            entry.Add("decalName", decal.decalName);
        }
        if (!decal.decalCategory.empty()) {
            entry.Add("decalCategory", decal.decalCategory);
        }
        entry.Add("sortingOrder", std::to_string(decal.sortingOrder));
        entry.Add("flipX", decal.flipX ? "true" : "false");
        entry.Add("flipY", decal.flipY ? "true" : "false");
        AddVector<2>(entry, "imageSizeDelta", decal.imageSizeDelta, {"x", "y"});
    }
    // The usual XML Schema declarations for the document. Parse looks at element names only and
    // does not need them.
    const std::pair<std::string, std::string> namespaces[] = {
        {"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"},
        {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}};
    return XmlTree::Write(root, namespaces);
}

bool DecalLayoutFile::Save(std::span<const DecalRecord> decals, const std::filesystem::path& file) {
    return AtomicFile::Write(file, Write(decals));
}

}  // namespace lurno
