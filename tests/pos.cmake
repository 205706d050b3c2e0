jxc_test(pos DIR pos SHARDS 2 LIBS jxc_pos jxc_pos_ui)

# Pictures of the till with lines, as a sale and as a return, for people to look at (not a
# test): pos_shots OUTPUT_DIR, under Xvfb.
add_executable(pos_shots ${CMAKE_CURRENT_SOURCE_DIR}/pos/shots/shots.cpp)
target_link_libraries(pos_shots PRIVATE jxc_testsupport jxc_pos jxc_pos_ui jxc_output Qt6::Test)

# Settles till receipts from another process, for the test of two workstations at once.
add_executable(test_till_settler ${CMAKE_CURRENT_SOURCE_DIR}/tools/tillsettler.cpp)
target_link_libraries(test_till_settler PRIVATE jxc_pos jxc_testsupport)
add_dependencies(test_pos test_till_settler)
