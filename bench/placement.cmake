# Benchmarks of placement on fake documents, with the shared fakes of the placement tests:
#   placement_bench    object places of 200 products in one request through the modular handler
#   mountRecord_bench  the pagination mount record: recording and counting at 1,000 and 10,000 items
#   variantCopy_bench  copying a variant's content onto its own layers, 100 and 1,000 items on four layers
foreach(bench placement mountRecord variantCopy)
  vorn_add_bench(${bench}_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${bench}_bench.cpp
    LIBS vorngeneric
    INCLUDES ${CMAKE_SOURCE_DIR}/tests/common ${CMAKE_SOURCE_DIR}/tests/placehandling)
endforeach()
