jxc_bench(output DIR output LIBS jxc_output jxc_output_sample jxc_benchsupport)
# The benchmark prints through the shipped templates in build/bin/report.
if(TARGET bench_output AND TARGET copy_report)
  add_dependencies(bench_output copy_report)
endif()
