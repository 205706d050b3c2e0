jxc_test(core_ui DIR core_ui SHARDS 2 LIBS jxc_core_ui)
