jxc_bench(posting DIR posting LIBS jxc_lines jxc_benchsupport)
# The contention benchmark runs the test suite's worker program beside it.
add_dependencies(bench_posting test_approval_worker)
