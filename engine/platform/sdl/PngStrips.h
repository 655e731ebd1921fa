#pragma once
// Big pictures are packed in horizontal strips, each compressed on its own, with a "stRP" chunk saying
// where each strip's rows and compressed data begin and the checksum of its data. Such a picture decodes on
// several threads at once, one strip each, instead of row after row on one.
#include <cstdint>
#include <string>

namespace engine {

// Decodes the strips of the PNG file at path into rows of width words, pitch bytes apart (blue, green,
// red, alpha). False when the file has no usable strip table or a strip does not decode: the caller then
// decodes the file whole, which reads every PNG and names any damage.
bool decodePngStrips(const std::string& path, int width, int height, uint32_t* pixels, int pitch);

}  // namespace engine
