# The program's commands beside it (jxc-initdb, jxc-cashier), run as an operator runs them.
jxc_test(commands DIR commands LIBS jxc_pos)
add_dependencies(test_commands jxc-initdb jxc-cashier)
