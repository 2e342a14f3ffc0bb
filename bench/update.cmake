# The update model: loading, drawing every row and ticking the root, per entry, at 5,000 and
# 50,000 entries; and a write back of 1,000 objects against a fake write.
vorn_add_bench(updateModel_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/updateModel_bench.cpp
  LIBS vorngeneric
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/uimodels)
