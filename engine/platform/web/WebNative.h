#pragma once
// The browser objects behind the engine's platform faces; seen only inside the web back end.
#include <GLES2/gl2.h>

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/platform/Renderer.h"
#include "engine/platform/TextureHandle.h"

namespace engine {

struct NativeTexture {
    GLuint id = 0;
    // The browser's decoding of its picture still on its way (0 once the pixels are in or never came).
    int decoding = 0;
    // Its file is in the page's files (else the decoding waits for it to arrive).
    bool fileThere = false;
};

// Forgets a texture's decoding still on its way: its pixels are dropped when they come.
void forgetDecoding(NativeTexture& texture);

struct Renderer::Native {
    // One vertex of a batched quad: clip-space position, texture coordinates, colour with alpha.
    struct Vertex {
        float x, y, u, v;
        unsigned char r, g, b, a;
    };

    // The canvas's drawing buffer in device pixels; the frame is letterboxed into it.
    int outputWidth = 0;
    int outputHeight = 0;
    GLuint program = 0;
    GLuint buffer = 0;
    GLuint indexBuffer = 0;
    GLint positionSlot = -1, texCoordSlot = -1, colorSlot = -1, samplerSlot = -1;
    GLuint white = 0;  // a 1 x 1 white texture, so filled quads go through the same batch
    GLuint batchTexture = 0;
    std::vector<Vertex> batch;

    // Draws the quads gathered so far.
    void flush();
};

// Every texture alive, so a lost context's objects can be forgotten all at once.
std::unordered_set<NativeTexture*>& liveTextures();
// A new texture object, bound, that samples linearly and clamps at its edges.
GLuint makeBoundTexture();
bool webglContextLost();
// Drops the errors WebGL keeps, so the next check sees only its own.
void clearGlErrors();

// Compiles the drawing program and makes the buffers, on the current WebGL context; false, logged, when it
// cannot.
bool setUpRenderer(Renderer::Native& native);

}  // namespace engine
