# Automatic pagination of 100, 1,000 and 5,000 generated products into three-column pages against
# the test server program, each size in its own process: pages per minute, server round trips, peak
# memory and the growth exponent.
if(TARGET vorntestserverlib)
  vorn_add_bench(autopage_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/autopage_bench.cpp
    LIBS vornlogiccode vorntestserverlib CURL::libcurl)
  if(TARGET autopage_bench)
    target_compile_definitions(autopage_bench PRIVATE VORN_TESTSERVER_PROGRAM="$<TARGET_FILE:vorntestserver>")
    add_dependencies(autopage_bench vorntestserver)
  endif()
endif()
