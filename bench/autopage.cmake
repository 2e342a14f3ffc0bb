# Automatic pagination of 100, 1,000 and 5,000 generated products into three-column pages against
# the test server, each size in its own process: pages per minute, server round trips, peak memory
# and the growth exponent.
if(TARGET vorntestserverlib)
  vorn_add_bench(autopage_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/autopage_bench.cpp
    LIBS vornlogiccode vorntestserverlib)
endif()
