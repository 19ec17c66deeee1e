# The PC text fonts of the virtual PC (8 x 8, 8 x 14 and 8 x 16 cells, code page 866),
# converted at build time from Debian's console-cyrillic fonts into a source of vfs_pc.
set(VFS_CELL_FONT_SEARCH /usr/share/console-cyrillic /usr/share/consolefonts /usr/share/kbd/consolefonts)
set(_vfs_cell_fonts "")
set(_vfs_cell_font_files "")
foreach(size 8x8 8x14 8x16)
  find_file(VFS_CELL_FONT_${size} NAMES 866_${size}.psf 866_${size}.psf.gz PATHS ${VFS_CELL_FONT_SEARCH} NO_DEFAULT_PATH)
  if(NOT VFS_CELL_FONT_${size})
    message(FATAL_ERROR "866_${size}.psf not found (Debian package console-cyrillic)")
  endif()
  list(APPEND _vfs_cell_fonts "font_${size}=${VFS_CELL_FONT_${size}}")
  list(APPEND _vfs_cell_font_files "${VFS_CELL_FONT_${size}}")
endforeach()

set(VFS_CELL_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/cell_font_data.cpp)
string(REPLACE ";" "|" _vfs_cell_fonts_arg "${_vfs_cell_fonts}")
add_custom_command(
  OUTPUT ${VFS_CELL_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${VFS_CELL_FONT_SOURCE} "-DFONTS=${_vfs_cell_fonts_arg}"
          -P ${CMAKE_CURRENT_LIST_DIR}/graphics/psf_to_cpp.cmake
  DEPENDS ${_vfs_cell_font_files} ${CMAKE_CURRENT_LIST_DIR}/graphics/psf_to_cpp.cmake
  COMMENT "Converting the PC text fonts"
  VERBATIM)
target_sources(vfs_pc PRIVATE ${VFS_CELL_FONT_SOURCE})
