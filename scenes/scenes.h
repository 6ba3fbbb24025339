#pragma once
// The game's scenes, built from components.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "scenes/content.h"

namespace sp {

std::vector<std::unique_ptr<Object>> BuildLoadingScene(Engine& engine, const GameContent& content);
std::vector<std::unique_ptr<Object>> BuildGamePlayScene(Engine& engine, const GameContent& content);

}  // namespace sp
