jxc_test(masterdata_partners DIR masterdata_partners LIBS jxc_masterdata_ui)
# The print tests read the shipped templates from build/bin/report.
if(TARGET test_masterdata_partners AND TARGET copy_report)
  add_dependencies(test_masterdata_partners copy_report)
endif()
