# Run by `cmake --install`: writes the desktop entry with the launcher's absolute path
# under the prefix of this install (the one --prefix gives), so that the entry starts
# the launcher it was installed with. DESTDIR only stages the files: the entry names
# the path the tree will have once the staged files are in place.
# In: VFS_DESKTOP_TEMPLATE, VFS_INSTALL_BINDIR, VFS_INSTALL_DATADIR (relative or absolute).
if(IS_ABSOLUTE "${VFS_INSTALL_BINDIR}")
  set(launcher "${VFS_INSTALL_BINDIR}/vfstation-open")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${VFS_INSTALL_BINDIR}/vfstation-open")
endif()
if(IS_ABSOLUTE "${VFS_INSTALL_DATADIR}")
  set(applications "${VFS_INSTALL_DATADIR}/applications")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${VFS_INSTALL_DATADIR}/applications")
endif()

# The Exec key: a path with a reserved character goes in double quotes, with " ` $ \
# escaped inside them; then every \ is doubled, as in any string value of the entry.
set(exec "${launcher}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" VFS_DESKTOP_EXEC "${exec}")
string(REPLACE "%" "%%" VFS_DESKTOP_EXEC "${VFS_DESKTOP_EXEC}")

set(entry "$ENV{DESTDIR}${applications}/vfstation.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${VFS_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
