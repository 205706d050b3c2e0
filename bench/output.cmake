jxc_bench(output DIR output LIBS jxc_output jxc_output_sample)
