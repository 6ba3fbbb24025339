# The game's libraries and folders, shared by the desktop build and the browser build
# (web/wasm). `sp_add_folders` is the caller's: it adds each named folder of the repository.
#
# sp_rules: the game's rules, plain functions over plain values (one *_rules.{h,cpp} per game
# folder) with the level loader. Each folder adds its own sources; it links no engine, which
# cmake/rules_check.cmake checks.
add_library(sp_rules STATIC)
target_include_directories(sp_rules PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(sp_rules PUBLIC nlohmann_json::nlohmann_json)

# sp_game: the game's components, one library that every game folder adds its sources to, since
# the controllers reach each other through their Instance references.
add_library(sp_game STATIC)
target_link_libraries(sp_game PUBLIC sp_rules sp_ui sp_anim sp_physics sp_audio sp_store
                                     nlohmann_json::nlohmann_json)

set(STARPAW_GAME_FOLDERS levels board audio hints solvers catgrid shop services presentation
                         frontend scenes)
