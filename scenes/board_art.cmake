# The board's art (built into sp_scene_art by this folder's CMakeLists.txt).
sp_test(board_art_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_art_test.cpp LIBS sp_game)
