// Writes the painter's live decals to the car's layout file and reads them back, one decal per
// frame. Saving ends by clearing the painter (its decals are baked by then); loading adds the
// stored decals on top of what the painter holds, selecting none.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/custom/DecalProperties.h"

namespace lurno {

class TexturePainter;

class XMLSaveLoadDecalProps : public Component {
    LURNO_COMPONENT(XMLSaveLoadDecalProps)
public:
    Handle<TexturePainter> texturePainter;
    // The layout in memory.
    std::vector<DecalRecord> decalsDB;

    static inline Handle<XMLSaveLoadDecalProps> xMLSaveLoad;

    void SaveItems();
    void LoadItems();
    bool isBusy() const { return IsSequenceRunning(running_); }

protected:
    void Awake() override;

private:
    Sequence WriteLayout();
    Sequence ReadLayout();

    SequenceHandle running_;
};

}  // namespace lurno
