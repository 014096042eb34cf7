# One way to declare a test program of an area:
#
# hog_add_test(<name> SOURCES <file>...
#              [LIBS <target>...]        what it links beyond the test support (hog_game, ...)
#              [DEFINITIONS <def>...]    compile definitions of its own
#              [INCLUDES <dir>...]       include folders beyond its own and the support's
#              [STAGE]                   runs the game binary: built after hogmire and the assets
#              [SERVER]                  starts the reference game server: built after hogmire-server
#              [ASSETS]                  reads the built assets: built after hog_assets and hog_data
#              [STILL_APP]               opens its scene by hand: an application that launches nothing
#              [LSAN]                    fontconfig's own leftovers are left out of the leak report
#              [NO_SUPPORT]              stands alone, without the test support library
#              [NO_PCH]                  without the shared precompiled header (flags such as
#                                        -pthread from a library's pkg-config make it unusable)
#              [TIMEOUT <seconds>] [DISCOVERY_TIMEOUT <seconds>] [PROPERTIES <property> <value>...])
#
# Every test of the program is registered with ctest under its GoogleTest name.
set(HOG_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR})

# GoogleTest and the JSON reader are parsed once for every test program (hog_test_pch, in
# support/CMakeLists.txt): most of a test file's build time went into reading them again.
function(hog_use_test_pch target)
  if(TARGET hog_test_pch)
    target_precompile_headers(${target} REUSE_FROM hog_test_pch)
  endif()
endfunction()

function(hog_add_test name)
  # TIMEOUT is the tests' own; PROPERTIES takes any other test property.
  cmake_parse_arguments(PARSE_ARGV 1 HOG "STAGE;SERVER;ASSETS;STILL_APP;LSAN;NO_SUPPORT;NO_PCH"
                        "TIMEOUT;DISCOVERY_TIMEOUT" "SOURCES;LIBS;DEFINITIONS;INCLUDES;PROPERTIES")
  if(HOG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "hog_add_test(${name}): unknown arguments ${HOG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT HOG_SOURCES)
    message(FATAL_ERROR "hog_add_test(${name}): no SOURCES")
  endif()

  # Linked before the platform library, the still application keeps the platform's own out.
  set(sources ${HOG_SOURCES})
  if(HOG_STILL_APP)
    list(APPEND sources ${HOG_TEST_SUPPORT_DIR}/StillApplication.cpp)
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${HOG_INCLUDES})
  if(NOT HOG_NO_SUPPORT)
    target_link_libraries(${name} PRIVATE hog_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${HOG_LIBS} GTest::gtest_main)
  if(HOG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${HOG_DEFINITIONS})
  endif()

  if(HOG_STAGE)
    add_dependencies(${name} hogmire)
    set(HOG_ASSETS TRUE)
  endif()
  if(HOG_SERVER)
    add_dependencies(${name} hogmire-server)
  endif()
  if(HOG_ASSETS)
    foreach(assets hog_assets hog_data)
      if(TARGET ${assets})
        add_dependencies(${name} ${assets})
      endif()
    endforeach()
  endif()
  hog_target_warnings(${name})
  if(NOT HOG_NO_PCH)
    hog_use_test_pch(${name})
  endif()

  if(NOT HOG_DISCOVERY_TIMEOUT)
    set(HOG_DISCOVERY_TIMEOUT 30)
  endif()
  set(properties ${HOG_PROPERTIES})
  if(HOG_LSAN)
    list(APPEND properties ENVIRONMENT "LSAN_OPTIONS=suppressions=${HOG_TEST_SUPPORT_DIR}/lsan.supp")
  endif()
  if(HOG_TIMEOUT)
    list(APPEND properties TIMEOUT ${HOG_TIMEOUT})
  endif()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${HOG_DISCOVERY_TIMEOUT} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${HOG_DISCOVERY_TIMEOUT})
  endif()
endfunction()
