jxc_test(lines DIR lines LIBS jxc_lines_ui)
