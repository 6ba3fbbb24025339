# The shop panel and the coins-received panel, included by this folder's CMakeLists.txt.
target_sources(sp_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shop_scene.cpp)
