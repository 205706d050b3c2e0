jxc_test(sales DIR sales SHARDS 2 LIBS jxc_sales jxc_sales_ui)
# The posting tests' fixtures (documents, goods, ledger rows, snapshots of the books) and the
# trade document fixture the purchase tests share.
target_sources(test_sales PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/tradedocs/tradefixture.cpp)

# A printed sales bill as PDF and the window with lines as PNG, for people to look at (not a
# test): sales_shots OUTPUT_DIR, run under Xvfb by tests/sales/shots/shots.sh.
add_executable(sales_shots ${CMAKE_CURRENT_SOURCE_DIR}/sales/shots/shots.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp)
target_link_libraries(sales_shots PRIVATE jxc_testsupport jxc_sales jxc_sales_ui)
target_compile_definitions(sales_shots PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The print tests read the shipped templates from the source tree.
target_compile_definitions(test_sales PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
