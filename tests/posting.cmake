jxc_test(posting DIR posting LIBS jxc_lines)
