# Sanitizer flags. VELGARD_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer, stopping at
# the first fault. Neither compiler's "undefined" group has always held float-cast-overflow (g++
# leaves it out), and a double past an int or float range is the kind of fault data brings, so it
# is asked for by name wherever the compiler knows it. VELGARD_FUZZ adds libFuzzer's coverage.
include(CheckCXXCompilerFlag)

set(velgard_sanitizers address,undefined)
check_cxx_compiler_flag(-fsanitize=float-cast-overflow VELGARD_HAS_FLOAT_CAST_OVERFLOW)
if(VELGARD_HAS_FLOAT_CAST_OVERFLOW)
  string(APPEND velgard_sanitizers ",float-cast-overflow")
endif()

if(VELGARD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELGARD_FUZZ needs clang (libFuzzer); use -DCMAKE_TOOLCHAIN_FILE=cmake/clang-toolchain.cmake")
  endif()
  set(VELGARD_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELGARD_SANITIZE)
  add_compile_options(-fsanitize=${velgard_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=${velgard_sanitizers})
  # clang 14 fails to assemble coroutines instrumented for both the function-type check and
  # coverage ("Cannot represent a difference across sections"); that one check is left out there
  # (after the group that turns it on).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
