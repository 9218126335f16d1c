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
  set(VELGARD_OWN_LIBS ${VELGARD_OWN_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# The own libraries LIB needs, directly or through others (the engine's areas for `engine`), read
# from the targets' link lists; call it once every library is defined (executables, tests).
function(velgard_closure out lib)
  set(seen "")
  set(todo ${lib})
  while(todo)
    list(POP_FRONT todo cur)
    if(cur STREQUAL "engine")
      set(deps ${VELGARD_ENGINE_LIBS})
    elseif(cur IN_LIST VELGARD_OWN_LIBS)
      if(cur IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${cur})
      get_target_property(deps ${cur} LINK_LIBRARIES)
      if(NOT deps)
        set(deps "")
      endif()
    else()
      continue()
    endif()
    foreach(d ${deps})
      if((d STREQUAL "engine" OR d IN_LIST VELGARD_OWN_LIBS) AND NOT d IN_LIST seen)
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Links LIB and every own library it needs into the executable TARGET, each archive whole (once,
# ahead of the normal link), so self-registering components are never dropped.
function(velgard_link_whole target)
  set(all "")
  foreach(lib ${ARGN})
    velgard_closure(sub ${lib})
    list(APPEND all ${sub})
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
