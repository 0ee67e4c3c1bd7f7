# Each source folder is one module. The libraries name their folders (src/CMakeLists.txt); a
# folder's *.cpp and *.h join its library, except its tests (*_test.cpp) and the files passed
# after the folder, which another library builds.
function(gw_add_module_sources target dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  if(ARGN)
    list(REMOVE_ITEM srcs ${ARGN})
  endif()
  target_sources(${target} PRIVATE ${srcs})
endfunction()

function(gw_add_module_tests name dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests OR NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  gw_discover_tests(${name}_tests)
endfunction()

# Registers a GoogleTest program with ctest. Tests find the source and build trees through the
# compile definitions GW_SOURCE_DIR and GW_BINARY_DIR (a ctest ENVIRONMENT list would be split
# by gtest_discover_tests), and widgets run on the offscreen platform.
function(gw_discover_tests target)
  target_compile_definitions(${target} PRIVATE
    GW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
