# The desktop main loop over any Application.
add_library(sp_sdl_loop STATIC ${CMAKE_CURRENT_LIST_DIR}/window_loop.cpp)
target_link_libraries(sp_sdl_loop PUBLIC sp_sdl sp_render)
