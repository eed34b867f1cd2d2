# How a folder becomes a library or a program. Sources are found by glob, so that no list has to be merged.

set(ANCHOR_SOURCE ${PROJECT_SOURCE_DIR}/cmake/anchor.cpp)

# The one precompiled header names only system headers, which are the same in every checkout.
add_library(precompiled OBJECT ${ANCHOR_SOURCE})
target_link_libraries(precompiled PRIVATE fmt::fmt)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <cmath> <cstdint> <cstring> <deque> <functional> <limits> <map> <memory> <optional> <set>
    <span> <sstream> <stdexcept> <string> <string_view> <tuple> <typeindex> <unordered_map> <unordered_set>
    <utility> <variant> <vector> <fmt/format.h>)

# The compiled header embeds the checkout's path, so ccache is given this file to hash in its place. The flags and the
# system headers behind it are hashed anyway.
get_target_property(precompiled_headers precompiled PRECOMPILE_HEADERS)
file(CONFIGURE OUTPUT CMakeFiles/precompiled.dir/cmake_pch.hxx.pch.sum CONTENT "${precompiled_headers}")

function(quorbits_settings target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${target} PUBLIC fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# quorbits_library(<name> <folder> <libraries>...): every source below the folder, except a main.cpp.
function(quorbits_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${ANCHOR_SOURCE} ${sources})
    quorbits_settings(${name})
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# quorbits_program(<name> <source pattern> <libraries>...)
function(quorbits_program name pattern)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
    if(sources)
        add_executable(${name} ${sources})
        quorbits_settings(${name})
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()
