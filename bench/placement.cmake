# Object places of 200 products in one request through the modular handler.
vorn_add_bench(placement_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_bench.cpp
  LIBS vorngeneric)
if(TARGET placement_bench)
  target_include_directories(placement_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
endif()
