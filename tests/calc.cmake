jxc_test(calc DIR calc LIBS jxc_calc_engine)
