# vfrecord, the record tool: its units as a library that the program, its tests and its
# fuzz target share. Part of the default build and of the install.
file(GLOB VFRECORD_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/vfrecord/*.cpp)
list(REMOVE_ITEM VFRECORD_SOURCES ${CMAKE_SOURCE_DIR}/tools/vfrecord/main.cpp)
add_library(vfrecord_lib STATIC ${VFRECORD_SOURCES})
target_include_directories(vfrecord_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/vfrecord)
# libcrypto: the keyed hash of export --pseudonymize.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(vfrecord_lib PUBLIC vfs_station vfs_frontends OpenSSL::Crypto)

add_executable(vfrecord ${CMAKE_SOURCE_DIR}/tools/vfrecord/main.cpp)
target_link_libraries(vfrecord PRIVATE vfrecord_lib)

if(TARGET vfrecord_tests)
  target_link_libraries(vfrecord_tests PRIVATE vfrecord_lib)
  target_compile_definitions(vfrecord_tests PRIVATE VFRECORD_BIN="$<TARGET_FILE:vfrecord>")
  # The render tests compare with the running station's snapshots.
  add_dependencies(vfrecord_tests vfrecord vfstation)
endif()
if(TARGET e2e_tests)
  # The index of exams: what the station writes, listed and rebuilt by the tool.
  target_compile_definitions(e2e_tests PRIVATE VFRECORD_BIN="$<TARGET_FILE:vfrecord>")
  add_dependencies(e2e_tests vfrecord)
endif()
if(TARGET record_tool_fuzz)
  target_link_libraries(record_tool_fuzz PRIVATE vfrecord_lib)
endif()

include(GNUInstallDirs)
install(TARGETS vfrecord RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
