jxc_bench(posting DIR posting LIBS jxc_lines)
