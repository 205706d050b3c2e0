jxc_bench(masterdata DIR masterdata LIBS jxc_masterdata jxc_masterdata_ui WIDGETS)
