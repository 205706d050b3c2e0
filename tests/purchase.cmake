jxc_test(purchase DIR purchase LIBS jxc_purchase jxc_purchase_ui)
# The posting tests' fixtures and the trade document fixture the sales tests use too; the print
# tests read the shipped templates from the source tree.
target_sources(test_purchase PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/tradedocs/tradefixture.cpp)
target_compile_definitions(test_purchase PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The purchase windows with lines as PNG and a printed receipt and return as PDF, for people to
# look at (not a test): purchase_shots OUTPUT_DIR, run under Xvfb by tests/purchase/shots/shots.sh.
add_executable(purchase_shots ${CMAKE_CURRENT_SOURCE_DIR}/purchase/shots/shots.cpp
                              ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp)
target_link_libraries(purchase_shots PRIVATE jxc_testsupport jxc_purchase jxc_purchase_ui)
target_compile_definitions(purchase_shots PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
