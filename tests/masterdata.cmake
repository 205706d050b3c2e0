set(_masterdata_test_libs jxc_masterdata)
if(TARGET jxc_masterdata_ui)
  list(APPEND _masterdata_test_libs jxc_masterdata_ui)
endif()
jxc_test(masterdata DIR masterdata LIBS ${_masterdata_test_libs})
# The print test reads the shipped goods template from beside the programs.
add_dependencies(test_masterdata copy_report)
