# The picture tool must fail the guide's day that loses a point, even where
# the same pass gains more: here the 0.18 to Aberdeen is sent from PL2 two
# minutes after the guide sends it, and leaves the layout a point down while
# its engine earns two.
#
#   cmake -DTOOL=<render_screens> -DOUT=<folder> -P check_guide_loss.cmake
execute_process(COMMAND ${TOOL} weekday ${OUT} 12 5 1 PL2@0.54+2 RESULT_VARIABLE drawn OUTPUT_QUIET
                ERROR_VARIABLE said)
if(drawn EQUAL 0)
  message(FATAL_ERROR "render_screens passed a guide's day that sends the 0.18 two minutes late")
endif()
if(NOT said MATCHES "the guide's day lost 1 point at  1.04: delaying departure of  0.18 Aberdeen")
  message(FATAL_ERROR "render_screens failed otherwise than on the 0.18's lost point: ${said}")
endif()
