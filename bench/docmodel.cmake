# Section scans of a document update over one template section of 100 and 1,000 parts.
vorn_add_bench(sectionScan_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sectionScan_bench.cpp
  LIBS vorngeneric
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/common)
