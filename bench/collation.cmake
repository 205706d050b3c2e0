jxc_bench(collation DIR collation LIBS jxc_core)
# It starts its own throwaway server with the project's script when PGHOST names none.
target_compile_definitions(bench_collation PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
