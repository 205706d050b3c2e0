set(_masterdata_test_libs jxc_masterdata)
if(TARGET jxc_masterdata_ui)
  list(APPEND _masterdata_test_libs jxc_masterdata_ui)
endif()
jxc_test(masterdata DIR masterdata LIBS ${_masterdata_test_libs})
# The print test reads the shipped goods template from beside the programs.
add_dependencies(test_masterdata copy_report)
# The picture dialog's test runs jxc-cashier on the database file beside it.
add_dependencies(test_masterdata jxc-cashier)

# Pictures of the goods windows and the printed goods record for people to look at (not a
# test): masterdata_shots OUTPUT_DIR, under Xvfb.
add_executable(masterdata_shots ${CMAKE_CURRENT_SOURCE_DIR}/masterdata/shots/shots.cpp)
target_link_libraries(masterdata_shots PRIVATE jxc_testsupport ${_masterdata_test_libs} Qt6::Test)
add_dependencies(masterdata_shots copy_report)
