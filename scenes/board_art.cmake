# The board's art: tiles, pet, star burst, hint arrow and tutorial steps.
target_sources(sp_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/board_art.cpp)

sp_test(board_art_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_art_test.cpp LIBS sp_game)
