#pragma once
// The controllers of the outside services (adverts, rewarded videos, social network, leaderboard)
// on one object of the main scene, set up from the settings.
#include "platform/core/engine.h"
#include "scenes/content.h"

namespace sp {

void BuildServices(Object& canvas, Engine& engine, const GameContent& content);

}  // namespace sp
