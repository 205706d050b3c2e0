# The main window with the windows the program registers (app/tasks.cpp), each opened through
# the dispatcher as the program opens it.
jxc_test(program DIR program LIBS $<TARGET_PROPERTY:jxc,LINK_LIBRARIES>)
target_sources(test_program PRIVATE ${PROJECT_SOURCE_DIR}/app/tasks.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp)
