# Document work at 100, 1,000 and 5,000 frames of two references each against the test server:
# time per reference, growth exponent, server calls and peak memory per operation.
if(TARGET vorntestserverlib)
  vorn_add_bench(documentScale_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/documentScale_bench.cpp
    LIBS vornlogiccode vorntestserverlib)
endif()
# The stand-in's XML-file import of 250 to 2,000 elements into one story: time and growth exponent.
vorn_add_bench(xmlImport_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmlImport_bench.cpp
  LIBS vornhostsdk)
# Saving a document of 10 and 50 pages with one and three versions a page to the test server:
# time, server calls, peak memory and the file's size.
if(TARGET vorntestserverlib)
  vorn_add_bench(documentSave_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/documentSave_bench.cpp
    LIBS vornlogiccode vorntestserverlib)
endif()
