jxc_bench(pos DIR pos LIBS jxc_pos jxc_pos_ui WIDGETS)
