# The logic plug-in's tests, one program per folder as its code lies. The plug-in's code is linked
# into each test program (its registration list is the program's own); the loading test also loads
# the built plug-in library. The fixtures several folders share lie here, beside this file.
vorn_add_tests(LIBS vornlogiccode vorntestserverlib JPEG::JPEG)
target_include_directories(${VORN_TEST_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(${VORN_TEST_TARGET} VORNInDesignLogic vornhost)
target_compile_definitions(${VORN_TEST_TARGET} PRIVATE LOGIC_PLUGIN="$<TARGET_FILE:VORNInDesignLogic>"
                           LOGIC_PLUGIN_DIR="$<TARGET_FILE_DIR:VORNInDesignLogic>"
                           VORNHOST_PROGRAM="$<TARGET_FILE:vornhost>")
