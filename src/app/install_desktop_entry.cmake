# Run by cmake --install, after src/app/CMakeLists.txt has set
# SHIPOFFICE_BINDIR, SHIPOFFICE_DATADIR, SHIPOFFICE_ENTRY_TEMPLATE and
# SHIPOFFICE_ENTRY_WORK. The prefix is known only now (cmake --install build
# --prefix /opt/shipoffice), so the desktop entry is made now: its Exec names
# the installed program by its full path, and the menu starts it whether or
# not the prefix's bin/ is on the clerk's PATH. DESTDIR (a staging root) is
# left out of Exec; file(INSTALL) puts the entry under it.
# A relative --prefix is taken from the current folder, as file(INSTALL) takes it.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH SHIPOFFICE_BINDIR BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE program)
cmake_path(APPEND program shipoffice)

# Exec's own quoting: "%" is doubled; a path with a blank or another reserved
# character goes in double quotes with ", `, $ and \ escaped; then the value's
# string escape doubles every backslash.
string(REPLACE "%" "%%" SHIPOFFICE_EXEC "${program}")
if(NOT SHIPOFFICE_EXEC MATCHES "^[A-Za-z0-9/._+,:=@%-]*$")
  string(REPLACE "\\" "\\\\" SHIPOFFICE_EXEC "${SHIPOFFICE_EXEC}")
  string(REPLACE "\"" "\\\"" SHIPOFFICE_EXEC "${SHIPOFFICE_EXEC}")
  string(REPLACE "`" "\\`" SHIPOFFICE_EXEC "${SHIPOFFICE_EXEC}")
  string(REPLACE "$" "\\$" SHIPOFFICE_EXEC "${SHIPOFFICE_EXEC}")
  set(SHIPOFFICE_EXEC "\"${SHIPOFFICE_EXEC}\"")
  string(REPLACE "\\" "\\\\" SHIPOFFICE_EXEC "${SHIPOFFICE_EXEC}")
endif()

configure_file("${SHIPOFFICE_ENTRY_TEMPLATE}" "${SHIPOFFICE_ENTRY_WORK}" @ONLY)
cmake_path(ABSOLUTE_PATH SHIPOFFICE_DATADIR BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE datadir)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${SHIPOFFICE_ENTRY_WORK}")
