# Copying a variant's content onto its own layers, with 100 and 1,000 items on four layers.
vorn_add_bench(variantCopy_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/variantCopy_bench.cpp
  LIBS vorngeneric)
if(TARGET variantCopy_bench)
  target_include_directories(variantCopy_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common
                             ${CMAKE_SOURCE_DIR}/tests/placehandling)
endif()
