jxc_test(lines DIR lines LIBS jxc_lines_ui)

# Pictures of the line grid and its dialogs for people to look at (not a test): lines_shots OUTPUT_DIR.
add_executable(lines_shots ${CMAKE_CURRENT_SOURCE_DIR}/lines/shots/shots.cpp)
target_link_libraries(lines_shots PRIVATE jxc_testsupport jxc_lines_ui)
