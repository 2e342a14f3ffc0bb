# Section scans of a document update over one template section of 100 and 1,000 parts.
vorn_add_bench(sectionScan_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sectionScan_bench.cpp
  LIBS vorngeneric
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/common)
# Opening a document of 1,000 and 5,000 pages of five referenced text frames each, every size
# written and opened in processes of their own: CPU time, peak memory and its ratio to the file.
vorn_add_bench(documentOpen_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/documentOpen_bench.cpp
  LIBS vornlogiccode)
