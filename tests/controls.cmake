jxc_test(controls DIR controls LIBS jxc_controls jxc_controls_ui)

# Pictures of the controls for people to look at (not a test): controls_shots OUTPUT_DIR.
add_executable(controls_shots ${CMAKE_CURRENT_SOURCE_DIR}/controls/shots/shots.cpp)
target_link_libraries(controls_shots PRIVATE jxc_testsupport jxc_controls jxc_controls_ui)
