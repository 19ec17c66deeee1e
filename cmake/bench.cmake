# The drawing benchmark: our drawing unit against libgd on the same primitives. Built on
# request (ninja bench_draw), never run as a test; use a Release build for its figures.
pkg_check_modules(GDLIB IMPORTED_TARGET gdlib)
if(GDLIB_FOUND)
  add_executable(bench_draw EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/draw_vs_libgd.cpp)
  target_link_libraries(bench_draw PRIVATE vfs_pc PkgConfig::GDLIB)
endif()
