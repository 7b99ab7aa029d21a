# lf_module(NAME DIR DEPS <targets...>)
# One static library per source folder; sources are globbed so that adding a
# file needs no edit here. A folder without sources yet becomes an interface
# library so that dependants still link.
function(lf_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC lf_options ${M_DEPS})
    target_compile_definitions(${name} PRIVATE
      LF_ASSET_DIR="${LF_ASSET_DIR}" LF_GENERATED_ASSET_DIR="${LF_GENERATED_ASSET_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE lf_options ${M_DEPS})
  endif()
endfunction()

# lf_test_folder(DIR DEPS <targets...>): one test binary per folder of tests/.
function(lf_test_folder dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${tname} PRIVATE
    LF_ASSET_DIR="${LF_ASSET_DIR}" LF_GENERATED_ASSET_DIR="${LF_GENERATED_ASSET_DIR}"
    LF_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures" LF_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
