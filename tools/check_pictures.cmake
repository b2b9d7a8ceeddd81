# Draws the pictures of the help and the README, and the saved game the help
# ships, afresh and compares them with the committed copies, so that a change to what the game shows cannot leave
# the help showing an older game.
#
#   cmake -DTOOL=<render_screens> -DOUT=<folder> -DSOURCE=<source dir>
#         -DPICTURES=<name,name,...> -P check_pictures.cmake
execute_process(COMMAND ${TOOL} weekday ${OUT} RESULT_VARIABLE drawn OUTPUT_QUIET)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "render_screens could not draw the pictures (${drawn})")
endif()
string(REPLACE "," ";" PICTURES "${PICTURES}")
set(stale)
foreach(picture IN LISTS PICTURES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${picture}.png
                          ${SOURCE}/resources/help/${picture}.png RESULT_VARIABLE differs)
  if(differs)
    list(APPEND stale resources/help/${picture}.png)
  endif()
endforeach()
# The saved game the help's branch guide starts from is the tool's too.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/branch.sav ${SOURCE}/resources/help/branch.sav
                RESULT_VARIABLE differs)
if(differs)
  list(APPEND stale resources/help/branch.sav)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/north.png ${SOURCE}/docs/images/north.png
                RESULT_VARIABLE differs)
if(differs)
  list(APPEND stale docs/images/north.png)
endif()
if(stale)
  message(FATAL_ERROR "Not what the game draws now: ${stale}; remake them with the target regenerate_screen_picture")
endif()
