#pragma once
// The desktop icon, drawn with the game's own art: the pet on a starred tile under a sky.
#include <cstdint>
#include <string>
#include <vector>

namespace sp {

struct IconImage {
  int size = 0;               // width and height in pixels
  std::vector<uint8_t> rgba;  // rows top to bottom, straight (not premultiplied) alpha
};

// Renders the icon at `size` x `size` pixels (16..1024). Returns false and sets `error` to one
// line when the off-screen renderer cannot start.
bool RenderIcon(int size, IconImage& out, std::string& error);

// Writes the icon as an RGBA PNG; on failure returns false, leaves no file and names the path
// in `error`.
bool SaveIconPng(const IconImage& icon, const std::string& path, std::string& error);

}  // namespace sp
