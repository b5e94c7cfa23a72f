# Every third-party library comes from a Debian package (scripts/deps installs them) and reaches the
# code through one interface target, herocity_platform, which engine links publicly. Third-party
# headers are SYSTEM includes so that our warnings-as-errors never trips on their code.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourTileCache DetourCrowd)
    find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
    list(APPEND RECAST_LIBRARIES ${RECAST_${lib}_LIBRARY})
endforeach()

find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
if(NOT EXISTS ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp)
    message(FATAL_ERROR "Dear ImGui's SDL2 and OpenGL3 backends were not found in ${IMGUI_BACKENDS_DIR}; "
                        "run scripts/deps (libimgui-dev ships them among its examples)")
endif()
# The two backends are compiled into our build; their own warnings are not ours to fix.
add_library(imgui_backends STATIC ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(imgui_backends SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(imgui_backends PUBLIC ${IMGUI_LIBRARY} SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
target_compile_options(imgui_backends PRIVATE -w)
# The OpenGL loader Debian ships with it (imgui_impl_opengl3_loader.h) fills its table of 54 functions
# through an array of 53 in the same union: the writes stay inside the union, but the sanitizers'
# bounds check stops on them. Off for that one file; every other check stays on there too.
if(ENABLE_SANITIZERS OR ENABLE_FUZZERS)
    set_source_files_properties(${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp PROPERTIES COMPILE_OPTIONS
                                -fno-sanitize=bounds)
endif()

find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)

add_library(herocity_platform INTERFACE)
target_include_directories(herocity_platform SYSTEM INTERFACE
    ${RECAST_INCLUDE_DIR} ${STB_INCLUDE_DIR} ${BULLET_INCLUDE_DIRS} ${OPENAL_INCLUDE_DIRS})
target_link_libraries(herocity_platform INTERFACE
    imgui_backends PkgConfig::BULLET PkgConfig::OPENAL ${RECAST_LIBRARIES} SDL2::SDL2 OpenGL::GL Threads::Threads)
