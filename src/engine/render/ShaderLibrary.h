// Every shader of the renderer, written once for both GLSL 3.30 core (desktop) and GLSL ES 3.00
// (phones): the sources start without a version line and WithVersion puts the right one on.
// The shader tests compile each of them both ways.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lurno {

struct ShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

class ShaderLibrary {
public:
    static constexpr int kMaxPointLights = 4;

    static const ShaderSource& Lit();
    static const ShaderSource& ShadowDepth();
    static const ShaderSource& Sky();
    static const ShaderSource& Effect();
    static const ShaderSource& Interface();
    static std::span<const ShaderSource> All();

    // `body` with "#version 330 core" or "#version 300 es" (and the ES precisions) in front.
    static std::string WithVersion(std::string_view body, bool es);
};

}  // namespace lurno
