# The program's locale under a system locale that is not Chinese. A program of its own: Qt reads
# the system locale once, and the start-up under test comes before the application object.
add_executable(test_locale locale/locale_test.cpp)
target_link_libraries(test_locale PRIVATE jxc_core GTest::gtest Qt6::Widgets Qt6::Test)
add_test(NAME locale COMMAND test_locale)
set_tests_properties(locale PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=;LANGUAGE=en" TIMEOUT 600)
