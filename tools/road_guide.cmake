# The help page "Where each train may go", written at build time from the
# game's road table, road reach and move rules, so that it cannot drift.
add_executable(make_road_guide ${CMAKE_SOURCE_DIR}/tools/make_road_guide.cpp)
target_link_libraries(make_road_guide PRIVATE glenvarr_movement glenvarr_platform_headless)
set_target_properties(make_road_guide PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(road_guide_page ${GLENVARR_PROGRAM_DIR}/help/roads.html)
add_custom_command(
  OUTPUT ${road_guide_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GLENVARR_PROGRAM_DIR}/help
  COMMAND make_road_guide ${road_guide_page}
  DEPENDS make_road_guide
  COMMENT "Writing the help page of where each train may go")
add_custom_target(glenvarr_road_guide DEPENDS ${road_guide_page})
add_dependencies(glenvarr_resources glenvarr_road_guide)
