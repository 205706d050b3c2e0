jxc_test(core_ui DIR core_ui SHARDS 2 LIBS jxc_core_ui)
# The file dialogs' test runs jxc-cashier on the database file beside it.
add_dependencies(test_core_ui jxc-cashier)
