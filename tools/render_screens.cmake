# The pictures of the README and the help, drawn through the game's Qt canvas
# and widgets on the offscreen platform: the start screen, the five diagram
# screens at the start of a day, then the first two hours of that day played
# by scripted clicks through the game's command cycle, with the boards, the
# report, the info pages, the status panel, the pop-up menu, the boxes and the
# dialogs as they show during it, up to quitting and the day's rating.
#
#   render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed]
#
# The target regenerate_screen_picture renders a weekday's pictures into
# <build>/screens, copies the North screen to docs/images/north.png, the
# picture the README shows, and every picture to resources/help, the help
# pages', with branch.sav, the saved game the branch guide starts from.
add_executable(render_screens ${CMAKE_SOURCE_DIR}/tools/render_screens.cpp)
target_link_libraries(render_screens PRIVATE glenvarr_ui glenvarr_platform_headless)
add_dependencies(render_screens glenvarr_resources render_screens_fonts)

# The dialogs in the pictures are drawn by Qt's widgets, whose text depends on
# the fonts the machine has: the tool draws them with DejaVu Sans alone (from
# fonts-dejavu-core, which the set-up installs), through a fontconfig file of
# its own beside it (picture_fonts/fonts.conf).
find_file(GLENVARR_DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(GLENVARR_DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
if(NOT GLENVARR_DEJAVU_SANS OR NOT GLENVARR_DEJAVU_SANS_BOLD)
  message(FATAL_ERROR "DejaVu Sans is not installed (Debian's fonts-dejavu-core): run tools/setup.sh")
endif()
set(PICTURE_FONTS_DIR ${GLENVARR_PROGRAM_DIR}/picture_fonts)
configure_file(${CMAKE_SOURCE_DIR}/tools/picture_fonts.conf.in ${PICTURE_FONTS_DIR}/fonts.conf @ONLY)
add_custom_command(
  OUTPUT ${PICTURE_FONTS_DIR}/DejaVuSans.ttf ${PICTURE_FONTS_DIR}/DejaVuSans-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${GLENVARR_DEJAVU_SANS} ${GLENVARR_DEJAVU_SANS_BOLD} ${PICTURE_FONTS_DIR}
  DEPENDS ${GLENVARR_DEJAVU_SANS} ${GLENVARR_DEJAVU_SANS_BOLD}
  COMMENT "Copying the fonts the pictures' dialogs are drawn with")
add_custom_target(render_screens_fonts DEPENDS ${PICTURE_FONTS_DIR}/DejaVuSans.ttf ${PICTURE_FONTS_DIR}/DejaVuSans-Bold.ttf)

set(help_pictures
  north middle south junction collieries
  hour1_north hour1_select hour1_leaving hour1_goods hour1_pl9 hour1_um2 hour1_junction
  hour1_held hour1_pilot hour1_exit hour1_upyard hour1_departures
  hour2_cancel hour2_split hour2_split_done hour2_ready hour2_join hour2_joined hour2_roster hour2_engine
  departures arrivals arrivals_north report
  info_departure info_arrival info_locos info_contents info_coupling info_loco_location info_messages info_shed
  newgame options start panel popup roadcode quit rating
  branch_start branch_goods branch_coaling branch_shed branch_polmaise branch_empties branch_loading
  branch_loaded branch_away)
set(help_picture_files)
foreach(picture IN LISTS help_pictures)
  list(APPEND help_picture_files ${CMAKE_BINARY_DIR}/screens/${picture}.png)
endforeach()

add_custom_target(regenerate_screen_picture
  COMMAND render_screens weekday ${CMAKE_BINARY_DIR}/screens
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/images
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/screens/north.png ${CMAKE_SOURCE_DIR}/docs/images/north.png
  COMMAND ${CMAKE_COMMAND} -E copy ${help_picture_files} ${CMAKE_SOURCE_DIR}/resources/help
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/screens/branch.sav ${CMAKE_SOURCE_DIR}/resources/help
  DEPENDS render_screens
  COMMENT "Drawing the pictures of the README and the help"
  VERBATIM)
