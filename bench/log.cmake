# Cost of a log call whose category is off, and throughput of written lines.
vorn_add_bench(dtpLog_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dtpLog_bench.cpp
  LIBS vorngeneric)
