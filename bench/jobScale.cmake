# A user's whole job at 500, 1,000 and 5,000 products (--quick: 50, 100, 500; --large: 1,000,
# 5,000, 10,000) against the test server program, each size in its own process: place, update
# unchanged and changed, PDF, reopen; CPU time, server calls per product, peak memory and the
# growth exponent per step.
if(TARGET vorntestserverlib)
  vorn_add_bench(jobScale_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/jobScale_bench.cpp
    LIBS vornlogiccode vorntestserverlib CURL::libcurl PkgConfig::CAIRO)
  if(TARGET jobScale_bench)
    target_compile_definitions(jobScale_bench PRIVATE VORN_TESTSERVER_PROGRAM="$<TARGET_FILE:vorntestserver>")
    add_dependencies(jobScale_bench vorntestserver)
  endif()
endif()
