jxc_test(settlement DIR settlement SHARDS 2 LIBS jxc_settlement_ui)
if(TARGET test_settlement)
  # Two processes saving receipts at once.
  add_executable(test_voucher_saver ${CMAKE_CURRENT_SOURCE_DIR}/tools/vouchersaver.cpp)
  target_link_libraries(test_voucher_saver PRIVATE jxc_settlement jxc_testsupport)
  add_dependencies(test_settlement test_voucher_saver)
endif()

# Pictures of the receipt and payment windows for people to look at (not a test):
# settlement_shots OUTPUT_DIR, run under Xvfb by tests/settlement/shots/shots.sh.
add_executable(settlement_shots ${CMAKE_CURRENT_SOURCE_DIR}/settlement/shots/shots.cpp)
target_link_libraries(settlement_shots PRIVATE jxc_testsupport jxc_settlement_ui)

# Pictures and PDFs of the account statements (not a test): statement_shots OUTPUT_DIR, run under
# Xvfb by tests/settlement/shots/statements.sh.
add_executable(statement_shots ${CMAKE_CURRENT_SOURCE_DIR}/settlement/shots/statementshots.cpp)
target_link_libraries(statement_shots PRIVATE jxc_testsupport jxc_settlement_ui)
