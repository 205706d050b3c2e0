# The main window with the windows the program registers (app/tasks.cpp), each opened through
# the dispatcher as the program opens it; and the saves of the windows on a database that may only
# be viewed, with the trade document fixture.
jxc_test(program DIR program LIBS $<TARGET_PROPERTY:jxc,LINK_LIBRARIES>)
target_sources(test_program PRIVATE ${PROJECT_SOURCE_DIR}/app/tasks.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/posting/fixtures.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/tradedocs/tradefixture.cpp)
# The trade document fixture copies the shipped templates from the source tree.
target_compile_definitions(test_program PRIVATE JXC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
