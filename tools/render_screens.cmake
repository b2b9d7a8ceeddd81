# Pictures of the five diagram screens at the start of a day, drawn through
# the game's Qt canvas on the offscreen platform.
#
#   render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed]
#
# The target regenerate_screen_picture renders a weekday's screens into
# <build>/screens, copies the North screen to docs/images/north.png, the
# picture the README shows, and all five to resources/help, the help pages'.
add_executable(render_screens ${CMAKE_SOURCE_DIR}/tools/render_screens.cpp)
target_link_libraries(render_screens PRIVATE glenvarr_ui glenvarr_platform_headless)
add_dependencies(render_screens glenvarr_resources)

add_custom_target(regenerate_screen_picture
  COMMAND render_screens weekday ${CMAKE_BINARY_DIR}/screens
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/images
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/screens/north.png ${CMAKE_SOURCE_DIR}/docs/images/north.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/screens/north.png ${CMAKE_BINARY_DIR}/screens/middle.png
          ${CMAKE_BINARY_DIR}/screens/south.png ${CMAKE_BINARY_DIR}/screens/junction.png
          ${CMAKE_BINARY_DIR}/screens/collieries.png ${CMAKE_SOURCE_DIR}/resources/help
  DEPENDS render_screens
  COMMENT "Drawing the diagram screens for the README and the help"
  VERBATIM)
