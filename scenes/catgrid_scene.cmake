# The cat grid mode's part of the play screen: board, cell buttons, cat, guide hand, hint button.
target_sources(sp_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/catgrid_scene.cpp)
