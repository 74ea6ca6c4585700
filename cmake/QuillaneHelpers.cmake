include(GoogleTest)

# quillane_add_test(<name> <sources...>): a GoogleTest program over the three libraries and the
# test support library; tests are discovered when ctest runs, each in its own process with the
# offscreen platform, so they run in parallel.
function(quillane_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE quillane_gui quillane_test_support GTest::gtest GTest::gmock Qt6::Test)
  quillane_precompile_headers(${name} tests)
  quillane_register_test(${name})
endfunction()

# quillane_add_core_test(<name> <sources...>): the same for a test of the core, which links
# quillane_core alone (no Widgets, no platform or window library), so that a core file calling
# window code does not link, and a test file needing windows does not either.
function(quillane_add_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE quillane_core quillane_core_test_support quillane_core_test_main GTest::gtest
                                        GTest::gmock Qt6::Test)
  quillane_precompile_headers(${name} core_tests)
  quillane_register_test(${name})
  set_property(GLOBAL APPEND PROPERTY QUILLANE_CORE_TESTS ${name})
endfunction()

function(quillane_register_test name)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    DISCOVERY_TIMEOUT 60)
  # The same program run whole, once in its order and once shuffled (the seed is in the output):
  # cases that share a process must not lean on what another left behind.
  add_test(NAME ${name}.whole COMMAND ${name})
  add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle --gtest_random_seed=0)
  set_tests_properties(${name}.whole ${name}.shuffled PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    LABELS whole TIMEOUT 900 COST 1000)
endfunction()

# Copies every file of <src_dir> into <dst_dir> that is not there yet: a rebuild never touches a
# settings file or journal that the program folder already holds.
function(quillane_seed_folder target src_dir dst_dir)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSRC=${src_dir} -DDST=${dst_dir} -P ${CMAKE_SOURCE_DIR}/cmake/CopyIfMissing.cmake
    VERBATIM)
endfunction()
