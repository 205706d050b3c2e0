jxc_bench(period DIR period LIBS jxc_period jxc_benchsupport)
