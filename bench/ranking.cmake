jxc_bench(ranking DIR ranking LIBS jxc_reports jxc_benchsupport)
