# The program's commands beside it (jxc-initdb), run as an operator runs them.
jxc_test(commands DIR commands LIBS jxc_core)
add_dependencies(test_commands jxc-initdb)
