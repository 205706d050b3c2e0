jxc_bench(reports DIR reports LIBS jxc_reports jxc_benchsupport WIDGETS)
