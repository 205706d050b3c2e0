jxc_test(ranking DIR ranking LIBS jxc_reports jxc_reports_ui)

# The stock ledger summary and the sales ranking as PNG, and the ledger as PDF and .xlsx, for
# people to look at (not a test): ranking_shots OUTPUT_DIR, run under Xvfb by
# tests/ranking/shots/shots.sh.
add_executable(ranking_shots ${CMAKE_CURRENT_SOURCE_DIR}/ranking/shots/shots.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/ranking/rankingfixture.cpp)
target_link_libraries(ranking_shots PRIVATE jxc_testsupport jxc_reports jxc_reports_ui Qt6::Test)
