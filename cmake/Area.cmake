# One area of the program: its logic library (Qt Core and Sql only) from the
# .cpp files of src/<area>/, and its screens library (Widgets) from
# src/<area>/screens/. Either may be absent.
#
#   millbook_area(<name> [LOGIC_DEPS libs...] [SCREEN_DEPS libs...])
#
# Targets: mb_<name> (logic) and mb_<name>_screens (screens); <name> has
# slashes replaced by underscores (masters/accounts -> mb_masters_accounts).
function(millbook_area name)
  cmake_parse_arguments(A "" "" "LOGIC_DEPS;SCREEN_DEPS" ${ARGN})
  string(REPLACE "/" "_" id "${name}")
  file(GLOB logic_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB screen_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.h)
  if(logic_src)
    add_library(mb_${id} STATIC ${logic_src})
    target_include_directories(mb_${id} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(mb_${id} PUBLIC Qt6::Core Qt6::Sql ${A_LOGIC_DEPS})
  endif()
  if(screen_src)
    add_library(mb_${id}_screens STATIC ${screen_src})
    target_include_directories(mb_${id}_screens PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(mb_${id}_screens PUBLIC Qt6::Widgets Qt6::PrintSupport ${A_SCREEN_DEPS})
    if(TARGET mb_${id})
      target_link_libraries(mb_${id}_screens PUBLIC mb_${id})
    endif()
  endif()
endfunction()

# The tests of one area: every .cpp of tests/<area>/ in one executable,
# each test registered with CTest.
function(millbook_area_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" id "${name}")
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT test_src)
    return()
  endif()
  add_executable(test_${id} ${test_src})
  target_link_libraries(test_${id} PRIVATE mb_test_support ${A_DEPS})
  gtest_discover_tests(test_${id}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
