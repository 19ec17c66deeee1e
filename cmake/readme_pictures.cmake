# The README's pictures (docs/pictures): snapshot2png draws the harness's text snapshots,
# scripts/readme-pictures makes every picture from the shipped station, and the test
# makes them again and compares them byte for byte with the committed ones.
file(GLOB SNAPSHOT2PNG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/snapshot2png/*.cpp)
list(REMOVE_ITEM SNAPSHOT2PNG_SOURCES ${CMAKE_SOURCE_DIR}/tools/snapshot2png/main.cpp)
add_library(snapshot2png_lib STATIC ${SNAPSHOT2PNG_SOURCES})
target_include_directories(snapshot2png_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/snapshot2png)
target_link_libraries(snapshot2png_lib PUBLIC vfs_frontends)

add_executable(snapshot2png ${CMAKE_SOURCE_DIR}/tools/snapshot2png/main.cpp)
target_link_libraries(snapshot2png PRIVATE snapshot2png_lib)
vfs_test_only(snapshot2png_lib snapshot2png)

if(TARGET snapshot2png_tests)
  target_link_libraries(snapshot2png_tests PRIVATE snapshot2png_lib)
endif()

# Whole-program: labelled e2e so that ./test runs it against the release build too, whose
# e2e_tests brings the programs it needs.
if(TARGET e2e_tests)
  add_dependencies(e2e_tests snapshot2png vfrecord)
  add_test(NAME readme_pictures.current
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/readme-pictures --check --build ${CMAKE_BINARY_DIR})
  set_tests_properties(readme_pictures.current PROPERTIES LABELS e2e TIMEOUT 120)
endif()
