# The document actions' benches:
#   justify_bench       a page of 40 mount ranges justified on the paged fake document of the
#                       pagination tests: time per page and server calls per page
#   convertLinks_bench  100 typed text frames converted against a product of 50 values on the test
#                       server: time, links made and server calls
vorn_add_bench(justify_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/justify_bench.cpp
  LIBS vorngeneric
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/common ${CMAKE_SOURCE_DIR}/tests/placehandling)
if(TARGET vorntestserverlib)
  vorn_add_bench(convertLinks_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/convertLinks_bench.cpp
    LIBS vornlogiccode vorntestserverlib)
endif()
