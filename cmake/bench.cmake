# Every benchmark: small timing programs (bench/), built on request and never run as
# tests; use a Release build for their figures. `ninja benchmarks` builds them all.
#   bench_wait_timing  the station's key waits: wake-up delay and CPU while waiting
#   bench_draw         our drawing unit against libgd on the same primitives (needs libgd)
#   sdl_bench          the window front end: frame cost, key latency through the X test
#                      extension, CPU at a guide page (scripts/bench-sdl runs it)
#   timing_bench       reaction-time error and stale keys through the X test extension,
#                      wait lateness, ramp step presentation (scripts/bench-timing runs it)
#   bench_big_inputs   the catalog over many record files (time a page, peak memory) and
#                      1 GiB menu.ini, guide page and picture.ini
#   bench_exam_index   the index of exams over 10,000 exams of 500 subjects: rebuild,
#                      one subject's exams, the subjects, the station's step after a test
add_custom_target(benchmarks)

add_executable(bench_wait_timing EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/wait_timing.cpp)
target_link_libraries(bench_wait_timing PRIVATE vfs_station vfs_frontends)
add_dependencies(benchmarks bench_wait_timing)

pkg_check_modules(GDLIB IMPORTED_TARGET gdlib)
if(GDLIB_FOUND)
  add_executable(bench_draw EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/draw_vs_libgd.cpp)
  target_link_libraries(bench_draw PRIVATE vfs_pc PkgConfig::GDLIB)
  add_dependencies(benchmarks bench_draw)
endif()

if(SDL2_FOUND)
  pkg_check_modules(VFS_X11 IMPORTED_TARGET x11)
  pkg_check_modules(VFS_XTST IMPORTED_TARGET xtst)
  if(VFS_X11_FOUND AND VFS_XTST_FOUND)
    add_executable(sdl_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/sdl_bench.cpp
      ${CMAKE_SOURCE_DIR}/tests/frontends/sdl/e2e/scenes.cpp)
    target_include_directories(sdl_bench PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(sdl_bench PRIVATE vfs_frontends PkgConfig::VFS_X11 PkgConfig::VFS_XTST Threads::Threads)
    add_dependencies(benchmarks sdl_bench)
    add_executable(timing_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/timing_bench.cpp)
    target_link_libraries(timing_bench PRIVATE vfs_station vfs_frontends PkgConfig::VFS_X11 PkgConfig::VFS_XTST
      Threads::Threads)
    add_dependencies(benchmarks timing_bench)
  endif()
endif()
add_executable(bench_big_inputs EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/big_inputs.cpp)
target_link_libraries(bench_big_inputs PRIVATE vfs_station vfs_frontends)
add_dependencies(benchmarks bench_big_inputs)

add_executable(bench_exam_index EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/exam_index.cpp)
target_link_libraries(bench_exam_index PRIVATE vfs_station)
add_dependencies(benchmarks bench_exam_index)
