# Installs the build into a temporary prefix, as IT installs it
# (cmake --install build --prefix ...), and checks that exactly the program
# and its desktop entry land where a Linux desktop finds them, that the
# installed program runs, and that the entry is what the menu needs and names
# the installed program by its full path (also when staged under DESTDIR).
# Run by ctest: cmake -DBUILD_DIR=... -DPREFIX=... -P install_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
set(expected bin/shipoffice share/applications/shipoffice.desktop)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

# The installed program answers without a window system and without a home.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SHIPOFFICE_HOME=${PREFIX}/home" QT_QPA_PLATFORM=none-such
                        "${PREFIX}/bin/shipoffice" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^shipoffice [0-9]+\\.[0-9]+\\.[0-9]+\n$" OR EXISTS "${PREFIX}/home")
  message(FATAL_ERROR "installed shipoffice --version: ${rc}\n${out}${err}")
endif()

# Qt's own -platform is refused before any window system or home is looked
# at; the usage tells how the window system is chosen instead.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SHIPOFFICE_HOME=${PREFIX}/home" QT_QPA_PLATFORM=none-such
                        "${PREFIX}/bin/shipoffice" -platform offscreen
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^shipoffice: Unknown option 'platform'\\.\n"
   OR NOT err MATCHES "QT_QPA_PLATFORM=offscreen shipoffice" OR EXISTS "${PREFIX}/home")
  message(FATAL_ERROR "installed shipoffice -platform offscreen: ${rc}\n${out}${err}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(NOT DESKTOP_FILE_VALIDATE)
  message(STATUS "desktop-file-validate is not installed: the entries' form is not validated")
endif()

# Checks the desktop entry at `entry`: the lines the menu needs, Exec as
# `exec_line`, and the form where desktop-file-validate is installed.
function(check_entry entry exec_line)
  file(STRINGS "${entry}" lines ENCODING UTF-8)
  foreach(line IN ITEMS "[Desktop Entry]" "Type=Application" "Name=레미콘 출하 관리" "${exec_line}"
                        "Terminal=false" "Categories=Office;")
    if(NOT line IN_LIST lines)
      message(FATAL_ERROR "${entry} lacks the line \"${line}\":\n${lines}")
    endif()
  endforeach()
  if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}")
    endif()
  endif()
endfunction()

# The menu starts the program by its full path, so it is found also when the
# prefix's bin/ is not on the clerk's PATH; what Exec names runs.
set(entry "${PREFIX}/share/applications/shipoffice.desktop")
check_entry("${entry}" "Exec=${PREFIX}/bin/shipoffice")
file(STRINGS "${entry}" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SHIPOFFICE_HOME=${PREFIX}/home" QT_QPA_PLATFORM=none-such
                        "${exec}" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^shipoffice [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "the entry's Exec ${exec} --version: ${rc}\n${out}${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")

# Staged under DESTDIR, as a package is built, for a prefix with a blank, a
# "$" and a "%": the entry lands under the staging folder and its Exec names
# the program where it will be installed, quoted and escaped for Exec.
set(stage "${PREFIX}-stage")
set(staged_prefix "/opt/ship $office 100%")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
                        --prefix "${staged_prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS "${stage}${staged_prefix}/bin/shipoffice")
  message(FATAL_ERROR "DESTDIR=${stage} cmake --install --prefix \"${staged_prefix}\" failed (${rc}):\n${out}")
endif()
check_entry("${stage}${staged_prefix}/share/applications/shipoffice.desktop"
            "Exec=\"/opt/ship \\\\$office 100%%/bin/shipoffice\"")
file(REMOVE_RECURSE "${stage}")
