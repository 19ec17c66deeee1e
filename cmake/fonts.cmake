# The station's .FON files, written by our own generator (tools/fontgen) from free
# fonts: raster faces rendered by FreeType from the Liberation fonts, vector faces from
# the Hershey stroke fonts. They go into the runnable station directory.

find_package(Freetype REQUIRED)

set(VFS_LIBERATION_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH "Folder of the Liberation TrueType fonts")
set(VFS_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Folder of the Hershey .jhf stroke fonts")

file(GLOB FONTGEN_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen/*.cpp)
list(REMOVE_ITEM FONTGEN_CORE_SOURCES ${CMAKE_SOURCE_DIR}/tools/fontgen/main.cpp)
add_library(fontgen_core STATIC ${FONTGEN_CORE_SOURCES})
target_include_directories(fontgen_core PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
# vfs_fon: the two PC units the generator uses (the code page table and the reader that
# checks what it wrote), shared with the PC library.
target_link_libraries(fontgen_core PUBLIC vfs_fon Freetype::Freetype)

add_executable(fontgen ${CMAKE_SOURCE_DIR}/tools/fontgen/main.cpp)
target_link_libraries(fontgen PRIVATE fontgen_core)

set(VFS_FONT_FILES)
foreach(name HELV TMSRMN COURIER MODERN SCRIPT ROMAN)
  list(APPEND VFS_FONT_FILES ${VFS_STATION_DIR}/${name}.FON)
endforeach()
set(VFS_FONT_INPUTS
  ${VFS_LIBERATION_DIR}/LiberationSans-Regular.ttf
  ${VFS_LIBERATION_DIR}/LiberationSerif-Regular.ttf
  ${VFS_LIBERATION_DIR}/LiberationMono-Regular.ttf
  ${VFS_HERSHEY_DIR}/futural.jhf
  ${VFS_HERSHEY_DIR}/scripts.jhf
  ${VFS_HERSHEY_DIR}/timesr.jhf
  ${VFS_HERSHEY_DIR}/cyrillic.jhf)

add_custom_command(OUTPUT ${VFS_FONT_FILES}
  COMMAND fontgen --out ${VFS_STATION_DIR} --liberation ${VFS_LIBERATION_DIR} --hershey ${VFS_HERSHEY_DIR}
  DEPENDS fontgen ${VFS_FONT_INPUTS}
  COMMENT "Generating the station's fonts"
  VERBATIM)
add_custom_target(station_fonts DEPENDS ${VFS_FONT_FILES})

# Whatever assembles or runs the station directory finds the fonts in it.
add_dependencies(station_dir station_fonts)
add_dependencies(vfstation station_fonts)
foreach(target pc_tests fontgen_tests e2e_tests)
  if(TARGET ${target})
    add_dependencies(${target} station_fonts)
  endif()
endforeach()

if(TARGET fontgen_tests)
  target_link_libraries(fontgen_tests PRIVATE fontgen_core)
  target_compile_definitions(fontgen_tests PRIVATE
    VFS_LIBERATION_DIR="${VFS_LIBERATION_DIR}" VFS_HERSHEY_DIR="${VFS_HERSHEY_DIR}")
endif()
