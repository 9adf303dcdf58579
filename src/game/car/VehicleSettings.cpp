#include "game/car/VehicleSettings.h"

#include "engine/core/Resources.h"

namespace lurno {

std::shared_ptr<VehicleSettings> VehicleSettings::Shared() {
    if (!Resources::IsRegistered(kResourcePath)) {
        // The defaults go into the registry too, so that every caller shares one record and a
        // cleared registry (a new run) starts over.
        Resources::Register<VehicleSettings>(kResourcePath,
                                             [] { return std::make_shared<VehicleSettings>(); });
    }
    auto settings = Resources::Load<VehicleSettings>(kResourcePath);
    if (!settings) {
        settings = std::make_shared<VehicleSettings>();
        Resources::Register<VehicleSettings>(kResourcePath, [settings] { return settings; });
    }
    return settings;
}

}  // namespace lurno
