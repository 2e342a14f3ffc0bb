# 200 picture downloads over https as the plug-in makes them, against the same requests through one
# reused libcurl handle (the floor).
if(TARGET vorntestserverlib)
  vorn_add_bench(assetDownload_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/assetDownload_bench.cpp
    LIBS vorngeneric vorntestserverlib)
endif()
