# Off-screen software rendering, included by this folder's CMakeLists.txt.
add_library(sp_offscreen STATIC ${CMAKE_CURRENT_LIST_DIR}/offscreen_renderer.cpp)
target_link_libraries(sp_offscreen PUBLIC sp_sdl)

sp_test(sp_offscreen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/offscreen_renderer_test.cpp
        LIBS sp_offscreen)
