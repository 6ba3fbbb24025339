#pragma once
// Screenshots: what a renderer shows, written as a PNG file.
#include <SDL.h>

#include <string>

namespace sp {

// Reads the whole output of `renderer`, which must have no logical size or scale set, and
// writes it as an RGB PNG. On failure returns false, leaves no file at `path` and sets `error`
// to one line naming the path.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace sp
