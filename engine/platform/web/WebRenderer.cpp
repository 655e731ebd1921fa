// The renderer on WebGL: every quad, textured or filled, goes into one batch that is drawn when the texture
// or the clip changes. The frame is drawn straight at the canvas's device pixels, letterboxed, so text and
// art stay sharp on a high-density screen.
#include "engine/platform/Renderer.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/platform/web/WebNative.h"

namespace engine {
namespace {
// Draws the game's frame with one shader program fed by batches of quads. Beginning a frame clears
// the canvas and sets viewport and scissor; each draw call then turns its corners into clip space
// and adds a quad to the batch. The batch is flushed when the next quad cannot join it, around
// clip changes, before a texture is created from an image, and when the frame is presented or
// read. A rehearsal issues no drawing and only follows the clips and notes pictures still
// decoding. The set of live textures lets a restored context forget the old texture names before
// the program and buffers are made again.
constexpr size_t kMaxBatchQuads = 4096;
// WebGL keeps at most one error of each kind.
constexpr int kMaxPendingErrors = 8;

// Positions arrive in clip space already, so there is no matrix uniform, and quads with different
// transforms can share a batch.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
attribute vec4 color;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vTexCoord = texCoord;
    vColor = color;
    gl_Position = vec4(position, 0.0, 1.0);
})";

// The texel is multiplied by the vertex colour: a white picture takes on the colour, and the white
// texture yields exactly the fill colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D sampler;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(sampler, vTexCoord) * vColor;
})";

// Gives 0, after logging the compiler's message, when the source does not compile; the failed
// shader is deleted here, so the caller has nothing to free.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logError(std::string("WebGL: a shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Expects tightly packed rows, four bytes a pixel. It leaves the new texture bound and does not
// look at GL errors; a caller that must know of a refused upload asks for them itself.
GLuint uploadTexture(int width, int height, const unsigned char* rgba) {
    const GLuint id = makeBoundTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// Clamping comes before the conversion, as a value beyond 255 would not fit the byte: 0.5 gives
// 128 and 1.2 gives 255.
unsigned char channel(float opacity) {
    return static_cast<unsigned char>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
}
}  // namespace

// The set only points at textures and does not own them: whoever makes one inserts it, and the
// deleter takes it out before freeing it.
std::unordered_set<NativeTexture*>& liveTextures() {
    static std::unordered_set<NativeTexture*> textures;
    return textures;
}

// WebGL 1 samples a texture whose sides are not powers of two only when it clamps at its edges and
// uses no mipmaps. The default filter expects mipmaps, so without these settings such a picture
// would draw black.
GLuint makeBoundTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Without a current context this answers false, not lost.
bool webglContextLost() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    return context && emscripten_is_webgl_context_lost(context);
}

void clearGlErrors() {
    // The loop is bounded, so it ends even if the context goes on reporting errors.
    for (int i = 0; i < kMaxPendingErrors; ++i)
        if (glGetError() == GL_NO_ERROR) return;
}

// Needs a current context and a freshly initialised record, both at the start and after a context
// was lost. On failure the record may be partly filled and must not be drawn with.
bool setUpRenderer(Renderer::Native& n) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    n.program = glCreateProgram();
    glAttachShader(n.program, vertex);
    glAttachShader(n.program, fragment);
    glLinkProgram(n.program);
    // A shader attached to a program lives on until the program goes, so both can be given up
    // right after linking.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(n.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        logError("WebGL: the drawing program does not link");
        return false;
    }
    // Locations are assigned by linking, so they can be asked for only now, and again for each new
    // program.
    n.positionSlot = glGetAttribLocation(n.program, "position");
    n.texCoordSlot = glGetAttribLocation(n.program, "texCoord");
    n.colorSlot = glGetAttribLocation(n.program, "color");
    n.samplerSlot = glGetUniformLocation(n.program, "sampler");

    // Every batch is made of quads, so one index buffer serves them all.
    std::vector<GLushort> indices;
    indices.reserve(kMaxBatchQuads * 6);
    for (size_t q = 0; q < kMaxBatchQuads; ++q) {
        // The highest vertex number is 4095 * 4 + 3 = 16383, which fits the 16-bit indices.
        // Raising the batch limit above 16384 quads would overflow them.
        const auto v = static_cast<GLushort>(q * 4);
        // Each quad is two triangles sharing the diagonal from its first to its third corner; quad
        // 1 gets 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(v + i));
    }
    glGenBuffers(1, &n.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, n.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &n.buffer);
    const unsigned char white[4] = {255, 255, 255, 255};
    n.white = uploadTexture(1, 1, white);
    // Clearing a vector keeps its capacity, so a batch can fill up to its limit without
    // reallocating.
    n.batch.reserve(kMaxBatchQuads * 4);
    return true;
}

