jxc_test(reports DIR reports SHARDS 4 LIBS jxc_reports_ui jxc_settlement jxc_lines)

# Pictures of the sales report criteria dialog and window, and a PDF of a daily report, for
# people to look at (not a test): reports_shots OUTPUT_DIR, run under Xvfb.
add_executable(reports_shots ${CMAKE_CURRENT_SOURCE_DIR}/reports/shots/shots.cpp)
target_link_libraries(reports_shots PRIVATE jxc_testsupport jxc_reports_ui)

# The statement-function test asks the file's engine which statements a fill ran.
find_package(SQLite3 REQUIRED)
target_link_libraries(test_reports PRIVATE SQLite::SQLite3)
