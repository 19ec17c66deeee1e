# The window front end's extra targets: the probe program and the window tests under a
# virtual X server (label e2e, names sdl.*). The window benchmark is in cmake/bench.cmake.
if(NOT SDL2_FOUND)
  return()
endif()

add_executable(sdl_window_probe tests/frontends/sdl/e2e/window_probe.cpp tests/frontends/sdl/e2e/scenes.cpp)
target_include_directories(sdl_window_probe PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(sdl_window_probe PRIVATE vfs_frontends)
vfs_test_only(sdl_window_probe)

# The tests wait for the window's drawing through the X damage extension.
pkg_check_modules(VFS_X11 IMPORTED_TARGET x11)
pkg_check_modules(VFS_XDAMAGE IMPORTED_TARGET xdamage)
if(VFS_X11_FOUND AND VFS_XDAMAGE_FOUND)
  add_executable(sdl_e2e_tests
    tests/frontends/sdl/e2e/window_e2e.cpp tests/frontends/sdl/e2e/scenes.cpp tests/frontends/sdl/e2e/child_process.cpp
    tests/frontends/sdl/e2e/window_close.cpp tests/frontends/sdl/e2e/window_map.cpp
    tests/frontends/sdl/e2e/window_damage.cpp tests/frontends/sdl/e2e/window_title.cpp
    tests/frontends/sdl/e2e/x_input.cpp)
  vfs_test_only(sdl_e2e_tests)
  target_include_directories(sdl_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(sdl_e2e_tests PRIVATE vfs_test_support PkgConfig::VFS_X11 PkgConfig::VFS_XDAMAGE
    GTest::gtest_main)
  target_compile_definitions(sdl_e2e_tests PRIVATE
    SDL_WINDOW_PROBE="$<TARGET_FILE:sdl_window_probe>" KEY_WAIT_PROBE="$<TARGET_FILE:key_wait_probe>" SDL_E2E_DIR="${CMAKE_SOURCE_DIR}/tests/frontends/sdl/e2e")
  add_dependencies(sdl_e2e_tests sdl_window_probe key_wait_probe vfstation station_dir)
  gtest_discover_tests(sdl_e2e_tests TEST_PREFIX "sdl." DISCOVERY_MODE PRE_TEST PROPERTIES LABELS e2e TIMEOUT 180)
endif()
