jxc_test(output DIR output LIBS jxc_output_ui jxc_output_sample)
# The file dialogs' test runs jxc-cashier on the database file beside them.
add_dependencies(test_output jxc-cashier)
# The shipped templates are read from build/bin/report.
if(TARGET test_output AND TARGET copy_report)
  add_dependencies(test_output copy_report)
endif()

# Pictures of a report window, the page dialogs and the preview, and PDFs of a grid report
# (not a test): output_shots OUTPUT_DIR, run by scripts/screenshots-output.sh.
add_executable(output_shots ${CMAKE_CURRENT_SOURCE_DIR}/output/shots/shots.cpp)
target_link_libraries(output_shots PRIVATE jxc_testsupport jxc_output_ui jxc_output_sample)
