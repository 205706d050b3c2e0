jxc_bench(controls DIR controls LIBS jxc_controls jxc_controls_ui WIDGETS)
