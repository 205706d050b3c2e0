jxc_bench(settlement DIR settlement LIBS jxc_settlement_ui jxc_benchsupport WIDGETS)
