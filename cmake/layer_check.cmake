# cmake -DROOT=<repository> -DFOLDERS=<a|b|...> -P layer_check.cmake
cmake_minimum_required(VERSION 3.25)
# The game folders are layered: a folder's sources include its own headers and those of the
# folders below it. Fails with one line for every quoted include that reaches a higher folder,
# unless that pair of folders is listed below, and for every listed pair that no source uses any
# more (so the list only shrinks). Test sources (*_test.cpp, *_fixture.h) may include anything.
# FOLDERS is the build's list of game folders; each must have its place here.

# Lowest first.
set(layers audio shop services board solvers levels catgrid presentation hints frontend scenes)

# The upward includes still allowed, as lower>upper, each with why it is there.
set(allowed
    # The board's components (the pet, the board, the swipe count) are views of the play session
    # (levels/play_session.h), and hand the end of a slide to the level controller for the win
    # test. The session's rules (slide, stars, undo) live in board/, below both.
    "board>levels")

# Headers any layer may include: each names a saved format and includes nothing of the game.
set(shared
    # The progress store's keys: the sound switches, the coins, the leaderboard's score and the
    # packs' progress are read and written from every layer.
    "levels/store_keys.h")

string(REPLACE "|" ";" folders "${FOLDERS}")
set(faults)
foreach(folder IN LISTS folders)
  if(NOT folder IN_LIST layers)
    list(APPEND faults "the game folder ${folder} has no layer in cmake/layer_check.cmake")
  endif()
endforeach()
foreach(folder IN LISTS layers)
  if(NOT folder IN_LIST folders)
    list(APPEND faults "the layer ${folder} is not a game folder")
  endif()
endforeach()

set(used)
set(count 0)
foreach(folder IN LISTS layers)
  list(FIND layers "${folder}" from)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "(_test\\.cpp|_fixture\\.h)$")
  list(SORT sources)
  foreach(source IN LISTS sources)
    math(EXPR count "${count} + 1")
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "\"(([^/\"]+)/[^\"]*)\"")
        continue()
      endif()
      if("${CMAKE_MATCH_1}" IN_LIST shared)
        continue()
      endif()
      set(target "${CMAKE_MATCH_2}")
      list(FIND layers "${target}" to)
      if(to LESS_EQUAL from)
        continue()
      endif()
      if("${folder}>${target}" IN_LIST allowed)
        list(APPEND used "${folder}>${target}")
        continue()
      endif()
      # The line number: the newlines before the line's first occurrence.
      file(READ "${ROOT}/${source}" text)
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      string(STRIP "${line}" shown)
      list(APPEND faults "${source}:${number}: ${shown}: ${folder} (layer ${from}) includes \
${target} (layer ${to}), a higher layer")
    endforeach()
  endforeach()
endforeach()

foreach(pair IN LISTS allowed)
  if(NOT pair IN_LIST used)
    list(APPEND faults "${pair} is allowed but no source includes that way any more: \
remove it from cmake/layer_check.cmake")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "the game folders' layers are broken:\n  ${text}")
endif()
list(JOIN layers " < " order)
list(LENGTH allowed exceptions)
message(STATUS "layers: ${count} sources keep ${order}, with ${exceptions} pairs allowed")
