# The browser build (emcmake; see web.sh). The libraries come from the prefix
# that scripts/web-deps.sh prints, passed as CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH: emscripten's toolchain searches only its sysroot.
if(NOT CMAKE_PREFIX_PATH)
    message(FATAL_ERROR "The browser build needs the libraries of scripts/web-deps.sh: run ./web.sh, "
                        "or set TRAPWISE_WEB_DEPS to the folder that script prints before cmake --preset web")
endif()
set(TRAPWISE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TRAPWISE_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Desktop files with a stand-in under a web/ folder beside them.
set(TRAPWISE_DESKTOP_ONLY
    engine/store/StoreSync.cpp
    game/app/CommandLine.cpp
    game/platform/FileOffer.cpp
    game/ads/sim/AdWorker.cpp
    game/services/HttpRemoteConfigService.cpp
    game/services/RemoteConfigFetcher.cpp)

# CMake knows no whole-archive linking for emscripten; wasm-ld has it.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# A throw that nothing may catch would end the page: keep C++ exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# nlohmann/json is headers only: the host's copy, on its own include path so
# that no other host header comes along.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web-include)

# Static builds of the SDL libraries name their targets *-static.
macro(_trapwise_static_alias name)
    if(NOT TARGET ${name} AND TARGET ${name}-static)
        add_library(${name} INTERFACE IMPORTED)
        set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${name}-static)
    endif()
endmacro()

set(TRAPWISE_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(TRAPWISE_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)

function(trapwise_web_link target)
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        # What emscripten's own SDL port would add; without them audio fails.
        # (From a file: make would eat the dollar signs.)
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TRAPWISE_WEB_DIR}/library-funcs.json
        "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\",\"UTF8ToString\"]"
        "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
        "SHELL:--pre-js ${TRAPWISE_WEB_DIR}/pre.js"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${TRAPWISE_WEB_FONTS}@/fonts"
        "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Demo")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TRAPWISE_WEB_DIR}/pre.js)
endfunction()

find_package(SDL2 REQUIRED)
# SDL_image reads PNG with its own stb_image here, yet its CMake file still
# asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
# emcc puts its old SDL 1 headers on the system path; ours must come first.
get_filename_component(_trapwise_sdl_prefix "${SDL2_DIR}/../../.." ABSOLUTE)
include_directories(BEFORE ${_trapwise_sdl_prefix}/include/SDL2)
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    _trapwise_static_alias(${lib})
endforeach()