// Sets all the program, buffer, attribute and texture state it draws with, since uploads in
// between bind textures of their own. With an empty batch it does nothing, so callers need not
// check first.
void Renderer::Native::flush() {
    if (batch.empty()) return;
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)), batch.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(positionSlot);
    glVertexAttribPointer(positionSlot, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(texCoordSlot);
    glVertexAttribPointer(texCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(colorSlot);
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(colorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture);
    glUniform1i(samplerSlot, 0);
    // Three quads are 12 vertices, and 12 / 4 * 6 gives 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    batch.clear();
}

// The decoding is forgotten before the texture is freed, because its entry holds a bare pointer to
// this texture and pixels arriving later would be written through it.
void NativeTextureDeleter::operator()(NativeTexture* texture) const {
    liveTextures().erase(texture);
    if (texture && texture->decoding) forgetDecoding(*texture);
    if (texture && texture->id) glDeleteTextures(1, &texture->id);
    delete texture;
}

Renderer::Renderer(std::unique_ptr<Native> native, Size designSize) : native_(std::move(native)) {
    setDesignSize(designSize);
}

// The GL context must still be current here, which is why the display destroys the renderer before
// the context.
Renderer::~Renderer() {
    if (native_->program) glDeleteProgram(native_->program);
    if (native_->buffer) glDeleteBuffers(1, &native_->buffer);
    if (native_->indexBuffer) glDeleteBuffers(1, &native_->indexBuffer);
    if (native_->white) glDeleteTextures(1, &native_->white);
}

// Runs once the browser has given the context back. It empties every live texture, replaces the
// drawing state and builds it anew; false means that nothing can be drawn.
bool Renderer::restoreContext() {
    Native& n = *native_;
    // The lost context's objects are gone with it: their names are freed and nothing draws them again.
    for (NativeTexture* texture : liveTextures()) {
        if (texture->id) glDeleteTextures(1, &texture->id);
        // With id 0 the texture is skipped by drawing and not deleted a second time, until it gets
        // new pixels.
        texture->id = 0;
    }
    glDeleteProgram(n.program);
    glDeleteBuffers(1, &n.buffer);
    glDeleteBuffers(1, &n.indexBuffer);
    glDeleteTextures(1, &n.white);
    // A fresh record also drops the gathered quads and the batch's texture, which still name
    // objects of the old context. Only the canvas size carries over, as the canvas itself did not
    // change.
    Native fresh;
    fresh.outputWidth = n.outputWidth;
    fresh.outputHeight = n.outputHeight;
    n = std::move(fresh);
    // Deleting the old context's objects is an error in the new one; no upload may take it for its own.
    clearGlErrors();
    // Counted before the setup, so the generation moves on even when the setup fails.
    ++contextGeneration_;
    if (!setUpRenderer(n)) {
        logError("WebGL: cannot draw again in the context the browser gave back");
        return false;
    }
    logInfo("WebGL: the drawing context is back; the game draws again where it was");
    return true;
}

// Letterbox, scale and clip space are worked out from this size whenever they are needed, so
// nothing else has to be updated.
void Renderer::setDesignSize(Size size) {
    design_ = size;
}

// Gives null for an empty picture or a refused upload, but a blank texture of the right size while
// the context is lost, so that callers can carry on with their layout.
Ptr<Texture> Renderer::createTexture(const Image& image, const std::string& name) {
    if (image.empty()) {
        logWarning("cannot make a texture of " + name + ": the picture is empty");
        return nullptr;
    }
    if (webglContextLost()) {
        // Blank until the context is back, when its owner makes it again.
        auto* blank = new NativeTexture{0};
        liveTextures().insert(blank);
        return Texture::create(TextureHandle(blank), image.width, image.height, name);
    }
    native_->flush();
    const std::vector<unsigned char> rgba = image.rgbaBytes();
    GLuint id = uploadTexture(image.width, image.height, rgba.data());
    if (glGetError() != GL_NO_ERROR || !id) {
        logWarning("cannot make a texture of " + name + ": WebGL refused the upload");
        // The name was already generated when the upload was refused, so it is freed here; no
        // texture object owns it yet.
        if (id) glDeleteTextures(1, &id);
        return nullptr;
    }
    auto* uploaded = new NativeTexture{id};
    liveTextures().insert(uploaded);
    Ptr<Texture> result = Texture::create(TextureHandle(uploaded), image.width, image.height, name);
    result->setOpaque(image.isOpaque());
    return result;
}

// The page has one thread: pictures are decoded whole where they are asked for, never into a texture's
// memory from another thread.
Ptr<Texture> Renderer::createWritableTexture(int, int, const std::string& name, uint32_t*&, int&) {
    logWarningOnce("cannot make a writable texture of " + name + " in the browser");
    return nullptr;
}

// No writable texture is ever handed out here, so there are no pixels to finish.
void Renderer::finishPixels(Texture&) {}

// The frame's place in device pixels, counted from the canvas's top left. A 400 x 300 design on a
// 1000 x 600 canvas scales by min(2.5, 2) = 2, so the box is 800 x 600 and starts at x = 100.
// Rounding keeps its edges on whole pixels.
Rect Renderer::letterbox() const {
    const float ow = static_cast<float>(native_->outputWidth), oh = static_cast<float>(native_->outputHeight);
    const float scale = std::min(ow / design_.width, oh / design_.height);
    const float w = std::round(design_.width * scale), h = std::round(design_.height * scale);
    return {std::floor((ow - w) / 2), std::floor((oh - h) / 2), w, h};
}

// A design 400 wide shown 800 pixels wide gives 2; shown 200 wide it gives 1, not 0.5.
float Renderer::textScale() const {
    // Never below the design size: a small canvas shows text scaled down, as it shows pictures.
    return std::max(1.0f, letterbox().size.width / design_.width);
}

void Renderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    clips_.clear();
    // A rehearsal starts with fresh counts and clips too, but leaves the canvas and the real batch
    // alone.
    if (rehearsing_) return;
    native_->batch.clear();
    // The bars around the frame are black; the frame itself takes the scene's clear colour.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, native_->outputWidth, native_->outputHeight);
    // Clearing obeys the scissor but not the viewport, so the test had to be switched off for the
    // black to reach the bars.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Rect box = letterbox();
    const auto x = static_cast<GLint>(box.minX()), w = static_cast<GLsizei>(box.size.width),
               h = static_cast<GLsizei>(box.size.height);
    // GL counts rows from the bottom while the box counts from the top: on a canvas 701 high, a
    // box 600 high starting at row 50 gets y = 51.
    const auto y = static_cast<GLint>(native_->outputHeight - box.minY() - box.size.height);
    glViewport(x, y, w, h);
    // From here on the scissor stays on; it confines the scene's clear colour, and whatever is
    // drawn beyond the frame's edges, to the box.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Straight alpha: colour blends by the source's alpha, alpha adds up as one layer over another.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The page draws every frame whole.
void Renderer::endFrame() {}

void Renderer::invalidate() {}

int64_t Renderer::redrawnPixels() const {
    return static_cast<int64_t>(design_.width) * static_cast<int64_t>(design_.height);
}

void Renderer::presentFrame() {
    // The browser shows the canvas when the frame callback returns.
    native_->flush();
}

Affine Renderer::toScreen(const Affine& w) const {
    // Design points (y up) straight to clip space over the letterboxed viewport.
    const float sx = 2 / design_.width, sy = 2 / design_.height;
    // The design's width maps to -1 to 1: for a width of 400, x = 0 gives -1, 200 gives 0 and 400
    // gives 1. The terms that feed x take sx, those that feed y take sy.
    return {w.a * sx, w.b * sy, w.c * sx, w.d * sy, w.tx * sx - 1, w.ty * sy - 1};
}

namespace {
void addQuad(Renderer::Native& n, GLuint texture, const Affine& s, Size size, float u0, float v0, float u1,
             float v1, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    // Only quads that follow one another with the same texture share a batch, which keeps the
    // painting order. The old batch must be drawn before batchTexture changes, because flush binds
    // whatever it names.
    if (n.batchTexture != texture || n.batch.size() >= kMaxBatchQuads * 4) {
        n.flush();
        n.batchTexture = texture;
    }
    // Corners run from the top left by way of the top right and bottom right to the bottom left,
    // the order the index buffer relies on. Local y points up, so the top edge is at size.height
    // and takes v0, the picture's first row.
    const Vec2 p0 = s.apply({0, size.height}), p1 = s.apply({size.width, size.height}),
               p2 = s.apply({size.width, 0}), p3 = s.apply({0, 0});
    n.batch.push_back({p0.x, p0.y, u0, v0, r, g, b, a});
    n.batch.push_back({p1.x, p1.y, u1, v0, r, g, b, a});
    n.batch.push_back({p2.x, p2.y, u1, v1, r, g, b, a});
    n.batch.push_back({p3.x, p3.y, u0, v1, r, g, b, a});
}
}  // namespace

void Renderer::drawTexture(const Texture& texture, const Rect& src, Size size, const Affine& world,
                           Color3B color, float opacity, bool flipX, bool flipY) {
    if (rehearsing_) {
        const NativeTexture* native = texture.native();
        // Only a picture that would be visible and whose file is already there counts; one whose
        // file is still on its way does not set the flag.
        if (native && native->decoding && native->fileThere && opacity > 0) rehearsalMetDecoding_ = true;
        return;
    }
    const GLuint id = texture.native() ? texture.native()->id : 0;
    // An id of 0 means that the pixels are not there, whether still decoding, refused or lost with
    // the context; the quad is then left out.
    if (!id || opacity <= 0 || size.width <= 0 || size.height <= 0) return;
    ++drawCalls_;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Source pixels become fractions of the texture: columns 64 to 128 of a picture 256 wide give
    // 0.25 to 0.5.
    float u0 = src.minX() / tw, u1 = src.maxX() / tw, v0 = src.minY() / th, v1 = src.maxY() / th;
    // Swapping the coordinates mirrors the picture inside its quad, while the corners stay where
    // they are.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    addQuad(*native_, id, toScreen(world), size, u0, v0, u1, v1, color.r, color.g, color.b, channel(opacity));
}

void Renderer::fillQuad(Size size, const Affine& world, Color4B color, float opacity) {
    if (rehearsing_) return;
    // Both alphas multiply: a colour alpha of 128 at opacity 0.5 gives 64. A product that rounds
    // to 0 draws nothing.
    const unsigned char alpha = channel(opacity * color.a / 255.0f);
    if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
    ++drawCalls_;
    addQuad(*native_, native_->white, toScreen(world), size, 0, 0, 1, 1, color.r, color.g, color.b, alpha);
}

void Renderer::pushClip(const Rect& worldRect) {
    // Clips are kept with y pointing down from the design's top: in a design 300 high, a world
    // rectangle from y = 200 to 250 starts at 50.
    Rect r(worldRect.minX(), design_.height - worldRect.maxY(), worldRect.size.width, worldRect.size.height);
    // A nested clip is cut to the one around it, so it can narrow the visible area but not widen
    // it.
    if (!clips_.empty()) r = r.intersection(clips_.back());
    if (rehearsing_) {
        clips_.push_back(r);
        return;
    }
    // The quads gathered so far belong to the previous clip and must be drawn before the scissor
    // moves.
    native_->flush();
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    if (rehearsing_) {
        // The rehearsal keeps the stack in step, so that nested clips are cut as in a real frame;
        // popping an empty stack is ignored.
        if (!clips_.empty()) clips_.pop_back();
        return;
    }
    native_->flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    const Rect box = letterbox();
    const float scale = box.size.width / design_.width;
    // Without a clip the frame itself is the limit.
    const Rect r = clips_.empty() ? Rect(0, 0, design_.width, design_.height) : clips_.back();
    const float left = box.minX() + r.minX() * scale, top = box.minY() + r.minY() * scale;
    const auto x = static_cast<GLint>(std::floor(left));
    // On a canvas 600 high with no bar above and a scale of 2, a clip starting at 50 and 50 high
    // gives 600 - 100 - 100 = 400, counted from the bottom.
    const auto y = static_cast<GLint>(std::floor(native_->outputHeight - top - r.size.height * scale));
    const auto w = static_cast<GLsizei>(std::ceil(r.size.width * scale));
    const auto h = static_cast<GLsizei>(std::ceil(r.size.height * scale));
    // GL refuses a negative size and would keep the previous scissor, so such a clip becomes empty
    // and hides everything.
    glScissor(x, y, std::max(0, w), std::max(0, h));
}

// Must be called before control returns to the browser, since a WebGL canvas does not by default
// keep its drawing buffer once it has been shown. The quads still waiting are drawn first so that
// they are in the picture.
std::optional<Image> Renderer::readFrame() const {
    native_->flush();
    const Rect box = letterbox();
    const int bw = static_cast<int>(box.size.width), bh = static_cast<int>(box.size.height);
    if (bw <= 0 || bh <= 0) {
        logWarning("cannot read the frame: the canvas has no size");
        return std::nullopt;
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(bw) * bh * 4);
    const int bottom = native_->outputHeight - static_cast<int>(box.minY()) - bh;
    // Rows are read without padding, which the row arithmetic below depends on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(box.minX()), bottom, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        logWarning("cannot read the frame: WebGL refused to read the canvas");
        return std::nullopt;
    }
    // Back to the design size, one canvas pixel for each frame pixel, rows top to bottom.
    Image image = Image::filled(static_cast<int>(design_.width), static_cast<int>(design_.height), 0);
    for (int y = 0; y < image.height; ++y) {
        // Samples at the middle of each row: with 600 canvas rows for 300 image rows, row 10 reads
        // 10.5 * 2 = 21. The limit keeps rounding from stepping past the last row.
        const int sy = std::min(bh - 1, static_cast<int>((y + 0.5f) * bh / image.height));
        // The pixels came bottom row first, so row 21 from the top of 600 is row 578 in the
        // buffer.
        const unsigned char* row = rgba.data() + static_cast<size_t>(bh - 1 - sy) * bw * 4;
        for (int x = 0; x < image.width; ++x) {
            const int sx = std::min(bw - 1, static_cast<int>((x + 0.5f) * bw / image.width));
            const unsigned char* p = row + static_cast<size_t>(sx) * 4;
            // The canvas's own alpha is dropped and the pixel made opaque: red 255 alone gives
            // 0xffff0000.
            image.at(x, y) = 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    return image;
}

}  // namespace engine
