#pragma once
// Builders of the main scene's parts, one file each; gameplay_scene.cpp calls them in order.
// Each builds its panels under the UI canvas and connects them to the controllers.
#include "frontend/manager_canvas.h"
#include "platform/core/engine.h"
#include "scenes/content.h"

namespace sp {

// The pack menu (objMenu), the level select frame (objLevel) with the main pack's 80 buttons
// (objLevel8, transLevel8) and the four 60-level pack panels (objLevel1..4). In
// level_select_scene.cpp.
void BuildLevelSelect(Object& canvas, ManagerCanvas& front, Engine& engine,
                      const GameContent& content);

// The shop panel (objShopPanel), the coins-received panel and ManagerShop. In shop_scene.cpp.
void BuildShop(Object& canvas, ManagerCanvas& front, Engine& engine, const GameContent& content);

// The three menu characters with their UI_Character, for the start screen (under `parent`),
// and the developer aids (FPS readout, screenshot keys). In presentation_scene.cpp.
void BuildMenuCharacters(Object& parent, Object* panelLevel, Engine& engine,
                         const GameContent& content);
void BuildDeveloperAids(Object& canvas, Engine& engine, const GameContent& content);

}  // namespace sp
