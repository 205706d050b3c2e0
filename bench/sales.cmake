jxc_bench(sales DIR sales LIBS jxc_sales jxc_sales_ui jxc_masterdata_ui jxc_benchsupport WIDGETS)
