# Tagged imports into a stand-in story through the logic plug-in's text helper: values per second
# and host commands per value.
vorn_add_bench(textImport_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/textImport_bench.cpp
  LIBS vornlogiccode)
