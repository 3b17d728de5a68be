# One folder of src/ gives two static libraries: <name> for its logic (no widgets)
# and <name>_screens for its screens. Files are sorted by name: *_screen.{h,cpp}
# and *_ui.{h,cpp} go to the screens library, every other file to the logic one.
set(SHIPOFFICE_MODULES "" CACHE INTERNAL "")

function(_shipoffice_library target sources)
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// empty until the folder has sources\n")
    endif()
    add_library(${target} STATIC ${stub})
  endif()
  target_link_libraries(${target} PUBLIC project_options)
endfunction()

# The moc step of a target reruns only when a file it already scanned changes,
# so a file added to the folder (or the first screen of a folder) would not be
# scanned in an existing build folder. Each target therefore also holds a
# header listing its files, rewritten only when the list changes: the moc step
# scans it, and reruns when it changes.
function(_shipoffice_moc_inputs target files)
  set(list_file ${CMAKE_BINARY_DIR}/moc_inputs/${target}_files.h)
  string(JOIN "\n// " content ${files})
  file(CONFIGURE OUTPUT ${list_file} CONTENT "// Files of ${target}:\n// ${content}\n")
  target_sources(${target} PRIVATE ${list_file})
endfunction()

function(shipoffice_module name)
  cmake_parse_arguments(M "" "" "LOGIC;SCREENS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${name})
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(logic "")
  set(screens "")
  foreach(f IN LISTS all)
    if(f MATCHES "_(screen|ui)\\.cpp$")
      list(APPEND screens ${f})
    else()
      list(APPEND logic ${f})
    endif()
  endforeach()
  set(logic_headers "")
  set(screen_headers "")
  foreach(f IN LISTS headers)
    if(f MATCHES "_(screen|ui)\\.h$")
      list(APPEND screen_headers ${f})
    else()
      list(APPEND logic_headers ${f})
    endif()
  endforeach()
  _shipoffice_library(${name} "${logic}")
  target_sources(${name} PRIVATE ${logic_headers})
  _shipoffice_moc_inputs(${name} "${logic};${logic_headers}")
  target_link_libraries(${name} PUBLIC Qt6::Core ${M_LOGIC})
  _shipoffice_library(${name}_screens "${screens}")
  target_sources(${name}_screens PRIVATE ${screen_headers})
  _shipoffice_moc_inputs(${name}_screens "${screens};${screen_headers}")
  target_link_libraries(${name}_screens PUBLIC ${name} Qt6::Widgets ${M_SCREENS})
  set(SHIPOFFICE_MODULES ${SHIPOFFICE_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# Each tests/<folder>/<name>.cpp becomes its own test program test_<folder>_<name>,
# so a test file that does not build keeps no other test from running. Every
# program links every library and test_support, whose main starts an offscreen
# QApplication.
function(shipoffice_tests)
  set(all_screens "")
  foreach(m IN LISTS SHIPOFFICE_MODULES)
    list(APPEND all_screens ${m}_screens)
  endforeach()
  foreach(name IN LISTS SHIPOFFICE_MODULES)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
    foreach(src IN LISTS srcs)
      get_filename_component(base ${src} NAME_WE)
      set(exe test_${name}_${base})
      string(REGEX REPLACE "_test_" "_" exe ${exe})
      add_executable(${exe} ${src})
      target_link_libraries(${exe} PRIVATE ${all_screens} test_support GTest::gtest GTest::gmock)
      # GoogleTest's EXPECT_* inside an unbraced if trips GCC's dangling-else
      # warning, a false alarm from the macro.
      target_compile_options(${exe} PRIVATE -Wno-dangling-else)
      gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
    endforeach()
  endforeach()
endfunction()
