jxc_test(period DIR period SHARDS 4 LIBS jxc_period jxc_period_ui jxc_sales jxc_purchase jxc_pos jxc_reports)
# The posting fixtures (goods, documents, ledger rows, table snapshots) and the trade document
# ones (modal windows in GUI tests).
target_sources(test_period PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/tradedocs/tradefixture.cpp)
target_compile_definitions(test_period PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The three period windows, and two of them over the main window, as PNG, for people to look at (not a test): period_shots OUTPUT_DIR,
# run under Xvfb by tests/period/shots/shots.sh.
add_executable(period_shots ${CMAKE_CURRENT_SOURCE_DIR}/period/shots/shots.cpp
                            ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp)
target_link_libraries(period_shots PRIVATE jxc_testsupport jxc_period jxc_period_ui jxc_lines jxc_core_ui Qt6::Test)
