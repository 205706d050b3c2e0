jxc_test(core_ui DIR core_ui LIBS jxc_core_ui)
