# The pack menu and the level select with every pack's level buttons.
target_sources(sp_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/level_select_scene.cpp)
