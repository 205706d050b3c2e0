jxc_test(output DIR output LIBS jxc_output_ui jxc_output_sample)
# The shipped templates are read from build/bin/report.
if(TARGET test_output AND TARGET copy_report)
  add_dependencies(test_output copy_report)
endif()
