# The sample record generator. `samplegen DIR` writes the sample records, the diagnosis
# menu and the group description files; `update_samples` rewrites the committed copies
# in station/ (run it after changing the generator, then review and commit them).
file(GLOB SAMPLEGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/samplegen/*.cpp)
list(REMOVE_ITEM SAMPLEGEN_SOURCES ${CMAKE_SOURCE_DIR}/tools/samplegen/main.cpp)
add_library(samplegen_lib STATIC ${SAMPLEGEN_SOURCES})
target_include_directories(samplegen_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/samplegen ${CMAKE_SOURCE_DIR}/src)

add_executable(samplegen ${CMAKE_SOURCE_DIR}/tools/samplegen/main.cpp)
target_link_libraries(samplegen PRIVATE samplegen_lib)
vfs_test_only(samplegen_lib samplegen)

add_custom_target(update_samples
  COMMAND samplegen ${CMAKE_SOURCE_DIR}/station
  COMMENT "Regenerating the sample records in station/")

if(TARGET samplegen_tests)
  target_link_libraries(samplegen_tests PRIVATE samplegen_lib)
endif()
