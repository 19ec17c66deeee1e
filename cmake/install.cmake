# `cmake --install`: the station program (vfrecord.cmake adds the record tool), the station
# directory as built (with its fonts), a launcher that runs the station in a copy of its
# own in the user's data folder, and the desktop entry that starts it. The launcher finds
# the program and the station directory relative to itself, so the tree works under any
# prefix; the desktop entry names the launcher by the absolute path it is installed at
# (cmake/install/desktop_entry.cmake, run at install time).
include(GNUInstallDirs)
# The station directory as seen from the program's folder (both under one prefix).
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(VFS_STATION_FROM_BIN ${CMAKE_INSTALL_FULL_DATADIR}/vfstation/station)
else()
  file(RELATIVE_PATH VFS_STATION_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
       /prefix/${CMAKE_INSTALL_DATADIR}/vfstation/station)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/install/open-station.in ${CMAKE_BINARY_DIR}/install/vfstation-open @ONLY)

install(TARGETS vfstation RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/vfstation-open DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VFS_STATION_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vfstation/station)
install(CODE "set(VFS_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/cmake/install/vfstation.desktop.in\")
  set(VFS_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(VFS_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/install/desktop_entry.cmake\")")

# The installed tree under a prefix of its own and staged with DESTDIR: the launcher finds
# the station, the desktop entry is valid and starts that launcher.
add_test(NAME install.anywhere
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/install_anywhere.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
set_tests_properties(install.anywhere PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 300)
