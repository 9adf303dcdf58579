/*
 * Runs each shader of the library through an external GLSL compiler, both stages, once with the
 * desktop version header and once with the GLSL ES one. The source goes through a file in a
 * temporary folder, the exit status decides, and the compiler's output is printed on a failure.
 */
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

// Compiles one stage with the reference compiler; returns its exit status and keeps its output.
int Validate(const std::string& source, const std::string& file, std::string& output) {
    const test::TempFolder temp;
    const auto& folder = temp.Path();
    const auto path = folder / file;
    // The unnamed stream closes at the end of this statement, so the source is on disk before the
    // compiler opens it.
    std::ofstream(path) << source;
    const auto log = folder / (file + ".log");
    const std::string command =
        std::string(LURNO_GLSLANG) + " " + path.string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return status;
}

TEST(ShaderTest, EveryShaderCompilesAsDesktopGlslAndAsGlslEs) {
    // With an empty library the loops below would pass without compiling anything.
    ASSERT_FALSE(ShaderLibrary::All().empty());
    for (const ShaderSource& shader : ShaderLibrary::All()) {
        for (bool es : {false, true}) {
            const std::string flavour = es ? "es300" : "330";
            for (const auto& [body, stage] : {std::pair{shader.vertex, std::string("vert")},
                                              std::pair{shader.fragment, std::string("frag")}}) {
                std::string output;
                // The compiler takes the stage from the file's extension, as in name-330.vert.
                const std::string file = std::string(shader.name) + "-" + flavour + "." + stage;
                EXPECT_EQ(Validate(ShaderLibrary::WithVersion(body, es), file, output), 0)
                    << file << ":\n"
                    << output;
            }
        }
    }
}

TEST(ShaderTest, TheValidatorRejectsABrokenShader) {
    // Guards the check above against a validator that passes everything.
    std::string output;
    // GLSL ES 3.00 has no gl_FragColor, and an integer cannot be assigned to a vector either.
    EXPECT_NE(Validate(ShaderLibrary::WithVersion("void main() { gl_FragColor = 1; }", true),
                       "broken.frag", output),
              0);
}

}  // namespace
}  // namespace lurno
