# The program's commands beside it (jxc-initdb, jxc-cashier), run as an operator runs them.
jxc_test(commands DIR commands SHARDS 3 LIBS jxc_pos)
add_dependencies(test_commands jxc-initdb jxc-cashier)

# Makes a database file as jxc-initdb does, stopped or paused at a given step:
# test_initdb_stepper PATH STEP kill|pause, or FOLDER every.
add_executable(test_initdb_stepper ${CMAKE_CURRENT_SOURCE_DIR}/tools/initdbstepper.cpp)
target_link_libraries(test_initdb_stepper PRIVATE jxc_core Qt6::Sql)
add_dependencies(test_commands test_initdb_stepper)
