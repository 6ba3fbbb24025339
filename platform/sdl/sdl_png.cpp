/*
 * Saves a renderer's output as a PNG in three steps: read the pixels, encode them in memory, write
 * the file. The file is opened only once encoding has succeeded, so a failed read or encode leaves
 * the disk untouched.
 */
#include "platform/sdl/sdl_png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sp {
namespace {

// Called by the encoder with `context` pointing at the output vector; it appends, so the data may
// come in several pieces.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  auto* bytes = static_cast<unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Writes all of `bytes`; on any failure removes what was written.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes,
               std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write PNG " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved now because fclose may overwrite errno.
  int writeErrno = errno;
  // Buffered bytes may reach the disk only on closing, so a full disk can show up here first. An
  // earlier write error keeps its own errno.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    writeErrno = errno;
  }
  if (!ok) {
    std::remove(path.c_str());
    error = "cannot write PNG " + path + ": " + std::strerror(writeErrno);
  }
  return ok;
}

}  // namespace

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = "cannot write PNG " + path + ": no output to read (" + SDL_GetError() + ")";
    return false;
  }
  // Three bytes per pixel with no row padding, matching the w * 3 pitch used for reading and
  // encoding. Widening w first keeps the product out of int arithmetic.
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
    error = "cannot write PNG " + path + ": reading pixels failed (" + SDL_GetError() + ")";
    return false;
  }
  std::vector<unsigned char> png;
  if (!stbi_write_png_to_func(Append, &png, w, h, 3, rgb.data(), w * 3)) {
    error = "cannot write PNG " + path + ": encoding failed";
    return false;
  }
  return WriteFile(path, png, error);
}

}  // namespace sp
