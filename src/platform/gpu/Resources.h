#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/core/core.h"

namespace gpu {

class Bitmap;
class Context;

/// What the GPU refuses: a shader that does not compile, a draw with something missing, a lost resource.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Something in the GPU's memory, made by a `Context`. It is freed by `dispose` or with its last reference, and is
/// lost with its context.
class Resource : public virtual Object {
public:
    ~Resource() override;
    void dispose();
    /// False once it has been disposed or its context is gone; its owner then makes a new one.
    bool isValid() const;

protected:
    using Deleter = void (*)(unsigned name);

    Resource(Context& context, unsigned name, Deleter deleter);
    /// Throws unless the resource is valid.
    unsigned name() const;
    void setMemory(std::size_t bytes);

private:
    friend class Context;

    Weak<Context> context_;
    unsigned name_;
    Deleter deleter_;
    std::size_t memory_ = 0;
};

/// RGBA pixels. A bitmap's top row lies at v = 0; when rendered to, clip-space y = -1 does.
class Texture final : public Resource {
public:
    Texture(Context& context, int width, int height, bool cube);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The bitmap must have the texture's size. The sides of a cube are +x, -x, +y, -y, +z, -z.
    void upload(const Bitmap& bitmap, int side = 0);
    /// Replaces the rows from `top` on with those of a bitmap of the texture's width.
    void uploadRows(const Bitmap& rows, int top);

private:
    friend class Context;

    unsigned target() const;
    unsigned sideTarget(int side) const;

    int width_;
    int height_;
    bool cube_;
    bool mipmapsCurrent_ = false;
};

/// Vertices of `wordsPerVertex` 32-bit words each.
class VertexBuffer final : public Resource {
public:
    VertexBuffer(Context& context, int wordsPerVertex);

    /// Replaces the whole content, whose size may differ from the last.
    template <class List>
    void upload(const List& vertices) {
        uploadBytes(std::as_bytes(std::span(vertices)));
    }

private:
    friend class Context;

    void uploadBytes(std::span<const std::byte> bytes);

    int wordsPerVertex_;
};

/// Three indices for each triangle.
class IndexBuffer final : public Resource {
public:
    explicit IndexBuffer(Context& context);

    /// Replaces the whole content.
    void upload(std::span<const std::uint32_t> indices);
    int indexCount() const { return indexCount_; }

private:
    int indexCount_ = 0;
};

/// A vertex and a fragment shader in GLSL ES 3.00; the version line and a default precision are put in front.
/// They meet the context's slots by these conventions:
///
///     layout(location = 2) in vec3 normal;   // vertex-buffer slot 2
///     uniform sampler2D sampler1;            // texture slot 1
///     uniform vec4 vertexConstants[12];      // the first 12 constant registers
///     uniform vec4 fragmentConstants[3];
class Program final : public Resource {
public:
    /// Throws the compiler's message if the shaders are faulty.
    Program(Context& context, const std::string& vertexSource, const std::string& fragmentSource);

private:
    friend class Context;

    struct Constants {
        int location = -1;
        int registerCount = 0;
    };

    void locateUniforms();

    std::array<Constants, 2> constants_;
};

}  // namespace gpu
