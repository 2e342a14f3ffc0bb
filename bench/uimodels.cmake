# The object tree's placed-data test: the cost of one drawn row with 100 and with 10,000 placed
# objects in the front document.
vorn_add_bench(treeModelPlaced_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/treeModelPlaced_bench.cpp
  LIBS vorngeneric)
