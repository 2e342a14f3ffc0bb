# Logic events raised with no handler script, with a trivial defaultHandler.jsx, and with that
# handler changed (and so compiled anew) before every raise; raises per second and the cost of one.
vorn_add_bench(eventScripts_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/eventScripts_bench.cpp
  LIBS vornlogiccode)
