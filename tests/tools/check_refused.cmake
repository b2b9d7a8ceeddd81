# Compiles SOURCE as it stands, which must build, and once with each case
# REFUSED=n the file names (#if REFUSED == n, #elif REFUSED == n), which the
# compiler must refuse for the reason the case names: the first error must
# be at the line that carries the mark "refused n: <pattern>" and its text
# must match the pattern, so that a typo or any other fault in a case fails
# the check instead of passing it. CXX is the compiler, INCLUDE the source
# folder.
# The compiler's own words, in plain quotes whatever the locale.
set(compile ${CMAKE_COMMAND} -E env LC_ALL=C LANG=C ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE})
execute_process(COMMAND ${compile} ${SOURCE}
                RESULT_VARIABLE accepted ERROR_VARIABLE errors)
if(NOT accepted EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not build as it stands:\n${errors}")
endif()
file(READ ${SOURCE} text)
file(STRINGS ${SOURCE} cases REGEX "^#(el)?if REFUSED == [0-9]+$")
if(NOT cases)
  message(FATAL_ERROR "${SOURCE} names no case to refuse")
endif()
get_filename_component(name ${SOURCE} NAME)
string(REPLACE "." "\\." name_pattern "${name}")
foreach(line IN LISTS cases)
  string(REGEX REPLACE ".*== " "" n "${line}")
  # The marked line, by the newlines before its mark, and its pattern.
  set(mark "// refused ${n}: ")
  string(FIND "${text}" "${mark}" at)
  string(FIND "${text}" "${mark}" last_at REVERSE)
  if(at EQUAL -1 OR NOT at EQUAL last_at)
    message(FATAL_ERROR "${SOURCE}: case ${n} must mark exactly one line \"${mark}<pattern>\"")
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines marked_line)
  math(EXPR marked_line "${marked_line} + 1")
  string(SUBSTRING "${text}" ${at} -1 from_mark)
  string(REGEX MATCH "^// refused ${n}: ([^\n]*)" found "${from_mark}")
  set(expected "${CMAKE_MATCH_1}")

  execute_process(COMMAND ${compile} -DREFUSED=${n} ${SOURCE}
                  RESULT_VARIABLE refused OUTPUT_QUIET ERROR_VARIABLE errors)
  if(refused EQUAL 0)
    message(FATAL_ERROR "${SOURCE}: case ${n} compiles, but the compiler must refuse it")
  endif()
  string(REGEX MATCH "${name_pattern}:([0-9]+):[0-9]+: error: ([^\n]*)" first "${errors}")
  set(error_line "${CMAKE_MATCH_1}")
  set(error_text "${CMAKE_MATCH_2}")
  if(NOT first)
    message(FATAL_ERROR "${SOURCE}: case ${n} is refused with no error in the file:\n${errors}")
  endif()
  if(NOT error_line EQUAL marked_line)
    message(FATAL_ERROR "${SOURCE}: case ${n} is refused at line ${error_line}, not at its marked line "
                        "${marked_line}:\n${errors}")
  endif()
  if(NOT error_text MATCHES "${expected}")
    message(FATAL_ERROR "${SOURCE}: case ${n} is refused for another reason than \"${expected}\":\n${errors}")
  endif()
  message(STATUS "case ${n} refused at line ${marked_line}: ${error_text}")
endforeach()
