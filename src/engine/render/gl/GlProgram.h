// A linked GL shader program. Uniform locations are looked up once, after Build, and kept by
// the caller: the frame loop never searches by name.
#pragma once

#include <epoxy/gl.h>

#include "engine/render/ShaderLibrary.h"

namespace lurno {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False, after a log line with the compiler's message, when the driver refuses a stage.
    [[nodiscard]] bool Build(const ShaderSource& source, bool es);
    void Use() const { glUseProgram(program_); }
    // -1 for names the program does not use (the GL ignores those).
    GLint Location(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace lurno
