# Our own static libraries are linked whole: components register themselves from static
# initialisers, which a plain static link would drop when nothing else references their file.
set(VELGARD_OWN_LIBS "" CACHE INTERNAL "")

# velgard_library(NAME DIR [DEPS ...]): one static library from every .cpp under DIR.
# Sources are globbed so that adding a file to an area needs no edit here.
function(velgard_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/main/main\\.cpp$")  # the executable's entry point
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${name} PUBLIC VELGARD_ASSET_DIR="${VELGARD_ASSET_DIR}")
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
  # Own libraries this one needs, for linking each of them whole exactly once in an executable.
  set(own "")
  foreach(dep ${ARGN})
    if(dep IN_LIST VELGARD_OWN_LIBS)
      get_property(sub GLOBAL PROPERTY VELGARD_CLOSURE_${dep})
      list(APPEND own ${sub} ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES own)
  set_property(GLOBAL PROPERTY VELGARD_CLOSURE_${name} ${own})
  set(VELGARD_OWN_LIBS ${VELGARD_OWN_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# Links LIB and every own library it needs into the executable TARGET, each archive whole (once,
# ahead of the normal link), so self-registering components are never dropped.
function(velgard_link_whole target)
  set(all "")
  foreach(lib ${ARGN})
    get_property(sub GLOBAL PROPERTY VELGARD_CLOSURE_${lib})
    list(APPEND all ${sub} ${lib})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(files "")
  foreach(lib ${all})
    string(APPEND files " $<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${files} -Wl,--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# velgard_test(NAME DIR [OWN_LIBS ...]): one GoogleTest executable from every .cpp under tests/DIR,
# linking the given own libraries (and what they need) whole.
function(velgard_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  velgard_link_whole(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE test_support GTest::gtest GTest::gmock)
  # tests/support/test_main.cpp sets the headless drivers and the asset folder.
  # Rows are told apart by their names; the raw bytes of a row are no name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
