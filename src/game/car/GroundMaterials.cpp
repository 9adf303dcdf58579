/*
 * Hands out one friction table through the resource registry, building a default when none is
 * registered or loading yields nothing, and checks a table the first time it is handed out.
 */
#include "game/car/GroundMaterials.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lurno {

std::shared_ptr<GroundMaterials> GroundMaterials::Shared() {
    if (!Resources::IsRegistered(kResourcePath)) {
        Resources::Register<GroundMaterials>(kResourcePath,
                                             [] { return std::make_shared<GroundMaterials>(); });
    }
    auto table = Resources::Load<GroundMaterials>(kResourcePath);
    // The substitute goes into the registry as well, so that later calls share it instead of each
    // making their own.
    if (!table) {
        table = std::make_shared<GroundMaterials>();
        Resources::Register<GroundMaterials>(kResourcePath, [table] { return table; });
    }
    // The flag sits in the table itself, so a newly loaded table is checked afresh.
    if (!table->checked_) {
        table->checked_ = true;
        if (table->frictions.empty()) {
            Log::Warning(
                "Vexo_GroundMaterials: the friction table is empty; using a default ground");
            // Added before the entries are counted, so that layer index 0 is valid even for a
            // table that came empty.
            table->frictions.emplace_back();
        }
        const auto entries = static_cast<int>(table->frictions.size());
        for (size_t layer = 0; layer < table->terrainSplatMapIndex.size(); ++layer) {
            const int index = table->terrainSplatMapIndex[layer];
            if (index < 0 || index >= entries) {
                Log::Warning(
                    "Vexo_GroundMaterials: terrain layer {} names friction entry {}, "
                    "which does not exist; the layer is skipped",
                    layer, index);
            }
        }
    }
    return table;
}

}  // namespace lurno
