# Compiles SOURCE as it stands, which must build, and once with each case
# REFUSED=n the file names (#if REFUSED == n, #elif REFUSED == n), which the
# compiler must refuse. CXX is the compiler, INCLUDE the source folder.
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} ${SOURCE}
                RESULT_VARIABLE accepted ERROR_VARIABLE errors)
if(NOT accepted EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not build as it stands:\n${errors}")
endif()
file(STRINGS ${SOURCE} cases REGEX "^#(el)?if REFUSED == [0-9]+$")
if(NOT cases)
  message(FATAL_ERROR "${SOURCE} names no case to refuse")
endif()
foreach(line IN LISTS cases)
  string(REGEX REPLACE ".*== " "" n "${line}")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} -DREFUSED=${n} ${SOURCE}
                  RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
  if(refused EQUAL 0)
    message(FATAL_ERROR "${SOURCE}: case ${n} compiles, but the compiler must refuse it")
  endif()
  message(STATUS "case ${n} refused")
endforeach()
