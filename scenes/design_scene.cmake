# The slide solver's design scene, "DesignSlide" (starpaw --design slide).
target_sources(sp_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/design_scene.cpp)
target_link_libraries(sp_game PUBLIC sp_solvers)

sp_test(design_scene_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/design_scene_test.cpp LIBS sp_game_harness)
target_compile_definitions(design_scene_test PRIVATE STARPAW_CONTENT_DIR="${STARPAW_CONTENT_DIR}")
