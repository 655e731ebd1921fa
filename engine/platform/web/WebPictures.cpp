// The page's pictures decoded by the browser itself, off the page's thread (WebPictures.pre.js): the file's
// size is read from its header at once (or, for a file still on its way, from the page's package list), so
// the game lays its screen out as on the desktop, and the pixels go straight from the browser's bitmap into
// the texture when they come. Until then the texture draws nothing; only the compressed file stays in the
// page's memory.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/web/WebNative.h"

namespace engine {
namespace {

struct PictureHeader {
    int width;
    int height;
};

struct Decoding {
    NativeTexture* texture;
    std::string path;
    std::shared_ptr<bool> arrived;
};

std::unordered_map<int, Decoding>& decodings() {
    static std::unordered_map<int, Decoding> all;
    return all;
}

int nextToken = 0;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t littleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// The size of a PNG or WebP file from its first bytes; nothing for any other file.
std::optional<PictureHeader> readHeader(const std::string& path) {
    std::array<unsigned char, 30> h{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
    auto is = [&](size_t at, const char* text) {
        for (size_t i = 0; text[i]; ++i)
            if (h[at + i] != static_cast<unsigned char>(text[i])) return false;
        return true;
    };
    std::optional<PictureHeader> header;
    if (is(0, "\x89PNG\r\n\x1a\n") && is(12, "IHDR")) {
        header = PictureHeader{static_cast<int>(bigEndian32(&h[16])), static_cast<int>(bigEndian32(&h[20]))};
    } else if (is(0, "RIFF") && is(8, "WEBP")) {
        if (is(12, "VP8L") && h[20] == 0x2f) {
            // Lossless: 14 bits of width and 14 of height, each less one.
            const uint32_t bits = littleEndian(&h[21], 4);
            header = PictureHeader{static_cast<int>((bits & 0x3fff) + 1),
                                   static_cast<int>(((bits >> 14) & 0x3fff) + 1)};
        } else if (is(12, "VP8X")) {
            header = PictureHeader{static_cast<int>(littleEndian(&h[24], 3) + 1),
                                   static_cast<int>(littleEndian(&h[27], 3) + 1)};
        } else if (is(12, "VP8 ") && h[23] == 0x9d && h[24] == 0x01 && h[25] == 0x2a) {
            header = PictureHeader{static_cast<int>(littleEndian(&h[26], 2) & 0x3fff),
                                   static_cast<int>(littleEndian(&h[28], 2) & 0x3fff)};
        }
    }
    if (header && (header->width <= 0 || header->height <= 0)) return std::nullopt;
    return header;
}

// clang-format off
// Decodes the file now, or once it is written where it is still on its way.
EM_JS(void, browserDecode, (int token, const char* path), {
    Module.ostrenaDecodePicture(token, UTF8ToString(path));
});
// The size the page's package list gives a picture not there yet; false when it lists none.
EM_JS(int, browserListedSize, (const char* path, int* width, int* height), {
    const size = Module.ostrenaPictureSize ? Module.ostrenaPictureSize(UTF8ToString(path)) : null;
    if (!size) return 0;
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
    return 1;
});
// Uploads the decoded picture into the bound texture and lets the browser's bitmap go; 0 when it cannot.
EM_JS(int, browserUpload, (int token), {
    return Module.ostrenaUploadDecoded(token, GLctx) ? 1 : 0;
});
EM_JS(void, browserDrop, (int token), { Module.ostrenaDropDecoded(token); });
// The browser's reason a picture did not decode, cut to the buffer.
EM_JS(void, browserDecodeError, (int token, char* reason, int size), {
    stringToUTF8(Module.ostrenaDecodeError(token), reason, size);
});
// clang-format on

}  // namespace

void forgetDecoding(NativeTexture& texture) {
    auto found = decodings().find(texture.decoding);
    texture.decoding = 0;
    if (found == decodings().end()) return;
    *found->second.arrived = true;  // nothing waits any longer for pixels that no texture takes
    decodings().erase(found);
}

Ptr<Texture> Renderer::createTextureDecodedAside(const std::string& fullPath, const std::string& name,
                                                 std::function<bool()>& arrived) {
    int width = 0, height = 0;
    bool fileThere = false;
    if (const std::optional<PictureHeader> header = readHeader(fullPath)) {
        width = header->width;
        height = header->height;
        fileThere = true;
    } else if (!browserListedSize(fullPath.c_str(), &width, &height) || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* native = new NativeTexture{};
    native->fileThere = fileThere;
    liveTextures().insert(native);
    Ptr<Texture> texture = Texture::create(TextureHandle(native), width, height, name);
    native->decoding = ++nextToken;
    auto done = std::make_shared<bool>(false);
    decodings()[native->decoding] = {native, fullPath, done};
    arrived = [done] { return *done; };
    browserDecode(native->decoding, fullPath.c_str());
    return texture;
}

}  // namespace engine

extern "C" {
// The file of a picture made before it came is there now, and the browser decodes it.
EMSCRIPTEN_KEEPALIVE void ostrena_picture_file_arrived(int token) {
    auto found = engine::decodings().find(token);
    if (found != engine::decodings().end()) found->second.texture->fileThere = true;
}
// The browser is done with a picture: its pixels go into their texture (decoded) or it is logged as
// damaged. A texture gone meanwhile, or a context lost, lets the pixels go.
EMSCRIPTEN_KEEPALIVE void ostrena_picture_decoded(int token, int decoded) {
    using namespace engine;
    auto found = decodings().find(token);
    if (found == decodings().end()) {
        browserDrop(token);
        return;
    }
    const Decoding decoding = found->second;
    decodings().erase(found);
    decoding.texture->decoding = 0;
    *decoding.arrived = true;
    if (!decoded) {
        std::array<char, 256> reason{};
        browserDecodeError(token, reason.data(), static_cast<int>(reason.size()));
        logWarningOnce("image file unreadable: " + decoding.path + " (" + reason.data() + ")");
        return;
    }
    // A lost context takes no texture; the picture cache decodes every picture again once it is back.
    if (webglContextLost()) {
        browserDrop(token);
        return;
    }
    clearGlErrors();
    const GLuint id = makeBoundTexture();
    if (!browserUpload(token) || glGetError() != GL_NO_ERROR) {
        logWarningOnce("cannot make a texture of " + decoding.path + ": WebGL refused the upload");
        glDeleteTextures(1, &id);
        return;
    }
    decoding.texture->id = id;
}
}
