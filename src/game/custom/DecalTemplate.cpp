#include "game/custom/DecalTemplate.h"

#include "engine/core/Resources.h"

namespace lurno {

std::string DecalTemplate::PathOf(std::string_view category, std::string_view name) {
    return std::string(kPathPrefix) + std::string(category) + "/" + std::string(name);
}

std::shared_ptr<DecalTemplate> DecalTemplate::Load(std::string_view category,
                                                   std::string_view name) {
    return Resources::Load<DecalTemplate>(PathOf(category, name));
}

bool DecalTemplate::KeepsOwnColors(std::string_view name) {
    return name.find("Flag") != std::string_view::npos ||
           name.find("Clipart") != std::string_view::npos;
}

}  // namespace lurno
