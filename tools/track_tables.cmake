# The generator of the leg tables and screen dumps. It is not run at build
# time: what it writes is committed, and glenvarr_movement_tests fails while a
# committed copy is stale.
#
# The tool compiles the plan and derivation sources itself instead of
# linking glenvarr_movement, so that it still builds when a committed leg
# table is stale or broken. Add a new <area>_plan.cpp and <area>_ways.cpp
# here when an area joins.

set(track_table_sources
    ${CMAKE_SOURCE_DIR}/tools/make_track_tables.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/track_plan.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/track_graph.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/track_tables_text.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/route_legs.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/north_plan.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/north_ways.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/middle_plan.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/middle_ways.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/south_plan.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/south_ways.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/junction_plan.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/junction_ways.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/collieries_plan.cpp
    ${CMAKE_SOURCE_DIR}/src/movement/collieries_ways.cpp
    ${CMAKE_SOURCE_DIR}/src/core/tables/road_table_rows.cpp)
add_executable(make_track_tables ${track_table_sources})
target_include_directories(make_track_tables PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(make_track_tables PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# cmake --build <dir> --target regenerate_track_tables rewrites
# src/movement/<area>_legs.cpp and docs/track_plans/<area>.txt; it writes
# nothing while a plan does not derive cleanly.
add_custom_target(regenerate_track_tables
  COMMAND make_track_tables ${CMAKE_SOURCE_DIR}
  DEPENDS make_track_tables
  COMMENT "Writing the leg tables and screen dumps from the track plans"
  VERBATIM)
