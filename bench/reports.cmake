jxc_bench(reports DIR reports LIBS jxc_reports jxc_settlement jxc_output jxc_benchsupport WIDGETS)
