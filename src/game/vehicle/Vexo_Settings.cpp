#include "game/vehicle/Vexo_Settings.h"

#include "engine/core/Resources.h"

namespace lurno {

std::shared_ptr<Vexo_Settings> Vexo_Settings::Shared() {
    if (!Resources::IsRegistered(kResourcePath)) {
        // The defaults go into the registry too, so that every caller shares one record and a
        // cleared registry (a new run) starts over.
        Resources::Register<Vexo_Settings>(kResourcePath,
                                           [] { return std::make_shared<Vexo_Settings>(); });
    }
    auto settings = Resources::Load<Vexo_Settings>(kResourcePath);
    if (!settings) {
        settings = std::make_shared<Vexo_Settings>();
        Resources::Register<Vexo_Settings>(kResourcePath, [settings] { return settings; });
    }
    return settings;
}

}  // namespace lurno
