/*
 * Creates textures, buffers and shader programs in OpenGL ES 3 and ties them to the context that
 * owns them. The `Resource` base holds the GL name and its deleter; subclasses reach the name
 * through `name()`, which throws once the resource is disposed or its context gone. Uploads report
 * their size through `setMemory`, which keeps a total in the context. GL calls act on what is
 * bound, so an upload binds its own object first.
 */
#include "platform/gpu/Resources.h"

#include <GLES3/gl3.h>

#include "platform/gpu/Context.h"

namespace gpu {

namespace {

constexpr int CUBE_SIDES = 6;
constexpr auto SHADER_PREAMBLE = "#version 300 es\nprecision highp float;\n";
// In the order of `Program::constants_`, vertex before fragment. The views cover string literals,
// so `data()` is null-terminated as GL needs.
constexpr std::array<std::string_view, 2> CONSTANT_ARRAYS{"vertexConstants[0]", "fragmentConstants[0]"};

GLuint generate(void (*generator)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generator(1, &name);
    return name;
}

void deleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}

void deleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}

/// Textures are filled through a unit beyond the context's slots, which so keep what they hold.
void bindForUpload(GLenum target, GLuint name) {
    glActiveTexture(GL_TEXTURE0 + Context::SLOT_COUNT);
    glBindTexture(target, name);
}

// A log longer than 2047 characters is cut. The zeroed array yields an empty string if the driver
// writes nothing.
std::string infoLog(GLuint name, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    std::array<char, 2048> log{};
    read(name, log.size(), nullptr, log.data());
    return log.data();
}

void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    // GLSL ES wants the version line first, so the preamble leads and a source must not bring its
    // own.
    const std::array parts{SHADER_PREAMBLE, source.c_str()};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lives on for as long as it is attached.

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw Error("Shader does not compile: " + infoLog(shader, glGetShaderInfoLog));
}

}  // namespace

Resource::Resource(Context& context, unsigned name, Deleter deleter)
    : context_(context), name_(name), deleter_(deleter) {}

Resource::~Resource() {
    dispose();
}

void Resource::dispose() {
    // A lost context has taken the GL object with it, so the deleter is skipped. A second call
    // finds the name 0 and does nothing.
    if (!isValid()) return;
    setMemory(0);
    deleter_(std::exchange(name_, 0));
}

bool Resource::isValid() const {
    return name_ != 0 && context_ && !context_->isDisposed();
}

unsigned Resource::name() const {
    if (!isValid()) throw Error("The GPU resource has been disposed or lost.");
    return name_;
}

void Resource::setMemory(std::size_t bytes) {
    // Unsigned arithmetic wraps, so shrinking works too: going from 400 bytes to 100 adds 100 -
    // 400, which lowers the total by 300.
    context_->totalMemory_ += bytes - std::exchange(memory_, bytes);
}

Texture::Texture(Context& context, int width, int height, bool cube)
    : Resource(context, generate(glGenTextures), deleteTexture), width_(width), height_(height), cube_(cube) {
    const int sides = cube ? CUBE_SIDES : 1;
    bindForUpload(target(), name());
    for (int side = 0; side < sides; ++side) {
        glTexImage2D(sideTarget(side), 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The cast comes first so that the product is computed in `size_t`, not in `int`.
    setMemory(static_cast<std::size_t>(width) * height * Bitmap::CHANNELS * sides);
}

void Texture::upload(const Bitmap& bitmap, int side) {
    if (bitmap.width() != width_ || bitmap.height() != height_) throw Error("The bitmap does not fit the texture.");
    bindForUpload(target(), name());
    glTexSubImage2D(sideTarget(side), 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.data());
    mipmapsCurrent_ = false;
}

void Texture::uploadRows(const Bitmap& rows, int top) {
    // In a texture 256 high, 64 rows fit at `top` 192 but not at 193.
    if (cube_ || rows.width() != width_ || top < 0 || top + rows.height() > height_) {
        throw Error("The rows do not fit the texture.");
    }
    bindForUpload(target(), name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width_, rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    mipmapsCurrent_ = false;
}

unsigned Texture::target() const {
    return cube_ ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

unsigned Texture::sideTarget(int side) const {
    // The six side targets are consecutive GL constants, so side 3 gives -y.
    return cube_ ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + side : GL_TEXTURE_2D;
}

VertexBuffer::VertexBuffer(Context& context, int wordsPerVertex)
    : Resource(context, generate(glGenBuffers), deleteBuffer), wordsPerVertex_(wordsPerVertex) {}

void VertexBuffer::uploadBytes(std::span<const std::byte> bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, name());
    glBufferData(GL_ARRAY_BUFFER, std::ssize(bytes), bytes.data(), GL_DYNAMIC_DRAW);
    setMemory(bytes.size());
}

IndexBuffer::IndexBuffer(Context& context) : Resource(context, generate(glGenBuffers), deleteBuffer) {}

void IndexBuffer::upload(std::span<const std::uint32_t> indices) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    indexCount_ = lists::count(indices);
    setMemory(indices.size_bytes());
}

Program::Program(Context& context, const std::string& vertexSource, const std::string& fragmentSource)
    : Resource(context, glCreateProgram(), glDeleteProgram) {
    // If this constructor throws, the `Resource` base is already complete, and its destructor
    // deletes the program.
    attachShader(name(), GL_VERTEX_SHADER, vertexSource);
    attachShader(name(), GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(name());

    GLint linked = GL_FALSE;
    glGetProgramiv(name(), GL_LINK_STATUS, &linked);
    if (!linked) throw Error("Program does not link: " + infoLog(name(), glGetProgramInfoLog));
    locateUniforms();
}

void Program::locateUniforms() {
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    // `glUniform1i` writes to the program in use, so this one is made current for a moment.
    glUseProgram(name());
    for (int slot = 0; slot < Context::SLOT_COUNT; ++slot) {
        // A sampler that the shaders lack has location -1, which `glUniform1i` ignores.
        glUniform1i(glGetUniformLocation(name(), ("sampler" + std::to_string(slot)).c_str()), slot);
    }
    // A program deleted while in use lives only until another replaces it. Its name is then no
    // program, and 0 is used instead.
    glUseProgram(glIsProgram(previous) ? previous : 0);

    for (std::size_t kind = 0; kind < constants_.size(); ++kind) {
        const char* array = CONSTANT_ARRAYS[kind].data();
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(name(), 1, &array, &index);
        // An array that is undeclared or optimised away keeps location -1 and a count of 0.
        if (index == GL_INVALID_INDEX) continue;
        constants_[kind].location = glGetUniformLocation(name(), array);
        glGetActiveUniformsiv(name(), 1, &index, GL_UNIFORM_SIZE, &constants_[kind].registerCount);
        if (constants_[kind].registerCount > Context::REGISTER_COUNT) throw Error("Too many constant registers.");
    }
}

}  // namespace gpu
