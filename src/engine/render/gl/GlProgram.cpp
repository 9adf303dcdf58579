/*
 * Compiles a vertex and a fragment stage, links them into a program and reports driver messages
 * through the log. Compile returns 0 on failure, and Build turns that or a failed link into false.
 * The program is deleted with its owner, so the GL context must still be current then.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace lurno {

namespace {

GLuint Compile(GLenum stage, const std::string& text, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* data = text.c_str();
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The log length can be 0; one zeroed char still gives a terminated string.
        std::vector<char> message(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        Log::Error("GlProgram: the {} {} shader does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::Build(const ShaderSource& source, bool es) {
    const GLuint vertex =
        Compile(GL_VERTEX_SHADER, ShaderLibrary::WithVersion(source.vertex, es), source.name);
    const GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, ShaderLibrary::WithVersion(source.fragment, es), source.name);
    if (vertex == 0 || fragment == 0) {
        // GL ignores the name 0, so this frees whichever stage did compile.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = {};
        glGetProgramInfoLog(program_, sizeof(message), nullptr, message);
        Log::Error("GlProgram: the {} program does not link: {}", source.name, message);
        return false;
    }
    return true;
}

}  // namespace lurno
