jxc_bench(lines DIR lines LIBS jxc_lines_ui WIDGETS)
