# Tagged-text conversion: candidates, time and peak memory beside the exhaustive full-table form.
vorn_add_bench(dtpStringToVORN_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dtpStringToVORN_bench.cpp
  LIBS vorngeneric)
