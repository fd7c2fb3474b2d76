# Fails when a source outside src/host/sdl and audio/ includes an SDL header;
# SDL's blitter is also a peer of the picture benchmark, in a file of its own.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp
     ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
set(offenders "")
foreach(source ${sources})
  if(source MATCHES "^src/host/sdl/" OR source STREQUAL "bench/pictures/SdlBlitPeer.cpp")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL[^>\"]*[>\"]")
  if(lines)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "SDL headers included outside src/host/sdl: ${offenders}")
endif()
