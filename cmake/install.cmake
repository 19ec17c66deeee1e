# `cmake --install`: the station program (vfrecord.cmake adds the record tool), the station directory as built (with its fonts),
# a launcher that runs the station in a copy of its own in the user's data folder, and
# the desktop entry that starts it.
include(GNUInstallDirs)
set(VFS_INSTALLED_BIN ${CMAKE_INSTALL_FULL_BINDIR})
set(VFS_INSTALLED_STATION ${CMAKE_INSTALL_FULL_DATADIR}/vfstation/station)
configure_file(${CMAKE_SOURCE_DIR}/cmake/install/open-station.in ${CMAKE_BINARY_DIR}/install/vfstation-open @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/install/vfstation.desktop.in ${CMAKE_BINARY_DIR}/install/vfstation.desktop
               @ONLY)

install(TARGETS vfstation RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/vfstation-open DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VFS_STATION_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vfstation/station)
install(FILES ${CMAKE_BINARY_DIR}/install/vfstation.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
