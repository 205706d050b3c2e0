jxc_test(posting DIR posting LIBS jxc_lines)

# One busy workstation for the contention test and benchmark: test_approval_worker PATH SECONDS SEED.
add_executable(test_approval_worker ${CMAKE_CURRENT_SOURCE_DIR}/tools/approvalworker.cpp)
target_link_libraries(test_approval_worker PRIVATE jxc_lines jxc_testsupport)
add_dependencies(test_posting test_approval_worker)
