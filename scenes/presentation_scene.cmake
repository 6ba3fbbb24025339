# The menu characters and the developer aids, built from the presentation components.
target_sources(sp_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/presentation_scene.cpp)
# Its test lives with the components and runs wherever the builders are part of the game.
sp_test(presentation_scene_test
        SOURCES ${PROJECT_SOURCE_DIR}/presentation/presentation_scene_test.cpp LIBS sp_game)
