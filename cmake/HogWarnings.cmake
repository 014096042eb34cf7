# Warnings are errors in our own code; third-party headers come in as SYSTEM includes.
function(hog_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports overlaps inside libstdc++'s own std::string code, uninitialised
  # members inside std::variant's moves at -O2, and in Release (-O3) copies out of bounds
  # in `"text" + std::to_string(n)` (known false positives), which would fail optimised
  # builds of correct code; the last ones stay warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-error=maybe-uninitialized
                                             $<$<CONFIG:Release>:-Wno-error=stringop-overflow -Wno-error=array-bounds>)
  endif()
endfunction()
