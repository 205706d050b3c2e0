jxc_test(posting DIR posting SHARDS 4 LIBS jxc_lines)

# One busy workstation for the contention test and benchmark: test_approval_worker PATH SECONDS SEED.
add_executable(test_approval_worker ${CMAKE_CURRENT_SOURCE_DIR}/tools/approvalworker.cpp)
target_link_libraries(test_approval_worker PRIVATE jxc_lines jxc_testsupport)
add_dependencies(test_posting test_approval_worker)

# Kills a posting workstation with kill -9 at random moments and checks that nothing is
# half-written: test_kill_poster KILLS [SEED]. A short run is a test; long runs are by hand.
add_executable(test_kill_poster ${CMAKE_CURRENT_SOURCE_DIR}/tools/killposter.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp)
target_link_libraries(test_kill_poster PRIVATE jxc_lines jxc_period jxc_testsupport)
add_dependencies(test_posting test_kill_poster)
# Its settlement worker is test_voucher_saver (tests/settlement.cmake).
add_dependencies(test_kill_poster test_voucher_saver)
