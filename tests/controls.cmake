jxc_test(controls DIR controls LIBS jxc_controls)
