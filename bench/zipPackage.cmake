# Packing time of the package folder by the number of files.
vorn_add_bench(zipPackage_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zipPackage_bench.cpp
  LIBS vorngeneric)
