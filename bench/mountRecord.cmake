# The pagination mount record: recording and counting per item at 1,000 and 10,000 recorded items.
vorn_add_bench(mountRecord_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mountRecord_bench.cpp
  LIBS vorngeneric)
if(TARGET mountRecord_bench)
  target_include_directories(mountRecord_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common
                             ${CMAKE_SOURCE_DIR}/tests/placehandling)
endif()
