# Precompiled headers (KORVEL_PCH). A file that includes Qt Quick spends about 3 s of CPU parsing Qt
# headers; korvel_pch.h is parsed once per build and loaded by each file of the modules named with
# korvel_use_pch() instead. Loading it costs about 1.5 s (it is some 200 MB), so it pays only in modules
# whose files include Qt Quick and Qt Qml, not in the Qt Core modules or the tests (measured per file).
# The header is precompiled with Qt Core's definitions only: a user may define more macros
# (QT_QUICK_LIB, ...), never fewer.
# It is on for the test and run commands (one cold build each). A developer working in several build
# folders turns it off (the default): a precompiled header differs between build folders, so with it
# ccache cannot share a single object between them.
function(korvel_add_pch)
  if(NOT KORVEL_PCH)
    return()
  endif()
  set(dir ${PROJECT_SOURCE_DIR}/cmake/pch)
  add_library(korvel_pch OBJECT ${dir}/korvel_pch.cpp)
  target_link_libraries(korvel_pch PRIVATE Qt6::Core)
  target_include_directories(
    korvel_pch SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
                              $<TARGET_PROPERTY:Qt6::Qml,INTERFACE_INCLUDE_DIRECTORIES>
                              $<TARGET_PROPERTY:Qt6::Quick,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(korvel_pch PRIVATE ${dir}/korvel_pch.h)
endfunction()

# korvel_use_pch(<target>): the target's files start from korvel_pch.h (when KORVEL_PCH is on).
function(korvel_use_pch target)
  if(KORVEL_PCH)
    target_precompile_headers(${target} REUSE_FROM korvel_pch)
  endif()
endfunction()

# korvel_batch_qml(<target>)
#   A QML module's ahead-of-time compiled QML is one generated C++ file per QML file, each spending most
#   of its time on the same Qt Qml headers: compile them in batches of ten.
function(korvel_batch_qml target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 10)
endfunction()

# korvel_module(<name> [EXCLUDE <regex>] DEPS <targets...>)
#   One static library per folder of app/: every .cpp/.h of the calling folder (recursively), but for the
#   paths matching EXCLUDE (files another target builds). Linked whole into the App shared library; tests
#   link the module they test.
function(korvel_module name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder with nothing built yet: an interface target, so dependents still configure.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/app)
  if(KORVEL_UNITY)
    # Most of a file's compile time is spent parsing the Qt headers it shares with its neighbours: the
    # module's files compile in batches (in path order, so a batch mostly holds one family's files).
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KORVEL_UNITY_BATCH})
  else()
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KORVEL_MODULES ${name})
endfunction()

# korvel_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [ENV <k=v...>])
#   A GoogleTest executable registered with CTest.
function(korvel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE KORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
  if(KORVEL_QUARANTINE_FILTER)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${KORVEL_QUARANTINE_FILTER}")
  endif()
endfunction()
