# Server calls and wall time of reading 1,000 products from the test server: prefetched in one
# batch, against fetched one by one, without and with a 1 ms round trip; beside them the batch's
# SOAP writing and reading alone.
if(TARGET vorntestserverlib)
  vorn_add_bench(prefetch_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefetch_bench.cpp
    LIBS vorngeneric vorntestserverlib
    INCLUDES ${CMAKE_SOURCE_DIR}/tests/soap)
endif()
# 200 small SOAP calls over https on the kept-alive connection against a new connection each.
if(TARGET vorntestserverlib)
  vorn_add_bench(soapReuse_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/soapReuse_bench.cpp
    LIBS vorngeneric vorntestserverlib)
endif()
