jxc_bench(collation DIR collation LIBS jxc_core)
