// The surfaces the maps are made of, drawn in code: asphalt with its lane markings, plain
// asphalt for junctions and car parks, pavement slabs, building fronts with rows of windows,
// and a grain that terrains and props tint with their vertex colours. Textures are made once
// per run and shared; every call returns a fresh material, so a map may tune its own.
#pragma once

#include "engine/render/Material.h"

namespace lurno {

class MapMaterials {
public:
    // Road surface: u runs across the carriageway (0 at the left edge, 1 at the right), v
    // along it, one texture length every kMarkingRepeat metres. Two lanes: white edge lines
    // and a dashed centre line; four lanes: dashed lane lines and a double yellow centre.
    static constexpr float kMarkingRepeat = 12.0f;  // m
    static MaterialRef Road(int lanes);
    // Asphalt without markings, uv in metres / 8.
    static MaterialRef PlainAsphalt();
    // Concrete slabs, uv in metres / 4.
    static MaterialRef Pavement();
    // A wall with one window per uv unit, a bay being kWindowBayWidth by kWindowBayHeight
    // metres; the vertex colour paints the wall, the glass stays dark.
    static constexpr float kWindowBayWidth = 4.0f;   // m
    static constexpr float kWindowBayHeight = 3.5f;  // m
    static MaterialRef Facade();
    // Vertex colours over a fine grain; uv in metres / 8.
    static MaterialRef Grain(float smoothness = 0.1f);
    // Vertex colours alone.
    static MaterialRef Plain(float smoothness = 0.2f);
    // Lamps and lit signs: they glow in their own colour.
    static MaterialRef Glow(glm::vec3 color);
    // Ice and wet surfaces: smooth and faintly blue.
    static MaterialRef Ice();
};

}  // namespace lurno
