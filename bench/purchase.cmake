jxc_bench(purchase DIR purchase LIBS jxc_purchase WIDGETS)
