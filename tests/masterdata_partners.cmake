jxc_test(masterdata_partners DIR masterdata_partners SHARDS 2 LIBS jxc_masterdata_ui)
# The print tests read the shipped templates from build/bin/report.
if(TARGET test_masterdata_partners AND TARGET copy_report)
  add_dependencies(test_masterdata_partners copy_report)
endif()

# Pictures of the three windows and PDFs of one record of each, for review
# (scripts/screenshots-partners.sh).
add_executable(jxc-shots-partners ${PROJECT_SOURCE_DIR}/tools/shots/partner_shots.cpp)
target_link_libraries(jxc-shots-partners PRIVATE jxc_masterdata_ui Qt6::Test)
if(TARGET copy_report)
  add_dependencies(jxc-shots-partners copy_report)
endif()
