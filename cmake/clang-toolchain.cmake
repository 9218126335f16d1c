# Builds with clang 14 (Debian's clang-14): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/clang-toolchain.cmake
find_program(VELGARD_CLANG NAMES clang-14 clang REQUIRED)
find_program(VELGARD_CLANGXX NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_C_COMPILER "${VELGARD_CLANG}")
set(CMAKE_CXX_COMPILER "${VELGARD_CLANGXX}")
